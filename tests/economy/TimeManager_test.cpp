// The ad profit boost: the first activation, the boost resumed or expired after
// time away, boost ads adding up, the chips-bought factor, the remaining-ads
// words, the daily limit refilled when the local date changes, and the
// chips-bought factor surviving a reload.
#include "economy/TimeManager.h"

#include "economy/WorldFixture.h"

namespace {

class Boost : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    listenAll();
    run(1);
  }
  void listenAll() {
    bus().listen("OnSetAdMultiplier", [this](const vh::Message& m) {
      if (const double* d = std::get_if<double>(&m.payload)) factors.push_back(*d);
    });
  }
  TimeManager& boost() { return *component<TimeManager>("TimeManager"); }
  // A boost ad as the ad service pays it: one ad of today, then the boost.
  void watchBoostAd() {
    bus().send("OnUseAdsLimit", 0);
    bus().send("OnStartAdMultiplierTime", 0);
  }
  std::vector<double> factors;
};

TEST_F(Boost, AFirstActivationHasSixAdsAndNoBoost) {
  EXPECT_EQ(boost().adMultiplierLimit, 6);
  EXPECT_EQ(save().getInt("AdLimitPerDay_Bitcoin"), 6);
  ASSERT_TRUE(save().exists("AdMultiplierTime_Bitcoin"));
  EXPECT_EQ(save().getFloat("AdMultiplierTime_Bitcoin"), 0);
  EXPECT_FALSE(boost().adMultiplierStatus);
  EXPECT_EQ(text("Screens/LandScape/TvButton/Factor"), "x2");
  EXPECT_EQ(text("Screens/Portrait/S8/Factor"), "x2");
  EXPECT_EQ(text("Screens/LandScape/S8/Remaining"),
            "You have <#FFD700>6 more</color> ad bonuses that you can use today");
  EXPECT_TRUE(factors.empty()) << "nothing to tell the rows";
}

TEST_F(Boost, AfterTimeAwayTheBoostResumesOrHasExpired) {
  struct Case {
    float saved;
    double away;
    bool runningAfterOneFrame;
    double factor;  // the last the rows hear: the return's, 0.5 s later, or the end's
  };
  const Case cases[] = {
      {100.0f, 99.6, true, 2},    // s = 100, t = 100: 0.4 s left
      {100.4f, 100.5, false, 2},  // t = 100, s = 100: -0.1 s left, ends at the next frame
      {100.0f, 101, false, 0},    // expired: the rows get the factor without boost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    pause();
    save().setFloat("AdMultiplierTime_Bitcoin", c.saved);
    away(c.away);
    factors.clear();
    resume();
    EXPECT_TRUE(boost().adMultiplierStatus);
    EXPECT_NEAR(boost().adTimerHolder, c.factor == 0 ? 0 : c.saved - c.away, 1e-3);
    frames(1);
    EXPECT_EQ(boost().adMultiplierStatus, c.runningAfterOneFrame);
    run(1);
    // A boost that ends before the return's message arrives still leaves the
    // rows with the running factor, as the game always did.
    ASSERT_FALSE(factors.empty());
    EXPECT_EQ(factors.back(), c.factor);
    run(1);
    EXPECT_FALSE(boost().adMultiplierStatus);
  }
}

TEST_F(Boost, BoostAdsAddTheirPeriodsAndOnlyTheFirstTellsTheRows) {
  watchBoostAd();
  watchBoostAd();
  EXPECT_FLOAT_EQ(boost().adTimerHolder, 2 * 14400.0f);
  EXPECT_EQ(boost().adMultiplierLimit, 4);
  run(1);
  EXPECT_EQ(factors, (std::vector<double>{2}));
  EXPECT_EQ(row("Miner").adMultipliers, 2);
}

