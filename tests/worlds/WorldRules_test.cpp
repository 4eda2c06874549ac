// The worlds' shared helpers on their own: stamps under a key with the caller's
// rule for a missing one, culture dates written and read back, and the pick
// that refuses an empty list.
#include "worlds/WorldRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "platform/culture.h"
#include "platform/save_store.h"
#include "platform/stamp.h"
#include "platform/wall_clock.h"

namespace {

// A linear congruential generator with a fixed start, so the draws are the same on every run. The
// unsigned arithmetic wraps modulo 2^32 by rule and cannot overflow.
class SeededRandom : public vh::Random {
 public:
  std::uint32_t next32() override { return state_ = state_ * 1664525u + 1013904223u; }

 private:
  std::uint32_t state_ = 7;
};

TEST(WorldRules, SecondsSinceAStampKeyFollowTheCallersRuleOnlyWhenItIsMissing) {
  vh::FakeWallClock clock(vh::utcFromTicksSinceYearOne(638'396'640'000'000'000));  // 2024-01-01
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    // Used as the answer only when the key is absent. The unreadable "12:00" is present, so it
    // reads 0 even though this is infinity.
    double whenMissing;
    double expected;
  };
  const std::string hourAgo = vh::stampTextAt(clock.utcNow() - std::chrono::hours(1));
  // 2500 ms shows that a stamp keeps fractions of a second: the elapsed time comes back as 2.5,
  // not 2 or 3.
  const std::string halfAgo = vh::stampTextAt(clock.utcNow() - std::chrono::milliseconds(2500));
  const std::string ahead = vh::stampTextAt(clock.utcNow() + std::chrono::hours(5));
  const std::vector<Case> cases = {
      {"an hour ago", hourAgo, 0, 3600},
      {"2.5 s ago, unrounded", halfAgo, 0, 2.5},
      {"missing, no catch-up", std::nullopt, 0, 0},
      {"missing, all elapsed", std::nullopt, inf, inf},
      {"ahead of the clock", ahead, inf, 0},
      {"not a stamp", std::string("12:00"), inf, 0},
      {"empty", std::string(""), inf, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vh::SaveStore save = vh::SaveStore::inMemory();
    // A case without a stored text leaves the key out altogether, which is not the same as storing
    // a text that cannot be read.
    if (c.stored) save.setString("stamp", *c.stored);
    EXPECT_DOUBLE_EQ(WorldRules::secondsSinceStampKey(save, clock, "stamp", c.whenMissing), c.expected);
  }
}

TEST(WorldRules, AStampKeyWrittenNowReadsZeroAndGrowsWithTheClock) {
  vh::FakeWallClock clock(vh::utcFromTicksSinceYearOne(638'396'640'000'000'000));
  vh::SaveStore save = vh::SaveStore::inMemory();
  WorldRules::writeStampKey(save, clock, "sysString_MainScene");
  // The fallback of -1 could not come from a key that was found, so 0 proves that the written
  // stamp was read.
  EXPECT_DOUBLE_EQ(WorldRules::secondsSinceStampKey(save, clock, "sysString_MainScene", -1), 0);
  clock.advanceSeconds(90);
  EXPECT_DOUBLE_EQ(WorldRules::secondsSinceStampKey(save, clock, "sysString_MainScene", -1), 90);
}

TEST(WorldRules, ACultureDateReadsBackInItsOwnCultureOnly) {
  // A tick is 100 ns, so 36,000,000,000 ticks make one hour and nine of them move midnight to
  // 09:00.
  vh::FakeWallClock clock(vh::utcFromTicksSinceYearOne(638'396'640'000'000'000 + 9LL * 36'000'000'000));  // 09:00
  for (const char* name : {"en-US", "en-GB", "de-DE", "fr-FR"}) {
    SCOPED_TRACE(name);
    const vh::Culture culture = *vh::Culture::byName(name);
    vh::SaveStore save = vh::SaveStore::inMemory();
    WorldRules::writeCultureDate(save, clock, culture, "Launchbutton");
    EXPECT_EQ(save.getString("Launchbutton"), culture.defaultDateTimeText(vh::localNow(clock)));
    const auto back = WorldRules::readCultureDate(save, culture, "Launchbutton");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, vh::localNow(clock));
  }
  vh::SaveStore save = vh::SaveStore::inMemory();
  EXPECT_EQ(WorldRules::readCultureDate(save, vh::Culture(), "Launchbutton"), std::nullopt) << "missing";
  // Day-first text: read month-first, 13 would have to be a month, so the date is refused rather
  // than misread.
  save.setString("Launchbutton", "13.01.2024 09:00:00");
  EXPECT_EQ(WorldRules::readCultureDate(save, vh::Culture(), "Launchbutton"), std::nullopt) << "de-DE text in en-US";
}

TEST(WorldRules, APickTakesEveryElementAndRefusesAnEmptyList) {
  SeededRandom random;
  const std::vector<std::string> list = {"a", "b", "c"};
  std::set<std::string> seen;
  // With the fixed seed these 200 draws either reach all three elements on every run or on none,
  // so the test cannot pass by chance.
  for (int i = 0; i < 200; ++i) {
    const std::string* p = WorldRules::pickFrom(list, random, "test");
    ASSERT_NE(p, nullptr);
    seen.insert(*p);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
  // No element exists to point at, so the answer is a null pointer that callers must test for.
  EXPECT_EQ(WorldRules::pickFrom(std::vector<int>{}, random, "test"), nullptr);
}

}  // namespace
