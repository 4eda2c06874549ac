// The main world's exploration played headless: the missions offered by the
// weekday, boosts and their cool-down, the end of a mission in play and while
// away, the kept reward and its three cards, the time warp and the multiplier it
// starts, the tutorial's bubbles, and the rules without a scene (the roll, the
// card texts, the countdown).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui_image.h"
#include "worlds/ExplorationMultiplierTimeHandler.h"
#include "worlds/ExplorationRules.h"
#include "worlds/ExplorationScriptNew.h"
#include "worlds/ExplorationTutorial.h"

namespace {

const std::string kLand = "Exploration/Land/";
const std::string kPort = "Exploration/Port/";
// The entry buttons stand in the top bar, a root of their own.
const std::string kEntryLand = "ExplorationBar/Land/EntryBtn";
const std::string kEntryPort = "ExplorationBar/Port/EntryBtn";
const std::string kList = "Panel/Missions/Expedition/Scroll/ItemContainer/";

class ExplorationTest : public WorldTest {
 protected:
  // The base class builds the world first; the run afterwards lets the tests tap straight away.
  // Those 5.5 s also count towards every time measured from the start of the session.
  void SetUp() override {
    WorldTest::SetUp();
    run(5.5);  // past the world's cover
  }
  ExplorationScriptNew& ex() { return *component<ExplorationScriptNew>("Exploration"); }
  ExplorationMultiplierTimeHandler& multiplier() {
    return *component<ExplorationMultiplierTimeHandler>("Exploration/Multiplier");
  }
  bool shown(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  // Reads the object's own flag and ignores its parents, so that the layout not on screen can be
  // checked as well. A wrong path fails the test with its name and returns false instead of
  // following a null pointer.
  bool activeSelf(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
  }
  // The game opened again at a wall-clock time, its save kept (a killed session
  // comes back the same way: nothing ran at its end).
  void reopenAt(const std::string& clock) {
    // The clock is a launch option and takes effect at the next opening. The empty callback leaves
    // the save as it stands.
    launchOptions().clock = clock;
    reopenWith([](const std::filesystem::path&) {});
    run(5.5);
  }
  // The entry button as a player reaches it: after a day away the streak's
  // popup waits over the bars and is collected first.
  void tapEntry() {
    vh::GameObject* streak = engine().findAny("DailyRewardManager/Land/Popup");
    if (streak && streak->activeInHierarchy()) tap("DailyRewardManager/Land/Popup/Card/Collect");
    tap(kEntryLand);
  }
  // The unlock is a message with an int payload and is not remembered by the save: after a
  // relaunch the buttons are hidden until it is sent again.
  void unlock() {
    bus().send("OnShowExplorationBtn", 0);
    frames(1);
  }
  void openList() {
    tapEntry();
    tap(kLand + "Panel/Intro/StartBtn");
  }
  // Goes the whole way through the buttons, so the tutorial's steps are passed on the way as well.
  // The list has to be open before the card's button can be tapped.
  void startCommon(int k) {
    unlock();
    openList();
    tap(kLand + kList + "CommonCard" + std::to_string(k) + "/Body/Bottom/StartBtn");
  }
  std::string runningButton() { return text(kLand + "Panel/Running/Body/Bottom/StartBtn/Label"); }
  std::vector<double> keptRoll() { return save().getDoubleArray("RewardEploration"); }
  // Stands for a finished boost video. The message changes the time left at once, and the frame
  // after it lets a mission brought to zero come to its end.
  void boostReward() {
    bus().send("OnDoneWatchingBoost", 0);
    frames(1);
  }
  // Game time of each arrival of a message, from now on.
  std::vector<double>& record(const std::string& name) {
    std::vector<double>& times = heard_[name];
    bus().listen(name, [this, &times](const vh::Message&) { times.push_back(engine().time().time); });
    return times;
  }

 private:
  std::map<std::string, std::vector<double>> heard_;
};

TEST_F(ExplorationTest, TheEntryButtonsStayHiddenUntilTheExplorationUnlocks) {
  EXPECT_FALSE(activeSelf(kEntryLand));
  EXPECT_FALSE(activeSelf(kEntryPort));
  unlock();
  EXPECT_TRUE(activeSelf(kEntryLand));
  EXPECT_TRUE(activeSelf(kEntryPort));
  // A payload of another type changes nothing.
  relaunch();
  run(5.5);
  bus().send("OnShowExplorationBtn", std::string("yes"));
  frames(1);
  EXPECT_FALSE(activeSelf(kEntryLand));
}

struct Day {
  const char* clock;
  const char* weekday;
  bool rare;
};

// Joins the world of the other tests with a parameter, so each weekday below runs as a test with a
// world of its own.
class ExplorationDays : public ExplorationTest, public ::testing::WithParamInterface<Day> {};

TEST_P(ExplorationDays, TheRareMissionIsOfferedOnlyOnWednesdaysAndSundays) {
  const Day& d = GetParam();
  reopenAt(d.clock);
  // The weekday comes from the launch clock, which is why the game is opened again before the list
  // is shown.
  EXPECT_EQ(ex().dayToday, d.weekday);
  unlock();
  openList();
  for (const std::string& layout : {kLand, kPort}) {
    EXPECT_EQ(activeSelf(layout + kList + "RareCard"), d.rare) << d.weekday;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(activeSelf(layout + kList + "CommonCard" + std::to_string(k)));
  }
  // The texts of the rare card are compared on the two days that offer it; on the others the check
  // that it is hidden is enough.
  if (!d.rare) return;
  // The Part's card: its title, its length and the chips it promises.
  EXPECT_EQ(text(kLand + kList + "RareCard/Header/Title/"), "Rare Mission");
  EXPECT_EQ(text(kLand + kList + "RareCard/Header/BgTime/Text01"), "03:00:00");
  EXPECT_EQ(text(kPort + kList + "RareCard/Body/Slot1/AmountReward"), "Up to 20 chips");
  EXPECT_EQ(text(kPort + kList + "RareCard/Body/Slot2/Text"), "?");
}

// The last two days stand one minute on either side of midnight, so the offer must change with the
// date and not some hours later.
INSTANTIATE_TEST_SUITE_P(Weekdays, ExplorationDays,
                         ::testing::Values(Day{"2024-01-01T10:00:00+00:00", "Monday", false},
                                           Day{"2024-01-02T10:00:00+00:00", "Tuesday", false},
                                           Day{"2024-01-03T10:00:00+00:00", "Wednesday", true},
                                           Day{"2024-01-06T23:59:00+00:00", "Saturday", false},
                                           Day{"2024-01-07T00:01:00+00:00", "Sunday", true}));

// A boost takes 3600 s from the rare mission: 10800 - 2 x 3600 leaves 3600. The second boost also
// uses up the window and starts a cool-down, during which the button explains the wait instead of
// offering a boost.
TEST_F(ExplorationTest, TwoBoostsOnTheRareMissionOfThreeHoursLeaveOneHourThenTheCoolDownShows) {
  reopenAt("2024-01-03T10:00:00+00:00");
  unlock();
  openList();
  tap(kLand + kList + "RareCard/Body/Bottom/StartBtn");
  EXPECT_TRUE(ex().OnStartTime);
  EXPECT_EQ(save().getString("ActiveExploration"), "Rare");
  EXPECT_EQ(runningButton(), "Boost");
  EXPECT_EQ(text(kLand + "Panel/Running/Header/Title"), "Rare Mission");
  EXPECT_EQ(text(kPort + "Panel/Running/Body/Bottom/BoostTime"),
            "Get your boost and finish faster!!\n You have 2 boost available");
  // Time is saved at the start.
  EXPECT_FLOAT_EQ(save().getFloat("ExplorationSetTime", -1), 10800);
  // With the time left and its stamp both stored at the start, a session that ends without notice
  // can still be resumed.
  EXPECT_TRUE(save().exists("ExplorationTimeLeftOffline"));
  boostReward();
  EXPECT_EQ(ex().TotalNumberBoost, 1);
  EXPECT_TRUE(ex().OnCanBoostExploration);
  boostReward();
  EXPECT_NEAR(ex().timeShowup, 3600, 1);
  EXPECT_FALSE(ex().OnCanBoostExploration);
  // The count already reads 2 again while the cool-down runs. What holds back the next boost is
  // OnCanBoostExploration, so the count alone does not tell whether one is possible.
  EXPECT_EQ(ex().TotalNumberBoost, 2);
  EXPECT_EQ(save().getInt("TotalNumberBoost"), 2);
  tap(kLand + "Panel/Running/Body/Bottom/StartBtn");
  EXPECT_TRUE(activeSelf(kLand + "Warning"));
  EXPECT_TRUE(activeSelf(kPort + "Warning"));
  EXPECT_EQ(text(kLand + "Warning/NoBoost/Title"), "Orlevan Exploration");
  EXPECT_EQ(text(kLand + "Warning/NoBoost/OkBtn/Label"), "OKAY");
  // The cool-down is one hour and has just begun; a fraction of a second has gone, and the text
  // drops fractions, so it reads 00:59:59.
  EXPECT_EQ(text(kLand + "Warning/NoBoost/Message"), "Boost will be available in \n00:59:59");
  tap(kLand + "Warning/NoBoost/OkBtn");
  EXPECT_FALSE(activeSelf(kPort + "Warning"));
}

TEST_F(ExplorationTest, ABoostOnACommonMissionWithTwentyMinutesLeftEndsItAtTheNextFrame) {
  startCommon(0);
  pause();
  // The mission lasts 3600 s, so 2400 s away leave 1200.
  away(2400);
  resume();
  frames(1);
  EXPECT_NEAR(ex().timeShowup, 1200, 1);
  bus().send("OnDoneWatchingBoost", 0);
  // A boost takes 1800 s from a common mission, more than the 1200 left, and the result is held at
  // 0 and not -600. The message does not end the mission; the running flag stays set until the
  // next frame.
  EXPECT_EQ(ex().timeShowup, 0);
  EXPECT_TRUE(ex().OnStartTime);
  frames(1);
  EXPECT_FALSE(ex().OnStartTime);
  EXPECT_TRUE(ex().OnCompleteExploration);
  EXPECT_EQ(runningButton(), "Collect");
  EXPECT_EQ(text(kPort + "Panel/Running/Header/BgTime/Text01"), "00:00:00");
  // The reward is drawn and saved when the mission ends, before the player collects it: chips,
  // multiplier, time warp and seconds.
  EXPECT_EQ(keptRoll().size(), 4u);
  EXPECT_EQ(save().getFloat("ExplorationSetTime", -1), 0);
}

TEST_F(ExplorationTest, AMissionEndedWhileClosedKeepsItsRewardAcrossReentries) {
  startCommon(1);
  // More than two hours pass while the game is closed, so the mission is over before the scene
  // loads and its end has to be handled during the start.
  relaunch(8000);
  run(5.5);
  EXPECT_FALSE(ex().OnStartTime);
  EXPECT_EQ(runningButton(), "Collect");
  const std::vector<double> roll = keptRoll();
  ASSERT_EQ(roll.size(), 4u);
  const std::vector<std::string> cards = ex().RewardString;
  // Every start sees a finished mission again. A reward drawn anew at one of them would sooner or
  // later differ from the kept one, in the numbers or in the card texts made from them.
  for (int i = 0; i < 3; ++i) {
    relaunch(600);
    run(5.5);
    EXPECT_EQ(keptRoll(), roll);
    EXPECT_EQ(ex().RewardString, cards);
    EXPECT_EQ(runningButton(), "Collect");
  }
  // The relaunch has hidden the entry button again, so the unlock message is needed before it can
  // be tapped.
  unlock();
  tapEntry();
  const double chips = wallet().TotalGold;
  tap(kLand + "Panel/Running/Body/Bottom/StartBtn");
  // The chips are the first of the four kept numbers and are paid by the tap on "Collect", while
  // the first card is shown.
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips + roll[0]);
  EXPECT_EQ(text(kLand + "RewardCards/bg/Footer/Text"), cards[0]);
  // The kept roll is removed with the payment, so it cannot be paid a second time after a
  // relaunch. The active exploration is saved as an empty text and not removed, which the default
  // "?" makes visible.
  EXPECT_FALSE(save().exists("RewardEploration"));
  EXPECT_EQ(save().getString("ActiveExploration", "?"), "");
}

// A time warp pays the income of managed rows, and here there is none. The second tap therefore
// closes the cards where the third would come, leaves the cash alone and starts the multiplier.
TEST_F(ExplorationTest, WithoutAManagedRowTheCardsCloseAtTheTimeWarpAndTheMultiplierStarts) {
  startCommon(0);
  boostReward();
  boostReward();  // 3600 - 2 x 1800: over at the next frame
  frames(1);
  const double cash = wallet().totalMoney;
  tap(kLand + "Panel/Running/Body/Bottom/StartBtn");
  EXPECT_TRUE(activeSelf(kLand + "RewardCards"));
  EXPECT_EQ(text(kLand + "RewardCards/bg/Icon/Icon/Text"), "");
  EXPECT_EQ(text(kPort + "RewardCards/bg/Footer/Text"), ex().RewardString[0]);
  tap(kLand + "RewardCards/bg");
  EXPECT_EQ(text(kLand + "RewardCards/bg/Icon/Icon/Text"), "MULTIPLIER");
  EXPECT_EQ(text(kLand + "RewardCards/bg/Footer/Text"), "x2 in 1hr");
  tap(kLand + "RewardCards/bg");
  EXPECT_FALSE(activeSelf(kLand + "RewardCards"));
  EXPECT_FALSE(activeSelf(kLand + "Warning"));
  EXPECT_DOUBLE_EQ(wallet().totalMoney, cash);
  EXPECT_TRUE(multiplier().OnStartTime);
  EXPECT_EQ(multiplier().numExplorationMultiplier, 2);
  // The kept length in seconds becomes the running time of the multiplier: 3600 s, the "1hr" of
  // the card.
  EXPECT_FLOAT_EQ(multiplier().timeShowup, 3600);
}

TEST_F(ExplorationTest, TheTimeWarpPaysTheManagedUnlockedRowsAndShowsWhatItPaid) {
  // A row with a manager is what makes the third card appear, so the hiring comes before the
  // mission, with two frames to take effect.
  bus().send("OnHireManagerMiner", 0);
  frames(2);
  startCommon(0);
  boostReward();
  boostReward();
  frames(1);
  const GeneratorScript& miner = row("Miner");
  // Income per cycle divided by the cycle's length gives income per second, and the card promises
  // one hour of it. It is worked out here from the row itself, so the test does not depend on the
  // row's prices.
  const double perHour = miner.earningsPerCycle / miner.tempTime * 3600;
  tap(kLand + "Panel/Running/Body/Bottom/StartBtn");
  tap(kLand + "RewardCards/bg");
  tap(kLand + "RewardCards/bg");
  EXPECT_EQ(text(kLand + "RewardCards/bg/Footer/Text"), "1 hrs Time-Warp");
  EXPECT_TRUE(activeSelf(kLand + "RewardCards"));
  const double before = wallet().totalMoney;
  std::vector<double> paid;
  // Listening begins just before the last tap, since the payment belongs to closing the third card
  // and not to showing it.
  bus().listenFor<double>("OnIncrementMoney", [&paid](double v) { paid.push_back(v); });
  tap(kLand + "RewardCards/bg");
  ASSERT_EQ(paid.size(), 1u);
  // The tolerance is relative, one part in a million, so it fits whatever size the row's income
  // has.
  EXPECT_NEAR(paid[0], perHour, 1e-6 * perHour);
  // Not an exact sum, because the managed row goes on earning and may finish a cycle during the
  // tap.
  EXPECT_GE(wallet().totalMoney, before + paid[0]);
  EXPECT_FALSE(activeSelf(kLand + "RewardCards"));
  EXPECT_TRUE(activeSelf(kPort + "Warning"));
  EXPECT_EQ(text(kLand + "Warning/NoBoost/OkBtn/Label"), "GREAT!");
  EXPECT_EQ(text(kLand + "Warning/NoBoost/Message"),
            "You Just got (" + wallet().GEtNumberNoDecimal(paid[0]) + ") From 1 Hours Time-Warp");
  EXPECT_TRUE(multiplier().OnStartTime);
}

TEST_F(ExplorationTest, TheRowsReceiveTheMultiplier0Point3SecondsAfterItStarts) {
  // The payload is the length in seconds followed by the factor. The factor is saved and the badge
  // shown at once, while the rows are told later.
  bus().send("OnStartMultiplierExploration", std::vector<double>{3600, 3});
  EXPECT_EQ(save().getDouble("ExplorerMultiplier"), 3);
  EXPECT_TRUE(activeSelf(kEntryLand + "/Badge"));
  EXPECT_EQ(text(kEntryPort + "/Badge/MultiplierText"), "x3");
  // The first reading is taken at 0.25 s and the next at 0.35 s, on either side of the delay of
  // 0.3 s.
  run(0.25);
  EXPECT_EQ(row("Miner").explorationMultiplier, 0);
  run(0.1);
  EXPECT_EQ(row("Miner").explorationMultiplier, 3);
  EXPECT_EQ(text(kEntryLand + "/Badge/Timer"), "00:59:59");
  // A new one replaces it, and a bad payload changes nothing.
  bus().send("OnStartMultiplierExploration", std::vector<double>{60, 2});
  // One value too few, a negative length, a negative factor, NaN and infinity: each has to be
  // logged and leave the running x2 untouched.
  for (const std::vector<double>& bad : std::vector<std::vector<double>>{
           {5}, {-1, 4}, {10, -2}, {std::numeric_limits<double>::quiet_NaN(), 4}, {10, INFINITY}}) {
    vh::LogCapture log;
    bus().send("OnStartMultiplierExploration", bad);
    EXPECT_TRUE(log.contains("needs two finite values"));
  }
  // A single number is not a list at all. It must be ignored as well, which the unchanged 2 and 60
  // s show.
  bus().send("OnStartMultiplierExploration", 7.0);
  EXPECT_EQ(multiplier().numExplorationMultiplier, 2);
  EXPECT_FLOAT_EQ(multiplier().timeShowup, 60);
  run(0.4);
  EXPECT_EQ(row("Miner").explorationMultiplier, 2);
  // The expiry tells the rows 0, and hides the badge.
  run(60);
  EXPECT_FALSE(multiplier().OnStartTime);
  EXPECT_FALSE(activeSelf(kEntryLand + "/Badge"));
  // The rows keep the last factor they were told, so without this message of 0 at the end they
  // would go on earning double.
  EXPECT_EQ(row("Miner").explorationMultiplier, 0);
  EXPECT_EQ(save().getDouble("ExplorerMultiplier", -1), 0);
}

TEST_F(ExplorationTest, AMultiplierCountsTheTimeAwayAndRunsOutWhileAway) {
  bus().send("OnStartMultiplierExploration", std::vector<double>{7200, 3});
  run(1);
  // 7200 s less the second played and the 3600 s away leave 3599.
  relaunch(3600);
  run(0.2);
  EXPECT_TRUE(multiplier().OnStartTime);
  EXPECT_NEAR(multiplier().timeShowup, 3599, 1.5);
  // After a relaunch the rows start at 0 and are told again after the same delay, so at 0.2 s they
  // do not have the factor yet, and at 0.4 s they do.
  EXPECT_EQ(row("Miner").explorationMultiplier, 0);
  run(0.2);
  EXPECT_EQ(row("Miner").explorationMultiplier, 3);
  pause();
  // Longer than the roughly 3599 s left, so the multiplier ends at the return and the rows hear of
  // it shortly afterwards.
  away(4000);
  resume();
  EXPECT_FALSE(multiplier().OnStartTime);
  run(0.4);
  EXPECT_EQ(row("Miner").explorationMultiplier, 0);
  // An unreadable stamp makes the time left count as spent.
  bus().send("OnStartMultiplierExploration", std::vector<double>{7200, 3});
  pause();
  // Written after the pause, which stores its own stamp and would otherwise replace this text.
  save().setString("ExplorerMultiplierTimeLeftOffline", "soon");
  vh::LogCapture log;
  resume();
  EXPECT_TRUE(log.contains("the stamp \"ExplorerMultiplierTimeLeftOffline\" does not read"));
  EXPECT_FALSE(multiplier().OnStartTime);
}

TEST_F(ExplorationTest, AKilledSessionResumesItsMission) {
  reopenAt("2024-01-03T10:00:00+00:00");
  unlock();
  openList();
  tap(kLand + kList + "RareCard/Body/Bottom/StartBtn");
  run(10);
  reopenAt("2024-01-03T11:00:10+00:00");
  EXPECT_TRUE(ex().OnStartTime);
  EXPECT_EQ(ex().stringActiveExploration, "Rare");
  // The mission starts some 5.5 s into the first session and is read 5.5 s into the second, so
  // about 3610 s have passed and about 7190 are left. The expected 7184.5 with its tolerance of 12
  // covers that and the moment of the last saved stamp.
  EXPECT_NEAR(ex().timeShowup, 10800 - 3610 - 5.5, 12);
  EXPECT_EQ(runningButton(), "Boost");
  // ... and a relaunch counts its time away the same; a window with one boost
  // used and no cool-down running comes back with two.
  boostReward();
  EXPECT_EQ(ex().TotalNumberBoost, 1);
  // Taken after the boost, so the comparison covers just the 600 s away and the second played
  // afterwards.
  const float left = ex().timeShowup;
  relaunch(600);
  run(1);
  EXPECT_NEAR(ex().timeShowup, left - 601, 1.5);
  EXPECT_EQ(ex().TotalNumberBoost, 2);
  EXPECT_TRUE(ex().OnCanBoostExploration);
}

TEST_F(ExplorationTest, BadSavedValuesCountAsAbsent) {
  startCommon(2);
  // A stamp that does not read spends the mission: it ends at the return.
  pause();
  // The pause has just saved a good stamp; replacing it now makes the return meet one that it
  // cannot read. Treating the mission as over lets the player collect instead of waiting on an
  // unknown time.
  save().setString("ExplorationTimeLeftOffline", "tomorrow");
  {
    vh::LogCapture log;
    resume();
    EXPECT_TRUE(log.contains("\"ExplorationTimeLeftOffline\" does not read"));
  }
  EXPECT_FALSE(ex().OnStartTime);
  EXPECT_EQ(runningButton(), "Collect");
  // A kept roll of another length is drawn again at the next end...
  save().setDoubleArray("RewardEploration", {1, 2});
  {
    vh::LogCapture log;
    // The finished mission finds two numbers where four belong, so the start draws a new reward
    // and saves that.
    relaunch(10);
    run(1);
    EXPECT_TRUE(log.contains("\"RewardEploration\" is not four numbers"));
  }
  EXPECT_EQ(keptRoll().size(), 4u);
  // ... and "Collect" pays nothing without a kept roll.
  save().setString("RewardEploration", "lots");
  unlock();
  tapEntry();
  const double chips = wallet().TotalGold;
  {
    vh::LogCapture log;
    tap(kLand + "Panel/Running/Body/Bottom/StartBtn");
    EXPECT_TRUE(log.contains("nothing is paid"));
  }
  EXPECT_EQ(wallet().TotalGold, chips);
  EXPECT_FALSE(activeSelf(kLand + "RewardCards"));
  // A boost count of the wrong type is replaced by the setting.
  save().setString("TotalNumberBoost", "two");
  // NaN has to be caught on reading: every comparison with it is false, so a countdown holding it
  // would not be seen to reach zero.
  save().setFloat("ExplorationSetTime", std::numeric_limits<float>::quiet_NaN());
  // The capture is in place before the relaunch, because both values are read while the scene
  // starts.
  vh::LogCapture log;
  relaunch(1);
  run(1);
  EXPECT_TRUE(log.contains("\"TotalNumberBoost\" is not an int"));
  EXPECT_TRUE(log.contains("\"ExplorationSetTime\" is not a finite number"));
  EXPECT_EQ(save().getInt("TotalNumberBoost"), 2);
}

// ---- the tutorial

TEST_F(ExplorationTest, TheTutorialLeadsFromTheButtonToTheFirstMissionThenUnlocksTheWheel) {
  // Recorded from the beginning, so a wheel unlocked too early, at any step of the tutorial, would
  // be in the list.
  const std::vector<double>& spin = record("OnStartSpinBtn");
  const std::string b = kLand + "Tutorial/Bubble";
  unlock();
  EXPECT_TRUE(activeSelf(b + "0"));
  EXPECT_TRUE(activeSelf(b + "0/Pointer"));
  EXPECT_TRUE(activeSelf(kPort + "Tutorial/Bubble0"));
  EXPECT_TRUE(activeSelf(kLand + "Tutorial/Backdrop"));
  EXPECT_EQ(text(b + "0/Box/Text"), component<ExplorationTutorial>("Exploration/Tutorial")->tutorialMessage[0]);
  // The pointer pulses from 1 down to 0.8 in half a second, and back.
  const vh::Transform& pointer = engine().findAny(b + "0/Pointer")->transform();
  EXPECT_NEAR(pointer.scale.x, 1, 0.01);
  run(0.25);
  // Halfway through the half second the scale is halfway too, 0.9, so the pulse runs evenly from 1
  // to 0.8 and back.
  EXPECT_NEAR(pointer.scale.x, 0.9, 0.01);
  run(0.25);
  EXPECT_NEAR(pointer.scale.x, 0.8, 0.01);
  run(0.5);
  EXPECT_NEAR(pointer.scale.x, 1, 0.01);
  tapEntry();
  EXPECT_FALSE(activeSelf(b + "0"));
  EXPECT_TRUE(activeSelf(b + "1"));
  EXPECT_TRUE(activeSelf(b + "1/Pointer"));
  // Opening the entry closes step 0 and marks it as done in the save, so a relaunch would not show
  // that bubble again.
  EXPECT_EQ(save().getBoolList("ExplorationTutorial"), (std::vector<bool>{true, false, false, false}));
  tap(kLand + "Panel/Intro/StartBtn");
  EXPECT_TRUE(activeSelf(b + "2"));
  EXPECT_FALSE(activeSelf(b + "2/Pointer"));
  tap(kLand + kList + "CommonCard0/Body/Bottom/StartBtn");
  EXPECT_TRUE(activeSelf(b + "3"));
  EXPECT_FALSE(activeSelf(b + "3/Pointer"));
  // The last bubble closes by itself after 5 s. The checks at 4.9 s and 5.1 s lie on either side
  // of that.
  run(4.9);
  EXPECT_TRUE(activeSelf(b + "3"));
  run(0.2);
  EXPECT_FALSE(activeSelf(b + "3"));
  EXPECT_FALSE(activeSelf(kLand + "Tutorial/Backdrop"));
  EXPECT_EQ(save().getBoolList("ExplorationTutorial"), (std::vector<bool>{true, true, true, true}));
  // Finishing the four steps is not enough: the wheel's message waits until the exploration panel
  // is closed.
  EXPECT_TRUE(spin.empty());
  tap(kLand + "Panel/ExitBtn");
  const double closed = engine().time().time;
  run(1);
  ASSERT_EQ(spin.size(), 1u);
  // The message follows half a second after the closing. A delay can only end on a frame, hence a
  // tolerance of one frame, 1/60 s, and a trace for rounding.
  EXPECT_NEAR(spin[0] - closed, 0.5, 1.0 / 60 + 1e-9);
  // Repeated messages after the tutorial are harmless; steps outside 0 to 3 are ignored.
  bus().send("ExplorationTutorial", 1);
  EXPECT_FALSE(activeSelf(b + "1"));
  vh::LogCapture log;
  // 4 and -1 are the nearest numbers outside the steps at either end; they have to be turned away
  // before they are used to pick a bubble.
  bus().send("ExplorationTutorial", 4);
  bus().send("ExplorationTutorialClose", -1);
  EXPECT_TRUE(log.contains("\"ExplorationTutorial\" 4 is no step"));
  EXPECT_TRUE(log.contains("\"ExplorationTutorialClose\" -1 is no step"));
}

TEST_F(ExplorationTest, ASavedActiveExplorationSkipsTheTutorialAndUnlocksTheWheel) {
  // The text is empty, so it is the presence of the key that counts: a mission once started leaves
  // it behind, as a collected one does.
  save().setString("ActiveExploration", "");
  relaunch();
  const std::vector<double>& spin = record("OnStartSpinBtn");
  // 0.4 s and then 0.6 s, on either side of the half second after which the wheel is unlocked.
  run(0.4);
  EXPECT_TRUE(spin.empty());
  run(0.2);
  EXPECT_EQ(spin.size(), 1u);
  EXPECT_EQ(save().getBoolList("ExplorationTutorial"), (std::vector<bool>{true, true, true, true}));
  unlock();
  // With the four steps marked as done, the unlock message shows the entry button and opens none
  // of the bubbles.
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(activeSelf(kLand + "Tutorial/Bubble" + std::to_string(k)));
}

TEST_F(ExplorationTest, ATutorialListOfTheWrongTypeOrLengthCountsAsAbsent) {
  // One entry has the wrong type and the other the right type with two flags instead of four. Both
  // must be replaced by four open steps, so that no step is looked up beyond the end of the list.
  for (const auto& write : std::vector<std::function<void(vh::SaveStore&)>>{
           [](vh::SaveStore& s) { s.setString("ExplorationTutorial", "done"); },
           [](vh::SaveStore& s) { s.setBoolList("ExplorationTutorial", {true, true}); }}) {
    write(save());
    vh::LogCapture log;
    relaunch();
    run(5.5);
    EXPECT_TRUE(log.contains("\"ExplorationTutorial\" is not a list of four flags"));
    EXPECT_EQ(save().getBoolList("ExplorationTutorial"), (std::vector<bool>{false, false, false, false}));
  }
}

// ---- rules without a scene

TEST(ExplorationRules, TheRollStaysWithinItsBoundsOverTenThousandSeededDraws) {
  // A fixed seed gives the same draws in every run, so a failure can be repeated.
  vh::SeededRandom random(17);
  struct Bounds {
    int mission;  // -1 the Rare one
    double minChips;
    int lo, hi;  // the chips seen, both ends
  };
  // A rare mission draws up to 19 chips, the common ones up to 9, 9 and 10. A minimum above the
  // top is brought down to it, so 40 gives 19 each time, and a negative one is raised to 0.
  const std::vector<Bounds> cases = {{-1, 12, 12, 19}, {0, 3, 3, 9}, {1, 5, 5, 9}, {2, 6, 6, 10},
                                     {-1, 40, 19, 19}, {2, 99, 10, 10}, {0, -5, 0, 9}};
  for (const Bounds& c : cases) {
    // Sets keep the different values in rising order, so the first and last are the smallest and
    // largest drawn.
    std::set<double> chips, multipliers, warps;
    for (int i = 0; i < 10000; ++i) {
      const ExplorationRules::Roll r =
          c.mission < 0 ? ExplorationRules::rollRare(random, {c.minChips, 3.7, 1, 7200})
                        : ExplorationRules::rollCommon(random, c.mission, {c.minChips, 2.9, 4, 3600});
      chips.insert(r.chips);
      multipliers.insert(r.multiplier);
      warps.insert(r.warp);
      EXPECT_EQ(r.seconds, c.mission < 0 ? 7200 : 3600);
    }
    EXPECT_EQ(*chips.begin(), c.lo) << c.mission << " from " << c.minChips;
    EXPECT_EQ(*chips.rbegin(), c.hi) << c.mission << " from " << c.minChips;
    // Together with the two ends, the number of different values shows that no chip count in
    // between is left out: 12 to 19 must give 8.
    EXPECT_EQ(chips.size(), static_cast<std::size_t>(c.hi - c.lo + 1));
    if (c.mission < 0) {
      // The given 3.7 loses its fraction, and the rare roll then draws from 3 to 4. For a common
      // mission 2.9 becomes 2 and nothing is drawn.
      EXPECT_EQ(multipliers, (std::set<double>{3, 4}));
      // The rare warp is drawn from 1 to 3, counted in days on its card; the common one is the
      // given 4, counted in hours.
      EXPECT_EQ(warps, (std::set<double>{1, 2, 3}));
    } else {
      EXPECT_EQ(multipliers, (std::set<double>{2}));
      EXPECT_EQ(warps, (std::set<double>{4}));
    }
  }
}

// The hours come from the seconds without the fraction and without whole days: 5400 s give 1,
// 86400 s give 0 and 90000 s, 25 h, give 1. A rare warp reads "Day" or "Days" by its number, while
// a common one reads "hrs" even for 1.
TEST(ExplorationRules, TheCardTexts) {
  struct Case {
    bool rare;
    ExplorationRules::Roll roll;
    std::array<std::string, 3> cards;
  };
  const std::vector<Case> cases = {
      {true, {12, 3, 1, 7200}, {"12 Chips", "x3 in 2hrs", "1 Day Time-Warp"}},
      {true, {19, 4, 3, 3600}, {"19 Chips", "x4 in 1hr", "3 Days Time-Warp"}},
      {true, {0, 0, 2, 86400}, {"0 Chips", "x0 in 0hr", "2 Days Time-Warp"}},
      {false, {7, 2, 1, 5400}, {"7 Chips", "x2 in 1hr", "1 hrs Time-Warp"}},
      {false, {9, 3, 4, 90000}, {"9 Chips", "x3 in 1hr", "4 hrs Time-Warp"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExplorationRules::cardTexts(c.rare, c.roll), c.cards) << c.cards[0];
}

TEST(ExplorationRules, TheCountdownAndTheKeptRoll) {
  EXPECT_EQ(ExplorationRules::countdownText(10800), "03:00:00");
  // Fractions are cut off and not rounded, so 3599.9 stays below the hour.
  EXPECT_EQ(ExplorationRules::countdownText(3599.9), "00:59:59");
  // The hours do not wrap at a day and may take three digits: 360000 / 3600 = 100.
  EXPECT_EQ(ExplorationRules::countdownText(360000), "100:00:00");
  // Negative values and NaN show as zero, so a label cannot display a sign or garbage.
  EXPECT_EQ(ExplorationRules::countdownText(-3), "00:00:00");
  EXPECT_EQ(ExplorationRules::countdownText(std::numeric_limits<double>::quiet_NaN()), "00:00:00");
  EXPECT_TRUE(ExplorationRules::keptRoll({1, 2, 3, 4}));
  EXPECT_FALSE(ExplorationRules::keptRoll({1, 2, 3}));
  EXPECT_FALSE(ExplorationRules::keptRoll({1, 2, 3, 4, 5}));
  // The right length is not enough; one value that is not finite makes the whole roll count as
  // absent.
  EXPECT_FALSE(ExplorationRules::keptRoll({1, std::numeric_limits<double>::infinity(), 3, 4}));
}

}  // namespace
