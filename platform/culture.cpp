/*
 * Turns numbers, dates and time spans into text and reads such text back, following the
 * separators, names and patterns of one regional table. Culture works through a pointer to a
 * constant table and hands that table to the helpers in the unnamed namespace. Floating-point
 * output passes through DecimalDigits, where it is rounded as decimal text before generalText or
 * fixedText lays it out. Date patterns are cut up by tokenize, and both formatParts and parseParts
 * walk the tokens, so writing and reading share one set of pattern rules. Readers answer bad text
 * with false or an empty optional.
 */
#include "platform/culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace vh {

// The tables below fill this by position, so adding or moving a member means changing each
// initialiser in step; two neighbouring strings swapped by mistake would still compile. group and
// negative must not be empty: parseNumber would match an empty group without moving forward and
// never finish, and an empty negative would make each number read as negative.
struct CultureData {
  std::string name;
  std::string decimal;
  std::string group;
  std::string negative;
  std::string nan;
  std::string positiveInfinity;
  std::string negativeInfinity;
  // January comes first, so a month number is looked up at month - 1.
  std::array<std::string, 12> months;
  std::array<std::string, 12> monthsAbbreviated;
  std::array<std::string, 7> days;  // Sunday first
  std::array<std::string, 7> daysAbbreviated;
  std::string am;
  std::string pm;
  std::string dateSeparator;
  std::string timeSeparator;
  // Both patterns use the letters tokenize knows. parseDefaultDateTime joins shortDate with
  // several time patterns, so it must describe a date without a time.
  std::string shortDate;
  std::string longTime;
};

