// The reward wheel of the main world played through its panel: the free spin
// opened, the ad's reward, the spin's turn and its prize; the wheel
// multiplier's prizes, countdown and catch-up after time away; bad saves and
// payloads. Seeded, so a spin's pick is the same each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "platform/stamp.h"
#include "worlds/SpinHandler.h"
#include "worlds/SpinnerDG.h"
#include "worlds/SpinnerTutorial.h"
#include "worlds/WeekendDealCall.h"
#include "worlds/WheelRules.h"
#include "platform/random.h"

namespace {

// Drives the wheel by bus messages and taps on its landscape panel, with a few checks on the
// portrait copy. `OnStartSpinBtn` brings up the free-spin button, `OnWatchAndSpin` unlocks one
// spin, and the end of the turn sends `OnSpinnerGiveReward` with a segment number, whose handler
// pays the prize or starts a multiplier. Many tests send that last message themselves to get a
// chosen prize without spinning. The spinner's lists rotate with each spin, so a position in them
// counts from the pointer, while the number in the message names a fixed segment.
const std::string kLand = "SpinHandler/Land/Panel/";

class RewardWheel : public WorldTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp so that the launch it performs already uses the seed.
    launchOptions().seed = 17;
    WorldTest::SetUp();
    // A recording stand-in for the weekend-deal service.
    before_ = WeekendDealCall::setStarter([this](vh::GameObject&) { ++dealChecks; });
    for (const char* name : {"OnCustomeFx", "OnSpinnerGiveReward", "OnSpinnerUpdate_", "OnRefreshGeneratorMoney"}) {
      bus().listen(name, [this](const vh::Message& m) {
        // An int payload is appended to the name, as in "OnSpinnerGiveReward 1"; other payload
        // types leave the bare name. The order of the entries is what the spin test checks.
        heard.push_back(m.name + (std::get_if<int>(&m.payload) ? " " + std::to_string(std::get<int>(m.payload)) : ""));
      });
    }
    run(5.5);  // past the world's cover
  }
  void TearDown() override {
    WeekendDealCall::setStarter(std::move(before_));
    WorldTest::TearDown();
  }

  SpinHandler& wheel() { return *component<SpinHandler>("SpinHandler"); }
  SpinnerDG& spinner() { return *component<SpinnerDG>("SpinHandler"); }
  // Checks the whole parent chain: an active child of a closed panel does not count as shown.
  bool shown(const std::string& path) { return engine().findAny(path)->activeInHierarchy(); }
  float turn(const std::string& wheelPath) { return engine().findAny(wheelPath)->transform().rotation; }

  // The exploration's start of the free spin, then the panel opened by the button.
  void openWheel() {
    bus().send("OnStartSpinBtn", 0);
    frames(1);
    tap("Hud/Bottom/Land/FreeSpin");
  }
  // Only segment `k` can be won by the next spin.
  void onlyWinnable(int k) {
    // Has to run before the spin, which draws as it starts. `k` counts from the segment at the
    // pointer now, not from the wheel's original order, because earlier spins have rotated the
    // lists.
    spinner().weightList.assign(8, 0);
    spinner().weightList[static_cast<std::size_t>(k)] = 1;
  }
  void spin() { tap(kLand + "DefaultPanel/SpinBtn"); }
  std::string spinLabel() { return text(kLand + "DefaultPanel/SpinBtn/Label"); }

  int dealChecks = 0;
  std::vector<std::string> heard;

 private:
  WeekendDealCall::Starter before_;
};

