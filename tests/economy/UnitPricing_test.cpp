#include "economy/UnitPricing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>

namespace {

using UnitPricing::PendingBuy;

TEST(UnitPricing, OneUnitIsTheCompoundPrice) {
  const PendingBuy p = UnitPricing::priceOne(4, 0.07, 10);
  EXPECT_DOUBLE_EQ(p.price, 4 * std::pow(1.07, 10));
  EXPECT_EQ(p.target, 11);
  EXPECT_EQ(p.count, 1);
  // The accountant's 10 % comes off the first unit's price, so off every unit.
  const double a = UnitPricing::firstUnitPrice(4, true);
  EXPECT_DOUBLE_EQ(UnitPricing::priceOne(a, 0.07, 10).price, 0.9 * 4 * std::pow(1.07, 10));
  EXPECT_DOUBLE_EQ(UnitPricing::firstUnitPrice(4, false), 4);
}

TEST(UnitPricing, TenUnitsFromLevelZeroStartAtLevelOne) {
  const PendingBuy p = UnitPricing::pricePending(4, 0.07, 0, 10, 1e9);
  double sum = 0;
  for (int k = 1; k <= 10; ++k) sum += 4 * std::pow(1.07, k);
  EXPECT_DOUBLE_EQ(p.price, sum);
  EXPECT_EQ(p.target, 11);
  EXPECT_EQ(p.count, 10);

  const PendingBuy h = UnitPricing::pricePending(4, 0.07, 25, 100, 0);
  double hundred = 0;
  for (int k = 25; k < 125; ++k) hundred += 4 * std::pow(1.07, k);
  EXPECT_DOUBLE_EQ(h.price, hundred);
  EXPECT_EQ(h.target, 125);
  EXPECT_EQ(h.count, 100);
}

TEST(UnitPricing, AnAmountIsTakenByItsWholePart) {
  const PendingBuy p = UnitPricing::pricePending(2, 0.1, 3, 2.9, 0);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.target, 5);
  EXPECT_DOUBLE_EQ(p.price, 2 * std::pow(1.1, 3) + 2 * std::pow(1.1, 4));
  const PendingBuy none = UnitPricing::pricePending(2, 0.1, 3, 0.5, 0);
  EXPECT_EQ(none.price, 0);
  EXPECT_EQ(none.target, 3);
}

TEST(UnitPricing, MaxTakesTheLargestCountBelowTheCash) {
  // Prices of 30, 40 and 53.3 from L: sums 30, 70, 123.3 against 100 cash.
  const PendingBuy p = UnitPricing::priceMax(30, 1.0 / 3.0, 0, 100);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.target, 2);
  EXPECT_NEAR(p.price, 70, 1e-9);
}

TEST(UnitPricing, MaxWhereTwoUnitsCostExactlyTheCashOffersOne) {
  const PendingBuy p = UnitPricing::priceMax(50, 0, 7, 100);
  EXPECT_EQ(p, (PendingBuy{50, 8, 1}));
}

TEST(UnitPricing, MaxWithTooLittleCashOffersTheNextUnit) {
  EXPECT_EQ(UnitPricing::priceMax(50, 0.1, 0, 20), (PendingBuy{50, 1, 1}));
  EXPECT_EQ(UnitPricing::priceMax(50, 0.1, 0, 50), (PendingBuy{50, 1, 1}));  // affordable: cash = price
  EXPECT_EQ(UnitPricing::priceMax(50, 0.1, 0, 0), (PendingBuy{50, 1, 1}));
  EXPECT_EQ(UnitPricing::priceMax(50, 0.1, 0, -5), (PendingBuy{50, 1, 1}));
}

TEST(UnitPricing, MaxOfALockedRowCountsFromItsFirstUnit) {
  // Cash for three units: cost(0) + cost(1) + cost(2).
  const double three = 4 + 4 * 1.07 + 4 * 1.07 * 1.07;
  const PendingBuy p = UnitPricing::priceMax(4, 0.07, 0, three + 0.5);
  EXPECT_EQ(p.count, 3);
  EXPECT_DOUBLE_EQ(p.price, 4 * std::pow(1.07, 0) + 4 * std::pow(1.07, 1) + 4 * std::pow(1.07, 2));
}

