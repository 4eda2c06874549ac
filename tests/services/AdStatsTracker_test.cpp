// The analytics reporters on "TimeTracker", played from the studio splash into
// the main world: the milestone label, the events' parameters in order with
// their types, the room names, the cash-milestone ladder, payloads that are not
// a pair of strings, and the dependency check, whose completion from a worker
// thread only records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "economy/WorldFixture.h"
#include "platform/analytics.h"
#include "platform/culture.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "services/AdStatsTracker.h"
#include "services/AnalyticsRules.h"
#include "services/SignInOnClick.h"
#include "services/TimeTrackerScript.h"

namespace {

TEST(AnalyticsLabel, PowersOf1000GiveTheirWordAfterTheNumberAndSmallValuesStandAlone) {
  struct Case {
    const char* culture;
    double value;
    std::string label;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The word is chosen from the raw value and the number is rounded afterwards, halves away from
  // zero: 1500 is 1.5 thousands and shows 2, and -1234.5 shows 1,235 with its sign. "Hundred" does
  // not divide, so 100 stays 100. Values up to 99, negative ones included, get no word but keep
  // the culture's grouping. The largest double is about 1.797e308, or 179.7 units of 1e306, hence
  // 180.
  const std::vector<Case> cases = {
      {"en-US", 99, "99"},
      {"en-US", 99.4, "99Hundred"},  // above 99 the word comes, whatever the number shows
      {"en-US", -1234.5, "-1,235"},
      {"de-DE", -1234.5, "-1.235"},
      {"en-US", 99.5, "100Hundred"},
      {"en-US", 100, "100Hundred"},
      {"en-US", 999, "999Hundred"},
      {"en-US", 1000, "1Thousand"},
      {"en-US", 1500, "2Thousand"},
      {"en-US", 1e5, "100Thousand"},
      {"en-US", 5e7, "50Million"},
      {"en-US", 1e8, "100Million"},
      {"en-US", 1e11, "100Billion"},
      {"en-US", 1e306, "1Uncentillion"},
      {"en-US", 1e308, "100Uncentillion"},
      // Past the last word: infinite cash is written as the largest finite cash.
      {"en-US", inf, "180Uncentillion"},
      {"en-US", std::nan(""), "180Uncentillion"},
  };
  for (const Case& c : cases) {
    // The culture name must be known, because the result is dereferenced unchecked.
    const vh::Culture culture = *vh::Culture::byName(c.culture);
    EXPECT_EQ(AnalyticsRules::label(culture, c.value), c.label) << c.culture << " " << c.value;
  }
}

TEST(AnalyticsRoom, TheRoomNameOfAScene) {
  EXPECT_EQ(AnalyticsRules::roomName("MainScene"), "New York");
  EXPECT_EQ(AnalyticsRules::roomName("Las Vegas"), "Las Vegas");
  // A scene without a room gives an empty text, not its own name; the events then carry an empty
  // room.
  EXPECT_EQ(AnalyticsRules::roomName("GraveyardEvent"), "");
  EXPECT_EQ(AnalyticsRules::roomName("mirabelt_SplashScreen"), "");
}

// Names and kinds of an event's parameters, "name:s" or "name:d", in order.
std::vector<std::string> shapeOf(const vh::AnalyticsEvent& e) {
  std::vector<std::string> out;
  for (const vh::AnalyticsParam& p : e.params) {
    // Whatever is not a string is marked "d". The result keeps the parameters' order, so comparing
    // two shapes also checks the order.
    out.push_back(p.name + (std::holds_alternative<std::string>(p.value) ? ":s" : ":d"));
  }
  return out;
}

// Both accessors throw on a missing index or a value of the other type, which fails the test
// instead of reading something wrong.
std::string textOf(const vh::AnalyticsEvent& e, std::size_t i) { return std::get<std::string>(e.params.at(i).value); }
double numberOf(const vh::AnalyticsEvent& e, std::size_t i) { return std::get<double>(e.params.at(i).value); }

// Plays the launch through to the main world with the sign-in failing, then gives access to the
// recorded events and the components on "TimeTracker". The record also holds what the launch
// itself reported, so tests filter it by name or remember its size first.
class Reporting : public WorldTest {
 protected:
  std::string firstScene() const override { return "mirabelt_SplashScreen"; }
  void SetUp() override {
    WorldTest::SetUp();
    // The player stays signed out unless a test signs them in.
    vh::FakeGameServices* games = vh::Identity::of(engine()).fakeGames();
    ASSERT_NE(games, nullptr);
    // Set before the launch is played, so that a sign-in attempted on the way already meets the
    // failing mode.
    games->setMode(vh::FakeGameServices::Mode::Fails);
    // These four seconds show up in expected values below: dates end in 00_04 and the time spent
    // is about 4. Changing the length means changing them too.
    run(4);  // the launch hands the splash over to the main world
    ASSERT_EQ(engine().sceneName(), "MainScene");
  }
  const std::vector<vh::AnalyticsEvent>& record() { return vh::Analytics::of(engine()).record(); }
  // The component is looked up on every call, so the reference is right after a scene change as
  // well; do not keep it across one.
  AdStatsTracker& stats() { return *component<AdStatsTracker>("TimeTracker"); }
  SignInOnClick& player() { return *component<SignInOnClick>("TimeTracker"); }
  // The events of one name reported since `from`.
  std::vector<vh::AnalyticsEvent> reported(const std::string& name, std::size_t from = 0) {
    // Returns copies, which stay valid while the record grows.
    std::vector<vh::AnalyticsEvent> out;
    for (std::size_t i = from; i < record().size(); ++i) {
      if (record()[i].name == name) out.push_back(record()[i]);
    }
    return out;
  }
};

TEST_F(Reporting, TimeSpentCarriesThePlayerTheDateAndTheCountInOrder) {
  // The 7 in the message is not what gets reported: Time_Spent comes from the component's own
  // count.
  bus().send("OnFirebaseReport", 7);
  ASSERT_EQ(reported("App_Time_Spent").size(), 1u);
  vh::AnalyticsEvent e = reported("App_Time_Spent")[0];
  EXPECT_EQ(e.service, "events");
  EXPECT_EQ(shapeOf(e), (std::vector<std::string>{"user_id:s", "user_name:s", "Date_played:s", "Time_Spent:d"}));
  EXPECT_EQ(textOf(e, 0), "") << "not signed in";
  EXPECT_EQ(textOf(e, 1), "");
  EXPECT_EQ(textOf(e, 2), "2024_01_01_12_00_04_AM");
  EXPECT_EQ(numberOf(e, 3), static_cast<double>(component<TimeTrackerScript>("TimeTracker")->TimeSpentInApp));
  EXPECT_NEAR(numberOf(e, 3), 4.0, 1e-3);

  player().FirebaseUID = "uid-42";
  // DisableName is the field that is reported as user_name.
  player().DisableName = "Ada";
  // Midnight plus 4 s plus 13 hours is 13:00:04, written as 01_00_04_PM on the 12-hour clock.
  // Midnight itself is written as 12.
  away(13 * 3600);  // into the afternoon: the culture's PM
  bus().send("OnFirebaseReport", 0);
  e = reported("App_Time_Spent")[1];
  EXPECT_EQ(textOf(e, 0), "uid-42");
  EXPECT_EQ(textOf(e, 1), "Ada");
  EXPECT_EQ(textOf(e, 2), "2024_01_01_01_00_04_PM");
}

TEST_F(Reporting, APairIsAnEventNamedByItsFirstItemWithTheRoomOfTheScene) {
  vh::LogCapture log;
  // The second item becomes the name of a numeric parameter whose value is 1, and RoomName is
  // added after it.
  bus().send("OnGA_Report_New", std::vector<std::string>{"Tutorial_Choice", "Local"});
  ASSERT_EQ(reported("Tutorial_Choice").size(), 1u);
  vh::AnalyticsEvent e = reported("Tutorial_Choice")[0];
  EXPECT_EQ(shapeOf(e), (std::vector<std::string>{"Local:d", "RoomName:s"}));
  EXPECT_EQ(numberOf(e, 0), 1.0);
  EXPECT_EQ(textOf(e, 1), "New York");
  EXPECT_TRUE(log.contains("Tutorial_Choice Local"));

  bus().send("OnStartChangeScene", std::string("GraveyardEvent"));
  // The change of scene needs time to run; sending at once would still report the room of the old
  // scene.
  run(1);
  ASSERT_EQ(engine().sceneName(), "GraveyardEvent");
  // A third item is ignored. RoomName stays in the event with an empty text, and the count of 2
  // shows that the record survives the change of scene.
  bus().send("OnGA_Report_New", std::vector<std::string>{"Tutorial_Choice", "Cloud", "ignored"});
  ASSERT_EQ(reported("Tutorial_Choice").size(), 2u);
  e = reported("Tutorial_Choice")[1];
  EXPECT_EQ(shapeOf(e), (std::vector<std::string>{"Cloud:d", "RoomName:s"}));
  EXPECT_EQ(textOf(e, 1), "");
}

TEST_F(Reporting, PayloadsThatAreNotTwoStringsGiveNoEventAndOneLogLine) {
  struct Case {
    const char* what;
    vh::Payload payload;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"nothing", vh::Payload{}, "not none"},
      {"a number", vh::Payload{3}, "not int"},
      {"one text", vh::Payload{std::string("Unlocked")}, "not string"},
      {"one item", vh::Payload{std::vector<std::string>{"Unlocked"}}, "not 1 item"},
      {"no item", vh::Payload{std::vector<std::string>{}}, "not 0 items"},
  };
  // Every message meets every payload, fifteen combinations in all, so the three handlers must
  // refuse bad input alike.
  for (const char* message : {"OnGA_Report_New", "OnSendAnalytics_Unity", "OnSendAnalyticsEvent"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(message) + ", " + c.what);
      // A fresh capture per combination lets the single line be tied to this one message.
      vh::LogCapture log;
      // The whole record is counted, so an event under an unexpected name would be noticed too.
      const std::size_t before = record().size();
      bus().send(message, c.payload);
      EXPECT_EQ(record().size(), before) << "no event";
      ASSERT_EQ(log.lines().size(), 1u);
      // The line must quote the message's name, which tells apart three handlers that give the
      // same reasons.
      EXPECT_NE(log.lines()[0].find(std::string("\"") + message + "\""), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
    }
  }
}

TEST_F(Reporting, TheSecondServiceJoinsThePairForBothMessagesAndAnUnlockArrives) {
  // Here the pair is joined as "first - second" to form the event's name, and the event has no
  // parameters. A third item is again left out.
  bus().send("OnSendAnalytics_Unity", std::vector<std::string>{"OnDoneWatching", "Free Reward"});
  bus().send("OnSendAnalyticsEvent", std::vector<std::string>{"Unlocked", "Side Shop", "extra"});
  setCash(1000);
  frames(2);  // the lock becomes tappable once the row has seen the cash
  tap("Generators/LandScape/ETH/Land/Lock");
  std::vector<std::string> custom;
  // The walk covers everything since the launch, so the exact comparison below also proves that
  // nothing else reached this service.
  for (const vh::AnalyticsEvent& e : record()) {
    if (e.service != "custom") continue;
    custom.push_back(e.name);
    EXPECT_TRUE(e.params.empty()) << e.name;
  }
  // The unlock also completes the tutorial's step 2 (step 0's hint is on screen),
  // which reports itself through the same service.
  EXPECT_EQ(custom, (std::vector<std::string>{"OnDoneWatching - Free Reward", "Unlocked - Side Shop",
                                              "Unlocked - Ether Foundry", "OnDone - UnlockBusiness"}));
}

TEST_F(Reporting, CashClimbsOneMilestoneACallUnderTheWorldsPrestigeCount) {
  setCash(1e12);
  const std::size_t from = record().size();
  // Each call reports at most one milestone. Four lie at or below 1e12: 1e5, 5e7, 1e8 and 1e11.
  // The fifth call finds 1e14 next and reports nothing.
  for (int call = 0; call < 5; ++call) stats().OnCheck100Mil();
  const std::vector<vh::AnalyticsEvent> got = reported("User_Cash_Achievements", from);
  ASSERT_EQ(got.size(), 4u);
  const std::vector<std::string> labels = {"100Thousand", "50Million", "100Million", "100Billion"};
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(shapeOf(got[i]), (std::vector<std::string>{"user_id:s", "user_name:s", "Date_played:s", "Room_Name:s",
                                                         "User_Reach_" + labels[i] + ":d", "Count:d"}));
    EXPECT_EQ(textOf(got[i], 2), "2024_01_01_12_00_04_AM");
    EXPECT_EQ(textOf(got[i], 3), "New York");
    EXPECT_EQ(numberOf(got[i], 4), 1.0);
    EXPECT_EQ(numberOf(got[i], 5), 1.0);
  }
  // CashReach holds the exponent of the next milestone: 8, then 11, then 14. Each "Got" key stores
  // the value CashReach has after that report, so the first two, which do not move it, store 8.
  // The names mix spaces and underscores and must match exactly, or the lookup gives -1.
  EXPECT_EQ(save().getInt("MainScene CashReach_0", -1), 14);
  EXPECT_EQ(save().getInt("MainScene_Got100k_0", -1), 8);
  EXPECT_EQ(save().getInt("MainScene_Got50mill_0", -1), 8);
  EXPECT_EQ(save().getInt("MainScene Got100Million_0", -1), 11);
  EXPECT_EQ(save().getInt("MainScene Got100Billion_0", -1), 14);