TEST_F(RewardWheel, EightSegmentsAPickOfThreeTurns1935DegreesAndThenTwoLeavesFiveAtThePointer) {
  openWheel();
  ASSERT_TRUE(shown(kLand + "Wheel"));
  EXPECT_FALSE(shown(kLand + "Prize"));
  // 360 degrees over 8 segments.
  EXPECT_FLOAT_EQ(spinner().angleUnit, 45);
  bus().send("OnWatchAndSpin", 0);
  frames(1);
  onlyWinnable(3);
  // Five full turns plus three segments: 5 * 360 + 3 * 45 = 1935 degrees, turned in the negative
  // direction.
  spin();
  EXPECT_TRUE(spinner().isRotating);
  EXPECT_EQ(spinner().prizeList[0], 3) << "the lists rotate as the spin starts";
  // Halfway through a turn of about 5 s the wheel is strictly between start and target; the 2.6 s
  // below carry it past the end.
  run(2.5);
  EXPECT_GT(turn(kLand + "Wheel"), -1935);
  EXPECT_LT(turn(kLand + "Wheel"), 0);
  run(2.6);
  EXPECT_FLOAT_EQ(turn(kLand + "Wheel"), -1935);
  EXPECT_FLOAT_EQ(turn("SpinHandler/Port/Panel/Wheel"), -1935);
  EXPECT_FALSE(spinner().isRotating);
  bus().send("OnWatchAndSpin", 0);
  frames(1);
  onlyWinnable(2);
  spin();
  run(5.1);
  // The angle accumulates instead of starting again from zero: 5 * 360 + 2 * 45 = 1890 more makes
  // 3825, which is ten full turns and 225 degrees. 225 / 45 = 5 is the segment now at the pointer.
  EXPECT_FLOAT_EQ(turn(kLand + "Wheel"), -1935 - 1890);
  EXPECT_EQ(spinner().prizeList[0], 5);
}

TEST_F(RewardWheel, ASpinMovesFromLockedToUnlockedToTurningAndBack) {
  openWheel();
  run(0.6);
  EXPECT_EQ(spinLabel(), "WATCH A VIDEO TO SPIN");
  // Locked: the tap asks for the ad "WatchSpin"; no network has one, so the no-ads popup shows.
  spin();
  EXPECT_TRUE(shown("Screens/LandScape/NoAds"));
  EXPECT_FALSE(spinner().isRotating);
  // Closed by hand so that the checks below see a popup opened by a later tap, not this one.
  engine().findAny("Screens/LandScape/NoAds")->setActive(false);
  // Two rewards before the spin allow one spin.
  bus().send("OnWatchAndSpin", 0);
  bus().send("OnWatchAndSpin", 0);
  frames(1);
  EXPECT_EQ(spinLabel(), "START TO SPIN NOW!");
  EXPECT_TRUE(spinner().canSpin);
  onlyWinnable(1);  // 5 chips
  const double chips = wallet().TotalGold;
  spin();
  const float target = -1800 - 45;
  run(1);
  // A tap while it turns is ignored: no second turn, no ad.
  spin();
  EXPECT_FALSE(shown("Screens/LandScape/NoAds"));
  // Cleared while the wheel still turns, so the first entries afterwards come from the end of the
  // spin.
  heard.clear();
  run(4.1);
  EXPECT_FLOAT_EQ(turn(kLand + "Wheel"), target);
  // The sound bank's effect first, then the prize (whose handler asks the
  // rows to recompute before this listener hears it).
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0], "OnCustomeFx 4");
  EXPECT_EQ(heard[1], "OnRefreshGeneratorMoney 0");
  EXPECT_EQ(heard[2], "OnSpinnerGiveReward 1");
  EXPECT_DOUBLE_EQ(wallet().TotalGold - chips, 5);
  EXPECT_EQ(spinLabel(), "WATCH A VIDEO TO SPIN AGAIN");
  EXPECT_FALSE(spinner().canSpin);
  // If the two rewards had been added up, this tap would turn the wheel again. It asks for an ad
  // instead, and the angle stays at -1845.
  spin();
  EXPECT_TRUE(shown("Screens/LandScape/NoAds")) << "the second reward bought no second spin";
  EXPECT_FLOAT_EQ(turn(kLand + "Wheel"), target);
}

TEST_F(RewardWheel, AChipsPrizeShowsItsAmountAndTheOkayButtonReturnsToTheWheel) {
  openWheel();
  const double chips = wallet().TotalGold;
  // No spin has been unlocked or made: the prize handler pays for the message alone, and segment 4
  // is worth 10 chips.
  bus().send("OnSpinnerGiveReward", 4);
  EXPECT_DOUBLE_EQ(wallet().TotalGold - chips, 10);
  EXPECT_TRUE(shown(kLand + "Prize"));
  EXPECT_FALSE(shown(kLand + "Wheel"));
  EXPECT_EQ(text(kLand + "Prize/RewardText"), "10 Chips");
  EXPECT_EQ(text("SpinHandler/Port/Panel/Prize/RewardText"), "10 Chips");
  tap(kLand + "Prize/okaybtn");
  EXPECT_TRUE(shown(kLand + "Wheel"));
  EXPECT_FALSE(shown(kLand + "Prize"));
  tap(kLand + "ExitBtn");
  EXPECT_FALSE(shown(kLand));
}

