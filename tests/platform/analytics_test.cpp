// The analytics sinks: the JSON line of each event with its typed parameters in
// order, the file rotated before it passes its limit, an unwritable file logged
// once while the record keeps every event, and long texts cut at 256 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/analytics_file.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "tests/platform/TempDataFolder.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Read in binary so that the bytes come back as written. A file that cannot be opened gives an
// empty string.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The newline that ends the last line adds no empty entry, so the size is the number of lines
// written. A missing file gives none.
std::vector<std::string> linesOf(const fs::path& file) {
  std::istringstream in(contentOf(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalyticsSinks, EachEventIsOneJsonLineWithItsParametersInOrder) {
  TempDataFolder folder;
  auto engine = folder.engine();
  Analytics& a = Analytics::of(*engine);
  // The number 1.0 keeps its decimal point in the JSON line but appears as 1 in the record's text,
  // which the last checks compare.
  a.logEvent("Tutorial_Choice", {{"Local", 1.0}, {"RoomName", std::string("New York")}});
  a.customEvent("Unlocked - Ether Foundry");
  // An empty string is still written as a parameter, and the quotes inside the name must come out
  // escaped.
  a.logEvent("App_Time_Spent", {{"user_id", std::string("")},
                                {"user_name", std::string("Al \"Q\"")},
                                {"Date_played", std::string("2024_01_02_03_04_05_AM")},
                                {"Time_Spent", 12.5}});
  // Compared as plain text, so the order of the keys counts too. The parameters are an array of
  // objects rather than one object, which keeps their order and allows the same name twice.
  EXPECT_EQ(linesOf(folder.path() / "analytics.jsonl"),
            (std::vector<std::string>{
                R"({"service":"events","time":"2024-01-02T03:04:05.000000+00:00","name":"Tutorial_Choice",)"
                R"("params":[{"name":"Local","double":1.0},{"name":"RoomName","string":"New York"}]})",
                R"({"service":"custom","time":"2024-01-02T03:04:05.000000+00:00","name":"Unlocked - Ether Foundry",)"
                R"("params":[]})",
                R"({"service":"events","time":"2024-01-02T03:04:05.000000+00:00","name":"App_Time_Spent",)"
                R"("params":[{"name":"user_id","string":""},{"name":"user_name","string":"Al \"Q\""},)"
                R"({"name":"Date_played","string":"2024_01_02_03_04_05_AM"},{"name":"Time_Spent","double":12.5}]})",
            }));
  // Must hold before the record is indexed below.
  ASSERT_EQ(a.record().size(), 3u);
  EXPECT_EQ(analyticsEventText(a.record()[0]), "events: Tutorial_Choice Local=1 RoomName=\"New York\"");
  EXPECT_EQ(analyticsEventText(a.record()[1]), "custom: Unlocked - Ether Foundry");
}

TEST(AnalyticsSinks, TheTimeIsTheWallClockWithItsZone) {
  TempDataFolder folder;
  DataFolder files(folder.path());
  // The second argument is the zone's offset in seconds: 7200 turns 03:04:05 at +00:00 into
  // 05:04:05 at +02:00, the same instant.
  FakeWallClock clock(TempDataFolder::testInstant(), 2 * 3600);
  AnalyticsFile file(files, clock);
  file.append("custom", "X", {});
  const auto json = parseJson(linesOf(folder.path() / "analytics.jsonl").at(0));
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(json->value("time", ""), "2024-01-02T05:04:05.000000+02:00");
}

TEST(AnalyticsSinks, AFileThatWouldPassItsLimitIsRotated) {
  TempDataFolder folder;
  DataFolder files(folder.path());
  FakeWallClock clock(TempDataFolder::testInstant());
  // The names E0 to E7 are equally long and the clock stands still, so this one line gives the
  // size of all eight, newline included.
  const std::string one = analyticsLine("custom", "2024-01-02T03:04:05.000000+00:00", "E0", {}) + "\n";
  // Room for three lines and a bit, not four.
  AnalyticsFile file(files, clock, one.size() * 3 + one.size() / 2);
  for (int i = 0; i < 8; ++i) file.append("custom", "E" + std::to_string(i), {});

  auto names = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(parseJson(l).value_or(Json()).value("name", "?"));
    return out;
  };
  // E0-E2 filled the first file, E3-E5 the second, which replaced it as ".1".
  EXPECT_EQ(names(linesOf(folder.path() / "analytics.jsonl.1")), (std::vector<std::string>{"E3", "E4", "E5"}));
  EXPECT_EQ(names(linesOf(folder.path() / "analytics.jsonl")), (std::vector<std::string>{"E6", "E7"}));
}

TEST(AnalyticsSinks, TheEnginesFileTurnsOverAtFourMebibytes) {
  TempDataFolder folder;
  // Leaves 40 bytes free, less than an event line needs: its time stamp alone takes 32 characters.
  const std::string filler(AnalyticsFile::kDefaultLimitBytes - 40, 'x');
  // The temporary stream is closed at the end of the statement, so the whole filler is on disk
  // before the engine starts. Bytes left from before the start count towards the limit.
  std::ofstream(folder.path() / "analytics.jsonl") << filler;
  auto engine = folder.engine();
  Analytics::of(*engine).customEvent("A");  // does not fit in what is left
  // The old file is moved as it was, with nothing of the new event in it.
  EXPECT_EQ(fs::file_size(folder.path() / "analytics.jsonl.1"), filler.size());
  ASSERT_EQ(linesOf(folder.path() / "analytics.jsonl").size(), 1u);

  // A line that fits goes on at the end of the file.
  fs::remove(folder.path() / "analytics.jsonl.1");
  // 1001 bytes, far below the limit. The newline at the end keeps the filler and the new event
  // apart as two lines.
  std::ofstream(folder.path() / "analytics.jsonl", std::ios::trunc) << std::string(1000, 'x') << "\n";
  Analytics::of(*engine).customEvent("B");
  EXPECT_FALSE(fs::exists(folder.path() / "analytics.jsonl.1"));
  EXPECT_EQ(linesOf(folder.path() / "analytics.jsonl").size(), 2u);
}