TEST(UnitPricing, PriceOfZeroOrBelowNeverLoops) {
  EXPECT_EQ(UnitPricing::priceMax(0, 0.07, 5, 1e12), (PendingBuy{0, 6, 1}));
  EXPECT_EQ(UnitPricing::priceMax(-3, 0.07, 0, 1e12), (PendingBuy{-3, 1, 1}));
  EXPECT_EQ(UnitPricing::priceMax(5, -1.0, 2, 1e12).count, 1);
  EXPECT_EQ(UnitPricing::priceMax(5, -3.0, 2, 1e12).count, 1);
  // Falling prices that never add up to the cash: as many units as a level holds.
  const PendingBuy f = UnitPricing::priceMax(5, -0.5, 2, 1e12);
  EXPECT_EQ(f.target, INT_MAX);
  EXPECT_LT(f.price, 1e12);
  // Not a number never loops either.
  EXPECT_EQ(UnitPricing::priceMax(5, 0.1, 0, std::nan("")).count, 1);
  EXPECT_EQ(UnitPricing::priceMax(std::nan(""), 0.1, 0, 100).count, 1);
}

TEST(UnitPricing, MaxAtHugeCashIsCheapAndStopsAtTheBoundary) {
  const PendingBuy p = UnitPricing::priceMax(4, 0.07, 0, 1e300);
  const PendingBuy byAdding = UnitPricing::priceMaxByAdding(4, 0.07, 0, 1e300);
  EXPECT_EQ(p.count, byAdding.count);
  EXPECT_NEAR(p.price / byAdding.price, 1.0, 1e-9);
  EXPECT_LT(p.price, 1e300);
  EXPECT_GE(p.price + UnitPricing::compound_amount(4, 0.07, p.target) * (1 + 1e-9), 1e300);
  // Nearly equal prices make the count huge: it stays an int level.
  const PendingBuy flat = UnitPricing::priceMax(1, 1e-12, 10, 1e300);
  EXPECT_EQ(flat.target, INT_MAX);
  EXPECT_EQ(UnitPricing::priceMax(1, 0, 0, 1e300).target, INT_MAX);
}

// The closed form against the rule as written (adding unit after unit), over a
// grid of prices, rates, levels and cash.
TEST(UnitPricing, MaxInClosedFormMatchesAddingUnitByUnit) {
  const double prices[] = {0.5, 4, 60, 1380, 1e4, 3.3e7};
  const double rates[] = {0, 0.01, 0.07, 0.15, 1.025, 24.5, -0.05};
  const int levels[] = {0, 1, 10, 57, 300};
  const double cash[] = {1, 3.9, 4, 4.0001, 99.5, 100, 1e3, 12345.678, 1e6, 3e9, 1e15, 7.7e22, 1e40};
  int compared = 0;
  for (double a : prices)
    for (double r : rates)
      for (int l : levels)
        for (double c : cash) {
          const PendingBuy ref = UnitPricing::priceMaxByAdding(a, r, l, c, 200000);
          if (ref.count < 0) continue;  // more units than the reference cares to add
          const PendingBuy got = UnitPricing::priceMax(a, r, l, c);
          SCOPED_TRACE(testing::Message() << "A=" << a << " r=" << r << " L=" << l << " cash=" << c);
          EXPECT_EQ(got.count, ref.count);
          EXPECT_EQ(got.target, ref.target);
          if (ref.count <= 16) {
            EXPECT_EQ(got.price, ref.price);
          } else {
            EXPECT_NEAR(got.price / ref.price, 1.0, 1e-9);
          }
          ++compared;
        }
  EXPECT_GT(compared, 1000);
}

TEST(UnitPricing, BoundaryCasesAtExactSums) {
  // Cash exactly at the running sum of n units: n − 1 fit; a hair above, n fit.
  double sum = 0;
  for (int n = 1; n <= 300; ++n) {
    sum += UnitPricing::compound_amount(10, 0.2, 3 + n - 1);
    SCOPED_TRACE(n);
    const PendingBuy at = UnitPricing::priceMax(10, 0.2, 3, sum);
    EXPECT_EQ(at, UnitPricing::priceMaxByAdding(10, 0.2, 3, sum));
    EXPECT_EQ(at.count, std::max(n - 1, 1));
    const double above = std::nextafter(sum, 1e300);
    const PendingBuy over = UnitPricing::priceMax(10, 0.2, 3, above);
    EXPECT_EQ(over, UnitPricing::priceMaxByAdding(10, 0.2, 3, above));
    EXPECT_EQ(over.count, n);
  }
}

}  // namespace
