/*
 * Checks the text form of a moment both ways, and the seconds measured between a stamp and a
 * clock's present. A stamp is a signed 64-bit decimal: the low 62 bits hold universal ticks, the
 * top two the kind. Instants come from one helper and the present from FakeWallClock, so no result
 * depends on the machine's time.
 */
#include "platform/stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vh {
namespace {

using namespace std::chrono;

// The offset of 0 makes the local reading the universal one. The result of localTimeOf is
// dereferenced unchecked, so pass a date that exists.
UtcTime utcAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int tick = 0) {
  return toUtcTime(*localTimeOf(DateParts{year, month, day, hour, minute, second, tick}), 0);
}

TEST(StampTest, StampIsTheSerialisedLocalDateTime) {
  struct Case {
    UtcTime instant;
    const char* text;
  };
  // The local kind sets bit 63, which makes the number negative: 638396640000000000 ticks for 2024
  // minus 2^63 gives -8584975396854775808. Year 1 has 0 ticks and gives -2^63 itself.
  const std::vector<Case> cases = {
      {utcAt(2024, 1, 1), "-8584975396854775808"},
      {utcAt(1, 1, 1), "-9223372036854775808"},
      {utcAt(1970, 1, 1), "-8602016068854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stampTextAt(c.instant), c.text);
    EXPECT_EQ(c.text[0], '-');
    EXPECT_EQ(parseStamp(c.text), c.instant) << c.text;
  }
}

TEST(StampTest, StampsReadBackToTheTick) {
  // These sit at the edges: the last tick of a second, a leap day, the end of year 9999, and one
  // tick either side of the start of year 1.
  const std::vector<UtcTime> instants = {
      utcAt(2024, 10, 30, 21, 15, 3, 1203945), utcAt(1999, 12, 31, 23, 59, 59, 9999999), utcAt(2024, 2, 29, 12),
      utcAt(9999, 12, 31, 23, 59, 59, 9999999), utcAt(1, 1, 1, 0, 0, 0, 1),
      utcFromTicksSinceYearOne(-1)};
  for (UtcTime t : instants) {
    const std::string text = stampTextAt(t);
    EXPECT_EQ(parseStamp(text), t) << text;
  }
}

TEST(StampTest, TextThatIsNoStampReadsAsNothing) {
  struct Case {
    std::string text;
    std::optional<UtcTime> instant;
  };
  const UtcTime newYear = utcAt(2024, 1, 1);
  // Blanks around the number are accepted, but any other stray character refuses the whole text,
  // as does a number too large for 64 bits.
  const std::vector<Case> cases = {
      {" -8584975396854775808 ", newYear},
      {"4611686018427387904", utcAt(1, 1, 1)},        // a universal date's serialised form
      {std::to_string(638396640000000000LL | (1LL << 62)), newYear},
      {"638396640000000000", std::nullopt},           // zoneless: no instant without the zone
      {"-1", std::nullopt},                           // both kind bits set
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"-8584975396854775808x", std::nullopt},
      {"-85849753968547758.08", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-99999999999999999999", std::nullopt},
      {"--8584975396854775808", std::nullopt},
      // A local moment in the first hours of year 1 east of Greenwich: its
      // universal ticks are negative and are kept modulo 2^62.
      {"-4611686018427387905", utcFromTicksSinceYearOne(-1)},
      {std::to_string(static_cast<std::int64_t>(
           static_cast<std::uint64_t>(kMaxTicksSinceYearOne + 2 * 864'000'000'000LL) | (1ULL << 63))),
       std::nullopt},  // beyond the last date
  };
  for (const Case& c : cases) EXPECT_EQ(parseStamp(c.text), c.instant) << "'" << c.text << "'";
}

TEST(StampTest, StampTextTakesTheClocksPresent) {
  // The clock runs an hour ahead of universal time, yet the digits do not shift, because they hold
  // universal ticks.
  FakeWallClock clock(utcAt(2024, 1, 1), 3600);
  EXPECT_EQ(stampText(clock), "-8584975396854775808");
}

TEST(StampTest, TimeAwayIsMeasuredBetweenInstants) {
  FakeWallClock clock(utcAt(2024, 6, 1, 12), 7200);
  const std::string stamp = stampText(clock);
  struct Step {
    double advanceSeconds;
    double away;
  };
  // Advances add up while the stamp stays fixed: 100.5 + 3600 = 3700.5, then 7200 back gives
  // -3499.5, which is not clamped to zero.
  const std::vector<Step> steps = {{0, 0}, {100.5, 100.5}, {3600, 3700.5}, {-7200, -3499.5}};
  for (const Step& s : steps) {
    clock.advanceSeconds(s.advanceSeconds);
    EXPECT_DOUBLE_EQ(*secondsSinceStamp(clock, stamp), s.away);
  }
  EXPECT_EQ(secondsSinceStamp(clock, "not a stamp"), std::nullopt);
}

// The clocks going back or forward while the player is away changes the local
// times by an hour, not the time away.
TEST(StampTest, DaylightSavingChangeDoesNotChangeTimeAway) {
  struct Case {
    const char* what;
    UtcTime leave;
    double awaySeconds;
    int localHoursApart;  // what the wall clock shows between leaving and coming back
  };
  // Forward: 00:30 UTC shows 01:30, an hour later 03:30. Back: both moments show 02:30. The night
  // runs from 00:00 to 07:00 local.
  const std::vector<Case> cases = {
      {"clocks go forward", utcAt(2024, 3, 31, 0, 30), 3600, 2},
      {"clocks go back", utcAt(2024, 10, 27, 0, 30), 3600, 0},
      {"a whole night", utcAt(2024, 10, 26, 22), 8 * 3600, 7},
  };
  for (const Case& c : cases) {
    FakeWallClock clock(c.leave);
    clock.setOffsetChanges(3600, {{utcAt(2024, 3, 31, 1), 7200}, {utcAt(2024, 10, 27, 1), 3600}});
    const std::string stamp = stampText(clock);
    const LocalTime leftAt = localNow(clock);
    clock.advanceSeconds(c.awaySeconds);
    EXPECT_DOUBLE_EQ(*secondsSinceStamp(clock, stamp), c.awaySeconds) << c.what;
    EXPECT_EQ(localNow(clock) - leftAt, hours{c.localHoursApart}) << c.what;
  }
}

}  // namespace
}  // namespace vh
