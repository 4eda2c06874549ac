// The events schedule service against a loopback feed and clock: the query, the
// order of the two requests, the statuses, countdowns and texts of the example
// feed, the zone, bad bodies and failing requests, time-outs, single flight, the
// background, a shorter schedule after a longer; and the embedded default's
// sample on the device clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "economy/EventCodes.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/net.h"
#include "services/TimeTrackerScript.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/worlds/ScheduleServer.h"
#include "worlds/ScheduleRules.h"
#include "worlds/TimeOnlineManagerEvent.h"

namespace {

using vh::test::ScheduleServer;

// A path that does not open gives an empty text rather than an error, and a test then sees it as a
// feed that is not JSON.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The example feed (tests/data/services/schedule_example.json): at the clock's
// 2024-10-30T21:15:03Z BirthdayDash runs (71:44:57 left), BillionairesClub is
// unpublished, Graveyard starts in 01:59:57, IndependenceDay is over and
// Coachella is unpublished.
std::string exampleFeed() { return readFile(std::filesystem::path(VARNHOLT_TEST_DIR) / "data/services/schedule_example.json"); }

// The time goes in unchecked, so a test can also choose how its offset is written, such as Z or
// +02:00.
std::string clockAt(const std::string& iso) { return R"({"abbreviation": "UTC", "utc_datetime": ")" + iso + R"("})"; }
const std::string kExampleClock = clockAt("2024-10-30T21:15:03+00:00");

// One event of a feed written by a test.
struct FeedEvent {
  std::string name;
  std::string start;
  std::string end;
  std::string published = "true";  // JSON as written
};
// Writes the events in the order given, which becomes their order in the service's arrays. Name
// and times are put in quotes but not escaped; the flag goes in raw, so a caller can pass true or
// a quoted text such as "FALSE".
std::string feedOf(const std::vector<FeedEvent>& events) {
  std::string s = R"({"Event_Palvex": {)";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const FeedEvent& e = events[i];
    s += (i ? ", " : "") + ("\"" + e.name + "\": {\"Starting_Time\": \"" + e.start + "\", \"End_Time\": \"" + e.end +
                            "\", \"Start_Event\": " + e.published + "}");
  }
  return s + "}}";
}

// Runs the real service in an engine against a server on the same machine. The server, the data
// folder and the list of heard messages outlive each engine, so a test can call start several
// times and keep what they hold.
class Schedule : public ::testing::Test {
 protected:
  // A run of the test scene: the service on "GameTimer", the time in the app on
  // "TimeTracker", the device at `offsetSeconds` east of UTC in `culture`.
  // `loopback`: the feed and the clock are the server's; else the endpoints'
  // defaults (the sample and the device clock).
  void start(int offsetSeconds = 0, const std::string& culture = "en-US", bool loopback = true,
             vh::UtcTime at = *vh::Culture::invariant().parseIso8601("2024-10-30T21:15:03Z")) {
    vh::EngineServices s;
    s.assets = std::filesystem::path(VARNHOLT_TEST_DIR) / "data";
    s.files = std::make_unique<vh::DataFolder>(folder_.path());
    // The engine takes ownership of the clock, so the plain pointer is taken before the move. It
    // serves to advance the device's time and is good only while this engine lives.
    auto clock = std::make_unique<vh::FakeWallClock>(at, offsetSeconds);
    clock_ = clock.get();
    s.clock = std::move(clock);
    s.culture = std::make_unique<vh::Culture>(*vh::Culture::byName(culture));
    // Ends the previous engine before the next one is built. The assignment alone would build the
    // new one first, and both would be alive on the same data folder.
    engine_.reset();
    engine_ = std::make_unique<vh::Engine>(std::move(s));
    vh::installAddOns(*engine_);
    // The endpoints are set before the scene loads, so that whatever the service does while
    // loading already meets the loopback server.
    if (loopback) {
      vh::Net::of(*engine_).setEndpoint("schedule", server_.url("/feed"));
      vh::Net::of(*engine_).setEndpoint("clock", server_.url("/clock"));
    }
    // A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_TRUE(engine_->loadSceneNow("Schedule")) << engine_->loadError();
    // Each message is kept as its name and payload, as in "OnUpdateEventStatus(0)"; a payload that
    // is neither text nor int shows as "?". Listening starts after the scene has loaded, so
    // messages sent during the load are not in the list.
    for (const char* name : {"OnEventGameOver", "OnUpdateEventStatus"}) {
      engine_->bus().listen(name, [this](const vh::Message& m) {
        const std::string* code = std::get_if<std::string>(&m.payload);
        const int* n = std::get_if<int>(&m.payload);
        heard_.push_back(m.name + "(" + (code ? *code : n ? std::to_string(*n) : "?") + ")");
      });
    }
  }
  // The engine goes while heard_ still exists, because the listeners write into it. Left to the
  // members' own destruction, heard_ would go first.
  void TearDown() override { engine_.reset(); }

  vh::Engine& engine() { return *engine_; }
  // Both accessors dereference what they find, so they may be used only once start has loaded the
  // scene.
  TimeOnlineManagerEvent& service() { return *TimeOnlineManagerEvent::of(*engine_); }
  TimeTrackerScript& tracker() { return *engine_->find("TimeTracker")->getComponent<TimeTrackerScript>(); }

