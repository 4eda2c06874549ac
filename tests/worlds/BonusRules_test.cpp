// The coin's gate, its base price and its share, and the time warp's cash, as
// tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/TimeWarp.h"
#include "worlds/BonusRules.h"

namespace {

// The gate counts leading rows at 25 or more and wants a count of five: {30, 25, 25, 25, 25, 10}
// stops at the 10 after five and passes, while {25, 24, 25, 25, 25} stops after one, so the later
// rows do not help.
TEST(BonusRules, TheCoinIsAvailableWhenExactlyTheFirstFiveListedRowsReach25) {
  struct Case {
    std::vector<int> levels;
    bool available;
  };
  const std::vector<Case> cases = {
      {{25, 25, 25, 25, 25}, true},
      {{30, 25, 25, 25, 25, 10}, true},
      {{25, 25, 25, 25, 25, 25}, false},  // a sixth listed row at 25 keeps it away
      {{25, 25, 25, 25}, false},          // fewer than five rows never
      {{25, 24, 25, 25, 25}, false},      // the count stops at the first row below 25
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BonusRules::coinAvailable(c.levels), c.available) << ::testing::PrintToString(c.levels);
  }
}

// An open row behind a locked one does not count: with the first row locked the base is 0 although
// the second is open at 20. Without a locked row the last price is the base, here 1000.
TEST(BonusRules, TheBaseIsThePriceOfTheRowBeforeTheFirstLockedOne) {
  using R = BonusRules::Row;
  struct Case {
    std::string what;
    std::vector<R> rows;
    double base;
  };
  const std::vector<Case> cases = {
      {"rows 1 to 4 open", {{true, 10}, {true, 20}, {true, 30}, {true, 40}, {false, 50}, {false, 60}}, 40},
      {"every row open", {{true, 10}, {true, 20}, {true, 1000}}, 1000},
      {"first row locked", {{false, 10}, {true, 20}}, 0},
      {"no rows", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BonusRules::topUnlockedPrice(c.rows), c.base) << c.what;
}

TEST(BonusRules, OneTapPaysHalfTwoTaps85Percent) {
  EXPECT_EQ(BonusRules::payout(1000, 1), 500);
  EXPECT_EQ(BonusRules::payout(1000, 2), 850);
  EXPECT_EQ(BonusRules::payout(1000, 0), 0);
}

// Two hours are 7200 s, so a 10 s cycle runs 720 times and pays 720 x 100 = 72000. A cycle length
// of 0 must give 0 cash, not the infinity a division by it would produce.
TEST(TimeWarp, PaysHoursOfTheManagedRowsIncome) {
  using M = TimeWarp::ManagedRow;
  struct Case {
    std::string what;
    std::vector<M> rows;
    double hours;
    double cash;
  };
  const std::vector<Case> cases = {
      {"one managed row, 100 per 10 s, 2 h", {{true, 100, 10}}, 2, 72000},
      {"a row without a manager counts nothing", {{true, 100, 10}, {false, 1e9, 1}}, 1, 36000},
      {"a row without a cycle length counts nothing", {{true, 100, 0}}, 1, 0},
      {"no hours", {{true, 100, 10}}, 0, 0},
      {"no rows", {}, 5, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TimeWarp::cashForHours(c.rows, c.hours), c.cash) << c.what;
}

}  // namespace
