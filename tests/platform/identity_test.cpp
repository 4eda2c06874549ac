// Who the player is: the auth code that has no text output, the fakes' and the
// local provider's completions on worker threads joined by the Identity step,
// and the local identity kept in identity.json: made on the first run, signed in
// through game services and cloud, kept for the next run, codes accepted once,
// a damaged file moved aside, and no code, id or name where it must not be.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/identity.h"
#include "platform/local_identity.h"
#include "platform/log.h"
#include "tests/platform/TempDataFolder.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The auth code is a credential: nothing can print it or turn it into text.
// Each check is asked of a type that has the ability too, so it cannot pass
// for want of compiling.
template <class T>
constexpr bool kStreams = requires(std::ostream& out, const T& value) { out << value; };
// A requires-expression over a template parameter turns ill-formed code into false instead of a
// compile error. The functional cast also tries explicit constructors and conversion operators,
// which is_convertible further down does not count.
template <class T>
constexpr bool kMakesText = requires(const T& value) { std::string(value); };
template <class T>
constexpr bool kViewsText = requires(const T& value) { std::string_view(value); };
// A type that converts implicitly to int would satisfy this too, so a numeric way out of the type
// is caught along with a textual one.
template <class T>
constexpr bool kToString = requires(const T& value) { std::to_string(value); };
static_assert(kStreams<std::string> && kMakesText<const char*> && kViewsText<std::string> && kToString<int>);
static_assert(!kStreams<AuthCode> && !kMakesText<AuthCode> && !kViewsText<AuthCode> && !kToString<AuthCode>);
static_assert(!std::is_convertible_v<AuthCode, std::string>);
static_assert(!std::is_convertible_v<AuthCode, std::string_view>);
// With no copies a code has one owner at a time. A test that needs the same code twice has to take
// its text through AuthCodeAccess::read and build another with make.
static_assert(!std::is_copy_constructible_v<AuthCode> && !std::is_copy_assignable_v<AuthCode>);

// Covers the move constructor and then the move assignment, since each has to empty its source by
// itself. The standard promises no particular value for a moved-from std::string, so emptiness is
// worth checking.
TEST(AuthCode, AMovedFromCodeIsEmpty) {
  AuthCode a = AuthCodeAccess::make("c0ffee");
  AuthCode b = std::move(a);
  EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): the rule under test
  EXPECT_EQ(AuthCodeAccess::read(b), "c0ffee");
  AuthCode c;
  c = std::move(b);
  EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(AuthCodeAccess::read(c), "c0ffee");
}

// What a completion reported and on which thread. Written by a worker, read
// after the Identity step has joined it.
struct Seen {
  // Guards the fields below. The worker fills them under this lock, and the tests take it before
  // they read.
  std::mutex mutex;
  bool done = false;
  std::thread::id thread;
  CloudSignInResult result;
  // Starts as something other than Available, so a callback that never ran cannot pass for the
  // expected answer.
  DependencyStatus status = DependencyStatus::UnavailableOther;

  // The returned callback holds a pointer to this object, so the Seen has to outlive the worker
  // that calls it. The tests manage that by running a frame, which joins the worker, before the
  // Seen leaves scope.
  std::function<void(CloudSignInResult)> cloud() {
    // The inner lambda may take r by reference because record() runs it before returning.
    return [this](CloudSignInResult r) { record([&] { result = std::move(r); }); };
  }
  std::function<void(DependencyStatus)> deps() {
    return [this](DependencyStatus s) { record([&] { status = s; }); };
  }

 private:
  // Runs the caller's assignment under the same lock as done and thread, so a reader that finds
  // done true also finds the result that goes with it.
  template <class Set>
  void record(Set set) {
    // Slow on purpose: only a step that joins the worker sees it done.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Taken after the sleep, not before. If the lock were held through the sleep, a test that read
    // too early would block on it and then find done true, and a step that failed to join would go
    // unnoticed.
    std::lock_guard lock(mutex);
    set();
    done = true;
    thread = std::this_thread::get_id();
  }
};

constexpr double kFrame = 1.0 / 60;

// Game services sign-in through the engine's frames; true when it succeeded.
bool signInGames(Engine& engine) {
  // The callback below writes to two locals by reference, so it has to run before this function
  // returns; the single frame is where that is expected.
  Identity& id = Identity::of(engine);
  bool ok = false, called = false;
  id.games().configure(GameServicesConfig{});
  id.games().activate();
  id.games().signIn([&](bool result) {
    ok = result;
    called = true;
  });
  EXPECT_FALSE(called) << "a sign-in completes in a later frame, never inside the call";
  engine.frame(kFrame);
  EXPECT_TRUE(called);
  return ok;
}

