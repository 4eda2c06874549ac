// The local reminders of the worlds, played headless: the game's own worlds with
// the reminders' record (no backend) and the virtual clock of WorldTest, which
// stands on Monday 2024-01-01 00:00 UTC (the zone of the device is UTC).
#include "services/ZuNotificationSCript.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "economy/TimeManager.h"
#include "economy/WorldFixture.h"
#include "platform/culture.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "worlds/BusinessManagerScript.h"
#include "worlds/ExplorationScriptNew.h"
#include "worlds/TravelFixture.h"

namespace {

// A starter pack reduced to its time left, for a world that has none of its own.
class PackStandIn final : public vh::Component {
 public:
  float timeEventHolder = 0;
  static void fields(vh::Fields<PackStandIn>& f) { f("timeEventHolder", &PackStandIn::timeEventHolder); }
};
VH_COMPONENT(PackStandIn);

// What a stretch of the journal asked for: the order ("cancel" or the id) and
// each scheduled reminder by id.
struct Asked {
  // Keeps one entry per request in the order made, repeats included, while byId holds just the
  // last reminder asked for under an id.
  std::vector<std::string> order;
  std::map<int, vh::Reminder> byId;
  // Empty means that the row was not scheduled. A bare EXPECT_TRUE or EXPECT_FALSE on the result
  // therefore tests presence and not the value: a reminder with a delay of 0 still counts as
  // scheduled.
  std::optional<double> delay(int id) const {
    const auto it = byId.find(id);
    return it == byId.end() ? std::nullopt : std::optional<double>(it->second.delaySeconds);
  }
};

// `from` is the journal's size taken before the action under test, so requests made by the set-up
// or by earlier cases stay out of the result.
Asked askedSince(const vh::Notifications& n, std::size_t from) {
  Asked a;
  for (std::size_t i = from; i < n.journal().size(); ++i) {
    const vh::Notifications::Request& r = n.journal()[i];
    a.order.push_back(r.cancelAll ? "cancel" : std::to_string(r.reminder.id));
    if (!r.cancelAll) a.byId[r.reminder.id] = r.reminder;
  }
  return a;
}

// The pack's time left, on whatever "StarterPackManager" carries it (the
// world's own pack, offered and counting down unless `offered` is false, or a
// stand-in made for the test).
void setPackLeft(vh::Engine& engine, double seconds, bool offered = true) {
  vh::GameObject* pack = engine.find("StarterPackManager");
  if (!pack) {
    pack = engine.createObject("StarterPackManager");
    pack->addComponent<PackStandIn>();
  }
  // Goes over every component and picks by field name, so the caller need not know which type
  // holds the pack's time.
  for (vh::Component* c : pack->getComponents<vh::Component>()) {
    const vh::ComponentType* t = vh::ComponentRegistry::instance().find(c->typeName());
    if (const vh::FieldInfo* f = t ? t->field("timeEventHolder") : nullptr) {
      // A failed ASSERT here leaves this helper only; the calling test goes on.
      ASSERT_TRUE(f->read(*c, vh::Json(seconds)));
    }
    // A pack with no time left is also marked as not started, whatever `offered` says.
    if (const vh::FieldInfo* f = t ? t->field("startEventTime") : nullptr) {
      ASSERT_TRUE(f->read(*c, vh::Json(offered && seconds > 0)));
    }
  }
}

class Reminders : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Lets the world live for one second before each test. The clock then stands at 00:00:01,
    // which is why the challenge row is later expected one second short of two days.
    run(1);
  }
  vh::Notifications& notes() { return vh::Notifications::of(engine()); }
  ZuNotificationSCript& reminders() { return *component<ZuNotificationSCript>("Reminders"); }
  // Writes the running boost straight into the manager, without an ad or a bus message. It needs a
  // world that has a "TimeManager" object.
  void boost(float secondsLeft) {
    TimeManager* t = component<TimeManager>("TimeManager");
    t->adMultiplierStatus = true;
    t->adTimerHolder = secondsLeft;
  }
  // Pauses and returns what the pause asked for.
  Asked pauseAndSee() {
    // Must be read before the pause, because the pause itself writes to the journal.
    const std::size_t from = notes().journal().size();
    pause();
    return askedSince(notes(), from);
  }
};

