/*
 * Draws a weighted segment index and finds the length that uneven lists have in common. The sum
 * and the walk share one weight filter, so the range drawn from matches the distance walked.
 */
#include "worlds/WheelRules.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace WheelRules {

float countedWeight(float weight) { return std::isfinite(weight) && weight > 0 ? weight : 0.0f; }

float weightSum(const std::vector<float>& weights) {
  float s = 0;
  for (float w : weights) s += countedWeight(w);
  return s;
}

int pickAt(const std::vector<float>& weights, float r) {
  // With weights 2, 0, 3 a draw of 4 leaves 2, 2, then -1 and gives index 2.
  for (std::size_t i = 0; i < weights.size(); ++i) {
    r -= countedWeight(weights[i]);
    if (r <= 0) return static_cast<int>(i);
  }
  return 0;
}

int BiasRandom(const std::vector<float>& weights, vh::Random& random) {
  const float s = weightSum(weights);
  // Finite weights can still add up to infinity in a float; that too gives segment 0 without a
  // draw.
  if (!(s > 0) || !std::isfinite(s)) return 0;
  return pickAt(weights, random.range(0.0f, s));
}

std::size_t segmentCount(std::initializer_list<std::size_t> lengths, std::string* mismatch) {
  if (lengths.size() == 0) return 0;
  const std::size_t n = std::min(lengths);
  if (mismatch && std::max(lengths) != n) {
    std::string line = "the wheel's lists differ in length (";
    bool first = true;
    for (std::size_t l : lengths) {
      line += (first ? "" : ", ") + std::to_string(l);
      first = false;
    }
    *mismatch = line + "); it plays the first " + std::to_string(n) + " segments";
  }
  return n;
}

}  // namespace WheelRules