// A cloud sign-in with this code, completed by one frame.
CloudSignInResult signInCloud(Engine& engine, AuthCode code) {
  // The checks here do not stop the function, so a sign-in that never reported comes back as a
  // default CloudSignInResult and the caller's own check on the outcome still runs.
  Identity& id = Identity::of(engine);
  Seen seen;
  id.cloud().signInWithCredential(id.cloud().credentialFromAuthCode(std::move(code)), seen.cloud());
  engine.frame(kFrame);
  // Declared after seen, so it is released before the mutex inside seen is destroyed. The returned
  // copy of the result is made while the lock is still held.
  std::lock_guard lock(seen.mutex);
  EXPECT_TRUE(seen.done) << "the frame's Identity step joins the sign-in's worker";
  EXPECT_NE(seen.thread, std::this_thread::get_id()) << "the cloud reports from a thread of its own";
  return seen.result;
}

// Everything in the data folder, file by file.
std::vector<std::pair<std::string, std::string>> filesIn(const fs::path& folder) {
  // Pairs of bare file name and raw bytes. Subfolders are searched but not named, and binary mode
  // keeps the content exact for the substring searches made on it.
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return out;
}

// When parseJson gives no value the result is a default Json, so a caller that needs real content
// checks is_object() before it trusts the fields.
Json identityFile(const fs::path& folder) {
  std::ifstream in(folder / "identity.json");
  const auto json = parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  return json ? *json : Json();
}

TEST(IdentityThreads, TheFakesCompleteOnAWorkerThatTheStepJoins) {
  TempDataFolder folder;
  auto engine = folder.engine();
  Identity& id = Identity::of(*engine);
  ASSERT_NE(id.fakeCloud(), nullptr) << "an engine starts with the fakes";

  // No provider issued this code, yet the fake cloud accepts it. The local provider refuses
  // made-up codes, as a later test shows.
  const CloudSignInResult r = signInCloud(*engine, AuthCodeAccess::make("any"));
  EXPECT_EQ(r.outcome, CloudSignInResult::Outcome::Success);
  EXPECT_EQ(r.user.uid, kFakeUid);

  Seen deps;
  id.deps().checkAndFixDependencies(deps.deps());
  engine->frame(kFrame);
  std::lock_guard lock(deps.mutex);
  EXPECT_TRUE(deps.done);
  EXPECT_NE(deps.thread, std::this_thread::get_id());
  EXPECT_EQ(deps.status, DependencyStatus::Available);
}

TEST(LocalIdentity, FirstRunSignsInAndTheNextRunFindsTheUserKept) {
  TempDataFolder folder;
  // Lives outside the block so that the second run's user can be compared with the identity the
  // first run made.
  std::string uid;
  {
    // The block ends the first engine before another opens the same folder, so whatever the second
    // run knows came from disk.
    auto engine = folder.engine();
    useLocalIdentity(*engine);
    Identity& id = Identity::of(*engine);
    EXPECT_EQ(id.games().kind(), "local");
    EXPECT_EQ(id.cloud().kind(), "local");

    const Json made = identityFile(folder.path());
    ASSERT_TRUE(made.is_object()) << "the first run writes identity.json";
    uid = made.value("uid", "");
    EXPECT_TRUE(std::regex_match(uid, std::regex("local-[0-9a-f]{32}"))) << uid;
    EXPECT_EQ(made.value("name", ""), "Player");
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing as false. The later checks on this key do the same.
    EXPECT_EQ(made.value("kept", true), false);

    EXPECT_FALSE(id.games().isSignedIn()) << "a run starts signed out of the game services";
    EXPECT_TRUE(id.games().serverAuthCode().empty()) << "no code before the sign-in";
    EXPECT_FALSE(id.cloud().currentUser().has_value());

    ASSERT_TRUE(signInGames(*engine));
    EXPECT_TRUE(id.games().isSignedIn());
    const CloudSignInResult r = signInCloud(*engine, id.games().serverAuthCode());
    ASSERT_EQ(r.outcome, CloudSignInResult::Outcome::Success) << r.error;
    EXPECT_EQ(r.user.uid, uid);
    EXPECT_EQ(r.user.displayName, "Player");
    ASSERT_TRUE(id.cloud().currentUser().has_value());
    EXPECT_EQ(id.cloud().currentUser()->uid, uid);

    engine->frame(kFrame);  // the main thread writes what the worker decided
    EXPECT_EQ(identityFile(folder.path()).value("kept", false), true);
  }
  // This engine runs no frame and no sign-in: the user has to be available as soon as
  // useLocalIdentity returns.
  auto again = folder.engine();
  useLocalIdentity(*again);
  const auto user = Identity::of(*again).cloud().currentUser();
  ASSERT_TRUE(user.has_value()) << "the kept user is there before any sign-in";
  EXPECT_EQ(user->uid, uid);
  EXPECT_EQ(user->displayName, "Player");
  // What is kept is the cloud user. The game services sign-in belongs to one run and has to be
  // made again.
  EXPECT_FALSE(Identity::of(*again).games().isSignedIn());
}

