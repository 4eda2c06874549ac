/*
 * Checks the conversions between tick counts, calendar fields, local and universal time, and
 * seconds. Counts start at 1 January of year 1 and advance in steps of 100 nanoseconds. Each
 * conversion is tested together with its inverse where the test has one, so both directions must
 * agree.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

TEST(DateTimeTest, CalendarFieldsOfTicksSinceYearOne) {
  struct Case {
    std::int64_t ticks;
    DateParts parts;
  };
  // The last field is the weekday, counted from Sunday as 0: 1 January 1970 was a Thursday, hence
  // 4. One tick before that epoch must borrow through every field, and 59 days after 1 January
  // 2024 falls on the leap day.
  const std::vector<Case> cases = {
      {0, {1, 1, 1, 0, 0, 0, 0, 1}},
      {kTicksFromYearOneToUnixEpoch, {1970, 1, 1, 0, 0, 0, 0, 4}},
      {kTicksFromYearOneToUnixEpoch - 1, {1969, 12, 31, 23, 59, 59, 9'999'999, 3}},
      {638'396'640'000'000'000, {2024, 1, 1, 0, 0, 0, 0, 1}},
      {638'396'640'000'000'000 + 59LL * 864'000'000'000, {2024, 2, 29, 0, 0, 0, 0, 4}},
      {kMaxTicksSinceYearOne, {9999, 12, 31, 23, 59, 59, 9'999'999, 5}},
  };
  for (const Case& c : cases) {
    const LocalTime local = localFromTicksSinceYearOne(c.ticks);
    EXPECT_EQ(datePartsOf(local), c.parts) << c.ticks;
    EXPECT_EQ(localTimeOf(c.parts), local) << c.ticks;
    EXPECT_EQ(ticksSinceYearOne(local), c.ticks);
    EXPECT_EQ(ticksSinceYearOne(utcFromTicksSinceYearOne(c.ticks)), c.ticks);
  }
}

TEST(DateTimeTest, FieldsOutOfRangeMakeNoTime) {
  // Each entry has one field just outside its range; 10'000'000 ticks would be a full second.
  const std::vector<DateParts> bad = {
      {2024, 13, 1}, {2024, 0, 1},  {2024, 4, 31},          {2023, 2, 29},           {2024, 1, 0},
      {0, 1, 1},     {10000, 1, 1}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
      {2024, 1, 1, 0, 0, 0, 10'000'000},
  };
  for (const DateParts& p : bad) EXPECT_FALSE(localTimeOf(p).has_value()) << p.year << "-" << p.month << "-" << p.day;
}

TEST(DateTimeTest, LocalAndUniversalDifferByTheOffset) {
  const UtcTime noon = utcFromTicksSinceYearOne(638'396'640'000'000'000) + std::chrono::hours{12};
  struct Case {
    int offset;
    int hour;
    int day;
  };
  // Noon on 1 January plus 14 hours is 02:00 on the 2nd, and minus 12 hours is midnight on the
  // 1st.
  const std::vector<Case> cases = {{0, 12, 1}, {3600, 13, 1}, {-5 * 3600, 7, 1}, {14 * 3600, 2, 2}, {-12 * 3600, 0, 1}};
  for (const Case& c : cases) {
    const LocalTime local = toLocalTime(noon, c.offset);
    EXPECT_EQ(datePartsOf(local).hour, c.hour) << c.offset;
    EXPECT_EQ(datePartsOf(local).day, c.day) << c.offset;
    EXPECT_EQ(toUtcTime(local, c.offset), noon) << c.offset;
  }
}

TEST(DateTimeTest, SecondsAndTicks) {
  EXPECT_EQ(ticksFromSeconds(1.5), Ticks{15'000'000});
  EXPECT_EQ(ticksFromSeconds(-0.25), Ticks{-2'500'000});
  EXPECT_DOUBLE_EQ(inSeconds(Ticks{15'000'000}), 1.5);
  EXPECT_DOUBLE_EQ(inSeconds(std::chrono::hours{2}), 7200.0);
}

}  // namespace
}  // namespace vh
