// The reward wheel's pure rules, beside SpinHandler and SpinnerDG so a table
// test can call them without a scene: the weighted pick, the list rotation and
// the count of segments the wheel's lists agree on.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace vh {
class Random;
}

namespace WheelRules {

// A weight as the pick counts it: below 0 or not finite counts 0.
float countedWeight(float weight);
// The sum of the counted weights.
float weightSum(const std::vector<float>& weights);

// The walk of the weighted pick for a drawn r: r -= weight i for i = 0, 1, ...;
// the first i at which r is 0 or less. 0 when the walk ends without one
// (rounding) or the weights sum to 0.
int pickAt(const std::vector<float>& weights, float r);

// The weighted pick (BiasRandom): r drawn from 0 to the sum, both included,
// then the walk. A weight-0 segment is never won, except segment 0 when r is
// exactly 0. All weights 0: segment 0, without a draw.
int BiasRandom(const std::vector<float>& weights, vh::Random& random);

// The list rotated left by `shift`: a new list of `count` elements whose
// element i is element (shift + i) modulo the old size; it replaces the list.
// An empty list stays empty.
template <class T>
void Shift(int shift, std::vector<T>& list, std::size_t count) {
  if (list.empty()) return;
  const long long old = static_cast<long long>(list.size());
  std::vector<T> rotated;
  rotated.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    long long at = (static_cast<long long>(shift) + static_cast<long long>(i)) % old;
    if (at < 0) at += old;
    rotated.push_back(list[static_cast<std::size_t>(at)]);
  }
  list = std::move(rotated);
}

// The number of segments a wheel plays: the shortest of the lists' lengths
// (weights, prize kinds, amounts, durations, each drawn wheel's segments).
// `mismatch` is set to a line naming the lengths when they differ.
std::size_t segmentCount(std::initializer_list<std::size_t> lengths, std::string* mismatch = nullptr);

}  // namespace WheelRules