  // Frames of `dt` until the refresh under way has ended (real seconds at most).
  void settle(double limitSeconds = 5, double dt = 1.0 / 60) {
    // The limit is in real time because the replies come from the server's thread, whatever the
    // game time of the frames; the short sleep gives them time to arrive. The refresh must be
    // under way on entry, or no frame runs and the check passes at once. No frame follows the one
    // that ends the refresh, so a test finds the new countdowns unmoved.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (service().refreshing() && std::chrono::steady_clock::now() < until) {
      engine_->frame(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(service().refreshing()) << "the refresh did not end";
  }
  // One refresh from the scripted server.
  void refresh(const std::string& feed, const std::string& clock = kExampleClock) {
    // The answers are set before the message, as the server replies with whatever script it holds
    // when a request arrives. Both scripts stay in force for later refreshes until a test replaces
    // them.
    server_.feed({200, feed, 0});
    server_.clock({200, clock, 0});
    engine_->bus().send("OnRefreshEventStatus", 0);
    settle();
  }
  // Hands over the messages and empties the list, so each call returns only what came since the
  // one before. A bare call discards them.
  std::vector<std::string> heard() { return std::exchange(heard_, {}); }
  // The server's log without the queries (the count in the app grows with the frames).
  std::vector<std::string> routes() {
    std::vector<std::string> out;
    // A line without a query has no '?': find then gives npos, and substr keeps the whole line.
    for (const std::string& line : server_.log()) out.push_back(line.substr(0, line.find('?')));
    return out;
  }

  // The statuses as one word per event, in the schedule's order.
  std::vector<std::string> statuses() {
    std::vector<std::string> out;
    const TimeOnlineManagerEvent& s = service();
    for (int i = 0; i < static_cast<int>(s.EventName.size()); ++i) {
      // The order matters: an unpublished event is "soon" whatever its times. "over" is what
      // remains when no other state holds, so it also stands for a published event that was merely
      // stopped. Tests that need the difference ask isOver.
      out.push_back(!s.isPublished(i) ? "soon" : s.isStarting(i) ? "starting" : s.isRunning(i) ? "running" : "over");
    }
    return out;
  }

  vh::TempDataFolder folder_;
  ScheduleServer server_;
  // Not owned; start points it at the clock of the current engine.
  vh::FakeWallClock* clock_ = nullptr;
  std::unique_ptr<vh::Engine> engine_;
  std::vector<std::string> heard_;
};

TEST_F(Schedule, TheFeedCarriesTheRoundedSecondsInTheAppAndComesBeforeTheClock) {
  struct Case {
    float secondsInApp;
    std::string query;
  };
  // Halves go to the even number here too: 2.5 is sent as 2, 3.5 as 4 and 86399.5 as 86400.
  const std::vector<Case> cases = {{2.5f, "p=2"}, {3.5f, "p=4"}, {0, "p=0"}, {7.4f, "p=7"}, {86399.5f, "p=86400"}};
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // The server lives through all the cases, so without this the log would still hold the
    // requests of the earlier ones.
    server_.clearLog();
    server_.feed({200, exampleFeed(), 0});
    server_.clock({200, kExampleClock, 0});
    tracker().TimeSpentInApp = c.secondsInApp;
    engine().bus().send("OnRefreshEventStatus", 0);
    // Frames of no time: the count stays where the test put it.
    settle(5, 0);
    EXPECT_EQ(server_.log(), (std::vector<std::string>{"feed?" + c.query, "clock"}));
  }
}

TEST_F(Schedule, TheExampleFeedAtTheExampleClock) {
  start();
  refresh(exampleFeed());
  // The over event is announced as it is examined, before the refresh ends.
  EXPECT_EQ(heard(), (std::vector<std::string>{"OnEventGameOver(IndependenceDay_Event_Jul_01_2024)",
                                               "OnUpdateEventStatus(0)"}));
  const TimeOnlineManagerEvent& s = service();
  EXPECT_EQ(s.EventName, (std::vector<std::string>{"BirthdayDash_Event", "BillionairesClub_Event", "Graveyard_Event",
                                                   "IndependenceDay_Event", "Coachella_Event"}));
  EXPECT_EQ(s.EventNameCode,
            (std::vector<std::string>{"BirthdayDash_Event_Oct_28_2024", "BillionairesClub_Event_Nov_20_2024",
                                      "Graveyard_Event_Oct_30_2024", "IndependenceDay_Event_Jul_01_2024",
                                      "Coachella_Event_Apr_11_2025"}));
  // At 21:15:03 on October 30 the two unpublished events are "soon" although their times are in
  // the feed: the flag is looked at before the times.
  EXPECT_EQ(statuses(), (std::vector<std::string>{"running", "soon", "starting", "over", "soon"}));
  EXPECT_TRUE(s.hasActiveEvent);
  EXPECT_TRUE(s.clockAnswered);
  // Two hours to a start come before three days to an end.
  EXPECT_EQ(s.UpcomingEvent, 2);
  EXPECT_EQ(s.eventNameActive, "Graveyard_Event");
  EXPECT_EQ(s.eventNameActiveCode, "Graveyard_Event_Oct_30_2024");

  // A frame of no time writes the texts from the untouched countdowns, so the full 71:44:57 can be
  // seen.
  engine().frame(0);
  EXPECT_EQ(s.textTimer[0], "71:44:57");
  EXPECT_EQ(s.textTimer[2], "01:59:57");
  EXPECT_EQ(s.textTimer[1], "") << "an unpublished event gets no text";
  // The text drops fractions: 258297 s less 0.016 s shows as 71:44:56. The countdowns are floats,
  // which at this size lie 1/64 s apart, so a much shorter frame could round away and leave the
  // text as it was.
  engine().frame(0.016);
  EXPECT_EQ(s.textTimer[0], "71:44:56");
  EXPECT_EQ(s.textTimer[2], "01:59:56");
  EXPECT_EQ(s.timerTextAt(2), "01:59:56");
  // Positions from 0 to 4 exist in this feed. Readers may ask for others and get an empty text or
  // false, not an access outside the arrays.
  EXPECT_EQ(s.timerTextAt(5), "") << "outside the arrays: an empty text";
  EXPECT_EQ(s.timerTextAt(-1), "");
  EXPECT_FALSE(s.isRunning(7));
  // The economy's event worlds find their codes by the events' positions.
  EXPECT_EQ(EventCodes::occurrenceCodes(engine())[2], "Graveyard_Event_Oct_30_2024");
}

