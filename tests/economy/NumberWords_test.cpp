/*
 * Checks how numbers become text: which power word is chosen, when two decimals are shown, and how
 * the culture sets the separators. Two routes are covered: withWords, which finds the power of a
 * thousand itself, and fromTable, which searches a unit table passed in by the caller. The fast
 * choice of decimals is compared with a slower one that parses its own output. The cases share
 * only constants and helpers, so they can run in any order.
 */
#include "economy/NumberWords.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/culture.h"

namespace {

const vh::Culture en;  // en-US

std::string words(double v) { return NumberWords::withWords(en, NumberWords::kPowerWords, v); }

struct Case {
  double value;
  const char* text;
};

TEST(NumberWords, WritesTheExamplesOfTheRule) {
  // The word is chosen before rounding. 999999.5 exceeds 999,999 and is divided by a thousand, and
  // 999.9995 then rounds to 1,000. Negative values get no word at any size, so -5e12 is written in
  // full.
  const Case cases[] = {
      {999999, "999,999"},
      {1000000, "1 Million"},
      {1250000, "1.25 Million"},
      {12345678, "12.35 Million"},
      {999999.5, "1,000 Thousand"},
      {999999.001, "1,000 Thousand"},
      {999999999, "1,000 Million"},
      {1999999.999, "2 Million"},
      {1990000, "1.99 Million"},
      {5.994, "5.99"},
      {5.996, "6"},
      {0.5, "0.50"},
      {42, "42"},
      {0, "0"},
      {1234.5, "1,234.50"},
      {-0.5, "-0.50"},
      {-5e12, "-5,000,000,000,000"},
      {-1234.004, "-1,234"},
      {2e306, "2 Uncentillion"},
      {DBL_MAX, "179.77 Uncentillion"},
      {1e9, "1 Billion"},
      {2.5e12, "2.50 Trillion"},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.value), c.text) << c.value;
}

TEST(NumberWords, ThousandOnlyJustBelowOneMillion) {
  EXPECT_EQ(words(999999), "999,999");
  // The smallest double above 999,999 already takes the word, and the largest below a million
  // still has it.
  EXPECT_EQ(words(std::nextafter(999999.0, 1e9)), "1,000 Thousand");
  EXPECT_EQ(words(std::nextafter(1e6, 0.0)), "1,000 Thousand");
  EXPECT_EQ(words(1e6), "1 Million");
  // No other value uses the word.
  for (double v = 1e6; v < 1e300; v *= 7.3) EXPECT_EQ(words(v).find("Thousand"), std::string::npos) << v;
}

TEST(NumberWords, EveryPowerFromMillionToUncentillionHasItsWord) {
  // Entry a holds 1000^a, so the loop runs from 10^6 to 10^306, the last power of a thousand that
  // fits in a double.
  const auto& p = NumberWords::powersOf1000();
  for (int a = 2; a <= 102; ++a) {
    const double power = p[static_cast<std::size_t>(a)];
    const std::string word(NumberWords::kPowerWords[static_cast<std::size_t>(a)]);
    // The table's own power has to divide to exactly 1. A divisor off by one bit could put the
    // value in the row below.
    EXPECT_EQ(words(power), "1 " + word) << a;
    EXPECT_EQ(words(power * 2), "2 " + word) << a;
    EXPECT_EQ(NumberWords::powerOf1000(power), a);
    // Just below a power the word stays that of the power below.
    const double below = std::nextafter(power, 0.0);
    // The quotient is just under 1000 and rounds to "1,000", but the word is not moved up to
    // match. For a = 2 this gives "1,000 Thousand".
    EXPECT_EQ(NumberWords::powerOf1000(below), a - 1) << a;
    EXPECT_EQ(words(below), "1,000 " + std::string(NumberWords::kPowerWords[static_cast<std::size_t>(a - 1)])) << a;
  }
  // The loop takes its expected words from the same list it tests, so a shifted or misspelt list
  // would pass. These four literals anchor it.
  EXPECT_EQ(NumberWords::kPowerWords[2], "Million");
  EXPECT_EQ(NumberWords::kPowerWords[101], "Centillion");
  EXPECT_EQ(NumberWords::kPowerWords[102], "Uncentillion");
  EXPECT_EQ(NumberWords::kPowerWords[99], "Onctononagintillion");
}

TEST(NumberWords, TwoDecimalsUnlessTheyShowAsWhole) {
  // The rounded text decides, not the value: 3.999 rounds to 4.00 and loses its decimals, while
  // 3.994 rounds to 3.99 and keeps them.
  const Case cases[] = {
      {1.004e6, "1 Million"},    // 1.004 → "1.00": whole
      {1.01e6, "1.01 Million"},
      {3.999e9, "4 Billion"},
      {3.994e9, "3.99 Billion"},
      {7.25, "7.25"},
      {7.001, "7"},
      {7.999, "8"},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.value), c.text) << c.value;
}

TEST(NumberWords, NotANumberAndInfinityShowTheLargestWordForm) {
  EXPECT_EQ(words(std::numeric_limits<double>::infinity()), "179.77 Uncentillion");
  EXPECT_EQ(words(std::numeric_limits<double>::quiet_NaN()), "179.77 Uncentillion");
  // Negative values take no word, so the result is a very long row of digits; its beginning is
  // enough to tell it.
  EXPECT_EQ(words(-std::numeric_limits<double>::infinity()).substr(0, 4), "-179");
}

