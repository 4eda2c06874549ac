// The endpoints read from a services file (good entries, bad ones with their log
// line and default), and the network add-on: the real probe answered in the
// frame's add-on step, its 5 s limit, and the fake a script switches to.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/services.h"
#include "tests/platform/loopback_server.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A scratch assets folder, deleted with the object. The process id keeps test programs running
// side by side apart, but two of these alive in one process would share a folder, and the first to
// go would delete it for both. The spaces in its name put %20 into every address built from it.
class TempAssets {
 public:
  TempAssets() : root(fs::temp_directory_path() / ("varnholt net assets " + std::to_string(::getpid()))) {
    // Only the folder is made, never a probe.txt in it: the default address has to come out the
    // same whether or not its file exists.
    fs::create_directories(root / "services");
  }
  ~TempAssets() { fs::remove_all(root); }
  fs::path write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(root / name, std::ios::binary) << text;
    return root / name;
  }
  const fs::path root;
};

TEST(Endpoints, ServicesFilesGoodAndBad) {
  TempAssets assets;
  const std::string standIn = fileUrl(assets.root / "services/probe.txt");
  struct Case {
    std::string name;
    std::string text;  // the services file; "-" for no file at all
    std::string probe;  // the address "probe" has then
    std::string logged;  // a fragment of the one log line ("" when none)
  };
  // Each refused entry leaves "probe" at standIn and logs one line, and each accepted one logs
  // nothing. "services/../../secret.txt" goes down one folder and up two, so it ends above the
  // assets root. An absolute path is judged by where it leads: the one inside the assets folder is
  // kept, /etc/passwd is not.
  const std::vector<Case> cases = {
      {"no file", "-", standIn, "cannot be read; every endpoint takes its default"},
      {"malformed", "{\"probe\": ", standIn, "services.json line 1"},
      {"not an object", "[\"probe\"]", standIn, "is not an object of names and addresses"},
      {"a number", "{\"probe\": 5}", standIn, "\"probe\" is not a text; it takes its default " + standIn},
      {"an empty text", "{\"probe\": \"\"}", standIn, "\"probe\" is empty"},
      {"another scheme", "{\"probe\": \"ftp://example.org/x\"}", standIn, "\"probe\" has the scheme ftp"},
      {"a data address", "{\"probe\": \"data:text/plain,hi\"}", standIn, "\"probe\" has the scheme data"},
      {"a path climbing out", "{\"probe\": \"services/../../secret.txt\"}", standIn, "\"probe\" climbs out"},
      {"an absolute path elsewhere", "{\"probe\": \"/etc/passwd\"}", standIn, "is a file outside the assets folder"},
      {"a file address elsewhere", "{\"probe\": \"file:///etc/passwd\"}", standIn,
       "is a file outside the assets folder"},
      {"a file address with a host", "{\"probe\": \"file://example.org/x\"}", standIn, "not file:///PATH"},
      {"a web address without a host", "{\"probe\": \"https:nothing\"}", standIn, "is not a web address"},
      {"an unknown name", "{\"probes\": \"https://example.org/\"}", standIn, "\"probes\" is not an endpoint"},
      {"https is kept", "{\"probe\": \"https://example.org/generate_204\"}", "https://example.org/generate_204", ""},
      {"http is kept", "{\"probe\": \"http://127.0.0.1:8080/ok\"}", "http://127.0.0.1:8080/ok", ""},
      {"a relative path", "{\"probe\": \"my pages/probe page.txt\"}",
       fileUrl(assets.root) + "/my%20pages/probe%20page.txt", ""},
      {"an absolute path inside", "{\"probe\": \"" + (assets.root / "services/other.txt").generic_string() + "\"}",
       fileUrl(assets.root / "services/other.txt"), ""},
      {"with the comment header", "// the endpoints\n{\n  \"probe\": \"services/probe.txt\"\n}\n", standIn, ""},
      {"no entry keeps the default", "{}", standIn, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file of the case before would otherwise still be there for "no file". Removing a file
    // that is absent is no error, so the first round passes too.
    fs::remove(assets.root / "services.json");
    if (c.text != "-") assets.write("services.json", c.text);
    // Made before load() and anew for each case, so the lines counted below belong to this case
    // alone.
    LogCapture log;
    Endpoints endpoints(assets.root);
    endpoints.load(assets.root / "services.json");
    EXPECT_EQ(endpoints.url("probe"), c.probe);
    if (c.logged.empty()) {
      // The streamed message is evaluated only when the check fails, so front() is never called on
      // an empty list.
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else {
      // An ASSERT and not an EXPECT, because the next lines index the first entry. A failure here
      // ends the whole test, later cases included.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find("services"), std::string::npos) << log.lines()[0];
    }
  }
}

TEST(Endpoints, TheScheduleAndTheClockTakeTheirWordsAndFilesBesideTheServicesFile) {
  TempAssets assets;
  const fs::path elsewhere = fs::temp_directory_path() / ("varnholt net feeds " + std::to_string(::getpid()));
  fs::create_directories(elsewhere);
  struct Case {
    std::string name;
    std::string text;
    fs::path file;  // where the services file is
    std::string schedule;
    std::string clock;
    std::string logged;
  };
  // A relative path starts from the folder of the services file, not from the assets folder:
  // "./feed one.json" read from elsewhere becomes a file there, and it is accepted although it
  // lies outside the assets. Climbing is measured from that same folder. The fixed words match
  // exactly and per endpoint, so "sample" for the clock and "Device" are both taken as file names.
  const std::vector<Case> cases = {
      {"no entries: the sample and the device", "{}", assets.root, "sample", "device", ""},
      {"the words as written", R"({"schedule": "sample", "clock": "device"})", assets.root, "sample", "device", ""},
      {"web addresses", R"({"schedule": "https://example.org/events/feed.json", "clock": "http://example.org/api/ip"})",
       assets.root, "https://example.org/events/feed.json", "http://example.org/api/ip", ""},
      {"a word of the other endpoint", R"({"clock": "sample"})", assets.root, "sample",
       fileUrl(assets.root / "sample"), ""},
      {"a word in another letter case is a path", R"({"clock": "Device"})", assets.root, "sample",
       fileUrl(assets.root / "Device"), ""},
      {"beside a services file elsewhere", R"({"schedule": "./feed one.json"})", elsewhere,
       fileUrl(elsewhere / "feed one.json"), "device", ""},
      {"beside it, climbing out", R"({"schedule": "./../feed.json"})", elsewhere, "sample", "device", "climbs out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.file / "services.json";
    // Opening for output empties an existing file, so the cases that share a folder each start
    // from their own text alone.
    std::ofstream(file, std::ios::binary) << c.text;
    LogCapture log;
    Endpoints endpoints(assets.root);
    endpoints.load(file);
    EXPECT_EQ(endpoints.url("schedule"), c.schedule);
    EXPECT_EQ(endpoints.url("clock"), c.clock);
    if (c.logged.empty()) {
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
  fs::remove_all(elsewhere);
}

TEST(Endpoints, AFileUrlIsAbsoluteWithItsOddCharactersEncoded) {
  // The slashes stay as separators while the space, #, %, and ? are encoded. An unencoded # or ?
  // would begin a fragment or a query and cut the path short.
  EXPECT_EQ(fileUrl("/a b/c#d%e?f.txt"), "file:///a%20b/c%23d%25e%3Ff.txt");
  EXPECT_EQ(fileUrl("/x/./y/../z.txt"), "file:///x/z.txt");
  EXPECT_EQ(fileUrl("rel.txt"), fileUrl(fs::current_path() / "rel.txt"));
}

TEST(Endpoints, TheShippedFileReadsCleanAndItsProbeIsThere) {
  LogCapture log;
  Endpoints endpoints(VARNHOLT_ASSETS_DIR);
  endpoints.load(fs::path(VARNHOLT_ASSETS_DIR) / "services.json");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(endpoints.url("probe"), fileUrl(fs::path(VARNHOLT_ASSETS_DIR) / "services/probe.txt"));
  EXPECT_TRUE(fs::is_regular_file(fs::path(VARNHOLT_ASSETS_DIR) / "services/probe.txt"));
  // A name the game does not know has no address, and says so.
  EXPECT_EQ(endpoints.url("feeds"), "");
  EXPECT_FALSE(endpoints.set("feeds", "https://example.org/"));
  // One line from url() and one from set(), each for the unknown name "feeds"; load() added none,
  // as checked above.
  EXPECT_EQ(log.lines().size(), 2u);
}

// Both members exist before the constructor's body runs, and the server is already listening by
// then. Members go in reverse order, so the server stops first, which cuts short a page still
// sleeping, and the engine goes after it.
class NetAddOn : public ::testing::Test {
 protected:
  NetAddOn() { installAddOns(engine); }
  // One frame of 1/60 s of game time after a short real pause, so the loopback
  // server has the wall time to answer.
  void frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.frame(1.0 / 60);
  }
  // Frames until `answered` or `seconds` of wall time; the frames it took.
  int framesUntil(const bool& answered, double seconds = 5) {
    // The flag is taken by reference because the probe's callback sets the caller's variable while
    // frame() runs; with a copy the loop would always last until its time limit. A flag already
    // set gives 0 frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int n = 0;
    while (!answered && std::chrono::steady_clock::now() < until) {
      frame();
      ++n;
    }
    return n;
  }

  Engine engine;
  test::LoopbackServer server;
};

TEST_F(NetAddOn, TheProbeIsARealRequestAnsweredInTheFrame) {
  Net& net = Net::of(engine);
  EXPECT_EQ(&net, Net::find(&engine));
  EXPECT_EQ(net.fakeConnectivity(), nullptr);
  // By default the local stand-in, which is there: reachable.
  EXPECT_EQ(net.endpoint("probe"), fileUrl(fs::path(VARNHOLT_ASSETS_DIR) / "services/probe.txt"));
  struct Case {
    std::string endpoint;
    bool reachable;
  };
  // A 200 alone is not enough: /truncated closes with 90 of its 100 bytes unsent and counts as
  // unreachable. A missing file and a scheme that cannot be fetched also come back as an answer of
  // false, not as silence.
  const std::vector<Case> cases = {
      {net.endpoint("probe"), true},
      {server.url("/ok"), true},
      {server.url("/status/503"), false},
      {server.url("/truncated"), false},
      // The body is never read, so a page bigger than any cap still answers.
      {server.url("/big/2000000"), true},
      {fileUrl(fs::path(VARNHOLT_ASSETS_DIR) / "services/missing.txt"), false},
      {"ftp://127.0.0.1/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    ASSERT_TRUE(net.setEndpoint("probe", c.endpoint));
    // Starts as the opposite of what is expected, so only the callback can make the comparison
    // below hold.
    bool answered = false, reachable = !c.reachable;
    net.connectivity().probe([&](bool r) {
      answered = true;
      reachable = r;
    });
    EXPECT_FALSE(answered) << "the answer comes in a frame, never inside probe()";
    // An answer given inside probe() would make this 0, since the loop would find the flag already
    // set.
    EXPECT_GE(framesUntil(answered), 1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(reachable, c.reachable);
    // The finished request has been taken off the list, so the next case starts with none under
    // way.
    EXPECT_EQ(net.http().inFlight(), 0u);
  }
}

TEST_F(NetAddOn, AProbeUnansweredAfterFiveSecondsHasFailed) {
  Net& net = Net::of(engine);
  // The page sleeps 8 s and the loop below gives up after 7.5 s, so an answer in that time can
  // only come from the probe's own limit.
  net.setEndpoint("probe", server.url("/sleep/8000"));
  bool answered = false, reachable = true;
  const auto start = std::chrono::steady_clock::now();
  net.connectivity().probe([&](bool r) {
    answered = true;
    reachable = r;
  });
  framesUntil(answered, 7.5);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(answered);
  EXPECT_FALSE(reachable);
  // The limit runs on wall time. A frame adds 1/60 s of game time but may take little more than
  // its 1 ms pause, so 5 s of game time, 300 frames, could pass in well under a second; a limit
  // counted in game time would fail this lower bound.
  EXPECT_GE(took, HttpConnectivity::kTimeoutSeconds - 0.05);
  EXPECT_LT(took, HttpConnectivity::kTimeoutSeconds + 1.5);
  EXPECT_NE(net.http().traffic().back().outcome.find("timed out"), std::string::npos);
}

TEST_F(NetAddOn, TheFakeTakesOverOnceAndAProbeUnderWayStillAnswers) {
  Net& net = Net::of(engine);
  // The 100 ms keep the real request open while the fake is put in place below.
  net.setEndpoint("probe", server.url("/sleep/100"));
  bool realAnswered = false, realReachable = false;
  net.connectivity().probe([&](bool r) {
    realAnswered = true;
    realReachable = r;
  });
  FakeConnectivity& fake = net.useFakeConnectivity();
  // Asking again returns the same object, so what a script has already set on the fake is kept.
  EXPECT_EQ(&net.useFakeConnectivity(), &fake);
  EXPECT_EQ(net.fakeConnectivity(), &fake);
  EXPECT_EQ(&net.connectivity(), &fake);
  fake.setOnline(false);
  // Starts true so that the false below proves the callback ran. No frame runs in between: the
  // fake answers inside probe(), unlike the real one.
  bool fakeAnswer = true;
  net.connectivity().probe([&](bool r) { fakeAnswer = r; });
  EXPECT_FALSE(fakeAnswer);
  framesUntil(realAnswered);
  EXPECT_TRUE(realAnswered);
  // The fake was set offline before this answer came, yet the result is true: the request keeps
  // the outcome of the connection it began on.
  EXPECT_TRUE(realReachable);
}

}  // namespace
}  // namespace vh