// The delay runs to the next midnight that begins a Wednesday or a Sunday, and a day already begun
// does not count. Wednesday 10:00 has 14 hours left (50400 s), then Thursday, Friday and Saturday
// (259200 s), which makes 309600. Sunday 12:00 has 43200 s left, then Monday and Tuesday (172800
// s), which makes 216000.
TEST(ReminderRows, TheChallengeRowEndsAtMidnightOfTheNextWednesdayOrSunday) {
  struct Case {
    const char* when;
    int day, hour, minute;  // of January 2024, local time
    double delay;
  };
  const std::vector<Case> cases = {
      {"Saturday 22:00", 6, 22, 0, 7200},     // Sunday 00:00
      {"Wednesday 10:00", 3, 10, 0, 309600},  // the coming Sunday, not today
      {"Tuesday 23:30", 2, 23, 30, 1800},     // Wednesday 00:00
      {"Sunday 12:00", 7, 12, 0, 216000},     // the coming Wednesday
      {"Monday 00:00", 1, 0, 0, 172800},      // two whole days
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    vh::DateParts parts;
    // The month is not set: the cases count on its default being January, since their weekdays
    // hold for that month.
    parts.year = 2024;
    parts.day = c.day;
    parts.hour = c.hour;
    parts.minute = c.minute;
    const auto t = vh::localTimeOf(parts);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(ZuNotificationSCript::challengeDelay(*t), c.delay);
  }
}

TEST_F(Reminders, APauseInTheMainWorldCancelsThenSchedulesTheTable) {
  boost(1800);
  setPackLeft(engine(), 0);
  const Asked a = pauseAndSee();
  // Every row but the pack's (no pack), the mission's and its boost's (no mission).
  const std::vector<std::string> order = {"cancel", "0", "1", "2", "3", "4", "5", "9", "11", "12"};
  EXPECT_EQ(a.order, order);
  // Counts the rows of the table and not the reminders scheduled: 13 here, although four rows were
  // left out.
  EXPECT_EQ(reminders().numMessageUsed, 13);
  EXPECT_EQ(a.delay(2), 1800);
  // The boost's 1800 s plus 14400 s: this reminder comes four hours after the one for the boost's
  // end.
  EXPECT_EQ(a.delay(5), 16200);
  EXPECT_EQ(a.delay(0), 86400) << "a plain row keeps the scene's delay";
  EXPECT_NEAR(*a.delay(9), 172800 - 1, 1e-3) << "Monday 00:00:01: Wednesday 00:00";
  EXPECT_EQ(a.byId.at(9).title, "Finding Orlevan Challenge!");
  EXPECT_EQ(a.byId.at(0).title, "Varnholt");
  EXPECT_EQ(a.byId.at(0).text, reminders().ShowPopupNotificationMessage[0]);
  // The ten entries of the order less the cancel.
  EXPECT_EQ(notes().pending().size(), 9u);
}