namespace {

// These name lists must stay above the tables: objects at this level are set up in the order they
// are written, and the tables copy from them.
const std::array<std::string, 12> kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
const std::array<std::string, 12> kEnglishMonthsAbbreviated = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysAbbreviated = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Shares its separators with en-US but pads month and day to two digits and uses the 24-hour
// clock.
const CultureData kInvariant{"", ".", ",", "-", "NaN", "Infinity", "-Infinity",
                             kEnglishMonths, kEnglishMonthsAbbreviated, kEnglishDays, kEnglishDaysAbbreviated,
                             "AM", "PM", "/", ":", "MM/dd/yyyy", "HH:mm:ss"};

const CultureData kEnUS{"en-US", ".", ",", "-", "NaN", "Infinity", "-Infinity",
                        kEnglishMonths, kEnglishMonthsAbbreviated, kEnglishDays, kEnglishDaysAbbreviated,
                        "AM", "PM", "/", ":", "M/d/yyyy", "h:mm:ss tt"};

const CultureData kEnGB{"en-GB", ".", ",", "-", "NaN", "Infinity", "-Infinity",
                        kEnglishMonths, kEnglishMonthsAbbreviated, kEnglishDays, kEnglishDaysAbbreviated,
                        "am", "pm", "/", ":", "dd/MM/yyyy", "HH:mm:ss"};

// shortDate holds its dots as literal text. dateSeparator matters for patterns that write '/', so
// "dd/MM" gives "05.03" here.
const CultureData kDeDE{"de-DE", ",", ".", "-", "NaN", "Infinity", "-Infinity",
                        {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                         "November", "Dezember"},
                        {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."},
                        {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
                        {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
                        "AM", "PM", ".", ":", "dd.MM.yyyy", "HH:mm:ss"};

// French groups with a narrow no-break space (U+202F).
const CultureData kFrFR{"fr-FR", ",", "\xE2\x80\xAF", "-", "NaN", "Infinity", "-Infinity",
                        {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                         "octobre", "novembre", "décembre"},
                        {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.",
                         "déc."},
                        {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
                        {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
                        "AM", "PM", "/", ":", "dd/MM/yyyy", "HH:mm:ss"};

// The order matters: fromLocaleName takes the first entry with the right language, so "en_AU" ends
// at en-US because it stands before en-GB. kInvariant is left out and reached through separate
// checks.
const std::array<const CultureData*, 4> kCultures = {&kEnUS, &kEnGB, &kDeDE, &kFrFR};

// Blanks a number or date may carry around it or between its parts, including
// the no-break spaces some cultures group with.
constexpr std::array<std::string_view, 3> kWideBlanks = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

// Changes ASCII letters only and does not depend on the process locale. Bytes of multi-byte
// characters pass unchanged, so "märz" matches "März" but "MÄRZ" does not.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// An empty prefix counts as no match; otherwise an empty language or designator would match any
// text while consuming nothing.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Length of the blank at the start of text (0 when none).
std::size_t blankAt(std::string_view text) {
  // The result counts bytes, 1 for an ASCII blank and 2 or 3 for a wide one, so callers can pass
  // it straight to remove_prefix.
  if (text.empty()) return 0;
  const char c = text.front();
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  for (std::string_view wide : kWideBlanks)
    if (text.substr(0, wide.size()) == wide) return wide.size();
  return 0;
}

// The result is a view into the caller's text and lives no longer than that text does.
std::string_view trimBlanks(std::string_view text) {
  while (std::size_t n = blankAt(text)) text.remove_prefix(n);
  // A wide blank can only be recognised from the end by comparing its whole byte sequence. The
  // loop repeats until a pass removes nothing, so mixed runs of plain and wide blanks go too.
  for (bool trimmed = true; trimmed && !text.empty();) {
    trimmed = false;
    const char c = text.back();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      text.remove_suffix(1);
      trimmed = true;
      continue;
    }
    for (std::string_view wide : kWideBlanks) {
      if (text.size() >= wide.size() && text.substr(text.size() - wide.size()) == wide) {
        text.remove_suffix(wide.size());
        trimmed = true;
        break;
      }
    }
  }
  return text;
}

// ---------------------------------------------------------------------------
// Decimal digits of a number, the form every number text is built from.

struct DecimalDigits {
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  // The value is 0.digits times ten to the power of scale: "5" with scale 3 is 500, with scale -1
  // it is 0.05.
  int scale = 0;       // the decimal point stands after `scale` digits (may be <= 0)
  bool negative = false;
};

// Reads the digits and exponent of to_chars' scientific text ("1.2345e+06").
DecimalDigits fromScientific(std::string_view text, bool negative) {
  // "1.2345e+06" becomes digits "12345" and scale 7, which is 1234500. The scale is one more than
  // the exponent because scientific text puts the point after the first digit, while scale counts
  // from before it.
  DecimalDigits out;
  out.negative = negative;
  // Read by hand and stored once: every number shown passes here.
  char digits[64];
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.' && count < sizeof digits) digits[count++] = text[i];
  }
  while (count > 0 && digits[count - 1] == '0') --count;
  out.digits.assign(digits, count);
  int exponent = 0;
  bool below = false;
  if (++i < text.size() && (text[i] == '+' || text[i] == '-')) below = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) exponent = exponent * 10 + (text[i] - '0');
  out.scale = (below ? -exponent : exponent) + 1;
  return out;
}

// The value to `precision` significant digits, correctly rounded: 15 for a
// double, 7 for a float, the digits the game's numbers were always shown with.
template <typename Real>
DecimalDigits decimalDigits(Real value, int precision) {
  // Negative zero compares equal to zero and leaves here as well, so its sign is dropped.
  if (value == 0) return DecimalDigits{};
  char buffer[64];
  // fabs keeps a minus out of the text, as the sign travels separately. Scientific form has one
  // digit before the point, hence precision - 1 after it. NaN and infinity must be filtered out
  // first, which the callers do with isfinite.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                    precision - 1);
  return fromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), std::signbit(value));
}

// Keeps the digits before position `scale + decimals`; the first digit dropped
// rounds half away from zero. A result of zero loses its sign.
void roundToDecimals(DecimalDigits& number, int decimals) {
  // keep is the number of leading digits that survive. Rounding works on the 15-digit decimal
  // text, not the binary value: 2.675 is stored slightly below itself, yet its digits are "2675",
  // so two decimals give keep 3 and the result 2.68.
  const long keep = static_cast<long>(number.scale) + decimals;
  // Here even the first digit lies beyond the place that decides rounding: 0.004 to one decimal
  // has scale -2 and keep -1, so it becomes zero.
  if (keep < 0) {
    number.digits.clear();
  } else if (static_cast<std::size_t>(keep) < number.digits.size()) {
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    // Trailing nines turn to zeros, which are simply cut off, and the digit before them goes up by
    // one. When nothing but nines is left, the number becomes a single 1 one place higher: 9.99 to
    // no decimals keeps "9", then turns into "1" with scale 2, which is 10. The same branch
    // handles keep 0, so 0.5 becomes 1.
    if (up) {
      std::size_t i = number.digits.size();
      while (i > 0 && number.digits[i - 1] == '9') --i;
      if (i == 0) {
        number.digits = "1";
        ++number.scale;
      } else {
        number.digits.resize(i);
        ++number.digits[i - 1];
      }
    }
  }
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  // Resetting scale and sign here is what makes -0.004 show as "0.00" rather than "-0.00".
  if (number.digits.empty()) {
    number.scale = 0;
    number.negative = false;
  }
}

// Positions outside the stored digits read as '0', which restores the zeros stripped from either
// end and lets callers walk any range of places.
char digitAt(const DecimalDigits& number, long position) {
  if (position < 0 || position >= static_cast<long>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(position)];
}

std::string specialText(const CultureData& data, double value) {
  if (std::isnan(value)) return data.nan;
  return value < 0 ? data.negativeInfinity : data.positiveInfinity;
}

// The default text of a number of `precision` digits: plain while it has at
// most `precision` whole digits and at most three zeros between the point and
// its first digit, else the exponent form with a sign and two digits or more.
std::string generalText(const CultureData& data, const DecimalDigits& number, int precision) {
  // Must come before the exponent form, which reads digits[0].
  if (number.digits.empty()) return "0";
  std::string out = number.negative ? data.negative : "";
  const int scale = number.scale;
  const long count = static_cast<long>(number.digits.size());
  // With 15 digits, 123456789012345 has scale 15 and stays plain, while 1e15 has scale 16 and
  // becomes "1E+15". At the small end 0.0001 has scale -3 and stays plain, and 0.00001 becomes
  // "1E-05".
  if (scale > precision || scale < -3) {
    out += number.digits[0];
    if (count > 1) {
      out += data.decimal;
      out.append(number.digits, 1);
    }
    const int exponent = scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2) out += '0';
    out += magnitude;
    return out;
  }
  if (scale <= 0) {
    out += '0';
  } else {
    for (long i = 0; i < scale; ++i) out += digitAt(number, i);
  }
  // Digits remain past the point. For a negative scale the zeros between the point and the first
  // digit are written first: 0.0001 has scale -3, so three zeros go before the "1".
  if (count > scale) {
    out += data.decimal;
    for (long i = std::min<long>(scale, 0); i < 0; ++i) out += '0';
    for (long i = std::max<long>(scale, 0); i < count; ++i) out += number.digits[static_cast<std::size_t>(i)];
  }
  return out;
}

