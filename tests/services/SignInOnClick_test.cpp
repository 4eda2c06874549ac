// The launch's sign-in from the splash, played headless on the real first scene:
// one hand-off, 3 s after its road ends, on every road; the second run of the
// road; the retry; an empty auth code's restarts; the first identity kept; the
// cloud's answer from another thread applied on the main thread; and no auth
// code, user id or name where it must not be.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "platform/net.h"
#include "services/FirebaseDataBaseScript.h"
#include "services/SignInOnClick.h"
#include "tests/platform/loopback_server.h"

namespace {

using Games = vh::FakeGameServices::Mode;
using Cloud = vh::FakeCloudAuth::Mode;

// Game services that sign in but never count the player as signed in and never
// give a code: every attempt takes the sign-in road and meets an empty code.
class CodelessGameServices final : public vh::GameServices {
 public:
  explicit CodelessGameServices(vh::IdentityJobs& jobs) : jobs_(&jobs) {}
  std::string_view kind() const override { return "codeless"; }
  void configure(const vh::GameServicesConfig&) override {}
  void activate() override {}
  bool isSignedIn() const override { return false; }
  void signIn(std::function<void(bool)> done) override {
    ++signIns;
    jobs_->onMainThread([done = std::move(done)] { done(true); });
  }
  vh::AuthCode serverAuthCode() override { return vh::AuthCode(); }
  int signIns = 0;

 private:
  vh::IdentityJobs* jobs_;
};

// A cloud whose credential sign-ins answer from a std::thread of its own, with
// the users it is given in turn; each answer waits until the test releases it.
class ThreadedCloudAuth final : public vh::CloudAuth {
 public:
  explicit ThreadedCloudAuth(std::vector<vh::CloudUser> users) : users_(std::move(users)) {}
  ~ThreadedCloudAuth() override {
    release();
    join();
  }
  std::string_view kind() const override { return "threaded"; }
  std::optional<vh::CloudUser> currentUser() const override { return std::nullopt; }
  void signInWithCredential(vh::Credential, std::function<void(vh::CloudSignInResult)> done) override {
    vh::CloudSignInResult r;
    r.outcome = vh::CloudSignInResult::Outcome::Success;
    r.user = users_[std::min(asked_, users_.size() - 1)];
    ++asked_;
    threads_.emplace_back([this, done = std::move(done), r]() mutable {
      {
        std::unique_lock lock(mutex_);
        go_.wait(lock, [this] { return released_ > answered_; });
        ++answered_;
        answeredOn_ = std::this_thread::get_id();
      }
      done(std::move(r));
    });
  }
  std::size_t asked() const { return asked_; }
  // Lets the next waiting answer go.
  void release() {
    std::lock_guard lock(mutex_);
    released_ = asked_;
    go_.notify_all();
  }
  void join() {
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
  }
  std::thread::id answeredOn() {
    std::lock_guard lock(mutex_);
    return answeredOn_;
  }

 private:
  std::vector<vh::CloudUser> users_;
  std::size_t asked_ = 0;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable go_;
  std::size_t released_ = 0, answered_ = 0;
  std::thread::id answeredOn_;
};

class SignInLaunch : public WorldTest {
 protected:
  std::string firstScene() const override { return "mirabelt_SplashScreen"; }
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(identity().fakeGames(), nullptr) << "a headless session signs in with the fakes";
    // The cloud services report no dependencies, so nothing but the test itself
    // starts a second run of the road.
    identity().fakeDeps()->setAvailable(false);
  }
  // Other game services or cloud in place of the fakes, before the first frame.
  void useProviders(std::unique_ptr<vh::GameServices> games, std::unique_ptr<vh::CloudAuth> cloud) {
    if (!games) games = std::make_unique<vh::FakeGameServices>(identity().jobs());
    if (!cloud) cloud = std::make_unique<vh::FakeCloudAuth>(identity().jobs());
    auto deps = std::make_unique<vh::FakeDependencyCheck>(identity().jobs());
    deps->setAvailable(false);
    identity().setProviders(std::move(games), std::move(cloud), std::move(deps));
  }

