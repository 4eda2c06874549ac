// The culture: how numbers and dates are written and read for the player.
//
// Guarantees: every number or date the game shows or saves as text goes through
// a Culture, never through the C or C++ locale, so the output depends only on the
// culture chosen and not on process-wide state. A Culture is a small immutable
// value (a pointer to built-in tables): copy it freely, share it across threads.
// Parsers never throw; text that does not read gives false or nullopt.
//
// Numbers are written the way the game always wrote them: a double is first
// taken to 15 significant digits (a float to 7), and any further rounding of
// those digits goes half away from zero ("{0:n2}" of 2.675 is 2.68, of 0.125 is
// 0.13). Where a rule of the game asks for a half to go to the even neighbour,
// callers use roundHalfToEven explicitly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace vh {

struct CultureData;

class Culture {
 public:
  // en-US.
  Culture();

  // The culture-independent conventions: "." decimals, "," groups, English names,
  // "MM/dd/yyyy HH:mm:ss" as its default date and time.
  static Culture invariant();

  // "en-US", "en-GB", "de-DE", "fr-FR" (letter case and "_" for "-" accepted),
  // "" or "invariant" for the invariant culture; nullopt for any other name.
  static std::optional<Culture> byName(std::string_view name);

  // The culture for a POSIX locale name such as "de_DE.UTF-8": an exact match,
  // else the first culture of the same language, else en-US; "C" and "POSIX"
  // give the invariant culture.
  static Culture fromLocaleName(std::string_view localeName);

  // The device's culture, from LC_ALL, else LANG (en-US when neither is set).
  static Culture forDevice();

  // Two cultures are equal when they write everything alike.
  bool operator==(const Culture& other) const { return data_ == other.data_; }

  const std::string& name() const;
  const std::string& decimalSeparator() const;
  const std::string& groupSeparator() const;

  // --- Numbers -------------------------------------------------------------

  // The default text of a number: at most 15 significant digits (7 for a float),
  // no trailing zeros, no group separators, the culture's decimal sign; exponent
  // form once the decimal exponent is 15 or more (7 for a float) or -5 or less:
  // 3 -> "3", 2.5 -> "2.5", 1e15 -> "1E+15", 0.00001 -> "1E-05",
  // NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
  std::string toText(double value) const;
  std::string toText(float value) const;
  std::string toText(int value) const;
  std::string toText(std::int64_t value) const;

  // "{0:n<decimals>}": group separators and exactly `decimals` decimals
  // (0 to 99; outside that range it is clamped). 1234.567 with 2 -> "1,234.57".
  std::string formatN(double value, int decimals) const;

  // "{0:F<decimals>}": as formatN without group separators (45 with 1 -> "45.0").
  std::string formatFixed(double value, int decimals) const;

  // Reads a number written in this culture: blanks around it, a sign, group
  // separators in the whole part, the decimal sign, an exponent, or the texts of
  // NaN and the infinities. Writes *out and returns true only when all of the
  // text reads. A value beyond the range of a double does not read.
  bool parseNumber(std::string_view text, double* out) const;
  std::optional<double> parseNumber(std::string_view text) const;

  // Reads a whole number: blanks around it, a sign and digits only.
  bool parseInt(std::string_view text, int* out) const;

  // --- Dates and times -----------------------------------------------------

  // A custom date pattern: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h,
  // mm m, ss s, f..fffffff, F..FFFFFFF, tt t, "/" (the culture's date separator),
  // ":" (its time separator), quoted literals '...' or "...", \x for a single
  // character, %x for a pattern of one letter. Every other character is itself.
  // "MMM_dd_yyyy" -> "Oct_30_2024".
  std::string formatDate(LocalTime time, std::string_view pattern) const;
  std::string formatDate(const DateParts& parts, std::string_view pattern) const;

  // Reads text written exactly in a custom pattern (the letters above). A field
  // of one letter takes one or two digits, of two letters exactly two; names and
  // the AM/PM designator are matched regardless of letter case. Fields missing
  // from the pattern default to 0001-01-01 00:00:00.
  // Culture::invariant().parseExact("10/30/2024 09:15PM", "MM/dd/yyyy hh:mmtt").
  std::optional<LocalTime> parseExact(std::string_view text, std::string_view pattern) const;

  // The culture's default date and time (short date and long time):
  // en-US "10/30/2024 9:15:03 PM", en-GB "30/10/2024 21:15:03",
  // de-DE "30.10.2024 21:15:03", fr-FR "30/10/2024 21:15:03".
  std::string defaultDateTimeText(LocalTime time) const;

  // Reads the default date and time of this culture, tolerant of one- or
  // two-digit fields and of a missing seconds or time part.
  std::optional<LocalTime> parseDefaultDateTime(std::string_view text) const;

  // ISO-8601 with six decimals of the second and the zone's offset:
  // "2024-10-30T21:15:03.120394+00:00" (the offset is written in whole minutes).
  std::string formatIso8601(UtcTime instant, int offsetSeconds) const;

  // Reads ISO-8601 date and time with "Z" or an offset (+HH:MM, +HHMM, +HH).
  // Decimals of the second beyond the seventh are dropped. Without a zone the
  // instant is unknown and the text does not read.
  std::optional<UtcTime> parseIso8601(std::string_view text) const;

  // Countdown text: total hours, minutes of the hour and seconds of the minute,
  // each at least two digits, colons between: 443045 s -> "123:04:05". The span
  // is first taken to the millisecond (a half away from zero) and its seconds
  // shown whole, never rounded up: 4.7 -> "00:00:04". A negative span shows each
  // field with its own sign, like the spans the game always printed.
  std::string countdownText(double seconds) const;

  // A business row's cycle timer: as countdownText, but with the hours of the
  // day (0-23); whole days are not shown.
  std::string cycleTimerText(double seconds) const;

 private:
  explicit Culture(const CultureData* data) : data_(data) {}
  const CultureData* data_;
};

// Nearest whole number, a half to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfToEven(double value);

// Nearest whole number, a half away from zero: 2.5 -> 3, -2.5 -> -3.
double roundHalfAwayFromZero(double value);

}  // namespace vh
