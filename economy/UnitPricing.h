// Unit prices of a business row and the pending buy for each buy amount.
//
// A unit bought at level k costs A' × (1 + r)^k, where A' is the row's price of
// its first unit (less 10 % while an accountant is hired). These functions hold
// the arithmetic only; GeneratorScript decides when to price and what to show.
#pragma once

#include <climits>

namespace UnitPricing {

// What the pending buy would cost and where it leads.
struct PendingBuy {
  double price = 0;  // cash the buy takes
  int target = 0;    // level reached after the buy
  int count = 0;     // units it adds
  friend bool operator==(const PendingBuy&, const PendingBuy&) = default;
};

// The largest level a row holds at rest: the next unit can still be priced
// from it. Saved levels and free levels are kept within 0 and this.
constexpr int kMaxLevel = INT_MAX - 1;

// principle × (1 + rate)^level.
double compound_amount(double principle, double rate, int level);

// The price of the first unit in force: an accountant takes 10 % off.
double firstUnitPrice(double upgradeAmount, bool hasAccountant);

// cost(from) + ... + cost(from + n − 1); 0 when n is below 1.
double sumOfUnits(double firstUnit, double rate, int from, int n);

// Buy amount 1: the next unit (none at INT_MAX, where no level follows).
PendingBuy priceOne(double firstUnit, double rate, int level);

// Buy amount 0 (MAX): the largest count whose running sum of unit prices stays
// below the cash; one unit at the next price when none fits (or cash is 0 or
// less). Solved in closed form and corrected at the boundary, so it takes the
// same time at 1e3 or 1e300 cash. A unit price of 0 or below, or a price that
// never adds up to the cash, offers the next unit alone, resp. as many units as
// a level can hold: the count never takes the level past INT_MAX.
PendingBuy priceMax(double firstUnit, double rate, int level, double cash);

// Any other amount n (the adviser's, 10, 100): the run starts at the level, or at
// 1 when the level is 0; n is the whole part of the amount.
PendingBuy priceCount(double firstUnit, double rate, int level, double amount);

// The pricing rule for any buy amount: 1, 0 for MAX, or a count.
PendingBuy pricePending(double firstUnit, double rate, int level, double amount, double cash);

// MAX priced by adding one unit after the other, as the rule is stated. Only for
// checking priceMax in tests; it gives up (count −1) after `maxTerms` units.
PendingBuy priceMaxByAdding(double firstUnit, double rate, int level, double cash, int maxTerms = 1'000'000);

}  // namespace UnitPricing