  // A new prestige count starts a new ladder; below 100000 nothing is reported.
  save().setInt("TotalResetBitcoin", 1);
  setCash(99999);
  stats().OnCheck100Mil();
  EXPECT_EQ(reported("User_Cash_Achievements", from).size(), 4u);
  // The first key is written even when the cash is too low for any report.
  EXPECT_EQ(save().getInt("MainScene CashReach_1", -1), 8);
  // The limit is inclusive: exactly 100000 reports, 99999 does not.
  setCash(100000);
  stats().OnCheck100Mil();
  ASSERT_EQ(reported("User_Cash_Achievements", from).size(), 5u);
  EXPECT_EQ(shapeOf(reported("User_Cash_Achievements", from)[4])[4], "User_Reach_100Thousand:d");
  EXPECT_TRUE(save().exists("MainScene_Got100k_1"));
}

TEST_F(Reporting, InfiniteCashClimbsToTheEndOfTheLadderAndAnExponentOffItStartsAgain) {
  // The wallet refuses an infinite amount; sums past the largest double make one.
  wallet().totalMoney = std::numeric_limits<double>::infinity();
  const std::size_t from = record().size();
  // The ladder has 104 reports, so the last six calls must add nothing.
  for (int call = 0; call < 110; ++call) stats().OnCheck100Mil();
  const std::vector<vh::AnalyticsEvent> got = reported("User_Cash_Achievements", from);
  // From 8 to 308 in steps of 3 there are (308 - 8) / 3 + 1 = 101 exponents. 10^311 does not fit a
  // double and becomes infinity, which infinite cash still reaches.
  ASSERT_EQ(got.size(), 2u + 101u + 1u) << "100Thousand, 50Million, 10^8 ... 10^308, then 10^311 (infinite)";
  EXPECT_EQ(shapeOf(got[102])[4], "User_Reach_100Uncentillion:d");
  EXPECT_EQ(shapeOf(got[103])[4], "User_Reach_180Uncentillion:d");
  // 314 marks the end. Infinite cash would pass any further limit too, so it is the end mark that
  // stops the climb.
  EXPECT_EQ(save().getInt("MainScene CashReach_0", -1), 314);

  // Valid values run 8, 11, 14 up to 314. One value lies just below the first and one just above
  // the last. Each is logged once and put back to 8.
  for (int bad : {std::numeric_limits<int>::max(), -3, 7, 315}) {
    SCOPED_TRACE(bad);
    save().setInt("MainScene CashReach_0", bad);
    vh::LogCapture log;
    stats().OnCheck100Mil();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"MainScene CashReach_0\" = " + std::to_string(bad) + " is off the ladder"));
    EXPECT_EQ(save().getInt("MainScene CashReach_0", -1), 8) << "10^8 is already reported";
  }
}