  SignInOnClick& signIn() { return *component<SignInOnClick>("TimeTracker"); }
  int cloudSaveStarts() { return component<FirebaseDataBaseScript>("TimeTracker")->starts; }
  vh::Identity& identity() { return vh::Identity::of(engine()); }
  // The cloud that answers from threads of its own, with these users in turn.
  ThreadedCloudAuth& useThreadedCloud(std::vector<vh::CloudUser> users) {
    auto owned = std::make_unique<ThreadedCloudAuth>(std::move(users));
    ThreadedCloudAuth& cloud = *owned;
    useProviders(nullptr, std::move(owned));
    return cloud;
  }
  // Plays frames until the cloud has been asked `n` times in all (at most 1 s).
  bool framesUntilAsked(const ThreadedCloudAuth& cloud, std::size_t n) {
    for (int i = 0; i < 60 && cloud.asked() < n; ++i) frames(1);
    return cloud.asked() == n;
  }
  vh::FakeGameServices& games() { return *identity().fakeGames(); }
  vh::FakeCloudAuth& cloud() { return *identity().fakeCloud(); }
  // As a script's "online": the fake from then on, in place of the real probe.
  void setOnline(bool online) { vh::Net::of(engine()).useFakeConnectivity().setOnline(online); }

  // The lines logged so far that hold `text`.
  int logged(const std::string& text) const {
    const std::vector<std::string> lines = log_.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  // Plays frames until a new line with `text` is logged; the game time then,
  // or nothing within `seconds`.
  std::optional<double> runUntilLogged(const std::string& text, double seconds = 30) {
    const int before = logged(text);
    for (int i = 0; i < std::lround(seconds * 60); ++i) {
      frames(1);
      if (logged(text) > before) return engine().time().time;
    }
    return std::nullopt;
  }

  vh::LogCapture log_;
};

TEST_F(SignInLaunch, EveryRoadHandsOffOnce3sAfterItEnds) {
  struct Road {
    const char* name;
    bool online;
    Games games;
    Cloud cloud;
    bool codeless;        // game services that never give a code nor keep the player
    const char* endLine;  // the road's last line; the hand-off follows 3 s later
    bool connected;
    bool retrying;
    int cloudSaveStarts;
  };
  const Road roads[] = {
      {"probe fails", false, Games::Ok, Cloud::Ok, false, "NO Internet", false, false, 0},
      {"game services fail", true, Games::Fails, Cloud::Ok, false, "the game services sign-in failed", false, false, 0},
      {"kept cloud user", true, Games::Ok, Cloud::Kept, false, "earlier sign-in is kept", true, false, 1},
      {"cloud ok", true, Games::Ok, Cloud::Ok, false, "User signed in successfully", true, false, 1},
      {"cloud fails", true, Games::Ok, Cloud::Fails, false, "SignInOnClick encountered an error: ", false, true, 0},
      {"cloud cancels", true, Games::Ok, Cloud::Cancels, false, "SignInOnClick was canceled.", false, true, 0},
      {"empty code, 3 restarts", true, Games::Ok, Cloud::Ok, true, "gave no server auth code", false, true, 0},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    TearDown();
    SetUp();
    log_.clear();
    if (road.codeless) {
      useProviders(std::make_unique<CodelessGameServices>(identity().jobs()), nullptr);
    } else {
      games().setMode(road.games);
      cloud().setMode(road.cloud);
    }
    setOnline(road.online);

    // The road's last line: with no restart left, the fourth empty code.
    std::optional<double> ended = runUntilLogged(road.endLine, 5);
    for (int more = road.codeless ? 3 : 0; ended && more > 0; --more) ended = runUntilLogged(road.endLine, 5);
    ASSERT_TRUE(ended) << "the road never logged " << road.endLine;
    EXPECT_EQ(logged("OnDelayEnterScene"), 0);
    const std::optional<double> handedOff = runUntilLogged("OnDelayEnterScene", 5);
    ASSERT_TRUE(handedOff);
    EXPECT_NEAR(*handedOff - *ended, 3.0, 1.5 / 60);
    EXPECT_EQ(signIn().isConnected, road.connected);
    EXPECT_EQ(signIn().OnStartTime, road.retrying);
    EXPECT_EQ(cloudSaveStarts(), road.cloudSaveStarts);
    if (road.codeless) {
      EXPECT_EQ(static_cast<CodelessGameServices&>(identity().games()).signIns, 4) << "one sign-in, 3 restarts";
    }

    // A second run of the road, and 30 s of retries, hand off nothing more.
    signIn().checkInternetConnection();
    run(30);
    EXPECT_EQ(logged("OnDelayEnterScene"), 1);
    EXPECT_EQ(engine().sceneName(), "MainScene");
    EXPECT_EQ(engine().device().garbageCollections, 1) << "one load reached 90 %";
  }
}

TEST_F(SignInLaunch, AnOfflineLaunchSignsInOnItsSecondRunAndLoadsTheWorldOnce) {
  setOnline(false);
  frames(1);
  EXPECT_EQ(logged("NO Internet"), 1);
  run(1);
  EXPECT_FALSE(signIn().isConnected);
  // The analytics start the road again 1 s after the cloud services are ready.
  setOnline(true);
  signIn().checkInternetConnection();
  run(0.5);
  EXPECT_EQ(logged("YES Internet"), 1);
  EXPECT_TRUE(signIn().isConnected);
  EXPECT_EQ(signIn().FirebaseUID, vh::kFakeUid);
  EXPECT_EQ(signIn().DisableName, vh::kFakeName);
  EXPECT_EQ(cloudSaveStarts(), 1);
  run(10);
  EXPECT_EQ(engine().sceneName(), "MainScene");
  EXPECT_EQ(logged("OnDelayEnterScene"), 1);
  EXPECT_EQ(engine().device().garbageCollections, 1);
  EXPECT_TRUE(signIn().isConnected) << "the world keeps the launch and its identity";
}

TEST_F(SignInLaunch, AFailedCloudSignInRetriesWithAFreshCodeEvery10s) {
  cloud().setMode(Cloud::Fails);
  const std::optional<double> failed = runUntilLogged("encountered an error", 1);
  ASSERT_TRUE(failed);
  EXPECT_EQ(cloud().signIns(), 1);
  EXPECT_EQ(games().signIns(), 1);
  double previous = *failed;
  for (int attempt = 2; attempt <= 4; ++attempt) {
    const std::optional<double> again = runUntilLogged("encountered an error", 11);
    ASSERT_TRUE(again);
    // The period counts from the failure; its answer takes a frame or two.
    EXPECT_NEAR(*again - previous, 10.0, 3.0 / 60) << "attempt " << attempt;
    previous = *again;
    EXPECT_EQ(cloud().signIns(), attempt);
    EXPECT_EQ(games().signIns(), 1) << "the game services stay signed in";
  }
  // Each attempt read a code of its own.
  std::vector<std::string> codes = games().issuedCodes();
  ASSERT_EQ(codes.size(), 4U);
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
  EXPECT_FALSE(signIn().isConnected);
  EXPECT_TRUE(signIn().OnStartTime);

  cloud().setMode(Cloud::Ok);
  ASSERT_TRUE(runUntilLogged("User signed in successfully", 11));
  EXPECT_TRUE(signIn().isConnected);
  EXPECT_FALSE(signIn().OnStartTime);
  EXPECT_EQ(cloudSaveStarts(), 1);
  EXPECT_FLOAT_EQ(signIn().TimeToLoginAgain, 10) << "the full period again";
  run(30);
  EXPECT_EQ(cloud().signIns(), 5) << "signed in: no more attempts";
  EXPECT_EQ(logged("OnDelayEnterScene"), 1);
}

TEST_F(SignInLaunch, AnEmptyCodeRestartsOnceByTheSignedInPathAndGoesOnWithIt) {
  games().setMode(Games::Empty);
  const std::optional<double> missing = runUntilLogged("gave no server auth code", 1);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(signIn().OnStartTime);
  EXPECT_FALSE(signIn().gPlayLogin) << "the restart begins the game-services step again";
  // Signed in by now: 0.5 s, then the cloud step with the (empty) code.
  run(0.45);
  EXPECT_EQ(cloud().signIns(), 0);
  run(0.1);
  EXPECT_TRUE(signIn().gPlayLogin);
  EXPECT_EQ(cloud().signIns(), 1);
  EXPECT_EQ(cloud().emptyCodes(), 1);
  EXPECT_EQ(games().signIns(), 1) << "no second sign-in: the restart found the player signed in";
  EXPECT_EQ(logged("gave no server auth code"), 1);
  run(30);
  EXPECT_EQ(logged("OnDelayEnterScene"), 1);
  EXPECT_EQ(engine().sceneName(), "MainScene");
  // The fake cloud takes even an empty code: signed in, the armed retry stops.
  EXPECT_TRUE(signIn().isConnected);
  EXPECT_FALSE(signIn().OnStartTime);
  EXPECT_EQ(cloud().signIns(), 1);
}

TEST_F(SignInLaunch, AProbeUnansweredAfter5sHasFailed) {
  // A server that holds the probe's answer for as long as it runs.
  vh::test::LoopbackServer server;
  vh::Net::of(engine()).setEndpoint("probe", server.url("/hold"));
  run(4.9);
  EXPECT_EQ(logged("Internet"), 0);
  const std::optional<double> failed = runUntilLogged("NO Internet", 0.2);
  ASSERT_TRUE(failed);
  EXPECT_NEAR(*failed, 1.0 / 60 + 5.0, 1.5 / 60) << "5 s from the first frame, which sent it";
  EXPECT_EQ(games().signIns(), 0) << "nothing else is tried";
  const std::optional<double> handedOff = runUntilLogged("OnDelayEnterScene", 3.2);
  ASSERT_TRUE(handedOff);
  EXPECT_NEAR(*handedOff - *failed, 3.0, 1.5 / 60);
  EXPECT_FALSE(signIn().isConnected);
  EXPECT_FALSE(signIn().OnStartTime);
}

TEST_F(SignInLaunch, TheRetryWaitsTheScenesPeriodOrTenSecondsForOneThatCannotCountDown) {
  struct Case {
    float period;
    float waits;
    bool logged;
  };
  const Case cases[] = {{4, 4, false}, {25, 25, false}, {0, 10, true}, {-3, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    TearDown();
    SetUp();
    log_.clear();
    // A scene's setting, read again as the launch becomes active.
    signIn().TimeToLoginAgain = c.period;
    signIn().gameObject().setActive(false);
    signIn().gameObject().setActive(true);
    EXPECT_EQ(logged("SignInOnClick.TimeToLoginAgain"), c.logged ? 1 : 0);
    EXPECT_FLOAT_EQ(signIn().TimeToLoginAgain, c.waits);

    cloud().setMode(Cloud::Fails);
    const std::optional<double> failed = runUntilLogged("encountered an error", 1);
    ASSERT_TRUE(failed);
    const std::optional<double> again = runUntilLogged("encountered an error", c.waits + 1);
    ASSERT_TRUE(again);
    EXPECT_NEAR(*again - *failed, c.waits, 3.0 / 60);
  }
}

TEST_F(SignInLaunch, TheGameServicesAskForACodeWithTheirDebugLoggingOn) {
  ASSERT_TRUE(runUntilLogged("YES Internet", 1));
  const vh::GameServicesConfig& c = games().config();
  EXPECT_TRUE(c.requestServerAuthCode);
  EXPECT_FALSE(c.forceRefresh);
  EXPECT_TRUE(c.debugLogging);
}

TEST_F(SignInLaunch, ALaterSignInReportingAnotherUserKeepsTheFirstIdentity) {
  ThreadedCloudAuth& cloud = useThreadedCloud({{"first-uid", "First"}, {"second-uid", "Second"}});
  ASSERT_TRUE(framesUntilAsked(cloud, 1));
  cloud.release();
  cloud.join();
  ASSERT_TRUE(runUntilLogged("User signed in successfully", 1));
  EXPECT_EQ(signIn().FirebaseUID, "first-uid");
  EXPECT_EQ(signIn().DisableName, "First");

  signIn().checkInternetConnection();
  ASSERT_TRUE(framesUntilAsked(cloud, 2));
  cloud.release();
  cloud.join();
  ASSERT_TRUE(runUntilLogged("User signed in successfully", 1));
  EXPECT_EQ(logged("another user; the first identity stays"), 1);
  EXPECT_EQ(signIn().FirebaseUID, "first-uid");
  EXPECT_EQ(signIn().DisableName, "First");
  EXPECT_TRUE(signIn().isConnected);
  EXPECT_EQ(cloudSaveStarts(), 2) << "every successful sign-in starts the cloud save";
  EXPECT_EQ(logged("second-uid"), 0);
  EXPECT_EQ(logged("Second"), 0);
}

TEST_F(SignInLaunch, TheCloudAnswerFromAnotherThreadIsAppliedOnTheMainThread) {
  ThreadedCloudAuth& cloud = useThreadedCloud({{"thread-uid", ""}});
  ASSERT_TRUE(framesUntilAsked(cloud, 1));

  // The answer comes and its thread ends while no frame runs: nothing changes.
  cloud.release();
  cloud.join();
  EXPECT_NE(cloud.answeredOn(), std::thread::id());
  EXPECT_NE(cloud.answeredOn(), std::this_thread::get_id());
  EXPECT_FALSE(signIn().isConnected);
  EXPECT_FALSE(signIn().firebaseLogin);
  EXPECT_EQ(signIn().FirebaseUID, "");
  EXPECT_EQ(cloudSaveStarts(), 0);
  EXPECT_EQ(logged("User signed in successfully"), 0);

  // The next frame, on this thread, applies it in the order of the success road.
  frames(1);
  EXPECT_TRUE(signIn().isConnected);
  EXPECT_TRUE(signIn().firebaseLogin);
  EXPECT_EQ(signIn().FirebaseUID, "thread-uid");
  EXPECT_EQ(signIn().DisableName, "") << "a user without a display name keeps it empty";
  EXPECT_EQ(cloudSaveStarts(), 1);
  EXPECT_EQ(logged("User signed in successfully"), 1);
}

TEST_F(SignInLaunch, NoAuthCodeIdOrNameIsLoggedOrStored) {
  struct Launch {
    const char* name;
    Games games;
    Cloud cloud;
    bool okAtTheEnd;  // the cloud turns ok after the first retry
  };
  const Launch launches[] = {
      {"ok", Games::Ok, Cloud::Ok, false},
      {"retry", Games::Ok, Cloud::Fails, true},
      {"empty code", Games::Empty, Cloud::Ok, false},
  };
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.name);
    TearDown();
    SetUp();
    log_.clear();
    games().setMode(launch.games);
    cloud().setMode(launch.cloud);
    run(12);
    if (launch.okAtTheEnd) cloud().setMode(Cloud::Ok);
    run(10);
    EXPECT_TRUE(signIn().isConnected);
    // The empty-code road reads no code of its own: a second run brings one in.
    if (launch.games == Games::Empty) games().setMode(Games::Ok);
    signIn().checkInternetConnection();
    run(2);

    const std::vector<std::string> codes = games().issuedCodes();
    ASSERT_FALSE(codes.empty()) << "a launch that read no code shows nothing";
    const std::vector<std::string> lines = log_.lines();
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      for (const std::string& code : codes) EXPECT_EQ(line.find(code), std::string::npos) << line;
      EXPECT_EQ(line.find(vh::kFakeUid), std::string::npos) << line;
      EXPECT_EQ(line.find(vh::kFakeName), std::string::npos) << line;
    }
    vh::SaveStore& store = engine().save();
    for (const std::string& key : store.keys()) {
      const bool text = store.kindOf(key) == vh::SaveStore::Kind::String;
      for (const std::string& code : codes) {
        EXPECT_EQ(key.find(code), std::string::npos) << key;
        if (text) {
          EXPECT_EQ(store.getString(key).find(code), std::string::npos) << key;
        }
      }
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine().files().root())) {
      if (!entry.is_regular_file()) continue;
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& code : codes) {
        EXPECT_EQ(bytes.find(code), std::string::npos) << entry.path();
      }
    }
    EXPECT_GT(files, 0) << "the data folder holds the save and the log";
  }
}

}  // namespace
