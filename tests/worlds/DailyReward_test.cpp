// The daily chips streak in the main world, played across pauses and launches
// on the virtual clock: what waits when, what a collection pays and saves, and
// how the free gift's button yields to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "worlds/DailyRewardScript.h"
#include "worlds/RewardManager.h"

namespace {

constexpr double kHour = 3600;
constexpr double kMinute = 60;

class DailyRewardTest : public WorldTest {
 protected:
  DailyRewardScript& streak() { return *component<DailyRewardScript>("DailyRewardManager"); }
  RewardManager& gift() { return *component<RewardManager>("RewardManager"); }
  // The popup and the script's flag must agree: a popup without a reward, or a reward without a
  // popup, does not count as waiting.
  bool waits() { return engine().findAny("DailyRewardManager/Land/Popup")->activeSelf() && streak().hasDailyReward; }
  bool covered(int k) {
    return engine().findAny("DailyRewardManager/Land/Popup/Card/Steps/Step" + std::to_string(k) + "/Cover")->activeSelf();
  }
  bool giftButton() { return engine().findAny("RewardManager/Land/GiftButton")->activeSelf(); }
  // Goes to the background, lets `seconds` pass and comes back.
  void awayFor(double seconds) {
    pause();
    away(seconds);
    resume();
    frames(1);
  }
  void collect() {
    // These 5.5 s also move the clock, so a collection is stored a few seconds after midnight and
    // later waits count from there.
    run(5.5);  // the world's cover is gone
    tap("DailyRewardManager/Land/Popup/Card/Collect");
  }
};

TEST_F(DailyRewardTest, TheFirstStartSavesStepZeroAndNowAndCoversEveryStep) {
  // The default of -1 tells a saved 0 apart from a missing key.
  EXPECT_EQ(save().getInt("numReward", -1), 0);
  EXPECT_EQ(save().getString("PlayDate"), "1/1/2024 12:00:00 AM");
  EXPECT_FALSE(waits());
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(covered(k)) << k;
  EXPECT_EQ(text("DailyRewardManager/Port/Popup/Card/Steps/Step5/Amount"), "20 Chips");
  // Exactly 24 h after the stored time already counts as a day.
  relaunch(24 * kHour);
  EXPECT_TRUE(waits());
  EXPECT_FALSE(covered(0));
  EXPECT_TRUE(covered(1));
}

TEST_F(DailyRewardTest, AfterACollectionTheNextStepWaitsFromADayUntilTwoDaysThenTheStreakRestarts) {
  relaunch(24 * kHour);
  const double chips = wallet().TotalGold;
  collect();
  EXPECT_DOUBLE_EQ(wallet().TotalGold - chips, 2);
  EXPECT_EQ(save().getInt("numReward"), 1);
  EXPECT_FALSE(waits());
  struct Step {
    double after;  // seconds since the collection
    bool waits;
    int step;      // numReward after the check
  };
  double at = 0;
  // The times are measured from the collection and turned into single absences: 23 h 59 min, 1
  // min, 23 h 59 min and 1 min. At 48 h a reward still waits, but the step has gone back from 1 to
  // 0.
  for (const Step& s : {Step{23 * kHour + 59 * kMinute, false, 1}, Step{24 * kHour, true, 1},
                        Step{47 * kHour + 59 * kMinute, true, 1}, Step{48 * kHour, true, 0}}) {
    awayFor(s.after - at);
    at = s.after;
    EXPECT_EQ(waits(), s.waits) << s.after / kHour << " h";
    EXPECT_EQ(save().getInt("numReward"), s.step) << s.after / kHour << " h";
  }
  EXPECT_FALSE(covered(0));
  EXPECT_TRUE(covered(1));
}

// The absences add up against the stored time: -1 h, then 23 h, then 24 h. Setting the clock back
// neither rewrites the stored time nor ends the streak check.
TEST_F(DailyRewardTest, AClockSetBackShowsNothingUntilADayAfterTheStoredTime) {
  relaunch(24 * kHour);
  collect();
  awayFor(-kHour);
  EXPECT_FALSE(waits());
  awayFor(24 * kHour);  // 23 h after the collection
  EXPECT_FALSE(waits());
  awayFor(kHour);
  EXPECT_TRUE(waits());
}

TEST_F(DailyRewardTest, AfterStepFiveTheSavedStepIsZero) {
  std::vector<double> paid;
  for (int day = 0; day < 6; ++day) {
    // A day counted from the previous collection, which keeps each round inside the window of 24
    // to 48 h and so keeps the streak alive.
    awayFor(24 * kHour);
    ASSERT_TRUE(waits()) << day;
    const double chips = wallet().TotalGold;
    collect();
    paid.push_back(wallet().TotalGold - chips);
  }
  EXPECT_EQ(paid, (std::vector<double>{2, 3, 5, 8, 12, 20}));
  // The sixth collection wraps the step from 5 to 0, so the next reward would be the first one
  // again.
  EXPECT_EQ(save().getInt("numReward", -1), 0);
}

TEST_F(DailyRewardTest, TheReturnNoticeRightAfterTheLaunchChecksNothing) {
  away(24 * kHour);
  resume();  // the platform's notice before any pause
  frames(1);
  EXPECT_FALSE(waits());
  // The clock does not move here. The day has already passed, and it is the pause before the
  // return that lets the check run.
  awayFor(0);
  EXPECT_TRUE(waits());
}

TEST_F(DailyRewardTest, TheGiftButtonHidesASecondAfterARewardWaitsAndReturnsAtTheCollection) {
  run(2);  // the gift's first start: ready at the next launch
  relaunch(kMinute);
  run(2);
  ASSERT_TRUE(gift().hasReward);
  ASSERT_TRUE(giftButton());
  awayFor(24 * kHour);
  EXPECT_TRUE(waits());
  // The return has run one frame, so about 0.92 s have passed here, and about 1.12 s after the
  // next run: the two checks lie on either side of the one second.
  run(0.9);
  EXPECT_TRUE(giftButton());
  run(0.2);
  EXPECT_FALSE(giftButton());
  collect();
  EXPECT_TRUE(giftButton());
}

TEST_F(DailyRewardTest, APlayDateWrittenInAnotherCultureIsRewrittenWithNowAndTheStepKept) {
  relaunch(24 * kHour);
  collect();
  ASSERT_EQ(save().getInt("numReward"), 1);
  launchOptions().culture = "de-DE";
  // The capture has to exist before the game opens again, because the date is read, and the
  // complaint logged, during the load.
  vh::LogCapture log;
  reopenWith([](const std::filesystem::path&) {});
  EXPECT_TRUE(log.contains("\"PlayDate\" \"1/2/2024 12:00:05 AM\" does not read as a date in de-DE"));
  EXPECT_FALSE(waits());
  EXPECT_EQ(save().getInt("numReward"), 1);
  // Rewritten in the culture of now, it counts from now.
  EXPECT_NE(save().getString("PlayDate").find('.'), std::string::npos);
  awayFor(24 * kHour);
  EXPECT_TRUE(waits());
  // The kept step is 1, so the second step is the one uncovered, and the first is covered again
  // because it has been collected.
  EXPECT_TRUE(covered(2));
  EXPECT_FALSE(covered(1));
}

TEST_F(DailyRewardTest, ASavedStepOutOfRangeOrMistypedReadsAsZero) {
  struct Case {
    std::function<void(vh::SaveStore&)> write;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {[](vh::SaveStore& s) { s.setInt("numReward", 9); }, "\"numReward\" is 9, outside 0-5"},
      {[](vh::SaveStore& s) { s.setInt("numReward", -1); }, "\"numReward\" is -1, outside 0-5"},
      {[](vh::SaveStore& s) { s.setString("numReward", "three"); }, "\"numReward\" is saved as string, not int"},
  };
  for (const Case& c : cases) {
    c.write(save());
    vh::LogCapture log;
    // A little over a day, so that a reward is due but the streak has not run out; step 0 then
    // comes from the bad value and not from a restart after two days.
    awayFor(24 * kHour + kMinute);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    EXPECT_FALSE(covered(0)) << c.logged;  // step 0 waits
    EXPECT_TRUE(covered(1)) << c.logged;
    // Nothing was collected, so the stored date has not moved. Without going back, the second case
    // would be more than 48 h away from it and would restart the streak anyway.
    away(-(24 * kHour + kMinute));  // back to the stored day for the next case
  }
}

TEST_F(DailyRewardTest, AnUnreadablePlayDateIsRewrittenAndNothingWaits) {
  save().setString("PlayDate", "not a date");
  vh::LogCapture log;
  awayFor(3 * 24 * kHour);
  EXPECT_TRUE(log.contains("\"PlayDate\" \"not a date\" does not read as a date in en-US"));
  EXPECT_FALSE(waits());
  // The clock began at 1/1/2024 and three days have passed, so the date written is that of the
  // return and a new day has to pass from there.
  EXPECT_EQ(save().getString("PlayDate"), "1/4/2024 12:00:00 AM");
  EXPECT_EQ(save().getInt("numReward"), 0);
}

}  // namespace