TEST(LocalIdentity, AUserAcceptedJustBeforeTheRunEndsIsStillKept) {
  TempDataFolder folder;
  {
    auto engine = folder.engine();
    useLocalIdentity(*engine);
    Identity& id = Identity::of(*engine);
    ASSERT_TRUE(signInGames(*engine));
    // The worker is joined by this frame; its write waits for the next, which never comes.
    ASSERT_EQ(signInCloud(*engine, id.games().serverAuthCode()).outcome, CloudSignInResult::Outcome::Success);
  }
  // The engine was destroyed at the closing brace above without another frame, so the true found
  // here has to have been written during its teardown.
  EXPECT_EQ(identityFile(folder.path()).value("kept", false), true);
}

TEST(LocalIdentity, EachReadIsAFreshCodeAcceptedOnce) {
  struct Case {
    std::string what;
    // The code to sign in with; may use the engine's provider first.
    std::function<AuthCode(Engine&)> code;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"a code just issued", [](Engine& e) { return Identity::of(e).games().serverAuthCode(); }, true},
      {"an older code still unused",
       [](Engine& e) {
         // Two codes are issued and the first is handed back, which shows that issuing a new code
         // does not revoke an earlier unused one.
         AuthCode first = Identity::of(e).games().serverAuthCode();
         (void)Identity::of(e).games().serverAuthCode();
         return first;
       },
       true},
      {"a code used already",
       [](Engine& e) {
         AuthCode code = Identity::of(e).games().serverAuthCode();
         // The text is taken before the move, because the move leaves the code empty. The same
         // text is then offered a second time after a successful sign-in.
         const std::string copy = AuthCodeAccess::read(code);
         EXPECT_EQ(signInCloud(e, std::move(code)).outcome, CloudSignInResult::Outcome::Success);
         return AuthCodeAccess::make(copy);
       },
       false},
      {"a made-up code", [](Engine&) { return AuthCodeAccess::make("0123456789abcdef0123456789abcdef"); }, false},
      {"an empty code", [](Engine&) { return AuthCode(); }, false},
      {"a code of another run",
       [](Engine&) {
         // This folder and engine are gone when the lambda returns. The code is well formed and
         // was really issued, but by a different run, so the engine under test has to refuse it.
         TempDataFolder other;
         auto e = other.engine();
         useLocalIdentity(*e);
         EXPECT_TRUE(signInGames(*e));
         return Identity::of(*e).games().serverAuthCode();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    auto engine = folder.engine();
    useLocalIdentity(*engine);
    ASSERT_TRUE(signInGames(*engine));
    AuthCode code = c.code(*engine);
    // Read before the code is moved into the sign-in, so that the error text can be searched for
    // it afterwards.
    const std::string value = AuthCodeAccess::read(code);
    const CloudSignInResult r = signInCloud(*engine, std::move(code));
    if (c.accepted) {
      EXPECT_EQ(r.outcome, CloudSignInResult::Outcome::Success) << r.error;
      EXPECT_TRUE(r.error.empty());
    } else {
      EXPECT_EQ(r.outcome, CloudSignInResult::Outcome::Failure);
      EXPECT_FALSE(r.error.empty()) << "a refusal says why";
      // Searching for an empty string finds it at position 0, so the check below would fail for
      // the empty code whatever the error said.
      if (!value.empty()) {
        EXPECT_EQ(r.error.find(value), std::string::npos) << "the error text holds the code";
      }
      EXPECT_TRUE(r.user.uid.empty());
    }
  }

  TempDataFolder folder;
  auto engine = folder.engine();
  useLocalIdentity(*engine);
  ASSERT_TRUE(signInGames(*engine));
  std::vector<std::string> reads;
  for (int i = 0; i < 5; ++i) reads.push_back(AuthCodeAccess::read(Identity::of(*engine).games().serverAuthCode()));
  // std::unique compares neighbours only, so the reads are sorted first. It returns the end
  // iterator just when nothing was dropped, meaning all five codes differ.
  std::sort(reads.begin(), reads.end());
  EXPECT_EQ(std::unique(reads.begin(), reads.end()), reads.end()) << "two reads gave the same code";
  EXPECT_GE(reads.front().size(), 32u);
}

TEST(LocalIdentity, ADamagedFileIsMovedAsideAndANewIdentityMade) {
  struct Case {
    std::string what;
    std::string content;  // empty: identity.json is a folder
    std::string reason;   // in the log line
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"uid\": \"local-old-secret\", \"name\": \"Old Name\"", "is not JSON"},
      {"not an object", "[\"local-old-secret\", \"Old Name\", true]", "is not a JSON object"},
      {"no uid", "{\"name\": \"Old Name\", \"kept\": true}", "\"uid\""},
      {"an empty uid", "{\"uid\": \"\", \"name\": \"Old Name\", \"kept\": true}", "\"uid\""},
      {"a uid of the wrong type", "{\"uid\": 42, \"name\": \"Old Name\", \"kept\": true}", "\"uid\""},
      {"a name of the wrong type", "{\"uid\": \"local-old-secret\", \"name\": [\"Old Name\"], \"kept\": true}",
       "\"name\""},
      {"kept of the wrong type", "{\"uid\": \"local-old-secret\", \"name\": \"Old Name\", \"kept\": \"yes\"}",
       "\"kept\""},
      {"a folder in its place", "", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    if (c.content.empty()) {
      // The folder has something in it, so the check further down can tell a folder moved whole
      // from one replaced by an empty one.
      fs::create_directories(folder.path() / "identity.json" / "inside");
    } else {
      std::ofstream(folder.path() / "identity.json") << c.content;
    }
    // Created before the engine so that lines logged while the identity is being loaded are
    // captured.
    LogCapture log;
    auto engine = folder.engine();
    useLocalIdentity(*engine);

    std::vector<std::string> about;
    // Other parts of the engine may log as well, so the count below is taken over lines that
    // mention the file.
    for (const std::string& line : log.lines()) {
      if (line.find("identity.json") != std::string::npos) about.push_back(line);
    }
    ASSERT_EQ(about.size(), 1u) << "one log line says what happened";
    EXPECT_NE(about[0].find(c.reason), std::string::npos) << about[0];
    // The time in the name is a constant, so this relies on the test folder's engine running on a
    // fixed clock.
    EXPECT_NE(about[0].find("identity.json.corrupt-20240102T030405Z"), std::string::npos) << about[0];
    EXPECT_EQ(about[0].find("local-old-secret"), std::string::npos) << "the log quotes the old file";
    EXPECT_EQ(about[0].find("Old Name"), std::string::npos) << "the log quotes the old file";

    const fs::path aside = folder.path() / "identity.json.corrupt-20240102T030405Z";
    ASSERT_TRUE(fs::exists(aside));
    if (c.content.empty()) {
      EXPECT_TRUE(fs::exists(aside / "inside"));
    } else {
      std::ifstream in(aside);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content) << "kept as it was";
    }
    const Json made = identityFile(folder.path());
    EXPECT_TRUE(std::regex_match(made.value("uid", ""), std::regex("local-[0-9a-f]{32}")));
    EXPECT_EQ(made.value("name", ""), "Player");
    EXPECT_EQ(made.value("kept", true), false);
    // Several of the damaged files say kept is true. None of that may carry over: the new identity
    // starts with nobody signed in.
    EXPECT_FALSE(Identity::of(*engine).cloud().currentUser().has_value());
  }
}