TEST_F(Reporting, AWorldWithoutARoomCountsNoCashButGetsItsFirstKey) {
  bus().send("OnStartChangeScene", std::string("GraveyardEvent"));
  run(1);
  ASSERT_EQ(engine().sceneName(), "GraveyardEvent");
  setCash(1e12);
  const std::size_t from = record().size();
  // The first call writes the starting exponent 8 and later calls leave it there, even with 1e12
  // in cash, because the scene has no room name.
  for (int call = 0; call < 3; ++call) stats().OnCheck100Mil();
  EXPECT_TRUE(reported("User_Cash_Achievements", from).empty());
  EXPECT_EQ(save().getInt("GraveyardEvent CashReach_0", -1), 8);
  EXPECT_FALSE(save().exists("GraveyardEvent_Got100k_0"));
}

// A dependency check whose completion the test hands over from a thread of its own.
class HeldCheck final : public vh::DependencyCheck {
 public:
  void checkAndFixDependencies(std::function<void(vh::DependencyStatus)> done) override {
    ++checks;
    held = std::move(done);
  }
  // Empty until the check is asked for; a second request would replace the first completion.
  std::function<void(vh::DependencyStatus)> held;
  int checks = 0;
};

class DependencyCheckTest : public WorldTest {
 protected:
  std::string firstScene() const override { return "mirabelt_SplashScreen"; }
  void SetUp() override {
    WorldTest::SetUp();
    vh::Identity& id = vh::Identity::of(engine());
    auto made = std::make_unique<HeldCheck>();
    // The plain pointer is taken before ownership moves to Identity, since made is null
    // afterwards. It stays usable as long as Identity keeps this provider.
    check = made.get();
    // The providers are replaced before any frame runs, so the request made in the first frame
    // already reaches the held check.
    id.setProviders(std::make_unique<vh::FakeGameServices>(id.jobs()), std::make_unique<vh::FakeCloudAuth>(id.jobs()),
                    std::move(made));
  }
  void completeFromAThread(vh::DependencyStatus status) {
    // Calling an empty function would throw on the worker thread and end the process, so this is
    // asserted first. A failure leaves just this helper, not the test.
    ASSERT_TRUE(check->held);
    std::thread worker([this, status] { check->held(status); });
    // After the join the callback has returned and its writes are visible to the main thread, so
    // the tests can look at the log without a race.
    worker.join();
  }
  HeldCheck* check = nullptr;
};

