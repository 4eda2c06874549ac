/*
 * Checks the clocks that supply the present and the local offset, and the conversions between
 * local readings and instants. A fake clock is moved by hand and given a table of offset changes,
 * which makes both daylight saving edges reproducible. The system clock is bracketed by direct
 * readings and then asked for offsets under a time zone set for the test.
 */
#include "platform/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace vh {
namespace {

using namespace std::chrono;

UtcTime utcAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return toUtcTime(*localTimeOf(DateParts{year, month, day, hour, minute, second}), 0);
}

LocalTime localAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return *localTimeOf(DateParts{year, month, day, hour, minute, second});
}

// Central European time in 2024: +1 h, +2 h from 31 March 01:00 UTC,
// back to +1 h from 27 October 01:00 UTC.
FakeWallClock centralEuropean2024(UtcTime now) {
  FakeWallClock clock(now);
  // The later change is listed first, yet lookups must go by time, so the table's order does not
  // matter. The leading 3600 applies before the earliest change.
  clock.setOffsetChanges(3600, {{utcAt(2024, 10, 27, 1), 3600}, {utcAt(2024, 3, 31, 1), 7200}});
  return clock;
}

TEST(WallClockTest, FakeClockMovesOnlyWhenTold) {
  FakeWallClock clock(utcAt(2024, 1, 1), 3600);
  EXPECT_EQ(clock.utcNow(), utcAt(2024, 1, 1));
  EXPECT_EQ(clock.utcNow(), utcAt(2024, 1, 1));
  clock.advance(minutes{90});
  EXPECT_EQ(clock.utcNow(), utcAt(2024, 1, 1, 1, 30));
  clock.advanceSeconds(0.5);
  EXPECT_EQ(clock.utcNow(), utcAt(2024, 1, 1, 1, 30) + milliseconds{500});
  // Setting the time leaves the offset of 3600 in place, so midnight UTC reads as 01:00 local.
  clock.set(utcAt(2030, 6, 1));
  EXPECT_EQ(clock.utcNow(), utcAt(2030, 6, 1));
  EXPECT_EQ(localNow(clock), localAt(2030, 6, 1, 1));
}

TEST(WallClockTest, FakeClockFollowsItsDaylightSavingTable) {
  const FakeWallClock clock = centralEuropean2024(utcAt(2024, 1, 1));
  struct Case {
    UtcTime instant;
    int offset;
  };
  // A change takes effect at its exact instant: 00:59:59 still has the old offset and 01:00:00 the
  // new one. After the last change its offset stays.
  const std::vector<Case> cases = {
      {utcAt(2024, 1, 1), 3600},
      {utcAt(2024, 3, 31, 0, 59, 59), 3600},
      {utcAt(2024, 3, 31, 1), 7200},
      {utcAt(2024, 7, 1), 7200},
      {utcAt(2024, 10, 27, 0, 59, 59), 7200},
      {utcAt(2024, 10, 27, 1), 3600},
      {utcAt(2025, 1, 1), 3600},
  };
  for (const Case& c : cases) EXPECT_EQ(clock.localOffsetAt(c.instant), c.offset);

  FakeWallClock fixed = clock;
  // A fixed offset replaces the whole table; July would otherwise still give 7200.
  fixed.setFixedOffset(-18000);
  EXPECT_EQ(fixed.localOffsetAt(utcAt(2024, 7, 1)), -18000);
}

TEST(WallClockTest, LocalReadingsTurnBackIntoInstants) {
  const FakeWallClock clock = centralEuropean2024(utcAt(2024, 1, 1));
  struct Case {
    const char* what;
    LocalTime local;
    UtcTime instant;
  };
  // On 31 March 02:30 does not exist; at +1 h it is 01:30 UTC. On 27 October 02:30 occurs at 00:30
  // and at 01:30 UTC, and the first is chosen.
  const std::vector<Case> cases = {
      {"winter", localAt(2024, 1, 15, 12), utcAt(2024, 1, 15, 11)},
      {"summer", localAt(2024, 7, 15, 12), utcAt(2024, 7, 15, 10)},
      {"skipped hour reads with the winter offset", localAt(2024, 3, 31, 2, 30), utcAt(2024, 3, 31, 1, 30)},
      {"repeated hour takes the earlier instant", localAt(2024, 10, 27, 2, 30), utcAt(2024, 10, 27, 0, 30)},
      {"after the change back", localAt(2024, 10, 27, 3, 30), utcAt(2024, 10, 27, 2, 30)},
  };
  for (const Case& c : cases) EXPECT_EQ(utcTimeAt(clock, c.local), c.instant) << c.what;
  EXPECT_EQ(localTimeAt(clock, utcAt(2024, 7, 15, 10)), localAt(2024, 7, 15, 12));
}

// Sets the process-wide TZ variable for one scope and restores it on exit, so later tests see the
// zone they started with.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (saved_) ::setenv("TZ", saved_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty means TZ was not set at all, in which case the destructor removes the variable instead
  // of setting it to an empty text.
  std::optional<std::string> saved_;
};

TEST(WallClockTest, SystemClockAsksTheOperatingSystem) {
  const SystemWallClock clock;
  // Both bounds are rounded down to a tick. A finer reading taken earlier in the same tick could
  // otherwise compare greater than the clock's.
  const auto before = floor<Ticks>(system_clock::now());
  const UtcTime now = clock.utcNow();
  const auto after = floor<Ticks>(system_clock::now());
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);

  // POSIX rules count west as positive, so CET-1 is one hour east. Summer time runs from the last
  // Sunday of March, 02:00, to the last Sunday of October, 03:00 local. The clock already exists
  // here, so it must look the zone up on each call.
  const ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(clock.localOffsetAt(utcAt(2024, 1, 15)), 3600);
  EXPECT_EQ(clock.localOffsetAt(utcAt(2024, 7, 15)), 7200);
  EXPECT_EQ(clock.localOffsetAt(utcAt(2024, 3, 31, 0, 59, 59)), 3600);
  EXPECT_EQ(clock.localOffsetAt(utcAt(2024, 3, 31, 1)), 7200);
}

}  // namespace
}  // namespace vh
