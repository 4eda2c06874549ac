#include "economy/RowRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace RowRules {

Profit profitOfCycle(const ProfitInputs& in) {
  Profit out;
  // A boost of exactly 1 is "none" and adds nothing to the sum.
  const double a = in.ad == 1.0 ? 0.0 : in.ad;
  const double p = in.permanent == 1.0 ? 0.0 : in.permanent;
  const double s = in.wheel + a + p + in.exploration;
  out.boost = s == 0.0 ? 1.0 : s;
  const double c = in.cashSum == 0.0f ? 1.0 : static_cast<double>(in.cashSum);
  const double g = in.angelSum == 0.0f ? 1.0 : static_cast<double>(in.angelSum);
  out.upgradeMultiplier = c;
  out.angelMultiplier = g;
  out.additive = out.boost == 1.0 ? 0.0 : out.boost;
  out.profit = out.boost * (((in.unlockMultiplier * c) * g) * (in.basicCost * static_cast<double>(in.level)));
  // The wallet refuses infinity: a profit past the largest double stops there,
  // as the wallet's own sums do, so the cycle still pays.
  if (std::isinf(out.profit)) out.profit = out.profit > 0 ? DBL_MAX : -DBL_MAX;
  return out;
}

float cycleFraction(float fullLength, float secondsLeft) {
  float f = (fullLength - secondsLeft) / fullLength;
  f = std::round(f * 1000.0f) / 1000.0f;
  if (!(f >= 0.0f)) return 0.0f;  // also a zero-length cycle
  return std::min(f, 1.0f);
}

float timeLeftAfterAway(double away, float savedLeft, bool managed) {
  if (away > static_cast<double>(savedLeft)) return managed ? savedLeft : 0.0f;
  return savedLeft - static_cast<float>(away);
}

float milestoneFraction(int reached, int level, const std::vector<int>& levels) {
  const int m = static_cast<int>(levels.size());
  if (reached >= m) return 1.0f;
  float f;
  if (reached <= 0) {
    f = static_cast<float>(level) / static_cast<float>(levels[0]);
  } else {
    const int from = levels[static_cast<std::size_t>(reached - 1)];
    const int to = levels[static_cast<std::size_t>(reached)];
    f = static_cast<float>(level - from) / static_cast<float>(to - from);
  }
  if (std::isnan(f)) return 0.0f;  // a level that occurs twice in the ladder, reached
  return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace RowRules