// Row 6 falls three hours before the pack ends and row 7 a day before. With 108000 s left that
// gives 108000 - 10800 = 97200 and 108000 - 86400 = 21600. With 18000 s left row 6 gets 7200, and
// row 7 is dropped because its moment has passed. At exactly 10800 s row 6 is still scheduled,
// with a delay of 0.
TEST_F(Reminders, TheStarterPackRowsFollowItsTimeLeft) {
  struct Case {
    const char* name;
    double left;
    std::optional<double> row6, row7;
    bool tooLate;  // "less 0 3hrs"
  };
  const std::vector<Case> cases = {
      {"5 hours left", 18000, 7200, std::nullopt, false},
      {"2 hours left", 7200, std::nullopt, std::nullopt, true},
      {"exactly 3 hours", 10800, 0, std::nullopt, false},
      {"30 hours left", 108000, 97200, 21600, false},
      {"over", 0, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the pause of the case before, so that each case makes a pause of its own.
    resume();
    setPackLeft(engine(), c.left);
    vh::LogCapture log;
    const Asked a = pauseAndSee();
    EXPECT_EQ(a.delay(6), c.row6);
    EXPECT_EQ(a.delay(7), c.row7);
    // The line is expected only for a pack still running with less than three hours left; a pack
    // that is over is passed by without it.
    EXPECT_EQ(log.contains("less 0 3hrs"), c.tooLate);
    EXPECT_FALSE(a.delay(2)) << "no boost runs";
  }
}

// Before the tutorial is over the pack is not offered: it holds its whole 48
// hours, but nothing runs out, so neither pack row is scheduled.
TEST_F(Reminders, APackNotOfferedYetHasNoRows) {
  ASSERT_NE(engine().find("StarterPackManager"), nullptr) << "the main world has its own pack";
  setPackLeft(engine(), 172800, false);
  const Asked a = pauseAndSee();
  EXPECT_FALSE(a.delay(6));
  EXPECT_FALSE(a.delay(7));
  EXPECT_TRUE(a.delay(0) && a.delay(11)) << "the other rows as ever";
}

TEST_F(Reminders, ASideWorldSkipsTheBoostAndTheMainWorldsPackRow) {
  ASSERT_TRUE(engine().loadSceneNow("Resort"));
  run(1);
  // Where the side world has a time manager its boost is set running, so that the missing rows 2
  // and 5 come from the world and not from an idle boost.
  if (engine().find("TimeManager")) boost(1800);
  // In the main world this much time gives both pack rows, so the absence of row 6 below is due to
  // the world alone.
  setPackLeft(engine(), 108000);
  const Asked a = pauseAndSee();
  EXPECT_FALSE(a.delay(2));
  EXPECT_FALSE(a.delay(5));
  EXPECT_FALSE(a.delay(6));
  EXPECT_EQ(a.delay(7), 21600) << "the day-before row is for every world with a pack";
  EXPECT_TRUE(a.delay(0) && a.delay(11));
}

// A running mission brings row 8 and takes away the challenge row 9 in both cases. Row 10 joins
// only while the boost cannot be taken yet, with the cool-down as its delay.
TEST_F(Reminders, AMissionSchedulesItsEndAndItsBoostsCoolDown) {
  struct Case {
    const char* name;
    bool canBoost;
    std::vector<int> rows, notRows;
  };
  const std::vector<Case> cases = {
      {"the boost cooling", false, {8, 10}, {9}},
      {"a boost to take", true, {8}, {9, 10}},
  };
  ExplorationScriptNew* e = component<ExplorationScriptNew>("Exploration");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resume();
    e->OnStartTime = true;
    e->timeShowup = 5000;
    e->OnCanBoostExploration = c.canBoost;
    // Set in both cases, so that it is the flag and not a missing time that keeps row 10 out when
    // a boost can be taken.
    e->timeBoostTemp = 1200;
    const Asked a = pauseAndSee();
    for (int row : c.rows) EXPECT_TRUE(a.delay(row)) << row;
    for (int row : c.notRows) EXPECT_FALSE(a.delay(row)) << row;
    EXPECT_EQ(a.delay(8), 5000);
    EXPECT_EQ(a.byId.at(8).title, "Finding Orlevan Finished!");
    if (!c.canBoost) {
      EXPECT_EQ(a.delay(10), 1200);
      EXPECT_EQ(a.byId.at(10).title, "Finding Orlevan Exploration!");
    }
  }
}

TEST_F(Reminders, TheReturnCancelsEverything) {
  boost(1800);
  pause();
  // Without something pending first, the empty list after the return would prove nothing.
  ASSERT_FALSE(notes().pending().empty());
  resume();
  EXPECT_TRUE(notes().pending().empty());
  EXPECT_TRUE(notes().journal().back().cancelAll);
}

// Negative, infinite, NaN and missing delays each drop their own row and leave a log line. The
// rows after a bad one are still scheduled, as 4 and 11 show.
TEST_F(Reminders, ARowWithoutAUsableDelayIsSkipped) {
  ZuNotificationSCript& z = reminders();
  z.ScheduleNotificationTime[0] = -5;
  z.ScheduleNotificationTime[1] = std::numeric_limits<float>::infinity();
  z.ScheduleNotificationTime[3] = std::numeric_limits<float>::quiet_NaN();
  z.ScheduleNotificationTime.resize(12);  // row 12 has none
  vh::LogCapture log;
  const Asked a = pauseAndSee();
  for (int row : {0, 1, 3, 12}) EXPECT_FALSE(a.delay(row)) << row;
  EXPECT_TRUE(a.delay(4) && a.delay(11));
  EXPECT_TRUE(log.contains("row 0 has no delay"));
  EXPECT_TRUE(log.contains("row 12 has no delay"));
}