// Shared by formatN and formatFixed, which differ only in grouping. Digits past the fifteenth
// significant one are shown as zeros.
std::string fixedText(const CultureData& data, double value, int decimals, bool grouped) {
  if (!std::isfinite(value)) return specialText(data, value);
  decimals = std::clamp(decimals, 0, 99);
  DecimalDigits number = decimalDigits(value, 15);
  // Rounding must come before the size is worked out, because it can add a whole digit: 999.996 to
  // two decimals gets scale 4 and shows as "1,000.00" in en-US.
  roundToDecimals(number, decimals);
  // Written into a string of the final size in one pass (the number formatters
  // run for every label of every row, many times a second).
  const long whole = std::max(number.scale, 1);
  // One separator for each full three digits after the first: seven whole digits need two. The
  // string length below relies on this count matching the separators the loop writes, since put
  // copies without a bounds check.
  const long groups = grouped ? (whole - 1) / 3 : 0;
  const std::string_view sign = number.negative ? std::string_view(data.negative) : std::string_view();
  std::string out(sign.size() + static_cast<std::size_t>(whole) + static_cast<std::size_t>(groups) * data.group.size() +
                      (decimals > 0 ? data.decimal.size() + static_cast<std::size_t>(decimals) : 0),
                  '0');
  char* at = out.data();
  auto put = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
  put(sign);
  for (long i = 0; i < whole; ++i) {
    // Counted from the right: with seven whole digits a separator goes before positions 1 and 4,
    // giving "1,234,567".
    if (grouped && i > 0 && (whole - i) % 3 == 0) put(data.group);
    *at++ = number.scale <= 0 ? '0' : digitAt(number, i);
  }
  if (decimals > 0) {
    put(data.decimal);
    // Position scale + k also works for small values: 0.05 has scale -1, so its decimals are read
    // at -1 and 0, giving "05".
    for (int k = 0; k < decimals; ++k) *at++ = digitAt(number, number.scale + k);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Date patterns.

// One element of a custom date pattern: a run of one letter, or literal text.
struct PatternToken {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

bool isPatternLetter(char c) {
  return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' || c == 'F' ||
         c == 't';
}

// Each run of one letter becomes a token with its length, so "dd.MM" gives d twice, a literal dot
// and M twice. Anything that is not a pattern letter, quote or other special sign stands for
// itself.
std::vector<PatternToken> tokenize(std::string_view pattern, const CultureData& data) {
  std::vector<PatternToken> tokens;
  // Neighbouring literals are joined into one token, so quoted, escaped and plain text end up as a
  // single string to write or match.
  auto addLiteral = [&tokens](std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) tokens.push_back(PatternToken{});
    tokens.back().literal += text;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (isPatternLetter(c)) {
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      tokens.push_back(PatternToken{c, static_cast<int>(j - i), {}});
      i = j;
    } else if (c == '\'' || c == '"') {
      // A quote that is not closed takes the rest of the pattern as literal text. The quotes
      // themselves are not kept.
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      addLiteral(pattern.substr(i + 1, end - i - 1));
      i = end == pattern.size() ? end : end + 1;
    } else if (c == '\\') {
      // A backslash at the very end adds nothing; stepping by two then passes the end, which the
      // loop condition allows for.
      if (i + 1 < pattern.size()) addLiteral(pattern.substr(i + 1, 1));
      i += 2;
    } else if (c == '%') {
      ++i;  // "%d" is the one-letter pattern d
    } else if (c == '/') {
      addLiteral(data.dateSeparator);
      ++i;
    } else if (c == ':') {
      addLiteral(data.timeSeparator);
      ++i;
    } else {
      addLiteral(pattern.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

// The sign does not count towards the width: -5 at width 2 gives "-05". A value longer than the
// width is written whole.
void appendPadded(std::string& out, long long value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
  }
  const std::string digits = std::to_string(value);
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
  out += digits;
}

// The name lookups index straight into the arrays, so month must be 1 to 12 and dayOfWeek 0 to 6
// with Sunday as 0. Nothing here checks them.
std::string formatParts(const CultureData& data, const DateParts& p, std::string_view pattern) {
  std::string out;
  for (const PatternToken& token : tokenize(pattern, data)) {
    const int n = token.count;
    switch (token.letter) {
      case 0:
        out += token.literal;
        break;
      case 'y':
        // One or two letters show the year within its century: 2005 gives "5" for "y" and "05" for
        // "yy". Longer runs show the full year, padded to the run's length.
        appendPadded(out, n <= 2 ? p.year % 100 : p.year, n == 1 ? 1 : n);
        break;
      case 'M':
        if (n >= 4) out += data.months[static_cast<std::size_t>(p.month - 1)];
        else if (n == 3) out += data.monthsAbbreviated[static_cast<std::size_t>(p.month - 1)];
        else appendPadded(out, p.month, n);
        break;
      case 'd':
        if (n >= 4) out += data.days[static_cast<std::size_t>(p.dayOfWeek)];
        else if (n == 3) out += data.daysAbbreviated[static_cast<std::size_t>(p.dayOfWeek)];
        else appendPadded(out, p.day, n);
        break;
      case 'H':
        appendPadded(out, p.hour, std::min(n, 2));
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        appendPadded(out, p.hour % 12 == 0 ? 12 : p.hour % 12, std::min(n, 2));
        break;
      case 'm':
        appendPadded(out, p.minute, std::min(n, 2));
        break;
      case 's':
        appendPadded(out, p.second, std::min(n, 2));
        break;
      case 'f':
      case 'F': {
        std::string fraction;
        // The ticks are padded to seven digits before being cut, so leading zeros keep their
        // place. Extra digits are cut, not rounded: 1239999 under "fff" gives "123".
        appendPadded(fraction, p.tickOfSecond, 7);
        fraction.resize(static_cast<std::size_t>(std::min(n, 7)));
        // 'F' shows only what is needed: 1200000 under "FFF" gives "12".
        if (token.letter == 'F') {
          while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
          // An empty fraction takes the decimal point before it along.
          if (fraction.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += fraction;
        break;
      }
      case 't': {
        const std::string& designator = p.hour < 12 ? data.am : data.pm;
        out += n == 1 ? designator.substr(0, designator.empty() ? 0 : 1) : designator;
        break;
      }
    }
  }
  return out;
}

// A cursor over the text being read: each successful read removes what it consumed from the front.
// After a failed read, callers give up on the text, as literal may already have consumed part of
// it.
struct DateReader {
  std::string_view text;
  bool lenient = false;

  bool atEnd() const { return text.empty(); }

  // Stops at maxCount even when more digits follow, which lets "ddMM" split "0503" into 05 and 03.
  // When there are too few digits the text stays in place, but value has already been overwritten.
  bool digits(int minCount, int maxCount, int& value) {
    int count = 0;
    value = 0;
    while (count < maxCount && count < static_cast<int>(text.size()) && text[static_cast<std::size_t>(count)] >= '0' &&
           text[static_cast<std::size_t>(count)] <= '9') {
      value = value * 10 + (text[static_cast<std::size_t>(count)] - '0');
      ++count;
    }
    if (count < minCount) return false;
    text.remove_prefix(static_cast<std::size_t>(count));
    return true;
  }

  // The longest of the names that starts the text, letter case ignored.
  template <std::size_t N>
  bool name(const std::array<std::string, N>& names, int& index) {
    // Taking the longest match keeps a name that begins another from winning through its place in
    // the list. index is left alone when nothing matches.
    std::size_t best = 0;
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i].size() > best && startsWithIgnoringCase(text, names[i])) {
        best = names[i].size();
        index = static_cast<int>(i);
      }
    }
    if (best == 0) return false;
    text.remove_prefix(best);
    return true;
  }

  // Outside lenient mode this compares byte by byte and with letter case. An empty expected text
  // matches without consuming anything.
  bool literal(std::string_view expected) {
    while (!expected.empty()) {
      const std::size_t blank = blankAt(expected);
      if (lenient && blank > 0) {
        // Any run of blanks stands for any other in a lenient read.
        const std::size_t have = blankAt(text);
        if (have == 0) return false;
        while (std::size_t n = blankAt(expected)) expected.remove_prefix(n);
        while (std::size_t n = blankAt(text)) text.remove_prefix(n);
        continue;
      }
      if (text.empty() || text.front() != expected.front()) return false;
      text.remove_prefix(1);
      expected.remove_prefix(1);
    }
    return true;
  }
};

// Parts the pattern does not mention keep the defaults of DateParts. The pattern must account for
// the whole text, and the first token that fails ends the read.
std::optional<LocalTime> parseParts(const CultureData& data, std::string_view text, std::string_view pattern,
                                    bool lenient) {
  DateReader reader{lenient ? trimBlanks(text) : text, lenient};
  DateParts parts;
  // The 12-hour value and the designator are held back until the loop ends, because either may
  // come first in the pattern; -1 means not read.
  int hour12 = -1;
  int designator = -1;  // 0 AM, 1 PM
  for (const PatternToken& token : tokenize(pattern, data)) {
    const int n = token.count;
    // Lenient reading accepts one digit where the pattern pads to two, so "3/5/2024" reads under
    // "MM/dd/yyyy".
    const int pairMin = lenient ? 1 : 2;
    bool ok = true;
    int value = 0;
    switch (token.letter) {
      case 0:
        ok = reader.literal(token.literal);
        break;
      case 'y':
        if (n <= 2) {
          ok = reader.digits(n == 1 ? 1 : pairMin, 2, value);
          // Two-digit years fall in 1950-2049.
          parts.year = value < 50 ? 2000 + value : 1900 + value;
        } else {
          // The number is taken as it stands, with no century added: a lenient "24" under "yyyy"
          // is the year 24.
          ok = reader.digits(lenient ? 1 : n, std::max(n, 4), value);
          parts.year = value;
        }
        break;
      case 'M':
        if (n >= 3) {
          ok = reader.name(n == 3 ? data.monthsAbbreviated : data.months, value);
          parts.month = value + 1;
        } else {
          ok = reader.digits(n == 1 ? 1 : pairMin, 2, parts.month);
        }
        break;
      case 'd':
        // A day name has to be a known one but is otherwise dropped; it is not compared with the
        // date.
        if (n >= 4) ok = reader.name(data.days, value);
        else if (n == 3) ok = reader.name(data.daysAbbreviated, value);
        else ok = reader.digits(n == 1 ? 1 : pairMin, 2, parts.day);
        break;
      case 'H':
        ok = reader.digits(n == 1 ? 1 : pairMin, 2, parts.hour);
        break;
      case 'h':
        ok = reader.digits(n == 1 ? 1 : pairMin, 2, hour12) && hour12 >= 1 && hour12 <= 12;
        break;
      case 'm':
        ok = reader.digits(n == 1 ? 1 : pairMin, 2, parts.minute);
        break;
      case 's':
        ok = reader.digits(n == 1 ? 1 : pairMin, 2, parts.second);
        break;
      case 'f':
      case 'F': {
        const std::size_t before = reader.text.size();
        const int wanted = std::min(n, 7);
        // 'f' demands its exact number of digits, while 'F' takes from none up to that number.
        ok = reader.digits(token.letter == 'f' ? wanted : 0, wanted, value);
        const int read = static_cast<int>(before - reader.text.size());
        // Scales what was read to seven digits: "123" becomes 1230000 ticks.
        for (int k = read; k < 7; ++k) value *= 10;
        parts.tickOfSecond = value;
        break;
      }
      case 't': {
        // "t" shows the first letter of the designator, "tt" all of it.
        auto shown = [n](std::string_view designator) {
          return n == 1 ? designator.substr(0, designator.empty() ? 0 : 1) : designator;
        };
        std::pair<std::string_view, int> designators[] = {{shown(data.am), 0}, {shown(data.pm), 1}};
        // The longer first, so that neither can be mistaken for the start of the other.
        if (designators[1].first.size() > designators[0].first.size()) std::swap(designators[0], designators[1]);
        // A culture without designators has nothing to match here, so the token passes without
        // consuming text.
        ok = data.am.empty() && data.pm.empty();
        for (const auto& [text, which] : designators) {
          if (startsWithIgnoringCase(reader.text, text)) {
            reader.text.remove_prefix(text.size());
            designator = which;
            ok = true;
            break;
          }
        }
        break;
      }
    }
    if (!ok) return std::nullopt;
  }
  // Text left over means the pattern did not fit. parseDefaultDateTime depends on this to move on
  // to its next pattern.
  if (!reader.atEnd()) return std::nullopt;
  // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 1 PM becomes 13. A 12-hour
  // value replaces any hour read by 'H'; without one, PM lifts a 24-hour value below 12.
  if (hour12 >= 0) parts.hour = hour12 % 12 + (designator == 1 ? 12 : 0);
  else if (designator == 1 && parts.hour < 12) parts.hour += 12;
  return localTimeOf(parts);
}

std::string twoDigits(long long value) {
  std::string out;
  appendPadded(out, value, 2);
  return out;
}

// Whole milliseconds of a span of seconds, a half away from zero; spans beyond
// any countdown the game runs are held at a bound rather than overflowing.
long long millisecondsOf(double seconds) {
  // NaN is caught first because clamp would let it through and llround has no defined result for
  // it. Infinities end at the bound.
  if (std::isnan(seconds)) return 0;
  constexpr double kBound = 9.0e15;
  return std::llround(std::clamp(seconds * 1000.0, -kBound, kBound));
}

}  // namespace

// ---------------------------------------------------------------------------

Culture::Culture() : data_(&kEnUS) {}

Culture Culture::invariant() { return Culture(&kInvariant); }

// Underscores count as hyphens and ASCII letter case is ignored, so "de_de" finds de-DE. Only full
// names match; falling back from the language alone is left to fromLocaleName.
std::optional<Culture> Culture::byName(std::string_view name) {
  if (name.empty() || equalsIgnoringCase(name, "invariant")) return invariant();
  std::string normalised(name);
  std::replace(normalised.begin(), normalised.end(), '_', '-');
  for (const CultureData* data : kCultures)
    if (equalsIgnoringCase(normalised, data->name)) return Culture(data);
  return std::nullopt;
}

Culture Culture::fromLocaleName(std::string_view localeName) {
  // "de_DE.UTF-8@euro" -> "de_DE"
  const std::size_t cut = localeName.find_first_of(".@");
  const std::string_view bare = localeName.substr(0, cut);
  // Tested after the encoding is cut off, so "C.UTF-8" counts as "C".
  if (bare == "C" || bare == "POSIX") return invariant();
  // Must come before byName, which takes an empty name as the invariant culture; an empty locale
  // gets the default en-US instead.
  if (bare.empty()) return Culture();
  if (auto exact = byName(bare)) return *exact;
  const std::string_view language = bare.substr(0, bare.find_first_of("_-"));
  // "de_AT" has no table, so its language "de" leads to de-DE. The hyphen test makes the language
  // match in full, so "e" does not find "en-US". A language with no table ends at the default.
  for (const CultureData* data : kCultures)
    if (startsWithIgnoringCase(data->name, language) && data->name.size() > language.size() &&
        data->name[language.size()] == '-')
      return Culture(data);
  return Culture();
}

Culture Culture::forDevice() {
  // LC_ALL is asked first, as it overrides LANG by POSIX convention. A variable that is set but
  // empty counts as unset.
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return fromLocaleName(value);
  }
  return Culture();
}

const std::string& Culture::name() const { return data_->name; }
const std::string& Culture::decimalSeparator() const { return data_->decimal; }
const std::string& Culture::groupSeparator() const { return data_->group; }

// Fifteen digits hide binary noise: 0.1 + 0.2 shows as "0.3".
std::string Culture::toText(double value) const {
  if (!std::isfinite(value)) return specialText(*data_, value);
  return generalText(*data_, decimalDigits(value, 15), 15);
}

// Kept apart from the double version because 0.1f shown to 15 digits would be "0.100000001490116";
// seven digits give "0.1".
std::string Culture::toText(float value) const {
  if (!std::isfinite(value)) return specialText(*data_, value);
  return generalText(*data_, decimalDigits(value, 7), 7);
}

std::string Culture::toText(int value) const { return toText(static_cast<std::int64_t>(value)); }

// The minus is cut from the finished text rather than the value being negated, as the smallest
// int64 has no positive counterpart.
std::string Culture::toText(std::int64_t value) const {
  if (value >= 0) return std::to_string(value);
  std::string digits = std::to_string(value);
  return data_->negative + digits.substr(1);
}

// In en-US, 1234.5 with one decimal gives "1,234.5" here and "1234.5" from formatFixed.
std::string Culture::formatN(double value, int decimals) const { return fixedText(*data_, value, decimals, true); }

std::string Culture::formatFixed(double value, int decimals) const {
  return fixedText(*data_, value, decimals, false);
}

// out may be null when only the validity of the text matters, and it is left untouched when the
// read fails.
bool Culture::parseNumber(std::string_view text, double* out) const {
  text = trimBlanks(text);
  if (text.empty()) return false;
  // The special texts must match exactly, letter case included. They are tested before the sign is
  // taken off, as "-Infinity" is stored whole.
  if (text == data_->nan) {
    if (out) *out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (text == data_->positiveInfinity || text == data_->negativeInfinity) {
    if (out) *out = text == data_->negativeInfinity ? -HUGE_VAL : HUGE_VAL;
    return true;
  }

  // Rewrite the culture's text in the one form from_chars reads.
  std::string plain;
  // The culture's sign becomes a plain '-'. A leading '+' is dropped because from_chars does not
  // accept one.
  if (text.substr(0, data_->negative.size()) == data_->negative) {
    plain += '-';
    text.remove_prefix(data_->negative.size());
  } else if (text.front() == '+') {
    text.remove_prefix(1);
  }
  // A culture that groups with a no-break space is also read with plain spaces.
  const bool blankGroups = blankAt(data_->group) == data_->group.size();
  bool wholeDigits = false;
  // Separators are skipped anywhere after the first digit, without checking for groups of three:
  // "1,2,3" reads as 123 in en-US. The group separator is tried here before the decimal one is
  // looked for, so in de-DE "1.5" reads as 15 and "1,5" as 1.5.
  while (!text.empty()) {
    const char c = text.front();
    if (c >= '0' && c <= '9') {
      plain += c;
      wholeDigits = true;
      text.remove_prefix(1);
    } else if (wholeDigits && text.substr(0, data_->group.size()) == data_->group) {
      text.remove_prefix(data_->group.size());
    } else if (wholeDigits && blankGroups && blankAt(text) > 0) {
      text.remove_prefix(blankAt(text));
    } else {
      break;
    }
  }
  bool fractionDigits = false;
  if (text.substr(0, data_->decimal.size()) == data_->decimal) {
    text.remove_prefix(data_->decimal.size());
    plain += '.';
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
      plain += text.front();
      fractionDigits = true;
      text.remove_prefix(1);
    }
  }
  // Digits on one side of the point are enough, so ".5" and "5." both read, but a lone sign or
  // point does not.
  if (!wholeDigits && !fractionDigits) return false;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    plain += 'e';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      if (text.front() == '-') plain += '-';
      text.remove_prefix(1);
    }
    bool exponentDigits = false;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
      plain += text.front();
      exponentDigits = true;
      text.remove_prefix(1);
    }
    // An 'e' must be followed by digits, so "5e" fails rather than reading as 5.
    if (!exponentDigits) return false;
  }
  if (!text.empty()) return false;

  double value = 0;
  // from_chars takes '.' as the point whatever the process locale is. On a range error it still
  // consumes the whole number but leaves value unchanged, so the check of end below rejects only
  // text it could not read in full.
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (end != plain.data() + plain.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small to tell from zero reads as zero; too large does not read.
    const bool negative = plain.front() == '-';
    const std::size_t firstDigit = plain.find_first_of("123456789");
    const std::size_t point = plain.find('.');
    const std::size_t exponentAt = plain.find('e');
    long exponent = 0;
    if (exponentAt != std::string::npos) {
      std::string_view e(plain);
      e.remove_prefix(exponentAt + 1);
      std::from_chars(e.data(), e.data() + std::min<std::size_t>(e.size(), 12), exponent);
    }
    const std::size_t wholeEnd = std::min(point, exponentAt);
    const long magnitude = (firstDigit != std::string::npos && firstDigit < wholeEnd)
                               ? static_cast<long>(wholeEnd - firstDigit) + exponent
                               : exponent;
    if (magnitude > 0) return false;
    value = negative ? -0.0 : 0.0;
  } else if (ec != std::errc{}) {
    return false;
  }
  if (out) *out = value;
  return true;
}

