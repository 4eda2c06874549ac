#include "platform/random.h"

#include <algorithm>

namespace vh {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Draws from the incomplete last block of `span` values are thrown back, so
  // no number comes up more often than another.
  constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
  const std::uint64_t limit = kDraws - kDraws % span;
  std::uint64_t draw = next32();
  while (draw >= limit) draw = next32();
  return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

float Random::range(float lo, float hi) {
  // Dividing by the largest draw, not one past it, lets both bounds come up.
  const double t = static_cast<double>(next32()) / 4294967295.0;
  const double value = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t;
  return std::clamp(static_cast<float>(value), std::min(lo, hi), std::max(lo, hi));
}

DeviceRandom::DeviceRandom() : SeededRandom(std::random_device{}()) {}

}  // namespace vh
