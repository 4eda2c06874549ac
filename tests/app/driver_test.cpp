// The headless driver as a person uses it: bad commands stop the script with a
// message naming the line and a non-zero exit; saves outlive a relaunch.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "app/script.h"

namespace {

// What one launch left behind. exitCode stays -1 unless the process ended by a normal exit, so it
// can't be mistaken for the driver's own codes 0, 1 and 2.
struct DriverRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built binary on the script in a fresh temporary folder and waits for it to end. The
// options in extra come after the default --data-dir, --assets and --scene, and tests rely on the
// later value winning. All parts are joined unquoted into one shell command, so neither extra nor
// the paths may hold spaces within a value or characters the shell acts on.
DriverRun runDriver(const std::string& script, const std::string& extra = "") {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("varnholt-driver-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the driver opens it.
  std::ofstream(dir / "s.script") << script;
  // popen gives a single pipe, used here for standard output; standard error goes to a file so
  // that the two can be checked apart.
  const std::string cmd = std::string(VARNHOLT_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                          " --assets " + VARNHOLT_TEST_DIR + "/data --scene DriverDemo " + extra + " --script " +
                          (dir / "s.script").string() + " 2>" + (dir / "err").string();
  DriverRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  // pclose waits for the command to end, so the error file is complete when it is read below.
  const int status = p ? ::pclose(p) : -1;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(dir / "err");
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  // The default data folder goes too. A test that needs saves to outlive one call must pass its
  // own --data-dir in extra.
  std::filesystem::remove_all(dir);
  return r;
}

// Each script must end with exit code 2 and its message on standard error. The message is searched
// for as a fragment, so a row may leave out the "script line N" prefix where only the wording
// matters.
TEST(Driver, BadCommandsStopTheScriptWithTheirLine) {
  struct Case {
    std::string script;
    std::string message;
  };
  // In the first row "run 1" succeeds and "fly" fails, which proves that the number is that of the
  // failing line. The same holds for "run 1" before "away 2.6e11": that many seconds is about
  // 8,200 years, a finite and plausible number that still passes the year 9999, while 1e300 is far
  // beyond any date.
  const std::vector<Case> cases = {
      {"run 1\nfly away\n", "script line 2: unknown command fly"},
      {"run soon\n", "script line 1: run takes a number of seconds"},
      {"frames -3\n", "frames takes a whole number"},
      {"tap Canvas/Nothing\n", "no object Canvas/Nothing"},
      {"tap Main Camera/No Such Button\n", "no object Main Camera/No Such Button"},
      {"tap Canvas/Title\n", "cannot tap Canvas/Title"},
      {"run 0.1\ntap Canvas/Locked\n", "cannot tap Canvas/Locked"},
      {"send OnX int 2.5\n", "send: TYPE is int, float, double or string"},
      {"orient sideways\n", "unknown orientation sideways"},
      {"print field Canvas/Buy UiButton.colour\n", "UiButton has no scene field colour"},
      {"scene NoSuchScene\n", "scenes/NoSuchScene.json: file not found"},
      {"scene ../scenes/DriverDemo\n", "not a plain name"},
      {"run 1e300\n", "too long a run"},
      // The clock starts in our time; eight thousand years away is past its last date.
      {"away 1e300\n", "script line 1: away: 1e300 seconds takes the clock past 9999-12-31"},
      {"run 1\naway 2.6e11\n", "script line 2: away: 2.6e11 seconds takes the clock past 9999-12-31"},
      {"relaunch 1e300\n", "relaunch: 1e300 seconds takes the clock past 9999-12-31"},
      {"watch\n", "script line 1: watch takes one or more message names"},
  };
  for (const Case& c : cases) {
    const DriverRun r = runDriver(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
  }
}

// The blank line holding only spaces counts as blank, and a "#" after a command cuts off the rest
// of that line. The print after quit must leave no trace, so the output is compared whole.
TEST(Driver, CommentsAndBlankLinesAreSkippedAndPrintsFollowTheScript) {
  const DriverRun r = runDriver("# a comment\n\n   \nprint active Canvas/Buy  # trailing comment\nquit\nprint active Canvas\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Canvas/Buy = true\n") << "quit ends the script";
}

// Printing the position of an object that doesn't exist reports it as missing and the script goes
// on with exit code 0, whereas a tap on a missing object stops it.
TEST(Driver, PositionsAreWorldPositions) {
  // "Buy" sits 80 below the centre of the full-screen canvas.
  const DriverRun r = runDriver("print position Canvas/Buy\nprint position Nowhere\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Canvas/Buy = (0, -80, 0)\nNowhere missing\n");
}

// Object paths aren't quoted in a script, so "Main Camera/Big Button" must be read whole, and in
// "print field" the path has to end before the last word. Each "print audio" empties what it
// reports: the first shows the clip starting, the second nothing, and the third only the stop
// caused by hiding the camera.
TEST(Driver, PathsMayHoldSpacesAndAudioAndAddressesPrintWhatCameSinceTheLastPrint) {
  const DriverRun r = runDriver(
      "run 0.1\nprint active Main Camera/Big Button\ntap Main Camera/Big Button\n"
      "print field Main Camera AudioSource.clip\nprint position Main Camera/Big Button\n"
      "print audio\nprint audio\nhide Main Camera\nprint audio\nprint urls\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Main Camera/Big Button = true\n"
            "Main Camera AudioSource.clip = hum\n"
            "Main Camera/Big Button = (0, 0, 0)\n"
            "audio: play hum (loop) on Main Camera\n"
            "audio: nothing\n"
            "audio: stop hum (loop) on Main Camera\n"
            "urls: nothing\n");
}

// The options passed here replace the test assets and the demo scene. "print saves" shows the
// values before the message and "print changes" the old and new value of keys that differ: the
// wallet goes from 0 to 5, while TotalGold stays at 0 and is left out. The count line is printed
// even when nothing matches.
TEST(Driver, SavedKeysPrintByPatternAndThenHowTheyChanged) {
  // The main world's own assets: its wallet saves under "TotalMoney_" + world.
  const DriverRun r = runDriver(
      "print saves TotalMoney_* TotalGold\nsend OnIncrementMoney double 5\nframes 1\n"
      "print changes TotalMoney_* TotalGold\nprint changes TotalGold\nprint saves NoSuchKey*\n",
      std::string("--assets ") + VARNHOLT_ASSETS_DIR + " --scene MainScene");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "TotalGold = 0\nTotalMoney_Bitcoin = 0\n2 keys\n"
            "TotalMoney_Bitcoin: 0 -> 5\n1 change\n"
            "0 changes\n"
            "0 keys\n");
}

// The pattern has to cover the whole key: "numReward" doesn't match "numRewards", and
// "btnName_*?tag=Level" doesn't match a key ending in "LevelUp".
TEST(Driver, KeyPatternsMatchAnyRunOfCharactersAtTheirStars) {
  struct Case {
    const char* glob;
    const char* key;
    bool match;
  };
  // A star may stand for nothing, so "TotalMoney_*" takes the bare prefix and "*" the empty key.
  // In "aXbYbZc" the pieces a, b and c occur in order with c at the end, so it matches. In "aXcYb"
  // no c follows the b, so it doesn't.
  const std::vector<Case> cases = {
      {"TotalMoney_*", "TotalMoney_Bitcoin", true},
      {"TotalMoney_*", "TotalMoney_", true},
      {"TotalMoney_*", "TotalGold", false},
      {"btnName_*?tag=Level", "btnName_Miner?tag=Level", true},
      {"btnName_*?tag=Level", "btnName_Miner?tag=LevelUp", false},
      {"*Event*", "HasEnterEvent_Graveyard", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXcYb", false},
      {"numReward", "numReward", true},
      {"numReward", "numRewards", false},
      {"*", "", true},
      {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(vh::globMatch(c.glob, c.key), c.match) << c.glob << " / " << c.key;
}

// OnOther is sent but not watched, so it never appears. Printing empties the list, hence "heard
// nothing" the second time. After the relaunch the watch still holds but game time starts again:
// the message comes at 0.25 s, not at 0.75 s.
TEST(Driver, WatchedMessagesPrintWithTheirPayloadAndGameTimeOnce) {
  const DriverRun r = runDriver(
      "watch OnX OnNames\nrun 0.5\nsend OnX int 3\nsend OnNames strings A|B c\nsend OnOther int 1\n"
      "print heard\nprint heard\nrelaunch\nrun 0.25\nsend OnX string again\nprint heard\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "heard OnX(3) at 0.50 s\n"
            "heard OnNames(A|B c) at 0.50 s\n"
            "heard nothing\n"
            "heard OnX(again) at 0.25 s\n")
      << "a relaunched game is heard too";
}

// The rows are a missing number, a word for the seconds, negative seconds and a word for a
// coordinate. The script would succeed alone, so exit code 2 can only come from the option.
TEST(Driver, ATapOptionThatIsNotSecondsAndAPointIsRefused) {
  for (const std::string tap : {"1,2", "soon,1,2", "-1,1,2", "1,2,three"}) {
    const DriverRun r = runDriver("quit\n", "--tap " + tap);
    EXPECT_EQ(r.exitCode, 2) << tap;
    EXPECT_NE(r.err.find("--tap takes SECONDS,X,Y"), std::string::npos) << tap << "\n" << r.err;
  }
}

// All four texts are valid input for a usual floating-point parser, so parsing alone can't refuse
// them; the value itself has to be checked. A range test must also be written with care for nan,
// since every ordered comparison with it is false.
TEST(Driver, SecondsThatAreNoNumberOfFramesAreRefused) {
  for (const std::string seconds : {"nan", "inf", "-1", "1e300"}) {
    const DriverRun r = runDriver("quit\n", "--seconds " + seconds);
    EXPECT_EQ(r.exitCode, 2) << seconds;
    EXPECT_NE(r.err.find("--seconds takes a number of seconds"), std::string::npos) << seconds << "\n" << r.err;
  }
}

TEST(Driver, TheIdentityAndAnalyticsCommandsRefuseBadWords) {
  struct Case {
    std::string script;
    std::string extra;  // launch options
    std::string message;
  };
  // A wrong answer for a known service gets the list for that service, as in "signin cloud later".
  // A missing word or one too many, as in "signin cloud ok now", gets the full usage of the
  // command. In the last row the script is valid and the launch option is what gets refused.
  const std::vector<Case> cases = {
      {"signin games maybe\n", "", "script line 1: signin games takes ok, fails or empty"},
      {"signin cloud ok now\n", "", "signin takes games ok|fails|empty or cloud ok|fails|cancels|kept"},
      {"signin cloud later\n", "", "signin cloud takes ok, fails, cancels or kept"},
      {"signin\n", "", "signin takes games ok|fails|empty or cloud ok|fails|cancels|kept"},
      {"deps\n", "", "deps takes ok or fails"},
      {"deps yes\n", "", "deps takes ok or fails"},
      {"print log\n", "", "print scene | device | audio | urls | analytics"},
      {"print analytics now\n", "", "print scene | device | audio | urls | analytics"},
      {"send OnSendAnalytics_Unity strings\n", "", "send takes NAME [TYPE VALUE]"},
      {"send OnSendAnalytics_Unity strngs A|B\n", "", "send: TYPE is int, float, double or string"},
      // The local identity answers for itself; only the fake is told.
      {"signin games ok\n", "--identity local", "signin: the identity is not the fake one (--identity fake)"},
      {"signin cloud kept\n", "--identity local", "signin: the identity is not the fake one (--identity fake)"},
      {"deps ok\n", "--identity local", "deps: the identity is not the fake one (--identity fake)"},
      {"run 1\n", "--identity cloud", "--identity takes fake or local"},
  };
  for (const Case& c : cases) {
    const DriverRun r = runDriver(c.script, c.extra);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
  }
}

TEST(Driver, AHeadlessRunTellsTheFakeIdentityAndALocalOneIsKeptInTheDataFolder) {
  // This folder lies outside the one runDriver deletes after each call, so identity.json can pass
  // from one launch to the next. It is emptied first in case an earlier run with the same process
  // id left it behind.
  const auto data = std::filesystem::temp_directory_path() / ("varnholt-driver-identity-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  const DriverRun fake = runDriver(
      "signin games empty\nsignin cloud cancels\ndeps fails\nsend OnNothing strings A|B\nrun 0.1\n"
      "print analytics\nprint log LocalIdentity\n",
      "--data-dir " + data.string());
  EXPECT_EQ(fake.exitCode, 0) << fake.err;
  EXPECT_EQ(fake.out, "analytics: nothing\nlog: no new line with LocalIdentity\n");
  EXPECT_FALSE(std::filesystem::exists(data / "identity.json")) << "the fake keeps nothing";

  // Reads the id as raw text, without parsing the JSON: up to 40 characters from the opening quote
  // of the value. The result serves only to be compared with itself across launches. It is empty
  // if the file is missing or holds no such value.
  auto uidIn = [&] {
    std::ifstream in(data / "identity.json");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::size_t at = text.find("\"local-");
    return at == std::string::npos ? std::string() : text.substr(at, 40);
  };
  const DriverRun first = runDriver("run 0.1\nrelaunch\nrun 0.1\n", "--identity local --data-dir " + data.string());
  EXPECT_EQ(first.exitCode, 0) << first.err;
  const std::string uid = uidIn();
  EXPECT_FALSE(uid.empty()) << "the first launch writes identity.json";
  // A new process with the same data folder: the id can match only if it was read back from the
  // file.
  const DriverRun second = runDriver("run 0.1\n", "--identity local --data-dir " + data.string());
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(uidIn(), uid) << "a later launch reads the same identity";
  std::filesystem::remove_all(data);
}

TEST(Driver, TheServicesOptionPointsTheProbeAndTheFirstOnlineSwitchesToTheFake) {
  const auto file = std::filesystem::temp_directory_path() / ("varnholt-services-" + std::to_string(::getpid()) + ".json");
  struct Case {
    std::string name;
    std::string services;  // the file --services names; "" for no option
    std::string online;    // a first "online" command, or ""
    bool reachable;
    std::string logged;  // a fragment of a log line ("" for none to check)
  };
  // The last two rows set the "online" command against the probe, once each way, and the command
  // wins both times. For the malformed file the log fragment is the start of the temporary file's
  // name, so the log has to say which file was bad.
  const std::vector<Case> cases = {
      // The test assets have no services.json and no services/probe.txt: offline.
      {"the assets' own file is missing", "", "", false, "services.json cannot be read"},
      {"a file of the assets folder", R"({"probe": "scenes/NetWorkCheck.json"})", "", true, ""},
      {"a missing file of the assets folder", R"({"probe": "scenes/nothing.json"})", "", false, ""},
      {"a malformed services file", R"({"probe": )", "", false, "varnholt-services-"},
      {"the fake online over a failing probe", "", "online yes\n", true, ""},
      {"the fake offline over a working probe", R"({"probe": "scenes/NetWorkCheck.json"})", "online no\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string extra = "--scene NetWorkCheck --verbose";
    // Without the option the driver falls back on the assets' own services.json. The stream
    // truncates the file, so each case that names one starts with only its own text.
    if (!c.services.empty()) {
      std::ofstream(file) << c.services;
      extra += " --services " + file.string();
    }
    // The online command, if any, comes before the frames, so it is in force when the component
    // first runs.
    const DriverRun r = runDriver(c.online + "frames 2\nprint field Options NetWorkCheck.networkState\n", extra);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("Options NetWorkCheck.networkState = ") + (c.reachable ? "true" : "false")),
              std::string::npos)
        << r.out;
    // Both streams are searched, so the test doesn't depend on which one the log line goes to.
    if (!c.logged.empty()) {
      EXPECT_NE((r.out + r.err).find(c.logged), std::string::npos) << r.out << r.err;
    }
  }
  std::filesystem::remove(file);
}

// A first scene that can't be loaded ends with exit code 1, apart from the 2 that bad options and
// bad script commands give.
TEST(Driver, AnUnreadableFirstSceneFailsTheLaunch) {
  const DriverRun r = runDriver("run 1\n", "--scene BadType");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("unknown component type NoSuchThing"), std::string::npos) << r.err;
}

}  // namespace