TEST(LocalIdentity, ASecondDamageTheSameSecondIsMovedAsideBesideTheFirst) {
  TempDataFolder folder;
  // Pass 0 leaves "damaged 0" under the plain timestamped name and a new identity.json. Pass 1
  // overwrites that file with "damaged 1", and as the clock has not moved the name is already
  // taken, so the second goes to the name ending in -2. A plain POSIX rename would have replaced
  // the first copy silently.
  for (int i = 0; i < 2; ++i) {
    std::ofstream(folder.path() / "identity.json") << "damaged " << i;
    auto engine = folder.engine();
    useLocalIdentity(*engine);
  }
  std::ifstream first(folder.path() / "identity.json.corrupt-20240102T030405Z");
  std::ifstream second(folder.path() / "identity.json.corrupt-20240102T030405Z-2");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "damaged 0");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), "damaged 1");
}

TEST(LocalIdentity, AnUnwritableFolderIsLoggedAndTheRunStillSignsIn) {
  TempDataFolder folder;
  // A regular file stands where a parent folder is needed, so creating the folder fails for any
  // user. Removing write permission would not stop a test run as root.
  std::ofstream(folder.path() / "blocked") << "not a folder";
  LogCapture log;
  auto engine = folder.engine(folder.path() / "blocked" / "data");
  useLocalIdentity(*engine);
  ASSERT_TRUE(signInGames(*engine));
  const CloudSignInResult r = signInCloud(*engine, Identity::of(*engine).games().serverAuthCode());
  EXPECT_EQ(r.outcome, CloudSignInResult::Outcome::Success) << r.error;
  EXPECT_EQ(r.user.displayName, "Player");
  engine->frame(kFrame);  // the kept user's write fails as well
  EXPECT_TRUE(Identity::of(*engine).cloud().currentUser().has_value()) << "kept for this run at least";
  // Ends the engine before the log is compared, so that a write tried during teardown counts too.
  // The comparison is with the whole log, so any extra line fails it.
  engine.reset();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"LocalIdentity: cannot create " +
                                                   (folder.path() / "blocked" / "data").string() +
                                                   ": Not a directory; the identity is kept for this run only"}))
      << "one line says so, however often it is tried";
}

