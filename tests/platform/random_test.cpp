/*
 * Checks how 32-bit draws become whole numbers and floats, and how the generators behind them
 * behave. A scripted source feeds chosen draws into range(), so the edges of the mapping can be
 * tested exactly and the number of draws used can be counted. The seeded generator is then checked
 * for repeatable and even results, and the device one only for its bounds.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <map>
#include <vector>

namespace vh {
namespace {

// Hands out the draws it is given, so the mapping from draws to numbers can be
// checked at its edges.
class ScriptedDraws final : public Random {
 public:
  explicit ScriptedDraws(std::vector<std::uint32_t> draws) : draws_(draws.begin(), draws.end()) {}
  std::uint32_t next32() override {
    EXPECT_FALSE(draws_.empty()) << "more draws taken than scripted";
    // The check records the failure but does not stop the code, so the return of 0 keeps front()
    // off an empty deque.
    if (draws_.empty()) return 0;
    const std::uint32_t d = draws_.front();
    draws_.pop_front();
    return d;
  }
  std::size_t left() const { return draws_.size(); }

 private:
  std::deque<std::uint32_t> draws_;
};

TEST(RandomTest, WholeNumbersMapDrawsOntoLowUpToHighMinusOne) {
  struct Case {
    std::vector<std::uint32_t> draws;
    int lo;
    int hi;
    int expected;
  };
  // The draw modulo the span is added to lo: 7 over 3..7 is 7 % 4 = 3, giving 6. For a span of 3,
  // 2^32 leaves a remainder of 1, so the single draw 0xFFFFFFFF is refused to keep the three
  // results equally likely. INT_MIN to INT_MAX spans 2^32 - 1, more than an int can hold.
  const std::vector<Case> cases = {
      {{0}, 0, 10, 0},
      {{9}, 0, 10, 9},
      {{10}, 0, 10, 0},
      {{4}, 3, 7, 3},
      {{7}, 3, 7, 6},
      {{0}, -5, 5, -5},
      {{9}, -5, 5, 4},
      {{}, 5, 5, 5},   // hi <= lo gives lo without drawing
      {{}, 5, 2, 5},
      {{0xFFFFFFFF, 2}, 0, 3, 2},  // the incomplete last block of three is drawn again
      {{0xFFFFFFFE}, 0, 3, 2},
      {{0}, INT_MIN, INT_MAX, INT_MIN},
      {{0xFFFFFFFE}, INT_MIN, INT_MAX, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    ScriptedDraws random(c.draws);
    EXPECT_EQ(random.range(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
    EXPECT_EQ(random.left(), 0u);
  }
}

TEST(RandomTest, FloatsIncludeBothBounds) {
  struct Case {
    std::uint32_t draw;
    float lo;
    float hi;
    float expected;
  };
  // Reversed bounds run downwards here, whereas the whole-number form returns lo for them.
  const std::vector<Case> cases = {
      {0, 1.5f, 2.5f, 1.5f},          {0xFFFFFFFF, 1.5f, 2.5f, 2.5f}, {0x7FFFFFFF, 0.0f, 2.0f, 1.0f},
      {0, 2.5f, 1.5f, 2.5f},          {0xFFFFFFFF, 2.5f, 1.5f, 1.5f}, {0xFFFFFFFF, -3.0f, -1.0f, -1.0f},
      {12345, 4.0f, 4.0f, 4.0f},
  };
  for (const Case& c : cases) {
    ScriptedDraws random({c.draw});
    EXPECT_FLOAT_EQ(random.range(c.lo, c.hi), c.expected) << c.draw;
  }
}

TEST(RandomTest, SameSeedSameDraws) {
  SeededRandom a(42);
  SeededRandom b(42);
  SeededRandom other(43);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs = differs || x != other.range(0, 1000);
    EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
    // Drawn and dropped so that this generator stays in step with the other two.
    other.range(0.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, DrawsCoverTheRangeEvenly) {
  SeededRandom random(7);
  std::map<int, int> counts;
  const int draws = 8000;
  for (int i = 0; i < draws; ++i) ++counts[random.range(3, 7)];
  ASSERT_EQ(counts.size(), 4u);
  for (const auto& [value, count] : counts) {
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 6);
    // 8000 draws over four values make 2000 each, with 400 allowed either way. The seed is fixed,
    // so the counts are the same on each run.
    EXPECT_NEAR(count, draws / 4, draws / 20) << value;
  }
  for (int i = 0; i < 1000; ++i) {
    const float f = random.range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
}

TEST(RandomTest, DeviceRandomStaysInRange) {
  DeviceRandom random;
  for (int i = 0; i < 100; ++i) {
    const int x = random.range(1, 10000);
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 10000);
  }
}

}  // namespace
}  // namespace vh