std::optional<double> Culture::parseNumber(std::string_view text) const {
  double value = 0;
  if (!parseNumber(text, &value)) return std::nullopt;
  return value;
}

// Stricter than parseNumber: group separators, decimals and exponents all make the read fail, so
// "1,000" is refused in en-US.
bool Culture::parseInt(std::string_view text, int* out) const {
  text = trimBlanks(text);
  bool negative = false;
  if (!text.empty() && text.substr(0, data_->negative.size()) == data_->negative) {
    negative = true;
    text.remove_prefix(data_->negative.size());
  } else if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  // Without this test a second minus would get through, since from_chars accepts one itself: "--5"
  // would read as 5.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  long long magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  // Working in long long lets -2147483648 through, although its magnitude does not fit an int; the
  // range is tested after the sign is applied.
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  if (out) *out = static_cast<int>(value);
  return true;
}

std::string Culture::formatDate(LocalTime time, std::string_view pattern) const {
  return formatParts(*data_, datePartsOf(time), pattern);
}

std::string Culture::formatDate(const DateParts& parts, std::string_view pattern) const {
  return formatParts(*data_, parts, pattern);
}

// Strict reading: blanks are not trimmed and padded fields need all their digits.
std::optional<LocalTime> Culture::parseExact(std::string_view text, std::string_view pattern) const {
  return parseParts(*data_, text, pattern, false);
}