TEST_F(RewardWheel, AMultiplierReplacesTheRunningOneAndTheRowsAddItToTheAdBoost) {
  const double base = row("Miner").earningsPerCycle;
  ASSERT_GT(base, 0);
  bus().send("OnSpinnerGiveReward", 0);  // x2 for 1800 s
  frames(1);
  EXPECT_DOUBLE_EQ(row("Miner").earningsPerCycle, 2 * base);
  // A remainder that shows the difference between replacing and adding: the new prize must leave
  // 3600 s and x3, not 3700 s and x5.
  wheel().timeEventHolder = 100;
  bus().send("OnSpinnerGiveReward", 3);  // x3 for 3600 s
  EXPECT_DOUBLE_EQ(wheel().TotalMultiplier, 3);
  EXPECT_FLOAT_EQ(wheel().timeEventHolder, 3600);
  // The scene's name is the end of both save keys.
  EXPECT_DOUBLE_EQ(save().getDouble("SpinMultiplierMainScene"), 3);
  EXPECT_FLOAT_EQ(save().getFloat("SpinMultiplierTimeMainScene"), 3600);
  EXPECT_EQ(text(kLand + "DefaultPanel/Time-x/Multiplier"), "x3");
  frames(1);
  EXPECT_DOUBLE_EQ(row("Miner").earningsPerCycle, 3 * base) << "the rows recompute at once";
  // The ad boost of 2 adds to the wheel's 3: five times, not six.
  bus().send("OnStartAdMultiplierTime", 0);
  run(0.6);
  EXPECT_DOUBLE_EQ(row("Miner").earningsPerCycle, 5 * base);
}

TEST_F(RewardWheel, ATimeWarpOfFourHoursPaysTheManagedRowsIncome) {
  GeneratorScript& miner = row("Miner");
  // The payout rests on these three values: 100 every 10 s is 10 a second, and four hours of it
  // make 10 * 14400 = 144000.
  miner.hasManagerGen = true;
  miner.earningsPerCycle = 100;
  miner.tempTime = 10;
  const double cash = wallet().totalMoney;
  openWheel();
  bus().send("OnSpinnerGiveReward", 5);
  EXPECT_DOUBLE_EQ(wallet().totalMoney - cash, 100.0 / 10 * 3600 * 4);
  EXPECT_EQ(text(kLand + "Prize/RewardText"), "4 Hours Time-Warp");
}

TEST_F(RewardWheel, TheCountdownRunsOutInPlayAndAsksForTheWeekendDeal) {
  bus().send("OnSpinnerGiveReward", 0);
  wheel().timeEventHolder = 1;
  run(0.5);
  // Half a second is still left, but the label drops the fraction. The multiplier has not ended
  // yet, so no deal is asked for.
  EXPECT_EQ(text("Hud/Bottom/Land/FreeSpin/Label"), "00:00:00");
  EXPECT_EQ(dealChecks, 0);
  engine().createObject("WeekendDealsHandler");
  run(0.6);
  // The frames after the countdown's end must not ask again. The saved multiplier and time are
  // cleared as well, or the next load could bring the finished multiplier back.
  EXPECT_EQ(dealChecks, 1);
  EXPECT_DOUBLE_EQ(wheel().TotalMultiplier, 0);
  EXPECT_FALSE(wheel().startSpinner);
  EXPECT_DOUBLE_EQ(save().getDouble("SpinMultiplierMainScene"), 0);
  EXPECT_FLOAT_EQ(save().getFloat("SpinMultiplierTimeMainScene"), 0);
  EXPECT_EQ(text(kLand + "DefaultPanel/Time-x/Multiplier"), "x0");
}

struct Away {
  const char* what;
  double seconds;
  bool running;    // still running after the return
  float left;      // seconds left then
  int dealChecks;  // after one more frame
};

class RewardWheelAway : public RewardWheel, public ::testing::WithParamInterface<Away> {};