TEST_F(Boost, TheChipsBoughtFactorAddsToTheBoostAndStaysAfterIt) {
  struct Case {
    double gold;
    std::string runningLabel, afterLabel;
    double runningFactor, afterFactor;
  };
  const Case cases[] = {{2, "x4", "x2", 4, 2}, {0, "x2", "x2", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    relaunch();
    save().removeAll();
    relaunch();
    listenAll();
    run(1);
    if (c.gold > 0) bus().send("OnBoostWithGold", c.gold);
    run(1);
    factors.clear();
    boost().adMultiplierTimer = 2;
    watchBoostAd();
    run(1);
    EXPECT_EQ(text("Screens/LandScape/TvButton/Factor"), c.runningLabel);
    EXPECT_EQ(factors, (std::vector<double>{c.runningFactor}));
    run(2);
    EXPECT_FALSE(boost().adMultiplierStatus);
    EXPECT_EQ(factors.back(), c.afterFactor);
    EXPECT_EQ(text("Screens/LandScape/TvButton/Factor"), c.afterLabel);
    EXPECT_EQ(text("Screens/LandScape/TvButton/Time"), "00:00:00");
  }
}

TEST_F(Boost, AChipsPurchaseWithNoBoostRunningSendsTheRunningFactor) {
  bus().send("OnBoostWithGold", 2.0);
  EXPECT_EQ(save().getDouble("BoostGoldMultiplierBitcoin"), 2);
  run(1);
  EXPECT_EQ(factors, (std::vector<double>{4}));
  EXPECT_EQ(text("Screens/LandScape/TvButton/Factor"), "x2") << "the label shows the chips-bought part";
}

TEST_F(Boost, TheRemainingAdsTakeTheirWords) {
  struct Case {
    int used;
    std::string text;
  };
  const Case cases[] = {
      {1, "You have <#FFD700>5 more</color> ad bonuses that you can use today"},
      {4, "You have <#FFD700>1 more</color> ad bonus that you can use today"},
      {1, "You have <#FFD700>0 </color> ad bonuses that you can use today"},
      {1, "You have <#FFD700>0 </color> ad bonuses that you can use today"},  // more uses than ads: stays 0
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.used; ++i) bus().send("OnUseAdsLimit", 0);
    EXPECT_EQ(text("Screens/LandScape/S8/Remaining"), c.text);
    EXPECT_EQ(text("Screens/Portrait/S8/Remaining"), c.text);
  }
  EXPECT_EQ(save().getInt("AdLimitPerDay_Bitcoin"), 0);
  EXPECT_FALSE(engine().findAny("Screens/LandScape/S8/Watch")->activeSelf());
  EXPECT_TRUE(engine().findAny("Screens/LandScape/S8/Continue")->activeSelf());
}

// Mended: the count refills whenever the local date changes, also on the same
// day of the month in a later month.
TEST_F(Boost, TheDailyLimitRefillsWhenTheLocalDateChanges) {
  struct Case {
    double away;
    int limit;
  };
  const Case cases[] = {
      {3600, 4},            // the same day: what was left
      {86400, 6},           // the next day
      {31 * 86400.0, 6},    // the same day of the next month
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    bus().send("OnUseAdsLimit", 0);
    bus().send("OnUseAdsLimit", 0);
    pause();
    away(c.away);
    resume();
    EXPECT_EQ(boost().adMultiplierLimit, c.limit);
    EXPECT_EQ(save().getInt("AdLimitPerDay_Bitcoin"), c.limit);
    // Start the next case from a full day.
    pause();
    away(86400);
    resume();
  }
}

// Mended: the chips-bought factor reaches the rows after a reload whether or
// not a boost runs.
TEST_F(Boost, TheChipsBoughtFactorSurvivesAReload) {
  struct Case {
    bool boostRunning;
    double rowsFactor;
  };
  const Case cases[] = {{false, 2}, {true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boostRunning);
    relaunch();
    save().removeAll();
    relaunch();
    run(1);
    bus().send("OnBoostWithGold", 2.0);
    if (c.boostRunning) watchBoostAd();
    run(1);
    relaunch();
    run(1);
    EXPECT_EQ(boost().BoostGoldMultiplier, 2);
    EXPECT_EQ(boost().adMultiplierStatus, c.boostRunning);
    EXPECT_EQ(row("Miner").adMultipliers, c.rowsFactor);
  }
}

}  // namespace