TEST_F(DependencyCheckTest, AFailedCheckIsOneLineOnTheMainThreadAndTheCheckRunsOncePerRun) {
  frames(1);
  EXPECT_EQ(check->checks, 1) << "asked at the first frame";
  vh::LogCapture log;
  // Counts matching lines afresh on each call, adding each comparison as 0 or 1.
  auto errorLines = [&] {
    int n = 0;
    for (const std::string& l : log.lines()) n += l.find("could not resolve the cloud services' dependencies") != std::string::npos;
    return n;
  };
  completeFromAThread(vh::DependencyStatus::UnavailableOther);
  EXPECT_EQ(errorLines(), 0) << "the worker only records";
  // The next frame picks up the recorded status and writes the line on the main thread.
  frames(1);
  EXPECT_EQ(errorLines(), 1);
  EXPECT_TRUE(log.contains("dependencies: UnavailableOther"));
  // Ten more seconds must neither repeat the line nor ask for the check again.
  run(10);
  EXPECT_EQ(errorLines(), 1);
  EXPECT_EQ(check->checks, 1);
}

TEST_F(DependencyCheckTest, AnAvailableCheckLogsNoError) {
  frames(1);
  vh::LogCapture log;
  completeFromAThread(vh::DependencyStatus::Available);
  run(2);
  // The word occurs in both lines the failing case expects, so its absence rules out either one.
  EXPECT_FALSE(log.contains("dependencies"));
  EXPECT_EQ(check->checks, 1);
}

}  // namespace