// The multiplier is x2 with 100 s left. 60 s away leave 40; 150 s end it during the return itself,
// without asking for a deal. Exactly 100 s leave 0 but keep it running, because only a longer
// absence ends it on return; the next frame's countdown then finishes it and asks for the deal.
// That is why the state is checked before the extra frame and `dealChecks` after it.
TEST_P(RewardWheelAway, BackFromTheBackgroundTheTimeAwayIsCounted) {
  const Away& a = GetParam();
  engine().createObject("WeekendDealsHandler");
  bus().send("OnSpinnerGiveReward", 0);
  wheel().timeEventHolder = 100;
  pause();
  EXPECT_FLOAT_EQ(save().getFloat("SpinMultiplierTimeMainScene"), 100);
  away(a.seconds);
  resume();
  EXPECT_EQ(wheel().startSpinner, a.running) << a.what;
  EXPECT_FLOAT_EQ(wheel().timeEventHolder, a.left) << a.what;
  EXPECT_DOUBLE_EQ(wheel().TotalMultiplier, a.running ? 2 : 0) << a.what;
  frames(1);
  EXPECT_EQ(dealChecks, a.dealChecks) << a.what;
}

// The cases are named by their seconds, since a test name may hold neither spaces nor duplicates,
// and the `what` texts contain spaces.
INSTANTIATE_TEST_SUITE_P(Catch, RewardWheelAway,
                         ::testing::Values(Away{"60 s", 60, true, 40, 0}, Away{"150 s", 150, false, 0, 0},
                                           Away{"exactly 100 s", 100, true, 0, 1}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.seconds)); });

TEST_F(RewardWheel, AQuitAndARelaunchCountTheTimeAway) {
  bus().send("OnSpinnerGiveReward", 3);  // x3 for 3600 s
  run(1);
  relaunch(600);
  run(0.1);
  EXPECT_DOUBLE_EQ(wheel().TotalMultiplier, 3);
  // 3600 s less the second played before the quit, the 600 s away and the 0.1 s since.
  EXPECT_NEAR(wheel().timeEventHolder, 2998.9, 0.05);
}

TEST_F(RewardWheel, SavedKeysOfTheWrongKindCountAsMissing) {
  struct Case {
    const char* what;
    std::function<void(vh::SaveStore&)> write;
    const char* line;
    double multiplier;  // after the next launch
  };
  // A value of the wrong kind is not converted: the text "3" does not become x3, nor the int 50 a
  // time of 50 s. Damage to a key of the multiplier ends it, while a damaged tutorial list leaves
  // x3 running.
  const std::vector<Case> cases = {
      {"multiplier as text", [](vh::SaveStore& s) { s.setString("SpinMultiplierMainScene", "3"); },
       "\"SpinMultiplierMainScene\" is saved as", 0},
      {"time as an int", [](vh::SaveStore& s) { s.setInt("SpinMultiplierTimeMainScene", 50); },
       "\"SpinMultiplierTimeMainScene\" is saved as", 0},
      {"an unreadable stamp",
       [](vh::SaveStore& s) {
         // With both stamps unreadable neither can tell the time away, and the multiplier is
         // dropped rather than resumed with its saved time.
         s.setString("SpinMultiplierStampMainScene", "yesterday");
         s.setString("sysString_MainScene", "soon");
       },
       "the stamp \"SpinMultiplierStampMainScene\" does not read", 0},
      {"a tutorial list too short", [](vh::SaveStore& s) { s.setBoolList("SpinnerTutorial", {true}); },
       "the saved \"SpinnerTutorial\" is not a list of 3 done flags", 3},
  };
  for (const Case& c : cases) {
    // Starts x3 afresh for each case, because the case before may have ended it.
    bus().send("OnSpinnerGiveReward", 3);
    frames(1);
    vh::LogCapture log;
    // The damage goes into the store on disk between the two runs. The log capture is already in
    // place, so it catches what the next launch reports.
    reopenWith([&c](const std::filesystem::path& dir) {
      vh::SaveStore store = vh::SaveStore::open(dir);
      c.write(store);
    });
    run(0.1);
    EXPECT_TRUE(log.contains(c.line)) << c.what;
    EXPECT_DOUBLE_EQ(wheel().TotalMultiplier, c.multiplier) << c.what;
    // Whatever was damaged, the launch leaves a tutorial list of full length.
    EXPECT_EQ(save().getBoolList("SpinnerTutorial").size(), 3u) << c.what;
  }
}