TEST_F(Reminders, AnEmptyTableSchedulesNothing) {
  reminders().ShowPopupNotificationMessage.clear();
  const Asked a = pauseAndSee();
  // The cancel goes out even when there is nothing to schedule, so older reminders do not outlive
  // an emptied table.
  EXPECT_EQ(a.order, std::vector<std::string>{"cancel"});
  EXPECT_EQ(reminders().numMessageUsed, 0);
}

// A request is taken only as a list of exactly two strings, the text and a delay that reads as a
// finite number, not negative and within a float. "1e40" fails the last condition, as a float ends
// near 3.4e38.
TEST_F(Reminders, AOneOffThatDoesNotReadSchedulesNothing) {
  struct Case {
    const char* name;
    vh::Payload request;
    std::optional<double> delay;
  };
  const std::vector<Case> cases = {
      {"text and seconds", std::vector<std::string>{"Resort is Open now", "3600"}, 3600},
      {"a fraction", std::vector<std::string>{"Resort is Open now", "0.5"}, 0.5},
      {"one string", std::vector<std::string>{"Resort is Open now"}, std::nullopt},
      {"three strings", std::vector<std::string>{"a", "1", "2"}, std::nullopt},
      {"an int", 3600, std::nullopt},
      {"no number", std::vector<std::string>{"a", "soon"}, std::nullopt},
      {"negative", std::vector<std::string>{"a", "-1"}, std::nullopt},
      {"past a float", std::vector<std::string>{"a", "1e40"}, std::nullopt},
      {"not a number", std::vector<std::string>{"a", "NaN"}, std::nullopt},
  };
  pause();  // after this pause's table: a request is scheduled at once
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t from = notes().journal().size();
    vh::LogCapture log;
    bus().send("OnSetupNotificationBusiness", c.request);
    const Asked a = askedSince(notes(), from);
    ASSERT_EQ(a.byId.size(), c.delay ? 1u : 0u);
    if (c.delay) {
      // Compared exactly: 3600 and 0.5 both have an exact float form, so nothing is lost on the
      // way.
      EXPECT_EQ(a.byId.begin()->second.delaySeconds, *c.delay);
    } else {
      EXPECT_TRUE(log.contains("nothing is scheduled"));
    }
  }
}

TEST_F(Reminders, AOneOffsIdIsAboveTheTables) {
  pause();
  const int rows = static_cast<int>(reminders().ShowPopupNotificationMessage.size());
  for (int i = 0; i < 200; ++i) {
    const std::size_t from = notes().journal().size();
    bus().send("OnSetupNotificationBusiness", std::vector<std::string>{"x", "60"});
    const Asked a = askedSince(notes(), from);
    ASSERT_EQ(a.byId.size(), 1u);
    // The table's rows use their indices as ids, from 0 to rows - 1, so the first id free for a
    // one-off is `rows`.
    EXPECT_GE(a.byId.begin()->first, rows);
  }
  for (int row = 0; row < rows; ++row) {
    // Rows 2 and 5 belong to the boost, 6 and 7 to the pack, 8 and 10 to a mission.
    if (row == 2 || (row >= 5 && row <= 8) || row == 10) continue;  // not scheduled here
    EXPECT_EQ(std::count_if(notes().pending().begin(), notes().pending().end(),
                            [&](const vh::PendingReminder& p) { return p.reminder.id == row; }),
              1)
        << "row " << row << " is still pending";
  }
}