// Three parallel lists: entry k of each belongs to the same row.
struct UnitTable {
  std::vector<double> thresholds, divisors;
  std::vector<std::string> units;
};

// The table the scenes ship: 10^(6+3k) − 1, 10^(6+3k), the word of that power.
UnitTable sceneTable() {
  UnitTable t;
  for (int k = 0; k < 100; ++k) {
    double d = std::pow(10.0, 6 + 3 * k);
    // From about 10^16 on the subtraction is lost to rounding and the threshold equals the
    // divisor. An exact power then stays in the row below, because a value must exceed the
    // threshold.
    t.thresholds.push_back(d - 1);
    t.divisors.push_back(d);
    t.units.emplace_back(NumberWords::kPowerWords[static_cast<std::size_t>(k + 2)]);
  }
  return t;
}

TEST(NumberWords, UnitTableLookupWithTwoDecimalsOrNone) {
  const UnitTable t = sceneTable();
  struct Row {
    double value;
    const char* two;
    const char* none;
  };
  // The number of decimals asked for applies only to values that reach a row. Smaller ones are
  // written whole, so 12.5 gives 13 in both columns, and negative values exceed no threshold.
  const Row rows[] = {
      {999999, "999,999", "999,999"},
      {1000000, "1.00 Million", "1 Million"},
      {1250000, "1.25 Million", "1 Million"},
      {1750000, "1.75 Million", "2 Million"},
      {12.5, "13", "13"},  // halves go away from zero
      {13.5, "14", "14"},
      {2.5e9, "2.50 Billion", "3 Billion"},
      {0, "0", "0"},
      {-7e9, "-7,000,000,000", "-7,000,000,000"},
      {5e305, "500.00 Centillion", "500 Centillion"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(NumberWords::fromTable(en, t.thresholds, t.divisors, t.units, r.value, 2), r.two) << r.value;
    EXPECT_EQ(NumberWords::fromTable(en, t.thresholds, t.divisors, t.units, r.value, 0), r.none) << r.value;
  }
}

TEST(NumberWords, UnitTableIsSearchedFromRow99Down) {
  // Thresholds that do not rise: the highest row that the value exceeds wins.
  UnitTable t = sceneTable();
  // 5e6 exceeds both row 0 and the altered row 99. Searching from the top finds row 99 first and
  // gives 5e6 / 10 = 500,000. The value 10 only equals the threshold, so it gets no word.
  t.thresholds[99] = 10;
  t.divisors[99] = 10;
  t.units[99] = "Tens";
  EXPECT_EQ(NumberWords::fromTable(en, t.thresholds, t.divisors, t.units, 5e6, 2), "500,000.00 Tens");
  EXPECT_EQ(NumberWords::fromTable(en, t.thresholds, t.divisors, t.units, 10, 2), "10");
}

// The one-formatting choice of decimals agrees with writing "{0:n2}" and parsing
// it back, in every culture.
TEST(NumberWords, QuickDecimalChoiceMatchesTheParseBack) {
  for (const char* name : {"en-US", "de-DE", "fr-FR", "invariant"}) {
    const vh::Culture c = *vh::Culture::byName(name);
    // Covers 1 to 1000, the range of a value once divided by its power. The uneven step keeps the
    // fractions from repeating.
    for (double b = 1.0; b < 1000.0; b = b * 1.0007 + 0.00013) {
      // The neighbours lie where the second decimal is about to change. The last one, for example
      // 5 - 0.004 = 4.996, rounds to 5.00 and must show as whole.
      for (double v : {b, std::nextafter(b, 0.0), b + 0.005, b - 0.005, b + 0.0049999, std::round(b) - 0.004}) {
        const std::string byParsing = NumberWords::detail::withChosenDecimalsByParsing(c, v, v);
        EXPECT_EQ(NumberWords::detail::withChosenDecimals(c, v), byParsing) << name << " " << v;
        EXPECT_EQ(NumberWords::detail::withChosenDecimals(c, v, v), byParsing) << name << " " << v;
        // Small values: the fraction decides, the whole value is written.
        const double small = v * 997.0;
        const double f = small - std::trunc(small);
        // The first number decides on the decimals and the second is written: 1495.5 is judged by
        // its 0.5 and keeps two decimals.
        EXPECT_EQ(NumberWords::detail::withChosenDecimals(c, f, small),
                  NumberWords::detail::withChosenDecimalsByParsing(c, f, small))
            << name << " " << small;
      }
    }
  }
}

TEST(NumberWords, GroupsAndDecimalsFollowTheCulture) {
  // Only the separators change; the words stay the same. 5.996 still becomes 6, so the test for a
  // whole number must not depend on a decimal point.
  const vh::Culture de = *vh::Culture::byName("de-DE");
  EXPECT_EQ(NumberWords::withWords(de, NumberWords::kPowerWords, 1250000), "1,25 Million");
  EXPECT_EQ(NumberWords::withWords(de, NumberWords::kPowerWords, 999999.5), "1.000 Thousand");
  EXPECT_EQ(NumberWords::withWords(de, NumberWords::kPowerWords, 5.994), "5,99");
  EXPECT_EQ(NumberWords::withWords(de, NumberWords::kPowerWords, 5.996), "6");
  EXPECT_EQ(NumberWords::withWords(de, NumberWords::kPowerWords, 1234.5), "1.234,50");
}

}  // namespace