std::string Culture::defaultDateTimeText(LocalTime time) const {
  return formatDate(time, data_->shortDate + " " + data_->longTime);
}

// The first pattern that fits the whole text wins. In en-US "1/2/2024 3:04 PM" fails the three
// patterns with seconds, then "H:mm" because " PM" is left over, and "h:mm tt" reads it as 15:04.
// The bare date comes last, for text without a time.
std::optional<LocalTime> Culture::parseDefaultDateTime(std::string_view text) const {
  const std::string& date = data_->shortDate;
  const std::string patterns[] = {
      date + " " + data_->longTime, date + " H:mm:ss", date + " h:mm:ss tt", date + " H:mm", date + " h:mm tt", date,
  };
  for (const std::string& pattern : patterns)
    if (auto time = parseParts(*data_, text, pattern, true)) return time;
  return std::nullopt;
}

std::string Culture::formatIso8601(UtcTime instant, int offsetSeconds) const {
  // The written offset has no seconds, so the local time is worked out with the same shortened
  // offset. An offset of 3630 seconds gives "+01:00" and a time shifted by 3600, and the text
  // still names the same instant.
  const int offsetMinutes = offsetSeconds / 60;
  const DateParts p = datePartsOf(toLocalTime(instant, offsetMinutes * 60));
  std::string out;
  appendPadded(out, p.year, 4);
  out += '-';
  appendPadded(out, p.month, 2);
  out += '-';
  appendPadded(out, p.day, 2);
  out += 'T';
  appendPadded(out, p.hour, 2);
  out += ':';
  appendPadded(out, p.minute, 2);
  out += ':';
  appendPadded(out, p.second, 2);
  out += '.';
  appendPadded(out, p.microsecond(), 6);
  // The sign is written once, and abs keeps it out of both fields: -5400 seconds is -90 minutes
  // and gives "-01:30". A zero offset is written as "+00:00", not "Z".
  out += offsetMinutes < 0 ? '-' : '+';
  appendPadded(out, std::abs(offsetMinutes) / 60, 2);
  out += ':';
  appendPadded(out, std::abs(offsetMinutes) % 60, 2);
  return out;
}

