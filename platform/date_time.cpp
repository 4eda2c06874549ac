/*
 * Converts between 100 ns tick counts and calendar fields with integer arithmetic on the
 * std::chrono calendar types. Both time types count from 1970: datePartsOf splits that count into
 * a day and a tick of the day, and localTimeOf checks the fields and adds them up again. The
 * remaining conversions shift the count by a constant or a zone offset, and no state is kept
 * between calls.
 */
#include "platform/date_time.h"

#include <cstdio>

#include <cmath>

namespace vh {

namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerDay = 864'000'000'000;

// Split ticks counted from any midnight into whole days and the ticks of the day,
// the latter always 0 or more, so times before 1970 break down like the others.
void splitDays(std::int64_t ticks, std::int64_t& days, std::int64_t& ofDay) {
  days = ticks / kTicksPerDay;
  ofDay = ticks % kTicksPerDay;
  // Integer division truncates toward zero, so -1 tick first gives day 0 and remainder -1; this
  // turns it into day -1 and 863'999'999'999, the last tick of 1969-12-31.
  if (ofDay < 0) {
    ofDay += kTicksPerDay;
    --days;
  }
}

}  // namespace

DateParts datePartsOf(LocalTime time) {
  std::int64_t days = 0;
  std::int64_t ofDay = 0;
  splitDays(time.time_since_epoch().count(), days, ofDay);
  const sys_days day{std::chrono::days{days}};
  const year_month_day ymd{day};
  DateParts parts;
  parts.year = static_cast<int>(ymd.year());
  parts.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const std::int64_t secondsOfDay = ofDay / 10'000'000;
  parts.hour = static_cast<int>(secondsOfDay / 3600);
  parts.minute = static_cast<int>(secondsOfDay / 60 % 60);
  parts.second = static_cast<int>(secondsOfDay % 60);
  parts.tickOfSecond = static_cast<int>(ofDay % 10'000'000);
  parts.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
  return parts;
}

std::optional<LocalTime> localTimeOf(const DateParts& parts) {
  if (parts.year < 1 || parts.year > 9999) return std::nullopt;
  if (parts.month < 1 || parts.month > 12 || parts.day < 1) return std::nullopt;
  if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59) return std::nullopt;
  if (parts.second < 0 || parts.second > 59) return std::nullopt;
  if (parts.tickOfSecond < 0 || parts.tickOfSecond > 9'999'999) return std::nullopt;
  const year_month_day ymd{year{parts.year}, month{static_cast<unsigned>(parts.month)},
                           day{static_cast<unsigned>(parts.day)}};
  // Month lengths and leap years are settled here: 29 February 2023 passes the range checks above
  // but is refused now, before the date is turned into a day count.
  if (!ymd.ok()) return std::nullopt;
  const auto midnight = local_days{ymd};
  return LocalTime{duration_cast<Ticks>(midnight.time_since_epoch())} + hours{parts.hour} +
         minutes{parts.minute} + seconds{parts.second} + Ticks{parts.tickOfSecond};
}

std::int64_t ticksSinceYearOne(UtcTime time) {
  return time.time_since_epoch().count() + kTicksFromYearOneToUnixEpoch;
}

std::int64_t ticksSinceYearOne(LocalTime time) {
  return time.time_since_epoch().count() + kTicksFromYearOneToUnixEpoch;
}

UtcTime utcFromTicksSinceYearOne(std::int64_t ticks) {
  return UtcTime{Ticks{ticks - kTicksFromYearOneToUnixEpoch}};
}

LocalTime localFromTicksSinceYearOne(std::int64_t ticks) {
  return LocalTime{Ticks{ticks - kTicksFromYearOneToUnixEpoch}};
}

LocalTime toLocalTime(UtcTime time, int offsetSeconds) {
  return LocalTime{time.time_since_epoch() + seconds{offsetSeconds}};
}

UtcTime toUtcTime(LocalTime time, int offsetSeconds) {
  return UtcTime{time.time_since_epoch() - seconds{offsetSeconds}};
}

// A double holds whole ticks exactly up to 2^53, about 28.5 years; longer spans may lose their
// last ticks.
double inSeconds(Ticks span) { return static_cast<double>(span.count()) / 1e7; }

// Rounds to the nearest tick instead of truncating: 0.00000026 s is 2.6 ticks and becomes 3. The
// product must fit in 64 bits.
Ticks ticksFromSeconds(double seconds) { return Ticks{std::llround(seconds * 1e7)}; }

std::string fileNameTime(UtcTime now) {
  // Offset 0 keeps the universal reading while giving datePartsOf the type it takes. Fractions are
  // dropped, so two instants within one second give the same text.
  const DateParts d = datePartsOf(toLocalTime(now, 0));
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return text;
}

}  // namespace vh
