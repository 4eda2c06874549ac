// The wheel's pure rules: the weighted pick's walk for given draws, the pick
// over 100,000 seeded spins of the authored weights, the list rotation and the
// count of segments the lists agree on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/session.h"
#include "platform/random.h"
#include "worlds/SpinnerDG.h"
#include "worlds/WheelRules.h"

namespace {

TEST(WheelRules, ThePickWalksTheWeightsUntilTheDrawIsUsedUp) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> weights;
    float r;
    int won;
  };
  const std::vector<Case> cases = {
      {{1, 1, 0}, 0, 0},
      {{1, 1, 0}, 1, 0},
      {{1, 1, 0}, 1.0001f, 1},
      {{1, 1, 0}, 2, 1},
      // Past the sum (rounding): the walk ends without one, segment 0.
      {{1, 1, 0}, 2.5f, 0},
      {{0, 0, 0}, 0, 0},
      // Segment 0 of weight 0 is won only by a draw of exactly 0.
      {{0, 1, 1}, 0, 0},
      {{0, 1, 1}, 0.0001f, 1},
      // Weights below 0 or not finite count 0.
      {{-5, 1, 1}, 0.5f, 1},
      {{nan, 1, inf}, 1.5f, 0},
      {{1, nan, 1}, 1.5f, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WheelRules::pickAt(c.weights, c.r), c.won) << "r " << c.r << " over " << c.weights.size();
  }
}

TEST(WheelRules, AllWeightsZeroWinsTheSegmentAtThePointerAndAWeightZeroIsNeverWon) {
  vh::SeededRandom random(7);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(WheelRules::BiasRandom({0, 0, 0}, random), 0);
    EXPECT_NE(WheelRules::BiasRandom({1, 1, 0}, random), 2);
  }
  EXPECT_FLOAT_EQ(WheelRules::weightSum({1, -2, std::numeric_limits<float>::infinity(), 2.5f}), 3.5f);
}

// The weights the worlds play, read from the main world's scene as it loads.
std::vector<float> authoredWeights() {
  const auto dir = std::filesystem::temp_directory_path() / ("varnholt-weights-" + std::to_string(::getpid()));
  vh::LaunchOptions o;
  o.headless = true;
  o.dataDir = dir;
  o.scene = "MainScene";
  vh::Session s(o, true);
  std::string error;
  EXPECT_TRUE(s.start(error)) << error;
  vh::GameObject* wheel = s.engine().find("SpinHandler");
  const SpinnerDG* dg = wheel ? wheel->getComponent<SpinnerDG>() : nullptr;
  std::vector<float> w = dg ? dg->weightList : std::vector<float>{};
  std::filesystem::remove_all(dir);
  return w;
}

TEST(WheelRules, HundredThousandSeededSpinsFollowTheAuthoredWeights) {
  std::vector<float> weights = authoredWeights();
  ASSERT_EQ(weights.size(), 8u);
  // As authored, and with the last segment lost (a world with no business unlocked).
  std::vector<float> lost = weights;
  lost.back() = 0;
  for (const std::vector<float>* w : {&weights, &lost}) {
    vh::SeededRandom random(20240101);
    constexpr int kSpins = 100000;
    std::vector<int> won(w->size(), 0);
    for (int i = 0; i < kSpins; ++i) ++won[static_cast<std::size_t>(WheelRules::BiasRandom(*w, random))];
    const double sum = WheelRules::weightSum(*w);
    for (std::size_t k = 0; k < w->size(); ++k) {
      const double p = (*w)[k] / sum;
      if (p == 0) {
        EXPECT_EQ(won[k], 0) << "segment " << k << " has weight 0";
        continue;
      }
      const double expected = kSpins * p, standardError = std::sqrt(kSpins * p * (1 - p));
      EXPECT_LE(std::abs(won[k] - expected), 4 * standardError)
          << "segment " << k << ": won " << won[k] << " times, " << expected << " expected";
    }
  }
}

TEST(WheelRules, ShiftRotatesLeftIntoAListOfTheGivenLength) {
  struct Case {
    int shift;
    std::vector<int> list;
    std::size_t count;
    std::vector<int> rotated;
  };
  const std::vector<Case> cases = {
      {0, {0, 1, 2, 3}, 4, {0, 1, 2, 3}},
      {3, {0, 1, 2, 3, 4, 5, 6, 7}, 8, {3, 4, 5, 6, 7, 0, 1, 2}},
      {9, {0, 1, 2}, 3, {0, 1, 2}},
      {1, {0, 1, 2}, 2, {1, 2}},
      {2, {}, 3, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> list = c.list;
    WheelRules::Shift(c.shift, list, c.count);
    EXPECT_EQ(list, c.rotated) << "shift " << c.shift;
  }
  // Two spins of 3 and 2 on eight segments leave segment 5 at the pointer.
  std::vector<int> prizes = {0, 1, 2, 3, 4, 5, 6, 7};
  WheelRules::Shift(3, prizes, 8);
  EXPECT_EQ(prizes[0], 3);
  WheelRules::Shift(2, prizes, 8);
  EXPECT_EQ(prizes[0], 5);
}

TEST(WheelRules, TheWheelPlaysTheShortestListAndSaysWhenTheyDiffer) {
  std::string line;
  EXPECT_EQ(WheelRules::segmentCount({8, 8, 8, 8}, &line), 8u);
  EXPECT_EQ(line, "");
  EXPECT_EQ(WheelRules::segmentCount({8, 7, 8, 8}, &line), 7u);
  EXPECT_EQ(line, "the wheel's lists differ in length (8, 7, 8, 8); it plays the first 7 segments");
  EXPECT_EQ(WheelRules::segmentCount({8, 0}, nullptr), 0u);
}

}  // namespace