TEST_F(Schedule, TheClockIsReadInTheDevicesLocalTime) {
  struct Case {
    std::string name;
    int deviceOffset;
    std::string clock;
    std::vector<std::string> statuses;
    int upcoming;
    std::string birthdayText;
  };
  // The feed's times carry no zone and count as the device's local time, while the clock's answer
  // is an instant that is converted to it. Writing the same instant at +02:00 therefore changes
  // nothing, but moving the device to UTC+2 makes it 23:15:03 there and takes two hours off the
  // birthday's 71:44:57.
  const std::vector<Case> cases = {
      {"the device at UTC, the clock in UTC", 0, "2024-10-30T21:15:03+00:00",
       {"running", "soon", "starting", "over", "soon"}, 2, "71:44:57"},
      {"the device at UTC, the clock written at +02:00", 0, "2024-10-30T23:15:03+02:00",
       {"running", "soon", "starting", "over", "soon"}, 2, "71:44:57"},
      // Two hours further east the graveyard's local start has passed by 3 s.
      {"the device at UTC+2", 7200, "2024-10-30T21:15:03Z", {"running", "soon", "running", "over", "soon"}, 0,
       "69:44:57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.deviceOffset);
    refresh(exampleFeed(), clockAt(c.clock));
    EXPECT_EQ(statuses(), c.statuses);
    // In the last case the graveyard has started and its end lies further off than the birthday's,
    // so the upcoming event changes from 2 to 0.
    EXPECT_EQ(service().UpcomingEvent, c.upcoming);
    engine().frame(0);
    EXPECT_EQ(service().textTimer[0], c.birthdayText);
  }
}

TEST_F(Schedule, AnOccurrenceCodeFollowsTheDevicesLanguage) {
  start(0, "de-DE");
  refresh(exampleFeed());
  // The device language's own abbreviations, as its culture writes them.
  EXPECT_EQ(service().EventNameCode[2], "Graveyard_Event_Okt._30_2024");
  // German shortens October to "Okt." with a dot but leaves "Juli" whole, so code that compares
  // codes cannot count on three letters for the month.
  EXPECT_EQ(heard()[0], "OnEventGameOver(IndependenceDay_Event_Juli_01_2024)");
}

TEST_F(Schedule, ATimeThatDoesNotReadLeavesItsEventUnpublished) {
  // These cover a month of 13, a space before PM, no AM or PM, a trailing space, an ISO time, an
  // empty text, single digits and a day that February lacks.
  const std::vector<std::string> badTimes = {"13/01/2024 10:00AM", "10/30/2024 11:15 PM", "10/30/2024 23:15",
                                             "10/30/2024 11:15PM ", "2024-10-30T21:15:03Z", "", "1/1/2024 1:00AM",
                                             "02/30/2024 10:00AM"};
  start();
  for (const std::string& bad : badTimes) {
    for (const bool inStart : {true, false}) {
      SCOPED_TRACE(bad + (inStart ? " as the start" : " as the end"));
      // A new capture for each round, so the lines asked for below must come from this refresh and
      // not from an earlier one.
      vh::LogCapture log;
      // The readable time is chosen so that the clock lies between October 20 and November 6. Only
      // the unreadable one can keep the event from running.
      FeedEvent graveyard{"Graveyard_Event", inStart ? bad : "10/20/2024 10:00AM", inStart ? "11/06/2024 11:15PM" : bad};
      refresh(feedOf({{"BirthdayDash_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"}, graveyard}));
      EXPECT_EQ(statuses(), (std::vector<std::string>{"running", "soon"})) << "neither started nor over in year 1";
      EXPECT_EQ(heard(), std::vector<std::string>{"OnUpdateEventStatus(0)"});
      // The code is made from the start alone: a bad end leaves it whole, a bad start leaves it
      // empty.
      EXPECT_EQ(service().EventNameCode[1], inStart ? "" : "Graveyard_Event_Oct_20_2024");
      EXPECT_TRUE(log.contains("\"Graveyard_Event\"")) << "a log line names the event";
      EXPECT_TRUE(log.contains("stays unpublished"));
    }
  }
}

TEST_F(Schedule, OnlyTheFiveEventNamesCount) {
  start();
  vh::LogCapture log;
  refresh(feedOf({{"Halloween_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"},
                  {"Graveyard_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"},
                  {"graveyard_event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"}}));
  // Names are matched with their case. An unknown one keeps its place in the arrays, so positions
  // still follow the feed, but it is neither published nor given a code.
  EXPECT_EQ(service().EventName, (std::vector<std::string>{"Halloween_Event", "Graveyard_Event", "graveyard_event"}));
  EXPECT_EQ(statuses(), (std::vector<std::string>{"soon", "running", "soon"}));
  EXPECT_EQ(service().EventNameCode, (std::vector<std::string>{"", "Graveyard_Event_Oct_28_2024", ""}))
      << "no key from any other name";
  EXPECT_EQ(service().indexOf("Graveyard_Event"), 1);
  // The name stands at position 0 of EventName, yet indexOf answers only for the five events.
  EXPECT_EQ(service().indexOf("Halloween_Event"), -1);
  EXPECT_TRUE(log.contains("\"Halloween_Event\" is not one of the five events"));
  // Found by name, the codes stand at the events' own positions.
  EXPECT_EQ(EventCodes::occurrenceCodes(engine()),
            (std::vector<std::string>{"", "", "Graveyard_Event_Oct_28_2024", "", ""}));
}

TEST_F(Schedule, BadBodiesAndFailingFeedsKeepTheLastSchedule) {
  // Valid JSON, 200,000 bytes of arrays and 600,001 of objects. A reader that calls itself for
  // each level could run out of stack here. Both are below the size cap, so it is the depth that
  // refuses them.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  std::string deepObject;
  for (int i = 0; i < 100000; ++i) deepObject += R"({"a":)";
  deepObject += "1" + std::string(100000, '}');
  struct Case {
    std::string name;
    ScheduleServer::Script feed;
    std::string logged;  // a fragment of the log line
  };
  // An event left open after "Start_Event": each case that uses it adds the flag and the three
  // closing braces.
  const std::string ok = R"({"Starting_Time": "10/28/2024 09:00PM", "End_Time": "11/02/2024 09:00PM", "Start_Event": )";
  // Where it can, a case spoils one thing only. HTTP 500 comes with a good body, so the status
  // alone must refuse it, and the oversized body is good JSON behind 1,100,000 spaces, so only its
  // length counts against it.
  const std::vector<Case> cases = {
      {"HTTP 500", {500, exampleFeed()}, "HTTP 500"},
      {"HTTP 404", {404, "missing"}, "HTTP 404"},
      {"not JSON", {200, "<html>offline</html>"}, "is not JSON"},
      {"an empty body", {200, ""}, "is not JSON"},
      {"100,000 arrays deep", {200, deep}, "nests more than"},
      {"100,000 objects deep", {200, deepObject}, "nests more than"},
      {"a body over the cap", {200, std::string(1100000, ' ') + exampleFeed()}, "over cap"},
      {"no Event_Palvex", {200, R"({"Events": {}})"}, "no \"Event_Palvex\""},
      {"Event_Palvex a list", {200, R"({"Event_Palvex": []})"}, "no \"Event_Palvex\""},
      {"a document that is a list", {200, "[1, 2]"}, "no \"Event_Palvex\""},
      {"an event that is a text", {200, R"({"Event_Palvex": {"Graveyard_Event": "soon"}})"}, "no object"},
      {"a start that is a number", {200, R"({"Event_Palvex": {"Graveyard_Event": {"Starting_Time": 5, "End_Time": "11/02/2024 09:00PM", "Start_Event": true}}})"}, "not a text"},
      {"no End_Time", {200, R"({"Event_Palvex": {"Graveyard_Event": {"Starting_Time": "10/28/2024 09:00PM", "Start_Event": true}}})"}, "no \"End_Time\""},
      {"no Start_Event", {200, R"({"Event_Palvex": {"Graveyard_Event": {"Starting_Time": "10/28/2024 09:00PM", "End_Time": "11/02/2024 09:00PM"}}})"}, "no \"Start_Event\""},
      {"Start_Event yes", {200, R"({"Event_Palvex": {"Graveyard_Event": )" + ok + R"("yes"}}})"}, "not true or false"},
      {"Start_Event 1", {200, R"({"Event_Palvex": {"Graveyard_Event": )" + ok + R"(1}}})"}, "not true or false"},
      {"Start_Event null", {200, R"({"Event_Palvex": {"Graveyard_Event": )" + ok + R"(null}}})"}, "not true or false"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with a good refresh, so there is a full schedule to keep and an active
    // event to lose.
    refresh(exampleFeed());
    heard();
    ASSERT_TRUE(service().hasActiveEvent);
    const std::vector<std::string> codes = service().EventNameCode;
    server_.clearLog();
    vh::LogCapture log;
    // Only the feed is replaced. The clock would still answer, so a request to it would show in
    // the routes below.
    server_.feed(c.feed);
    engine().bus().send("OnRefreshEventStatus", 0);
    settle();
    EXPECT_EQ(routes(), std::vector<std::string>{"feed"}) << "no clock after a schedule error";
    EXPECT_EQ(heard(), std::vector<std::string>{}) << "no message";
    // Only this flag falls. The statuses and arrays of the last good schedule stay, so a reader
    // has to ask the flag before it treats a running event as active.
    EXPECT_FALSE(service().hasActiveEvent);
    EXPECT_EQ(service().EventNameCode, codes) << "the arrays stay";
    const std::vector<float> countdowns = service().eventCountDown;
    EXPECT_EQ(statuses(), (std::vector<std::string>{"running", "soon", "starting", "over", "soon"}));
    EXPECT_TRUE(log.contains("the schedule " + server_.url("/feed"))) << "the feed named";
    EXPECT_TRUE(log.contains(c.logged)) << "the cause named: " << c.logged;
    // With nothing active the countdowns stand still.
    engine().frame(1);
    EXPECT_EQ(service().eventCountDown, countdowns);
  }
}

TEST_F(Schedule, AClockThatFailsEndsNoEventButTheRefreshStillEnds) {
  // The time must be a text with its offset: without one it is refused, and a number counts as no
  // "utc_datetime" at all. The first case pairs a good body with HTTP 500, so the status decides
  // there.
  const std::vector<std::pair<ScheduleServer::Script, std::string>> cases = {
      {{500, kExampleClock}, "HTTP 500"},
      {{200, "not json"}, "not JSON"},
      {{200, R"({"datetime": "2024-10-30T21:15:03+00:00"})"}, "no \"utc_datetime\""},
      {{200, R"({"utc_datetime": "2024-10-30 21:15"})"}, "not an ISO 8601"},
      {{200, R"({"utc_datetime": "2024-10-30T21:15:03"})"}, "not an ISO 8601"},
      {{200, R"({"utc_datetime": 1730322903})"}, "no \"utc_datetime\""},
      {{200, std::string(100000, '[')}, "nests too deep"},
  };
  start();
  for (const auto& [clock, logged] : cases) {
    SCOPED_TRACE(logged);
    // The events run after this refresh, so the flags found false below were cleared by the
    // failing clock.
    refresh(exampleFeed());
    heard();
    vh::LogCapture log;
    server_.clock(clock);
    engine().bus().send("OnRefreshEventStatus", 0);
    settle();
    // Even IndependenceDay, whose end in the feed has long passed, is not announced: without a
    // current time nothing can be called over.
    EXPECT_EQ(heard(), std::vector<std::string>{"OnUpdateEventStatus(0)"}) << "no event ends without the clock";
    for (int i = 0; i < 5; ++i) {
      // The three flags are asked directly because statuses() would call a published event "over"
      // when none of them is set.
      EXPECT_FALSE(service().isStarting(i) || service().isRunning(i) || service().isOver(i)) << i;
    }
    EXPECT_FALSE(service().hasActiveEvent);
    EXPECT_FALSE(service().clockAnswered);
    EXPECT_EQ(service().EventName.size(), 5u) << "the new schedule is in";
    EXPECT_TRUE(log.contains("ERROR: ")) << "logged as the clock's error";
    EXPECT_TRUE(log.contains(logged));
  }
}

TEST_F(Schedule, AReplyHeldElevenSecondsIsATimeOutAndTheNextRefreshRuns) {
  start();
  vh::LogCapture log;
  // The reply is held one second longer than the request may last, so the refresh has to end by
  // the client giving up. The 14 seconds of settle leave room for that.
  server_.feed({200, exampleFeed(), 11000});
  server_.clock({200, kExampleClock, 0});
  engine().bus().send("OnRefreshEventStatus", 0);
  // The ten seconds are the request's own, in real time.
  settle(14);
  EXPECT_EQ(heard(), std::vector<std::string>{});
  EXPECT_FALSE(service().hasActiveEvent);
  EXPECT_TRUE(log.contains("the schedule " + server_.url("/feed") + " failed")) << "the time-out is the request's error";
  refresh(exampleFeed());
  EXPECT_EQ(heard().back(), "OnUpdateEventStatus(0)");
  EXPECT_TRUE(service().hasActiveEvent);
}

TEST_F(Schedule, OneRefreshAtATime) {
  start();
  // With 300 ms for each reply the refresh lasts at least 600 ms, so the further requests below
  // fall inside it, whether sent as a message or called directly.
  server_.feed({200, exampleFeed(), 300});
  server_.clock({200, kExampleClock, 300});
  for (int i = 0; i < 3; ++i) engine().bus().send("OnRefreshEventStatus", 0);
  engine().frame(1.0 / 60);
  engine().bus().send("OnRefreshEventStatus", 0);
  service().requestRefresh();
  settle();
  EXPECT_EQ(routes(), (std::vector<std::string>{"feed", "clock"})) << "the requests while one ran were dropped";
  // One message for the event that is over and one for the end of the refresh; a second refresh
  // would have doubled them.
  EXPECT_EQ(heard().size(), 2u);
  engine().bus().send("OnRefreshEventStatus", 0);
  settle();
  // Two routes from the first refresh and two from this one, as the log was not cleared.
  EXPECT_EQ(server_.log().size(), 4u) << "once it has ended the next one runs";
}

TEST_F(Schedule, TheBackgroundStopsEveryEventAndTheForegroundRefreshes) {
  start();
  refresh(exampleFeed());
  engine().frame(0);
  const std::vector<float> countdowns = service().eventCountDown;
  server_.clearLog();
  engine().setPaused(true);
  // The published events read "over" here only because no flag is set for them any more; the check
  // on isOver below tells the two apart.
  EXPECT_EQ(statuses(), (std::vector<std::string>{"over", "soon", "over", "over", "soon"}));
  EXPECT_FALSE(service().isOver(0)) << "stopped is not over";
  EXPECT_TRUE(service().hasActiveEvent);
  EXPECT_EQ(service().eventCountDown, countdowns);
  // Going to the background asks nothing of the network; the requests come with the return.
  EXPECT_EQ(server_.log(), std::vector<std::string>{});
  clock_->advanceSeconds(3600);
  server_.clock({200, clockAt("2024-10-30T22:15:03Z"), 0});
  // The return itself starts the refresh, with no message from the test. An hour has passed on the
  // clock, so the graveyard's start is 00:59:57 away and not 01:59:57.
  engine().setPaused(false);
  settle();
  EXPECT_EQ(routes(), (std::vector<std::string>{"feed", "clock"}));
  EXPECT_EQ(statuses(), (std::vector<std::string>{"running", "soon", "starting", "over", "soon"}));
  engine().frame(0);
  EXPECT_EQ(service().textTimer[2], "00:59:57");
}

TEST_F(Schedule, AShorterScheduleAfterALongerKeepsEveryReaderInside) {
  start();
  // Coachella, the last, comes next: the upcoming event stands at 4.
  refresh(feedOf({{"BirthdayDash_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"},
                  {"BillionairesClub_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"},
                  {"Graveyard_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"},
                  {"IndependenceDay_Event", "10/28/2024 09:00PM", "11/02/2024 09:00PM"},
                  {"Coachella_Event", "10/28/2024 09:00PM", "10/31/2024 09:00PM"}}));
  ASSERT_EQ(service().UpcomingEvent, 4);
  // The clock takes its time: the old arrays serve the frames until it answers.
  server_.feed({200, feedOf({{"Graveyard_Event", "10/28/2024 09:00PM", "11/01/2024 09:00PM"}}), 0});
  // The 200 ms give many frames between the feed's answer and the clock's. In them a schedule of
  // one event is waiting while UpcomingEvent is still 4, which would lie outside arrays swapped
  // too early.
  server_.clock({200, kExampleClock, 200});
  engine().bus().send("OnRefreshEventStatus", 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Does the work of settle by hand, because the arrays have to be checked after every frame.
  while (service().refreshing() && std::chrono::steady_clock::now() < until) {
    engine().frame(1.0 / 60);
    const TimeOnlineManagerEvent& s = service();
    ASSERT_EQ(s.EventName.size(), s.textTimer.size());
    ASSERT_EQ(s.EventName.size(), s.eventCountDown.size());
    // The old arrays, with their texts, serve until the clock's answer swaps the new ones in.
    if (s.refreshing()) {
      // Asked only while the refresh runs. The frame that ends it has already put the new arrays
      // in, and the checks after the loop cover those.
      ASSERT_TRUE(s.hasActiveEvent);
      ASSERT_LT(static_cast<std::size_t>(s.UpcomingEvent), s.EventName.size());
      EXPECT_FALSE(s.textTimer[static_cast<std::size_t>(s.UpcomingEvent)].empty());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(service().refreshing());
  EXPECT_EQ(service().EventName, std::vector<std::string>{"Graveyard_Event"});
  EXPECT_EQ(service().UpcomingEvent, 0);
  // Half a second of frames takes 47:44:57 to 47:44:56.5, which shows as 47:44:56.
  for (int i = 0; i < 30; ++i) engine().frame(1.0 / 60);
  EXPECT_EQ(service().timerTextAt(service().UpcomingEvent), "47:44:56");
  // And then none at all: nothing active, the message still sent, the names kept.
  heard();
  refresh(R"({"Event_Palvex": {}})");
  EXPECT_EQ(heard(), std::vector<std::string>{"OnUpdateEventStatus(0)"});
  EXPECT_TRUE(service().EventName.empty());
  EXPECT_FALSE(service().hasActiveEvent);
  EXPECT_EQ(service().eventNameActive, "Graveyard_Event");
  // With no events UpcomingEvent points at nothing, and the text is empty instead of an access
  // outside the array.
  EXPECT_EQ(service().timerTextAt(service().UpcomingEvent), "");
  engine().frame(1);
  // An empty schedule gives an empty list, not five empty codes, so a caller must check the size
  // before it takes a position.
  EXPECT_EQ(EventCodes::occurrenceCodes(engine()), std::vector<std::string>{});
}

TEST_F(Schedule, EdgesOfTheStatusRules) {
  struct Case {
    std::string name;
    std::vector<FeedEvent> feed;
    std::vector<std::string> statuses;
    bool active;
    int upcoming;
  };
  // The clock stands at 10/30/2024 09:15:03PM; these times are whole minutes, so
  // the clock is set to a whole minute for the exact cases.
  const std::vector<Case> cases = {
      {"a start equal to the clock runs", {{"Graveyard_Event", "10/30/2024 09:15PM", "10/31/2024 09:15PM"}},
       {"running"}, true, 0},
      {"a start and an end equal to the clock is over", {{"Graveyard_Event", "10/30/2024 09:15PM", "10/30/2024 09:15PM"}},
       {"over"}, false, 0},
      {"equal countdowns: the first",
       {{"BirthdayDash_Event", "10/30/2024 10:15PM", "10/31/2024 09:15PM"},
        {"Graveyard_Event", "10/29/2024 09:15PM", "10/30/2024 10:15PM"}},
       {"starting", "running"}, true, 0},
      {"the last over while an earlier runs",
       {{"BirthdayDash_Event", "10/29/2024 09:15PM", "11/30/2024 10:15PM"},
        {"Graveyard_Event", "10/01/2024 09:15PM", "10/02/2024 10:15PM"}},
       {"running", "over"}, true, 0},
      {"a start in the year 1 reads and is long past",
       {{"Graveyard_Event", "01/01/0001 12:00AM", "10/31/2024 09:15PM"}}, {"running"}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so that no upcoming event or active name is left over from the
    // one before.
    start();
    refresh(feedOf(c.feed), clockAt("2024-10-30T21:15:00Z"));
    EXPECT_EQ(statuses(), c.statuses);
    EXPECT_EQ(service().hasActiveEvent, c.active);
    EXPECT_EQ(service().UpcomingEvent, c.upcoming);
  }
}

TEST_F(Schedule, ACountdownEndsOnlyBelowZeroAndAsksForTheRefreshThatMovesItOn) {
  start();
  // One second to the graveyard's end, an hour to the birthday's start.
  refresh(feedOf({{"Graveyard_Event", "10/29/2024 09:15PM", "10/30/2024 09:15PM"},
                  {"BirthdayDash_Event", "10/30/2024 10:15PM", "11/02/2024 09:00PM"}}),
          clockAt("2024-10-30T21:14:59Z"));
  heard();
  ASSERT_EQ(statuses(), (std::vector<std::string>{"running", "starting"}));
  server_.clearLog();
  // Two halves are used because 1 - 0.5 - 0.5 is exact in a float. Steps of 1/60 would not be sure
  // to land on 0.
  engine().frame(0.5);
  engine().frame(0.5);
  EXPECT_EQ(service().eventCountDown[0], 0.0f);
  EXPECT_TRUE(service().isRunning(0)) << "exactly 0 ends nothing yet";
  EXPECT_EQ(heard(), std::vector<std::string>{});
  // Set before the frame that ends the countdown, since that frame asks for the refresh by itself.
  // With the clock still at 21:14:59 the refresh would find the graveyard running again.
  server_.clock({200, clockAt("2024-10-30T21:15:01Z"), 0});
  engine().frame(1.0 / 60);
  EXPECT_EQ(heard(), std::vector<std::string>{"OnEventGameOver(Graveyard_Event_Oct_29_2024)"});
  // The countdown is below zero by now, but the text stops at zero and shows no negative time.
  EXPECT_EQ(service().textTimer[0], "00:00:00");
  EXPECT_TRUE(service().isOver(0));
  settle();
  EXPECT_EQ(routes(), (std::vector<std::string>{"feed", "clock"}));
  // The earlier call to heard() took the first announcement, so this one comes from the refresh.
  // Listeners must expect the same code more than once.
  EXPECT_EQ(heard(), (std::vector<std::string>{"OnEventGameOver(Graveyard_Event_Oct_29_2024)", "OnUpdateEventStatus(0)"}))
      << "announced again by the refresh while listed";
  EXPECT_EQ(statuses(), (std::vector<std::string>{"over", "starting"}));
  // The graveyard is over, so the birthday's start, an hour off, is the nearest time left.
  EXPECT_EQ(service().UpcomingEvent, 1);
  EXPECT_EQ(service().eventNameActiveCode, "BirthdayDash_Event_Oct_30_2024");
}

TEST_F(Schedule, ACountdownOfMoreThanNinetyNineHoursShowsEveryHour) {
  start();
  refresh(feedOf({{"Graveyard_Event", "10/29/2024 09:15PM", "11/30/2024 09:15PM"}}), clockAt("2024-10-30T21:15:00Z"));
  engine().frame(0);
  // October 30 to November 30 is 31 days, and 31 times 24 is 744: the hours are neither wrapped
  // into days nor cut to two digits.
  EXPECT_EQ(service().textTimer[0], "744:00:00");
}

TEST_F(Schedule, EveryEventUnpublishedLaterKeepsTheLastActiveNames) {
  start();
  refresh(exampleFeed());
  // The flag is the JSON text "FALSE", quotes included, which counts as unpublished.
  refresh(feedOf({{"Graveyard_Event", "10/29/2024 09:15PM", "11/30/2024 09:15PM", "\"FALSE\""}}));
  EXPECT_FALSE(service().hasActiveEvent);
  EXPECT_EQ(service().eventNameActive, "Graveyard_Event");
  // The kept code is the one of the earlier schedule, October 30, although the new feed starts the
  // same event on October 29.
  EXPECT_EQ(service().eventNameActiveCode, "Graveyard_Event_Oct_30_2024");
  EXPECT_EQ(service().UpcomingEvent, 0) << "kept inside the shorter arrays";
}

TEST_F(Schedule, TheTestRefreshTakesTheSameSteps) {
  start();
  // Each pair is whether the request succeeded and its body, or the error when it did not. The
  // whole refresh is done when the call returns, so no settle is needed.
  service().refreshWith({true, exampleFeed()}, {true, kExampleClock});
  EXPECT_EQ(heard(), (std::vector<std::string>{"OnEventGameOver(IndependenceDay_Event_Jul_01_2024)",
                                               "OnUpdateEventStatus(0)"}));
  EXPECT_EQ(service().UpcomingEvent, 2);
  service().refreshWith({true, exampleFeed()}, {false, "no route to host"});
  EXPECT_EQ(heard(), std::vector<std::string>{"OnUpdateEventStatus(0)"});
  EXPECT_FALSE(service().clockAnswered);
  // A failed schedule ends the refresh before the clock's answer is used: no message is sent, good
  // as that answer is.
  service().refreshWith({false, "HTTP 503"}, {true, kExampleClock});
  EXPECT_EQ(heard(), std::vector<std::string>{});
  EXPECT_FALSE(service().refreshing());
  EXPECT_EQ(server_.log(), std::vector<std::string>{}) << "nothing was asked of the network";
}

TEST_F(Schedule, ALaterScenesCopyOfTheClockObjectDoesNothing) {
  start();
  refresh(exampleFeed());
  TimeOnlineManagerEvent* serving = &service();
  // Loads the same scene again, which brings a second object with the service. The first must
  // survive the load and go on serving, as the unchanged address below shows.
  ASSERT_TRUE(engine().loadSceneNow("Schedule"));
  engine().frame(0);
  EXPECT_EQ(&service(), serving);
  server_.clearLog();
  engine().bus().send("OnRefreshEventStatus", 0);
  settle();
  // If the copy listened as well, one message would lead to more than these two requests.
  EXPECT_EQ(routes(), (std::vector<std::string>{"feed", "clock"})) << "one service asks, once";
}

// ---- the embedded default: the sample on the device clock

TEST_F(Schedule, TheSampleShowsEveryKindOfEventAndEndsInRealTime) {
  const vh::UtcTime launch = *vh::Culture::invariant().parseIso8601("2024-10-30T21:15:30Z");
  // Without the loopback the endpoints keep their defaults, and the server's log must stay empty
  // to the end of the refresh.
  start(0, "en-US", false, launch);
  ASSERT_TRUE(engine().files().exists("events_sample.json")) << "laid out in the data folder at the launch";
  // The sample is written to the data folder of the run; the test's asset folder stays untouched.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(VARNHOLT_TEST_DIR) / "data/events_sample.json"));
  engine().bus().send("OnRefreshEventStatus", 0);
  settle();
  EXPECT_EQ(server_.log(), std::vector<std::string>{}) << "no request at all";
  EXPECT_EQ(statuses(), (std::vector<std::string>{"running", "over", "running", "starting", "soon"}));
  EXPECT_EQ(heard(), (std::vector<std::string>{"OnEventGameOver(BillionairesClub_Event_Oct_24_2024)",
                                               "OnUpdateEventStatus(0)"}));
  EXPECT_EQ(service().UpcomingEvent, 3) << "the start in 3 minutes comes first";
  engine().frame(0);
  // The sample counts from the whole minute, 21:15:00. Ten minutes on is 21:25:00, which is 9:30
  // from the launch at 21:15:30, and three minutes on leaves 2:30.
  EXPECT_EQ(service().textTimer[2], "00:09:30");
  EXPECT_EQ(service().textTimer[3], "00:02:30");
  // The device clock moves with the frames: the start comes, then the end.
  auto runFor = [this](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      clock_->advanceSeconds(0.1);
      engine().frame(0.1);
    }
  };
  // The start is 150 s away, so 151 s take the countdown below zero and let the refresh follow.
  runFor(151);
  EXPECT_EQ(statuses()[3], "running");
  EXPECT_EQ(service().UpcomingEvent, 2) << "now the graveyard's end comes first";
  // 571 s have now passed since the launch, one more than the 570 s to the graveyard's end.
  runFor(420);
  EXPECT_EQ(heard().back(), "OnUpdateEventStatus(0)");
  EXPECT_EQ(statuses(), (std::vector<std::string>{"running", "over", "over", "running", "soon"}));
  EXPECT_EQ(service().EventNameCode[2], "Graveyard_Event_Oct_29_2024");
}

TEST_F(Schedule, TheSampleIsKeptWhileItsShortEventRunsAndLaidOutAnewAfter) {
  const vh::UtcTime launch = *vh::Culture::invariant().parseIso8601("2024-10-30T21:15:30Z");
  start(0, "en-US", false, launch);
  const std::string first = *engine().files().readText("events_sample.json");
  // The data folder is the same for each start, so this launch finds the first sample. At 21:23:30
  // its graveyard, which ends at 21:25, is still running.
  start(0, "en-US", false, launch + std::chrono::minutes(8));
  EXPECT_EQ(*engine().files().readText("events_sample.json"), first) << "the graveyard still runs";
  // 21:27:30 is past that end, so a new sample is laid out around this launch, equal to what
  // sampleSchedule gives for the same time.
  start(0, "en-US", false, launch + std::chrono::minutes(12));
  const std::string second = *engine().files().readText("events_sample.json");
  EXPECT_NE(second, first);
  EXPECT_EQ(second, ScheduleRules::sampleSchedule(vh::toLocalTime(launch + std::chrono::minutes(12), 0)));
  // A damaged sample is laid out again.
  engine().files().writeText("events_sample.json", "{");
  // The second sample would have served until 21:37, so at 21:28:30 only the damage can be the
  // reason for a new one.
  start(0, "en-US", false, launch + std::chrono::minutes(13));
  EXPECT_TRUE(ScheduleRules::readSchedule(*engine().files().readText("events_sample.json")).error.empty());
}

}  // namespace
