// The bonus coin's rules that need no scene: when the coin becomes available,
// which row's price it pays a share of, and the share.
#pragma once

#include <vector>

namespace BonusRules {

// The coin's gate: the leading rows of the list at level 25 or more, counted
// from the first row up to the first one below 25.
int leadingRowsAtLevel(const std::vector<int>& levels, int level = 25);
// Available exactly when that count is 5: a sixth listed row at 25 or more too
// keeps the coin away at that poll.
bool coinAvailable(const std::vector<int>& levels);

struct Row {
  bool unlocked = false;
  double unitPrice = 0;  // upgradeAmount
};
// The base unit price of the top unlocked row: the row just before the first
// locked one, or the last when every row is unlocked. With the first row locked
// (or no rows) the base is 0.
double topUnlockedPrice(const std::vector<Row>& rows);

// One tap of a burst pays half the base, a quick second tap 85 %.
double payout(double base, int taps);

}  // namespace BonusRules