TEST_F(RewardWheel, PayloadsOfTheWrongTypeAndSegmentsOutsideTheWheelChangeNothing) {
  const double chips = wallet().TotalGold;
  vh::LogCapture log;
  // The text "4" and the double 4.0 must not pass for segment 4, which would add 10 chips. 8 and
  // -1 lie just outside the valid range of 0 to 7.
  bus().send("OnSpinnerGiveReward", std::string("4"));
  bus().send("OnSpinnerGiveReward", 4.0);
  bus().send("OnSpinnerGiveReward", 8);
  bus().send("OnSpinnerGiveReward", -1);
  bus().send("OnWatchAndSpin", std::string("yes"));
  bus().send("OnStartSpinBtn", 1.5f);
  bus().send("SpinnerTutorial", 7);
  frames(2);
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips);
  EXPECT_DOUBLE_EQ(wheel().TotalMultiplier, 0);
  EXPECT_FALSE(spinner().canSpin);
  EXPECT_FALSE(shown("Hud/Bottom/Land/FreeSpin"));
  EXPECT_TRUE(log.contains("\"OnSpinnerGiveReward\" 8 is no segment of the 8"));
  EXPECT_TRUE(log.contains("step 7 is not one of its steps"));
}

TEST_F(RewardWheel, TheTutorialLeadsFromTheButtonToTheSpinAndSkipsClosesTheLastTwo) {
  // Step 0 points at the free-spin button, step 1 shows once the panel is open, and step 2 belongs
  // to the unlocked spin.
  auto bubble = [this](int k) { return shown("SpinHandler/Tutorial/Land/Step" + std::to_string(k)); };
  bus().send("OnStartSpinBtn", 0);
  frames(1);
  EXPECT_TRUE(bubble(0));
  EXPECT_EQ(text("SpinHandler/Tutorial/Land/Step0/Text/Label"),
            component<SpinnerTutorial>("SpinHandler/Tutorial")->tutorialMessage[0]);
  tap("Hud/Bottom/Land/FreeSpin");
  frames(1);
  EXPECT_FALSE(bubble(0));
  EXPECT_TRUE(bubble(1));
  EXPECT_TRUE(shown("SpinHandler/Tutorial/Land/Step1/Pointer"));
  tap("SpinHandler/Tutorial/Land/Step1/skipbtn");
  frames(1);
  EXPECT_FALSE(bubble(1));
  // Skipping at step 1 also marks step 2 as done, though it was never shown; step 0 was done by
  // the tap on the button.
  EXPECT_EQ(save().getBoolList("SpinnerTutorial"), (std::vector<bool>{true, true, true}));
  // Done steps never show again.
  bus().send("OnWatchAndSpin", 0);
  bus().send("OnStartSpinBtn", 0);
  frames(1);
  EXPECT_FALSE(bubble(2));
  EXPECT_FALSE(bubble(0));
}

}  // namespace

namespace {

// The graveyard event starts with no business unlocked.
class RewardWheelNoRowUnlocked : public WorldTest {
 protected:
  std::string firstScene() const override { return "GraveyardEvent"; }
};

TEST_F(RewardWheelNoRowUnlocked, TheLastSegmentIsLostUntilTheWorldLoadsWithABusinessUnlocked) {
  frames(1);
  const SpinnerDG& lost = *component<SpinnerDG>("SpinHandler");
  // The weights sum to 97 here. The last segment's usual 3 would make 100, a chance of 3 in 100.
  EXPECT_EQ(lost.weightList, (std::vector<float>{20, 20, 15, 12, 12, 10, 8, 0}));
  vh::SeededRandom random(3);
  // With a weight of 3 about 60 of these 2000 draws would hit segment 7, so a zero weight that
  // still allowed it would hardly go unnoticed. The fixed seed repeats the same draws on each run.
  for (int i = 0; i < 2000; ++i) EXPECT_NE(WheelRules::BiasRandom(lost.weightList, random), 7);
  // Opened with its starting cash; the next load keeps the richest segment.
  setCash(row("Shovels").upgradeAmount);
  frames(2);
  bus().send("OnUnlocked_Button_Shovels", 0);
  ASSERT_TRUE(row("Shovels").isActiveGen);
  ASSERT_TRUE(engine().loadSceneNow("GraveyardEvent"));
  frames(1);
  // The component is looked up again because `lost` refers to the scene before the reload. The
  // weight comes back with this load, now that a row is unlocked.
  EXPECT_FLOAT_EQ(component<SpinnerDG>("SpinHandler")->weightList.back(), 3);
}

}  // namespace
