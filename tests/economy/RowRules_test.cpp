/*
 * Checks the pure arithmetic behind a row: the profit of a cycle, the progress shown for a cycle
 * and for a milestone, and the time left after an absence. Each test calls RowRules directly with
 * plain numbers, so no engine, save or clock is involved and the tests share no state.
 */
#include "economy/RowRules.h"

#include <gtest/gtest.h>

namespace {

using RowRules::ProfitInputs;

TEST(RowRules, ProfitMultipliesUpgradeSumsAndAddsBoosts) {
  struct Case {
    const char* what;
    ProfitInputs in;
    double factor;      // profit / (basicCost × level)
    double additive;    // TotalMultiplierAdditive
  };
  // Every case starts from basicCost 1.5 and level 4, with the other inputs at their defaults, so
  // a factor of 1 means a profit of 6.
  auto with = [](auto f) {
    ProfitInputs in;
    in.basicCost = 1.5;
    in.level = 4;
    f(in);
    return in;
  };
  const Case cases[] = {
      {"nothing", with([](ProfitInputs&) {}), 1, 0},
      {"two x3 in the cash list sum to 6", with([](ProfitInputs& i) { i.cashSum = 3 + 3; }), 6, 0},
      {"cash 3 and programmers 2", with([](ProfitInputs& i) { i.cashSum = 3, i.angelSum = 2; }), 6, 0},
      {"both sums 0 count as 1", with([](ProfitInputs& i) { i.cashSum = 0, i.angelSum = 0; }), 1, 0},
      {"ad boost 2", with([](ProfitInputs& i) { i.ad = 2; }), 2, 2},
      {"ad 2 and wheel 3 add to 5", with([](ProfitInputs& i) { i.ad = 2, i.wheel = 3; }), 5, 5},
      {"a permanent 1 adds nothing", with([](ProfitInputs& i) { i.permanent = 1, i.ad = 2; }), 2, 2},
      {"permanent 3", with([](ProfitInputs& i) { i.permanent = 3; }), 3, 3},
      {"exploration 1 counts as itself", with([](ProfitInputs& i) { i.exploration = 1; }), 1, 0},
      {"exploration 1.5 and ad 2", with([](ProfitInputs& i) { i.exploration = 1.5, i.ad = 2; }), 3.5, 3.5},
      {"milestone x3 with cash 2", with([](ProfitInputs& i) { i.unlockMultiplier = 3, i.cashSum = 2; }), 6, 0},
      {"boosts times sums", with([](ProfitInputs& i) { i.ad = 2, i.cashSum = 3, i.angelSum = 5; }), 30, 2},
  };
  for (const Case& c : cases) {
    const RowRules::Profit p = RowRules::profitOfCycle(c.in);
    // Boosts are added first, then multiplied by both sums: ad 2, cash 3 and programmers 5 give 2
    // × 3 × 5 = 30, so a profit of 180.
    EXPECT_DOUBLE_EQ(p.profit, c.factor * 1.5 * 4) << c.what;
    EXPECT_DOUBLE_EQ(p.additive, c.additive) << c.what;
  }
  EXPECT_DOUBLE_EQ(RowRules::profitOfCycle(with([](ProfitInputs& i) { i.cashSum = 0; })).upgradeMultiplier, 1);
  EXPECT_DOUBLE_EQ(RowRules::profitOfCycle(with([](ProfitInputs& i) { i.angelSum = 4; })).angelMultiplier, 4);
}

TEST(RowRules, CycleFractionIsRoundedAndKeptInRange) {
  EXPECT_FLOAT_EQ(RowRules::cycleFraction(10, 5), 0.5f);
  // (3 − 2) / 3 must come back cut to three decimals; a plain 1/3 is outside the tolerance of
  // EXPECT_FLOAT_EQ.
  EXPECT_FLOAT_EQ(RowRules::cycleFraction(3, 2), 0.333f);
  EXPECT_FLOAT_EQ(RowRules::cycleFraction(10, -1), 1.0f);
  EXPECT_FLOAT_EQ(RowRules::cycleFraction(10, 12), 0.0f);
  // A cycle of zero length must give 0, not the NaN of 0 / 0.
  EXPECT_FLOAT_EQ(RowRules::cycleFraction(0, 0), 0.0f);
}

TEST(RowRules, TimeLeftAfterAway) {
  struct Case {
    double away;
    float saved;
    // The two results differ only when the time away exceeds the saved time: unmanaged drops to 0,
    // managed keeps the saved value whole. It doesn't wrap round: 20 away with 12 saved gives 12,
    // not 4.
    float unmanaged, managed;
  };
  const Case cases[] = {
      {100, 30, 0, 30},  // more time away than left
      {10, 30, 20, 20},
      {10, 0, 0, 0},     // no saved time left
      {30, 30, 0, 0},    // away exactly the time left
      {5, 12, 7, 7},
      {20, 12, 0, 12},
      {-4, 12, 16, 16},  // clock set back lengthens the cycle
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(RowRules::timeLeftAfterAway(c.away, c.saved, false), c.unmanaged) << c.away << " " << c.saved;
    EXPECT_FLOAT_EQ(RowRules::timeLeftAfterAway(c.away, c.saved, true), c.managed) << c.away << " " << c.saved;
  }
}

}  // namespace

namespace {

TEST(RowRules, MilestoneBarRunsFromOneMilestoneToTheNext) {
  // The repeated 100 makes a step of zero width: with 3 reached, level 100 gives 0 and level 150
  // gives 1, without dividing by zero.
  const std::vector<int> ladder = {25, 50, 100, 100, 200};
  struct Case {
    int reached, level;
    float fraction;
  };
  // With 1 reached the bar runs from 25 to 50, so level 40 gives 15 / 25 = 0.6. A reached count at
  // or past the ladder's end gives 1 at any level tried here.
  const Case cases[] = {
      {0, 0, 0},    {0, 10, 0.4f}, {0, 25, 1},     {1, 25, 0},    {1, 40, 0.6f},
      {2, 75, 0.5f}, {3, 100, 0},   {3, 150, 1},    {4, 150, 0.5f}, {5, 150, 1},  {9, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(RowRules::milestoneFraction(c.reached, c.level, ladder), c.fraction)
        << c.reached << " " << c.level;
  }
}

}  // namespace