TEST(AnalyticsSinks, AnUnwritableFileIsLoggedOnceAndTheRecordKeepsEveryEvent) {
  TempDataFolder folder;
  // A file where the data folder should be: nothing can be made below it.
  std::ofstream(folder.path() / "blocked") << "not a folder";
  auto engine = folder.engine(folder.path() / "blocked" / "data");
  LogCapture log;
  Analytics& a = Analytics::of(*engine);
  // Six events over both services and three frames; neither the other service nor a new frame may
  // bring a second log line.
  for (int i = 0; i < 3; ++i) {
    a.logEvent("Pair", {{"RoomName", std::string("New York")}});
    a.customEvent("Unlocked - Ether Foundry");
    engine->frame(1.0 / 60);
  }
  std::vector<std::string> about;
  // Only the lines of the analytics are counted, so whatever else the engine logs does not matter
  // here.
  for (const std::string& line : log.lines()) {
    if (line.find("Analytics:") != std::string::npos) about.push_back(line);
  }
  ASSERT_EQ(about.size(), 1u) << "logged once, not per event";
  EXPECT_NE(about[0].find("analytics.jsonl"), std::string::npos) << about[0];
  EXPECT_EQ(a.record().size(), 6u);
  // The file in the way must be left as it was, not replaced by a folder.
  EXPECT_EQ(contentOf(folder.path() / "blocked"), "not a folder");
}

TEST(AnalyticsSinks, AFileThatWorksAgainIsWrittenAndAFailureAfterThatIsLoggedAgain) {
  TempDataFolder folder;
  DataFolder files(folder.path());
  FakeWallClock clock(TempDataFolder::testInstant());
  AnalyticsFile file(files, clock);
  LogCapture log;
  fs::create_directories(folder.path() / "analytics.jsonl");  // a folder in the file's place
  // The first loss is logged and the second is silent, because the file has not worked in between.
  file.append("custom", "lost 1", {});
  file.append("custom", "lost 2", {});
  // The folder is empty, so remove can delete it and make room for a real file.
  fs::remove(folder.path() / "analytics.jsonl");
  // A write that succeeds ends the silence, so the next failure is logged again.
  file.append("custom", "written", {});
  fs::remove(folder.path() / "analytics.jsonl");
  fs::create_directories(folder.path() / "analytics.jsonl");
  file.append("custom", "lost 3", {});
  // One line for "lost 1" and one for "lost 3". All captured lines are counted, so the successful
  // write must log nothing.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AnalyticsSinks, LongTextsAreCutAt256Characters) {
  const std::string euro = "\xE2\x82\xAC";  // one character, three bytes
  // 300 characters but 900 bytes: a cut by bytes would keep 256 bytes and split a character, while
  // the right one keeps 768 bytes.
  std::string euros;
  for (int i = 0; i < 300; ++i) euros += euro;
  struct Case {
    std::string what;
    std::string text;
    std::string kept;
  };
  // The cases of 256 and 257 characters sit on both sides of the limit: the first stays whole, the
  // second loses one character.
  const std::vector<Case> cases = {
      {"short", "New York", "New York"},
      {"exactly 256", std::string(256, 'a'), std::string(256, 'a')},
      {"257", std::string(257, 'a'), std::string(256, 'a')},
      {"long", std::string(1000, 'b'), std::string(256, 'b')},
      {"characters of three bytes", euros, euros.substr(0, 256 * 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    auto engine = folder.engine();
    Analytics& a = Analytics::of(*engine);
    // The same text serves as event name, parameter name and string value, so the cut is checked
    // in all three places. The number beside it has only its name cut, and both parameters stay
    // although their names are equal.
    a.logEvent(c.text, {{c.text, c.text}, {c.text, 2.0}});
    a.customEvent(c.text);

    ASSERT_EQ(a.record().size(), 2u);
    const AnalyticsEvent& e = a.record()[0];
    EXPECT_EQ(e.name, c.kept);
    ASSERT_EQ(e.params.size(), 2u);
    EXPECT_EQ(e.params[0].name, c.kept);
    EXPECT_EQ(std::get<std::string>(e.params[0].value), c.kept);
    EXPECT_EQ(e.params[1].name, c.kept);
    EXPECT_EQ(a.record()[1].name, c.kept);

    // The file is checked as well as the record, since both have to hold the shortened texts.
    const std::vector<std::string> lines = linesOf(folder.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const Json event = parseJson(lines[0]).value_or(Json());
    EXPECT_EQ(event.value("name", ""), c.kept);
    EXPECT_EQ(event["params"][0].value("name", ""), c.kept);
    EXPECT_EQ(event["params"][0].value("string", ""), c.kept);
    EXPECT_EQ(parseJson(lines[1]).value_or(Json()).value("name", ""), c.kept);
  }
}

}  // namespace
}  // namespace vh
