// The big-number words of the wallet's formatters and the algorithms that write
// a value with them. The algorithms take the culture that writes "{0:n0}" and
// "{0:n2}" and parses such text back, so every grouping and decimal sign follows
// the device. MoneyManager wraps them with its own word list and unit table.
#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace NumberWords {

// The English names of the powers of 1000: index a names 1000^a. Index 0
// ("Hundred") is never shown; index 102 names 10^306.
extern const std::array<std::string_view, 103> kPowerWords;

// 1000^a as a double, for a = 0 to 102, computed once the way the rule compares.
const std::array<double, 103>& powersOf1000();

// The largest a for which value ≥ 1000^a (a ≥ 0, value finite and above 999,999).
int powerOf1000(double value);

// The formatters never face NaN or infinity: such a value is written as the
// largest finite double of its sign, i.e. in the largest word form.
inline double finiteForDisplay(double value) {
  if (std::isnan(value)) return DBL_MAX;
  if (std::isinf(value)) return value > 0 ? DBL_MAX : -DBL_MAX;
  return value;
}

namespace detail {
// The culture's parse-back of its own "{0:n2}" text.
template <class C>
bool parsesWhole(const C& culture, const std::string& text) {
  auto parsed = culture.parseNumber(text);
  if constexpr (std::is_same_v<std::decay_t<decltype(parsed)>, std::optional<double>>) {
    return parsed && *parsed == std::trunc(*parsed);
  } else {
    return parsed == std::trunc(parsed);
  }
}

// "{0:n0}" for a whole number; otherwise "{0:n2}" unless its text parses back
// whole (5.996 → "6.00" → whole → "6"). `probe` is the number whose decimals
// decide, `shown` the one written.
template <class C>
std::string withChosenDecimals(const C& culture, double probe, double shown) {
  if (probe == std::trunc(probe)) return culture.formatN(shown, 0);
  // Hundredths that are clearly not a half off their rounding decide without
  // writing the probe: its "{0:n2}" is whole exactly when they round to a
  // multiple of 100. Only near a half does the culture's own rounding decide.
  const double hundredths = probe * 100.0;
  const double off = std::fabs(hundredths - std::trunc(hundredths));
  if (std::fabs(probe) < 1e9 && std::fabs(off - 0.5) > 1e-6) {
    const double rounded = std::round(hundredths);
    const bool whole = std::fmod(rounded, 100.0) == 0.0;
    return culture.formatN(shown, whole ? 0 : 2);
  }
  std::string two = culture.formatN(probe, 2);
  if (parsesWhole(culture, two)) return culture.formatN(shown, 0);
  return probe == shown ? two : culture.formatN(shown, 2);
}

// The same rule, always by writing the probe and parsing it back (the check of
// the shortcut above).
template <class C>
std::string withChosenDecimalsByParsing(const C& culture, double probe, double shown) {
  if (probe == std::trunc(probe)) return culture.formatN(shown, 0);
  std::string two = culture.formatN(probe, 2);
  if (parsesWhole(culture, two)) return culture.formatN(shown, 0);
  return probe == shown ? two : culture.formatN(shown, 2);
}

// The same choice for a number written as itself (probe = shown), with one
// formatting: a "{0:n2}" text parses back whole exactly when its two decimals
// are zeros, and then the same digits before the decimal sign are its "{0:n0}"
// text (rounding to hundredths gives X.00 only within 0.005 of X).
template <class C>
std::string withChosenDecimals(const C& culture, double value) {
  if (value == std::trunc(value)) return culture.formatN(value, 0);
  std::string two = culture.formatN(value, 2);
  const std::string& sep = culture.decimalSeparator();
  const std::size_t at = two.size() - 2 - sep.size();
  if (two.size() >= 2 + sep.size() && two.compare(at, sep.size(), sep) == 0 && two[two.size() - 2] == '0' &&
      two.back() == '0') {
    two.resize(at);
  }
  return two;
}
}  // namespace detail

// The number and the word apart, as the cash counter draws them.
struct WordForm {
  std::string number;
  std::string word;  // empty at 999,999 or less
};

// GetStringForValue's rule: above 999,999 a number below 1,000 and the word of
// its power of 1000; 999,999 or less the value in full, two decimals unless the
// fractional part shows as a whole hundredth.
template <class C, class Words>
WordForm wordParts(const C& culture, const Words& words, double value) {
  value = finiteForDisplay(value);
  if (value > 999999.0) {
    const int a = powerOf1000(value);
    const double b = value / powersOf1000()[static_cast<std::size_t>(a)];
    return {detail::withChosenDecimals(culture, b), std::string(words[static_cast<std::size_t>(a)])};
  }
  const double f = value - std::trunc(value);
  return {detail::withChosenDecimals(culture, f, value), {}};
}

// The same as one text: the word is appended straight from the list, so only
// the result is allocated.
template <class C, class Words>
std::string withWords(const C& culture, const Words& words, double value) {
  value = finiteForDisplay(value);
  if (!(value > 999999.0)) return detail::withChosenDecimals(culture, value - std::trunc(value), value);
  const int a = powerOf1000(value);
  const double b = value / powersOf1000()[static_cast<std::size_t>(a)];
  std::string out = detail::withChosenDecimals(culture, b);
  const std::string_view word = words[static_cast<std::size_t>(a)];
  out.reserve(out.size() + 1 + word.size());
  out += ' ';
  out += word;
  return out;
}

// The unit-table lookup: rows searched from 99 (or the last row of a shorter
// table) down; the first threshold the value strictly exceeds gives the divisor
// and the word. At or below the first threshold the value in full, no decimals.
template <class C>
std::string fromTable(const C& culture, const std::vector<double>& thresholds, const std::vector<double>& divisors,
                      const std::vector<std::string>& units, double value, int decimals) {
  value = finiteForDisplay(value);
  std::size_t rows = std::min({thresholds.size(), divisors.size(), units.size(), std::size_t{100}});
  for (std::size_t i = rows; i-- > 0;) {
    if (value > thresholds[i]) {
      std::string s = culture.formatN(value / divisors[i], decimals);
      s += ' ';
      s += units[i];
      return s;
    }
  }
  return culture.formatN(value, 0);
}

}  // namespace NumberWords
