/*
 * Stateless scans and arithmetic over lists the caller builds; the order of the rows decides the
 * results.
 */
#include "worlds/BonusRules.h"

namespace BonusRules {

int leadingRowsAtLevel(const std::vector<int>& levels, int level) {
  int count = 0;
  for (int l : levels) {
    // Levels 30, 25, 10, 40 count as 2: the 40 behind the 10 is not reached.
    if (l < level) break;
    ++count;
  }
  return count;
}

bool coinAvailable(const std::vector<int>& levels) { return leadingRowsAtLevel(levels) == 5; }

double topUnlockedPrice(const std::vector<Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].unlocked) return i == 0 ? 0 : rows[i - 1].unitPrice;
  }
  return rows.empty() ? 0 : rows.back().unitPrice;
}

double payout(double base, int taps) {
  if (taps == 1) return base * 0.5;
  if (taps == 2) return base * 0.85;
  return 0;
}

}  // namespace BonusRules