TEST(LocalIdentity, TheDependencyCheckIsAvailableFromAWorker) {
  TempDataFolder folder;
  auto engine = folder.engine();
  useLocalIdentity(*engine);
  // Declared after the engine and therefore destroyed before it, so the worker has to be finished
  // with it by the end of the frame below.
  Seen seen;
  Identity::of(*engine).deps().checkAndFixDependencies(seen.deps());
  engine->frame(kFrame);
  std::lock_guard lock(seen.mutex);
  EXPECT_TRUE(seen.done) << "the frame's Identity step joins the check's worker";
  EXPECT_NE(seen.thread, std::this_thread::get_id());
  EXPECT_EQ(seen.status, DependencyStatus::Available);
}

TEST(LocalIdentity, NoCodeIsWrittenAnywhereAndTheLogNamesNoOne) {
  TempDataFolder folder;
  LogCapture log;
  // Holds the text of each code read through the lambda below, used or not, for the searches at
  // the end.
  std::vector<std::string> issued;
  std::string uid;
  {
    auto engine = folder.engine();
    useLocalIdentity(*engine);
    Identity& id = Identity::of(*engine);
    ASSERT_TRUE(signInGames(*engine));
    auto read = [&] {
      AuthCode code = id.games().serverAuthCode();
      issued.push_back(AuthCodeAccess::read(code));
      return code;
    };
    (void)read();  // issued, never used
    const CloudSignInResult r = signInCloud(*engine, read());
    ASSERT_EQ(r.outcome, CloudSignInResult::Outcome::Success);
    uid = r.user.uid;
    // The last code issued is the one just spent, so this sign-in is refused. That puts the
    // refusal path, with a real code in hand, under the same search as the successful one.
    AuthCode again = AuthCodeAccess::make(issued.back());
    EXPECT_EQ(signInCloud(*engine, std::move(again)).outcome, CloudSignInResult::Outcome::Failure);
    for (int i = 0; i < 3; ++i) engine->frame(kFrame);
    // The analytics sinks share the folder; an event that names the player goes there.
    Analytics::of(*engine).logEvent("App_Time_Spent", {{"user_id", uid}, {"user_name", std::string("Player")}});
  }
  // Read after the engine is gone, so files written during its teardown are searched as well.
  const auto files = filesIn(folder.path());
  // With no files the loop below would pass without checking anything.
  ASSERT_FALSE(files.empty());
  for (const auto& [name, content] : files) {
    for (const std::string& code : issued) EXPECT_EQ(content.find(code), std::string::npos) << name << " holds a code";
  }
  for (const std::string& line : log.lines()) {
    for (const std::string& code : issued) EXPECT_EQ(line.find(code), std::string::npos) << line;
    // The user id and name are looked for in the log alone. The files may hold them: identity.json
    // stores both, and the event above carries them on purpose.
    EXPECT_EQ(line.find(uid), std::string::npos) << line;
    EXPECT_EQ(line.find("Player"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace vh