// Seconds and their fraction may be missing, but the offset may not, since without it the text
// would not fix an instant. The format is the same for each culture; nothing here reads the table.
std::optional<UtcTime> Culture::parseIso8601(std::string_view text) const {
  DateReader reader{trimBlanks(text), false};
  DateParts parts;
  if (!reader.digits(4, 4, parts.year) || !reader.literal("-") || !reader.digits(2, 2, parts.month) ||
      !reader.literal("-") || !reader.digits(2, 2, parts.day))
    return std::nullopt;
  if (reader.atEnd() || (reader.text.front() != 'T' && reader.text.front() != 't' && reader.text.front() != ' '))
    return std::nullopt;
  reader.text.remove_prefix(1);
  if (!reader.digits(2, 2, parts.hour) || !reader.literal(":") || !reader.digits(2, 2, parts.minute))
    return std::nullopt;
  if (!reader.atEnd() && reader.text.front() == ':') {
    reader.text.remove_prefix(1);
    if (!reader.digits(2, 2, parts.second)) return std::nullopt;
    if (!reader.atEnd() && (reader.text.front() == '.' || reader.text.front() == ',')) {
      reader.text.remove_prefix(1);
      int fraction = 0;
      int count = 0;
      while (!reader.atEnd() && reader.text.front() >= '0' && reader.text.front() <= '9') {
        // Digits past the seventh are consumed but dropped without rounding, which also keeps
        // fraction within an int. Shorter fractions are scaled up below: ".5" becomes 5000000
        // ticks.
        if (count < 7) fraction = fraction * 10 + (reader.text.front() - '0');
        ++count;
        reader.text.remove_prefix(1);
      }
      if (count == 0) return std::nullopt;
      for (int k = count; k < 7; ++k) fraction *= 10;
      parts.tickOfSecond = fraction;
    }
  }
  if (reader.atEnd()) return std::nullopt;
  int offsetSeconds = 0;
  const char zone = reader.text.front();
  if (zone == 'Z' || zone == 'z') {
    reader.text.remove_prefix(1);
  } else if (zone == '+' || zone == '-') {
    reader.text.remove_prefix(1);
    int hours = 0;
    int minutes = 0;
    if (!reader.digits(2, 2, hours)) return std::nullopt;
    // The minutes may be left out or written without a colon, so "+01", "+0100" and "+01:00" all
    // give 3600 seconds. "+01:" fails, as a colon must be followed by two digits.
    if (!reader.atEnd()) {
      if (reader.text.front() == ':') reader.text.remove_prefix(1);
      if (!reader.digits(2, 2, minutes)) return std::nullopt;
    }
    if (hours > 14 || minutes > 59) return std::nullopt;
    offsetSeconds = (hours * 3600 + minutes * 60) * (zone == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  if (!reader.atEnd()) return std::nullopt;
  const auto local = localTimeOf(parts);
  if (!local) return std::nullopt;
  return toUtcTime(*local, offsetSeconds);
}

// Rounds to milliseconds first and then cuts to whole seconds, so 59.9996 shows as "00:01:00" but
// 59.9 as "00:00:59". Hours are not wrapped: 90000 seconds gives "25:00:00".
std::string Culture::countdownText(double seconds) const {
  const long long whole = millisecondsOf(seconds) / 1000;
  return twoDigits(whole / 3600) + ":" + twoDigits(whole / 60 % 60) + ":" + twoDigits(whole % 60);
}

// Like countdownText, but the hours start again after 24: 90000 seconds gives "01:00:00".
std::string Culture::cycleTimerText(double seconds) const {
  const long long whole = millisecondsOf(seconds) / 1000;
  return twoDigits(whole / 3600 % 24) + ":" + twoDigits(whole / 60 % 60) + ":" + twoDigits(whole % 60);
}

double roundHalfToEven(double value) {
  // Worked out here rather than left to the floating-point rounding mode, which
  // is state of the whole process.
  if (!std::isfinite(value)) return value;
  // floor keeps fraction between 0 and 1 for negative values too: -2.5 gives below -3 and fraction
  // 0.5.
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// std::round ignores the rounding mode as well: 2.5 gives 3 and -2.5 gives -3.
double roundHalfAwayFromZero(double value) { return std::round(value); }

}  // namespace vh