TEST_F(Reminders, QuittingTheMainWorldWithTheResortCountingKeepsItsReminder) {
  save().setFloat("OpenResort", 3600);
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  frames(1);
  component<BusinessManagerScript>("Managers/BusinessManager")->TimeBusinessUnlock[0] = 3600;
  // Taken after the world is loaded, so that the cancel of its start is not counted with the one
  // of the quit.
  const std::size_t from = notes().journal().size();
  engine().quit();
  const Asked a = askedSince(notes(), from);
  ASSERT_FALSE(a.order.empty());
  EXPECT_EQ(a.order.front(), "cancel");
  // A second cancel later in the quit would wipe out the reminders scheduled before it.
  EXPECT_EQ(std::count(a.order.begin(), a.order.end(), "cancel"), 1);
  EXPECT_TRUE(a.delay(0) && a.delay(12));
  const vh::PendingReminder& last = notes().pending().back();
  EXPECT_EQ(last.reminder.text, "Resort is Open now");
  EXPECT_EQ(last.reminder.delaySeconds, 3600);
  EXPECT_EQ(last.reminder.title, "Varnholt");
  // What is pending matches the distinct ids asked for during the quit: none was lost and none is
  // left from before.
  EXPECT_EQ(notes().pending().size(), a.byId.size());
}

TEST_F(Reminders, TheFirstWorldOfALaunchCancelsWhatTheLastQuitLeft) {
  // The desktop backend's file stands for what a quit left with the device.
  vh::Notifications::of(engine()).setBackend(
      std::make_unique<vh::DesktopReminders>(engine().files(), vh::TimerService{}, false));
  engine().quit();
  ASSERT_FALSE(engine().files().readJson("reminders.json")->at("reminders").empty());
  relaunch(600);
  // A launch puts the backend in before its first world; this one was made
  // without, so the world is built again behind it.
  vh::Notifications::of(engine()).setBackend(
      std::make_unique<vh::DesktopReminders>(engine().files(), vh::TimerService{}, false));
  // Shows that the new backend has brought back the reminders of the last quit, so the world's
  // start has something to cancel.
  ASSERT_FALSE(notes().pending().empty());
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  EXPECT_TRUE(notes().pending().empty());
  EXPECT_TRUE(engine().files().readJson("reminders.json")->at("reminders").empty());
}

// The side businesses' quit and the reminders' quit, in either order: the
// Resort's reminder is scheduled after the cancel-all, with the table.
class RemindersAtQuit : public TravelTest {};

// The position of the host object decides which of the two quit handlers runs first. Both cases
// expect the same journal: the cancel, rows 0 and 1, then the Resort's one-off.
TEST_F(RemindersAtQuit, TheResortsReminderSurvivesEitherOrder) {
  struct Case {
    const char* name;
    const char* host;  // the object before the side businesses, or none: a root after them
  };
  const std::vector<Case> cases = {
      {"the reminders first", "Options"},
      {"the side businesses first", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopenWith([](const std::filesystem::path&) {});
    clean();
    save().setFloat("OpenResort", 3600);
    visit("MainScene");
    vh::GameObject* host = c.host ? engine().findAny(c.host) : engine().createObject("Reminders");
    ASSERT_NE(host, nullptr);
    auto* z = host->addComponent<ZuNotificationSCript>();
    // Two rows are enough here; the one-off must then get an id of 2 or more.
    z->ShowPopupNotificationMessage = {"Come back", "Your businesses miss you"};
    z->ScheduleNotificationTime = {86400, 172800};
    panel().TimeBusinessUnlock[0] = 3600;
    vh::Notifications& n = vh::Notifications::of(engine());
    const std::size_t from = n.journal().size();
    engine().quit();
    const Asked a = askedSince(n, from);
    // Four entries leave room for just one cancel, and the three pending reminders below show that
    // it took none of them away.
    ASSERT_EQ(a.order.size(), 4u);
    EXPECT_EQ(a.order[0], "cancel");
    EXPECT_EQ(a.order[1], "0");
    EXPECT_EQ(a.order[2], "1");
    ASSERT_EQ(n.pending().size(), 3u);
    EXPECT_EQ(n.pending()[2].reminder.text, "Resort is Open now");
    EXPECT_EQ(n.pending()[2].reminder.delaySeconds, 3600);
    EXPECT_GE(n.pending()[2].reminder.id, 2);
  }
}

}  // namespace
