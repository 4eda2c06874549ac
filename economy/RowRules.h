// The arithmetic of a business row that needs no scene: the profit of one cycle
// with its multiplier sums, the progress of the cycle and milestone bars
// and the seconds of a cycle left after time away.
#pragma once

#include <string>
#include <vector>

namespace RowRules {

// What the profit of one cycle is made of. The two upgrade sums are the
// single-precision sums of the cash and programmer lists for this row.
struct ProfitInputs {
  double wheel = 0;        // SpinHandler.TotalMultiplier, 0 without the object
  double ad = 1;           // adMultipliers: 1 means no boost
  double permanent = 1;    // permanentMultiplier: 1 means none
  double exploration = 0;  // explorationMultiplier: 0 means none
  float cashSum = 0;       // cash list's GenMultipliers entry: 0 counts as 1
  float angelSum = 0;      // programmer list's GenMultipliers entry: 0 counts as 1
  double unlockMultiplier = 1;
  double basicCost = 1;
  int level = 1;
};

struct Profit {
  double profit = 0;
  double boost = 1;             // T: the boost sum, 1 when it adds up to 0
  double additive = 0;          // TotalMultiplierAdditive: T, or 0 when T is 1
  double upgradeMultiplier = 1; // c
  double angelMultiplier = 1;   // a
};

// Boosts add up (ad 2 and wheel 3 give 5); the upgrade sums multiply. A profit
// beyond the largest double is that largest double.
Profit profitOfCycle(const ProfitInputs& in);

// Fraction of the cycle done: (full − left) / full in single precision, rounded
// to three decimals and kept in [0, 1].
float cycleFraction(float fullLength, float secondsLeft);

// Seconds left of an interrupted cycle after `away` seconds: 0 once the cycle
// would have ended; a row with a manager then resumes with its saved seconds
// (the cycles it ran meanwhile are paid by the offline earnings).
float timeLeftAfterAway(double away, float savedLeft, bool managed);

// The milestone bar: progress from the last milestone reached (`reached` of
// them, the record's "Unlocked") towards the next, in [0, 1]; full once every
// level of the ladder is passed.
float milestoneFraction(int reached, int level, const std::vector<int>& levels);

}  // namespace RowRules
