// Date and time values of the game.
//
// Guarantees: an instant is counted in 100-nanosecond ticks, the unit every saved
// stamp uses, so nothing is lost between a stamp and the instant it names. A
// universal instant (UtcTime) and a wall-clock reading without a zone (LocalTime)
// are different types: mixing them up does not compile. Breaking a time into its
// calendar fields and building one back are pure functions of the value; no
// time zone database and no process-wide state is consulted.
#pragma once

#include <string>

#include <chrono>
#include <cstdint>
#include <optional>

namespace vh {

// 100 ns, the tick of every stamp the game writes.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// An instant in universal time.
using UtcTime = std::chrono::sys_time<Ticks>;

// A reading of the device's wall clock, without a zone: what the player sees.
using LocalTime = std::chrono::local_time<Ticks>;

// Ticks from 0001-01-01 00:00:00 to 1970-01-01 00:00:00.
inline constexpr std::int64_t kTicksFromYearOneToUnixEpoch = 621'355'968'000'000'000;

// Ticks of 9999-12-31 23:59:59.9999999 counted from 0001-01-01, the last moment
// a saved date may name.
inline constexpr std::int64_t kMaxTicksSinceYearOne = 3'155'378'975'999'999'999;

// The calendar fields of a time. Month 1-12, day 1-31, hour 0-23, tick 0-9999999
// within the second; dayOfWeek 0 is Sunday.
struct DateParts {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int tickOfSecond = 0;
  int dayOfWeek = 1;  // 0001-01-01 was a Monday

  int microsecond() const { return tickOfSecond / 10; }
  int millisecond() const { return tickOfSecond / 10'000; }
  bool operator==(const DateParts&) const = default;
};

// Calendar fields of a wall-clock reading (proleptic Gregorian calendar).
DateParts datePartsOf(LocalTime time);

// The wall-clock reading with these fields, or nullopt when a field is out of its
// range (month 13, 31 April, 29 February of a common year, year outside 1-9999).
// dayOfWeek is ignored.
std::optional<LocalTime> localTimeOf(const DateParts& parts);

// Ticks since 0001-01-01 00:00:00 of the same calendar and clock.
std::int64_t ticksSinceYearOne(UtcTime time);
std::int64_t ticksSinceYearOne(LocalTime time);
UtcTime utcFromTicksSinceYearOne(std::int64_t ticks);
LocalTime localFromTicksSinceYearOne(std::int64_t ticks);

// The wall-clock reading of an instant in a zone offsetSeconds east of UTC, and back.
LocalTime toLocalTime(UtcTime time, int offsetSeconds);
UtcTime toUtcTime(LocalTime time, int offsetSeconds);

// A span in seconds, as the game's timers count them.
double inSeconds(Ticks span);
Ticks ticksFromSeconds(double seconds);

// "20241030T211503Z": the instant in universal time, with nothing a file name
// may not hold (the time of a file moved aside, "NAME.corrupt-<time>").
std::string fileNameTime(UtcTime now);

}  // namespace vh
