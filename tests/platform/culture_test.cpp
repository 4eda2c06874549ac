/*
 * Checks how numbers, dates and durations become text under a chosen culture, and how that text is
 * read back. Tables of cases run through Culture objects obtained by name, by locale name or by
 * default, and the results are compared with exact strings or with time values built by small
 * helpers. Writing and reading are pinned down separately and then joined in round trips, so a
 * change on one side has to be matched on the other. The tests share no mutable state and can run
 * in any order.
 */
#include "platform/culture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vh {
namespace {

// French groups digits with a narrow no-break space.
const std::string kNarrowNbsp = "\xE2\x80\xAF";

// The optional is dereferenced unchecked, so the name must be one byName knows. The empty string
// qualifies, because it names the invariant culture; a name such as "xx-YY" belongs only in tests
// that call byName themselves.
Culture culture(const char* name) { return *Culture::byName(name); }

// The fields must form a real date and time, because the optional is dereferenced unchecked. A
// tick is 100 nanoseconds, so tick runs from 0 to 9,999,999 within the second, and 1203945 means
// 0.1203945 s.
LocalTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int tick = 0) {
  return *localTimeOf(DateParts{year, month, day, hour, minute, second, tick});
}

// Lookup ignores case and takes an underscore for the hyphen, so "DE_de" gives "de-DE". A language
// alone, such as "en", is not enough. "invariant" and the empty string both lead to the culture
// whose own name is empty.
TEST(CultureTest, DefaultIsEnUsAndNamesAreKnown) {
  EXPECT_EQ(Culture().name(), "en-US");
  struct Case {
    const char* name;
    bool known;
    const char* canonical;
  };
  const std::vector<Case> cases = {
      {"en-US", true, "en-US"}, {"en-GB", true, "en-GB"}, {"de-DE", true, "de-DE"}, {"fr-FR", true, "fr-FR"},
      {"DE_de", true, "de-DE"}, {"", true, ""},           {"invariant", true, ""}, {"xx-YY", false, ""},
      {"en", false, ""},
  };
  for (const Case& c : cases) {
    const auto found = Culture::byName(c.name);
    // This has to be an ASSERT on the optional: the comparison below only makes sense when
    // presence matched. For unknown names the canonical column is never read.
    ASSERT_EQ(found.has_value(), c.known) << c.name;
    if (found) {
      EXPECT_EQ(found->name(), c.canonical) << c.name;
    }
  }
}

// The encoding and the "@" modifier play no part in the match. An unlisted region falls back to
// its language, so de_AT becomes de-DE, and an unlisted language falls back to en-US. C and POSIX
// mean the invariant culture, while an empty locale name means en-US, unlike the empty string
// given to byName.
TEST(CultureTest, LocaleNamesMapToCultures) {
  struct Case {
    const char* locale;
    const char* culture;
  };
  const std::vector<Case> cases = {
      {"de_DE.UTF-8", "de-DE"}, {"fr_FR.UTF-8@euro", "fr-FR"}, {"en_GB", "en-GB"}, {"de_AT.UTF-8", "de-DE"},
      {"en_AU.UTF-8", "en-US"}, {"ja_JP.UTF-8", "en-US"},      {"C", ""},         {"POSIX", ""},
      {"C.UTF-8", ""},          {"", "en-US"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture::fromLocaleName(c.locale).name(), c.culture) << c.locale;
}

// The text carries at most fifteen significant digits, with trailing zeros dropped. Plain notation
// covers exponents from -5 exclusive up to 15 exclusive: 0.0001 stays plain and 0.00001 becomes
// 1E-05, 123456789012345 stays plain and 1e15 becomes 1E+15. The exponent has a sign and at least
// two digits. Only the decimal separator varies between the two cultures here; negative zero loses
// its sign.
TEST(CultureTest, DoubleDefaultTextIsGeneralWithFifteenDigits) {
  struct Case {
    double value;
    const char* enUs;
    const char* deDe;
  };
  const std::vector<Case> cases = {
      {3, "3", "3"},
      {2.5, "2.5", "2,5"},
      {0.5, "0.5", "0,5"},
      {77.77, "77.77", "77,77"},
      {3.1415926, "3.1415926", "3,1415926"},
      {4.44444444444, "4.44444444444", "4,44444444444"},
      {-2.5, "-2.5", "-2,5"},
      {1234567.0, "1234567", "1234567"},
      {123456789012345.0, "123456789012345", "123456789012345"},
      {1e15, "1E+15", "1E+15"},
      {1.5e20, "1.5E+20", "1,5E+20"},
      {999999999999999.9, "1E+15", "1E+15"},  // fifteen digits round up into the exponent form
      {0.0001, "0.0001", "0,0001"},
      {0.00001, "1E-05", "1E-05"},
      {0.000015, "1.5E-05", "1,5E-05"},
      {1e100, "1E+100", "1E+100"},
      {0.1 + 0.2, "0.3", "0,3"},
      {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
      {DBL_MAX, "1.79769313486232E+308", "1,79769313486232E+308"},
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
      {HUGE_VAL, "Infinity", "Infinity"},
      {-HUGE_VAL, "-Infinity", "-Infinity"},
  };
  const Culture en = culture("en-US");
  const Culture de = culture("de-DE");
  for (const Case& c : cases) {
    EXPECT_EQ(en.toText(c.value), c.enUs) << c.enUs;
    EXPECT_EQ(de.toText(c.value), c.deDe) << c.enUs;
  }
}

// Floats follow the same rule as doubles with seven digits, so 3.1415925f rounds to 3.141593.
// 1234567 still fits in plain form, while 1e7 needs an eighth digit and switches to 1E+07.
TEST(CultureTest, FloatDefaultTextHasSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {3.1415925f, "3.141593"}, {2.5f, "2.5"},         {0.1f, "0.1"},   {1234567.0f, "1234567"},
      {1e7f, "1E+07"},          {0.00001f, "1E-05"},   {-4.7f, "-4.7"}, {100.0f, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture().toText(c.value), c.text) << c.text;
}

// Integers get no group separators in any of these cases, not even in de-DE. The 64-bit values lie
// beyond the range of int, so they would come out wrong if they were narrowed on the way.
TEST(CultureTest, WholeNumbersAreWrittenPlainly) {
  EXPECT_EQ(Culture().toText(42), "42");
  EXPECT_EQ(Culture().toText(-7), "-7");
  EXPECT_EQ(Culture().toText(std::int64_t{1234567890123}), "1234567890123");
  EXPECT_EQ(culture("de-DE").toText(std::int64_t{-1234567}), "-1234567");
}

TEST(CultureTest, GroupedFormatRoundsHalfAwayFromZero) {
  struct Case {
    const char* culture;
    double value;
    int decimals;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"en-US", 1234.567, 2, "1,234.57"},
      {"en-US", 999999, 0, "999,999"},
      {"en-US", 1000000, 0, "1,000,000"},
      {"en-US", 42, 0, "42"},
      {"en-US", 0.5, 2, "0.50"},
      {"en-US", 5.994, 2, "5.99"},
      {"en-US", 5.996, 2, "6.00"},
      {"en-US", 1.25, 2, "1.25"},
      {"en-US", 12.345678, 2, "12.35"},
      {"en-US", 999.999999, 2, "1,000.00"},
      {"en-US", 1.99, 2, "1.99"},
      {"en-US", 2.675, 2, "2.68"},
      {"en-US", 0.125, 2, "0.13"},
      {"en-US", 0.5, 0, "1"},
      {"en-US", 1.5, 0, "2"},
      {"en-US", 2.5, 0, "3"},
      {"en-US", -2.5, 0, "-3"},
      {"en-US", 999999.5, 0, "1,000,000"},
      {"en-US", 0.004, 2, "0.00"},
      {"en-US", -0.001, 2, "0.00"},
      {"en-US", -1234.5, 2, "-1,234.50"},
      {"en-US", 0, 2, "0.00"},
      {"en-US", 1e20, 0, "100,000,000,000,000,000,000"},
      {"en-US", 179.769313486232, 2, "179.77"},
      {"en-GB", 1234.567, 2, "1,234.57"},
      {"de-DE", 1234.567, 2, "1.234,57"},
      {"de-DE", 1234567, 0, "1.234.567"},
      {"fr-FR", 1234.567, 2, "1" + kNarrowNbsp + "234,57"},
      {"", 1234.567, 2, "1,234.57"},
      {"en-US", std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
      {"en-US", -HUGE_VAL, 0, "-Infinity"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(culture(c.culture).formatN(c.value, c.decimals), c.text) << c.culture << " " << c.text;
}

// Rounding is as in formatN, but the whole part stays ungrouped: 1234.5 gives "1234.5". The number
// of decimals is exact, so 45 with one decimal keeps its zero, and with no decimals the separator
// goes as well.
TEST(CultureTest, FixedFormatHasNoGroups) {
  struct Case {
    const char* culture;
    double value;
    int decimals;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"en-US", 45.0, 1, "45.0"},   {"en-US", 45.04999, 1, "45.0"}, {"en-US", 90.0, 1, "90.0"},
      {"en-US", 1234.5, 1, "1234.5"}, {"de-DE", 45.0, 1, "45,0"},    {"en-US", 0.05, 1, "0.1"},
      {"en-US", 7.0, 0, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(culture(c.culture).formatFixed(c.value, c.decimals), c.text) << c.text;
}

TEST(CultureTest, NumbersParseInTheirCulture) {
  struct Case {
    const char* culture;
    std::string text;
    bool reads;
    double value;
  };
  // The same text can mean different numbers: "1.5" is 15 in de-DE, where the dot groups digits,
  // and is refused in fr-FR. A group separator needs a digit before it, so ",5" fails. Underflow
  // reads as 0, overflow fails. The no-break space literal is split in two because a hex escape
  // would otherwise swallow the digits that follow it.
  const std::vector<Case> cases = {
      {"en-US", "1,234.57", true, 1234.57},
      {"en-US", "1,000", true, 1000},
      {"en-US", "1,000.00", true, 1000},
      {"en-US", "0.50", true, 0.5},
      {"en-US", "-1,234.50", true, -1234.5},
      {"en-US", "+3", true, 3},
      {"en-US", "  42  ", true, 42},
      {"en-US", "1.5E+20", true, 1.5e20},
      {"en-US", "1E-05", true, 1e-5},
      {"en-US", "2.5e3", true, 2500},
      {"en-US", ".5", true, 0.5},
      {"en-US", "5.", true, 5},
      {"en-US", "1,5", true, 15},  // group separators are accepted anywhere in the whole part
      {"en-US", "1E-400", true, 0},
      {"en-US", "1E+400", false, 0},
      {"en-US", "1.2.3", false, 0},
      {"en-US", "1,234,57", true, 123457},
      {"en-US", "1 234", false, 0},
      {"en-US", ",5", false, 0},
      {"en-US", "", false, 0},
      {"en-US", "   ", false, 0},
      {"en-US", ".", false, 0},
      {"en-US", "abc", false, 0},
      {"en-US", "12abc", false, 0},
      {"en-US", "1E", false, 0},
      {"en-US", "--1", false, 0},
      {"de-DE", "1.234,57", true, 1234.57},
      {"de-DE", "0,50", true, 0.5},
      {"de-DE", "1,5E+20", true, 1.5e20},
      {"de-DE", "1.5", true, 15},
      {"fr-FR", "1" + kNarrowNbsp + "234,57", true, 1234.57},
      {"fr-FR", "1\xC2\xA0" "234,57", true, 1234.57},
      {"fr-FR", "1 234,57", true, 1234.57},
      {"fr-FR", "1.5", false, 0},
      {"", "1,234.5", true, 1234.5},
  };
  for (const Case& c : cases) {
    // No case expects -999, so a parse that reports success without storing a result fails the
    // comparison below.
    double value = -999;
    EXPECT_EQ(culture(c.culture).parseNumber(c.text, &value), c.reads) << c.culture << " '" << c.text << "'";
    // The overload returning an optional must accept and refuse exactly the same texts as the one
    // that stores through a pointer.
    EXPECT_EQ(culture(c.culture).parseNumber(c.text).has_value(), c.reads) << c.culture << " '" << c.text << "'";
    if (c.reads) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.culture << " '" << c.text << "'";
    }
  }
}

// NaN compares unequal to itself, so it needs isnan, while the infinities can be compared
// directly. The spelling is the one toText writes for these values.
TEST(CultureTest, SpecialValuesParse) {
  double value = 0;
  ASSERT_TRUE(Culture().parseNumber("NaN", &value));
  EXPECT_TRUE(std::isnan(value));
  ASSERT_TRUE(Culture().parseNumber("Infinity", &value));
  EXPECT_EQ(value, HUGE_VAL);
  ASSERT_TRUE(Culture().parseNumber("-Infinity", &value));
  EXPECT_EQ(value, -HUGE_VAL);
}

// Number text written by one culture reads back to the same number in it; the
// choice of decimals and the saved number texts rely on it.
TEST(CultureTest, WrittenNumbersReadBack) {
  // The values cover zero, both signs, a carry into a new group, exponent form in both directions
  // and a sum that is not exactly 0.3.
  const std::vector<double> values = {0, 3, 2.5, -2.5, 1234.567, 999999.5, 1.5e20, 1e-5, 123456789012345.0,
                                      0.1 + 0.2, 1e300, -7.25e-7};
  for (const char* name : {"en-US", "en-GB", "de-DE", "fr-FR", ""}) {
    const Culture c = culture(name);
    for (double v : values) {
      double back = 0;
      ASSERT_TRUE(c.parseNumber(c.toText(v), &back)) << name << " " << c.toText(v);
      // Texts are compared rather than doubles, because fifteen digits do not always restore the
      // same bits. 0.1 + 0.2 is written as "0.3" and comes back as the double nearest 0.3, a
      // different value with the same text.
      EXPECT_EQ(c.toText(back), c.toText(v)) << name;
      // Two decimals may lose most of the number: 1e-5 becomes "0.00" and reads back as 0. What
      // must hold is that formatting the value read gives the same text again.
      ASSERT_TRUE(c.parseNumber(c.formatN(v, 2), &back)) << name << " " << c.formatN(v, 2);
      std::string again = c.formatN(back, 2);
      EXPECT_EQ(again, c.formatN(v, 2)) << name;
    }
  }
}

// A number keeps two decimals unless they would both show as 0: the check is
// "{0:n2}" parsed back and tested for a whole number.
TEST(CultureTest, TwoDecimalTextParsedBackTellsWholeNumbers) {
  struct Case {
    double value;
    bool whole;
  };
  // 0.999 is written as 1.00 and reads back as the whole number 1, and 0.004 becomes 0.00 and then
  // 0. 5.994 becomes 5.99 and keeps its decimals, while 5.996 becomes 6.00.
  const std::vector<Case> cases = {{0.999, true}, {5.996, true}, {0.5, false}, {5.994, false}, {0.004, true},
                                   {999.999999, true}, {1.25, false}};
  for (const char* name : {"en-US", "de-DE", "fr-FR"}) {
    const Culture c = culture(name);
    for (const Case& k : cases) {
      double back = 0;
      ASSERT_TRUE(c.parseNumber(c.formatN(k.value, 2), &back));
      EXPECT_EQ(back == std::floor(back), k.whole) << name << " " << k.value;
    }
  }
}

// Integers allow surrounding blanks and a sign but no group separator or decimals, so "1,000" is
// refused here although parseNumber reads it. 2147483647 is the largest int; one more must be
// refused, not wrapped.
TEST(CultureTest, IntegersParse) {
  struct Case {
    const char* text;
    bool reads;
    int value;
  };
  const std::vector<Case> cases = {{"42", true, 42},        {" -7 ", true, -7},     {"+3", true, 3},
                                   {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"1,000", false, 0},
                                   {"1.5", false, 0},       {"", false, 0},         {"-", false, 0}};
  for (const Case& c : cases) {
    int value = -1;
    EXPECT_EQ(Culture().parseInt(c.text, &value), c.reads) << c.text;
    if (c.reads) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// The two helpers differ only at exact halves: 2.5 goes to 2 or 3, while 1.5 goes to 2 under both.
// 1e300 must come back unchanged, which rules out rounding by way of an integer type.
TEST(CultureTest, RoundingHelpersNameTheirRule) {
  struct Case {
    double value;
    double toEven;
    double awayFromZero;
  };
  const std::vector<Case> cases = {
      {0.5, 0, 1},  {1.5, 2, 2},   {2.5, 2, 3},   {3.5, 4, 4},    {-0.5, 0, -1}, {-1.5, -2, -2},
      {-2.5, -2, -3}, {2.4, 2, 2}, {2.6, 3, 3},   {-2.6, -3, -3}, {7, 7, 7},     {1e300, 1e300, 1e300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfToEven(c.value), c.toEven) << c.value;
    EXPECT_EQ(roundHalfAwayFromZero(c.value), c.awayFromZero) << c.value;
  }
}

TEST(CultureTest, CustomDatePatterns) {
  // The tick value has a last digit that six decimals cannot show, which makes cutting and
  // rounding tell apart: "ffffff" must give 120394, not 120395.
  const LocalTime evening = at(2024, 10, 30, 21, 15, 3, 1203945);
  struct Case {
    const char* culture;
    LocalTime time;
    const char* pattern;
    const char* text;
  };
  // The slash stands for the culture's date separator, so de-DE writes dots for it, while the
  // underscore is literal. Hour 0 and hour 12 both show as 12 on the twelve-hour clock. "FFF"
  // drops trailing zeros and, when nothing is left, the point before it too. Quotes and a
  // backslash make letters literal, and "%" lets a single letter stand as a pattern.
  const std::vector<Case> cases = {
      {"en-US", evening, "MMM_dd_yyyy", "Oct_30_2024"},
      {"en-GB", evening, "MMM_dd_yyyy", "Oct_30_2024"},
      {"de-DE", evening, "MMM_dd_yyyy", "Okt._30_2024"},
      {"fr-FR", evening, "MMM_dd_yyyy", "oct._30_2024"},
      {"en-US", at(2024, 1, 5), "MMM_dd_yyyy", "Jan_05_2024"},
      {"en-US", evening, "MM/dd/yyyy hh:mmtt", "10/30/2024 09:15PM"},
      {"de-DE", evening, "dd/MM/yyyy", "30.10.2024"},
      {"en-US", evening, "yyyy-MM-dd hh:mm:ss tt", "2024-10-30 09:15:03 PM"},
      {"en-US", at(2024, 10, 30, 0, 5, 9), "yyyy-MM-dd hh:mm:ss tt", "2024-10-30 12:05:09 AM"},
      {"en-US", at(2024, 10, 30, 12, 0, 0), "h:mm tt", "12:00 PM"},
      {"en-US", evening, "yyyy_MM_dd_hh_mm_ss_tt", "2024_10_30_09_15_03_PM"},
      {"en-GB", evening, "yyyy_MM_dd_hh_mm_ss_tt", "2024_10_30_09_15_03_pm"},
      {"en-US", evening, "dddd, MMMM d", "Wednesday, October 30"},
      {"de-DE", evening, "ddd dddd MMMM", "Mi. Mittwoch Oktober"},
      {"en-US", evening, "HH:mm:ss.fff", "21:15:03.120"},
      {"en-US", evening, "ss.ffffff", "03.120394"},
      {"en-US", at(2024, 1, 1, 0, 0, 3), "ss.FFF", "03"},
      {"en-US", evening, "h t", "9 P"},
      {"en-US", evening, "yy y yyyyy", "24 24 02024"},
      {"en-US", evening, "'day' d \\d %d", "day 30 d 30"},
      {"en-US", evening, "\"at\" H", "at 21"},
  };
  for (const Case& c : cases) EXPECT_EQ(culture(c.culture).formatDate(c.time, c.pattern), c.text) << c.text;
}

// Only en-US uses the twelve-hour clock and leaves days and months unpadded here. The invariant
// culture has the American field order with a 24-hour clock. Each text must also lead back to the
// time it was made from.
TEST(CultureTest, DefaultDateTimeTextAndItsParse) {
  struct Case {
    const char* culture;
    LocalTime time;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"en-US", at(2024, 10, 30, 21, 15, 3), "10/30/2024 9:15:03 PM"},
      {"en-US", at(2024, 1, 5, 0, 0, 0), "1/5/2024 12:00:00 AM"},
      {"en-US", at(2024, 1, 5, 12, 30, 0), "1/5/2024 12:30:00 PM"},
      {"en-GB", at(2024, 10, 30, 21, 15, 3), "30/10/2024 21:15:03"},
      {"de-DE", at(2024, 10, 30, 21, 15, 3), "30.10.2024 21:15:03"},
      {"fr-FR", at(2024, 1, 5, 8, 0, 0), "05/01/2024 08:00:00"},
      {"", at(2024, 10, 30, 21, 15, 3), "10/30/2024 21:15:03"},
  };
  for (const Case& c : cases) {
    const Culture k = culture(c.culture);
    EXPECT_EQ(k.defaultDateTimeText(c.time), c.text) << c.text;
    EXPECT_EQ(k.parseDefaultDateTime(c.text), c.time) << c.text;
  }
}

// Extra blanks, lower-case pm, a 24-hour time in en-US, unpadded fields, absent seconds and an
// absent time of day are accepted; without a time the result is midnight. Field order, separators
// and real calendar days are not negotiable, and nothing may follow the time.
TEST(CultureTest, DefaultDateTimeParseIsTolerantButNotLoose) {
  struct Case {
    const char* culture;
    const char* text;
    std::optional<LocalTime> time;
  };
  const std::vector<Case> cases = {
      {"en-US", "10/30/2024", at(2024, 10, 30)},
      {"en-US", " 10/30/2024  9:15:03 pm ", at(2024, 10, 30, 21, 15, 3)},
      {"en-US", "10/30/2024 21:15:03", at(2024, 10, 30, 21, 15, 3)},
      {"en-US", "10/30/2024 9:15 PM", at(2024, 10, 30, 21, 15)},
      {"en-GB", "5/1/2024 08:00:00", at(2024, 1, 5, 8)},
      {"de-DE", "30.10.2024 21:15", at(2024, 10, 30, 21, 15)},
      {"en-US", "30/10/2024 21:15:03", std::nullopt},  // written by another culture: no month 30
      {"de-DE", "10/30/2024 9:15:03 PM", std::nullopt},
      {"en-US", "2/30/2024 9:15:03 PM", std::nullopt},
      {"en-US", "10/30/2024 9:15:03 PM extra", std::nullopt},
      {"en-US", "", std::nullopt},
      {"en-US", "yesterday", std::nullopt},
  };
  // Both sides are optionals, so a refused text matches std::nullopt and a parsed one must equal
  // the expected time.
  for (const Case& c : cases) EXPECT_EQ(culture(c.culture).parseDefaultDateTime(c.text), c.time) << c.text;
}

// Two-letter fields need two digits, the hour must lie between 01 and 12, and no blank is allowed
// that the pattern lacks. Only the case of the AM/PM mark is free. 12:00AM becomes hour 0 of the
// named day, and 12:30PM stays hour 12.
TEST(CultureTest, ScheduleTimesParseExactlyInTheInvariantCulture) {
  struct Case {
    const char* text;
    std::optional<LocalTime> time;
  };
  const std::vector<Case> cases = {
      {"10/30/2024 09:15PM", at(2024, 10, 30, 21, 15)},
      {"10/31/2024 12:00AM", at(2024, 10, 31, 0, 0)},
      {"10/31/2024 12:30PM", at(2024, 10, 31, 12, 30)},
      {"01/02/2025 11:59AM", at(2025, 1, 2, 11, 59)},
      {"10/30/2024 09:15pm", at(2024, 10, 30, 21, 15)},
      {"10/30/2024 9:15PM", std::nullopt},
      {"10/30/2024 13:15PM", std::nullopt},
      {"10/30/2024 00:15AM", std::nullopt},
      {"02/30/2024 09:15PM", std::nullopt},
      {"10/30/2024 09:15 PM", std::nullopt},
      {"10/30/2024 09:15", std::nullopt},
      {"10/30/2024 09:15PMX", std::nullopt},
      {"2024-10-30 09:15PM", std::nullopt},
      {"", std::nullopt},
  };
  const Culture invariant = Culture::invariant();
  for (const Case& c : cases) EXPECT_EQ(invariant.parseExact(c.text, "MM/dd/yyyy hh:mmtt"), c.time) << c.text;
}

// Month and day names are read in the culture's own language, whatever their case; "Okt" means
// nothing to en-US. Fields the pattern leaves out default to 1 January of year 1 at midnight. A
// short fraction is scaled, so ".12" is 1,200,000 ticks, not 12.
TEST(CultureTest, ParseExactReadsNamesAndFractions) {
  EXPECT_EQ(culture("de-DE").parseExact("Okt._30_2024", "MMM_dd_yyyy"), at(2024, 10, 30));
  EXPECT_EQ(Culture().parseExact("oct_30_2024", "MMM_dd_yyyy"), at(2024, 10, 30));
  EXPECT_EQ(Culture().parseExact("Wednesday 30 October 2024", "dddd d MMMM yyyy"), at(2024, 10, 30));
  EXPECT_EQ(Culture().parseExact("21:15:03.1203945", "HH:mm:ss.fffffff"), at(1, 1, 1, 21, 15, 3, 1203945));
  EXPECT_EQ(Culture().parseExact("03.12", "ss.FFF"), at(1, 1, 1, 0, 0, 3, 1200000));
  EXPECT_EQ(Culture().parseExact("Okt_30_2024", "MMM_dd_yyyy"), std::nullopt);
}

// Every culture reads back the dates it writes, down to the second.
TEST(CultureTest, WrittenDatesReadBack) {
  // All times fall on whole seconds, since neither text below carries a fraction and a tick would
  // be lost. They include a leap day, noon, the last second of a year and the earliest time there
  // is.
  const std::vector<LocalTime> times = {at(2024, 10, 30, 21, 15, 3), at(1999, 12, 31, 23, 59, 59), at(2024, 2, 29),
                                        at(2000, 1, 1, 12, 0, 0), at(1, 1, 1)};
  for (const char* name : {"en-US", "en-GB", "de-DE", "fr-FR", ""}) {
    const Culture c = culture(name);
    for (LocalTime t : times) {
      EXPECT_EQ(c.parseDefaultDateTime(c.defaultDateTimeText(t)), t) << name << " " << c.defaultDateTimeText(t);
      EXPECT_EQ(c.parseExact(c.formatDate(t, "MMM_dd_yyyy HH:mm:ss"), "MMM_dd_yyyy HH:mm:ss"), t) << name;
    }
  }
}

// Takes the fields as universal time by converting them with an offset of zero.
UtcTime utcAt(int year, int month, int day, int hour, int minute, int second, int tick = 0) {
  return toUtcTime(at(year, month, day, hour, minute, second, tick), 0);
}

// The fields show local time, the instant plus the offset: 21:15 with -19800 seconds becomes
// 15:45-05:30. The date moves along, so 23:30 on 31 December shows as 00:30 on 1 January at
// +01:00. The seventh fraction digit is cut off, not rounded.
TEST(CultureTest, Iso8601IsWrittenWithMicrosecondsAndOffset) {
  struct Case {
    UtcTime instant;
    int offsetSeconds;
    const char* text;
  };
  const UtcTime clock = utcAt(2024, 10, 30, 21, 15, 3, 1203945);
  const std::vector<Case> cases = {
      {clock, 0, "2024-10-30T21:15:03.120394+00:00"},
      {clock, 3600, "2024-10-30T22:15:03.120394+01:00"},
      {clock, -19800, "2024-10-30T15:45:03.120394-05:30"},
      {utcAt(2024, 12, 31, 23, 30, 0), 3600, "2025-01-01T00:30:00.000000+01:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture().formatIso8601(c.instant, c.offsetSeconds), c.text) << c.text;
}

TEST(CultureTest, Iso8601ParsesToTheInstant) {
  struct Case {
    const char* text;
    std::optional<UtcTime> instant;
  };
  // The last tick digit is 0 here, because six written decimals cannot carry the 5 that the
  // writing test starts from.
  const UtcTime clock = utcAt(2024, 10, 30, 21, 15, 3, 1203940);
  // An offset or Z is required, since without one the text names no instant. Seconds and the
  // fraction may be left out, the offset may omit its colon, and a blank may replace the T.
  // Fraction digits past the seventh are cut, so .1203945678 gives 1203945 ticks.
  const std::vector<Case> cases = {
      {"2024-10-30T21:15:03.120394+00:00", clock},
      {"2024-10-30T22:15:03.120394+01:00", clock},
      {"2024-10-30T15:45:03.120394-05:30", clock},
      {"2024-10-30T22:15:03.120394+0100", clock},
      {"2024-10-30T21:15:03.120394Z", clock},
      {"2024-10-30T21:15:03.1203945678Z", utcAt(2024, 10, 30, 21, 15, 3, 1203945)},
      {"2024-10-30T21:15:03Z", utcAt(2024, 10, 30, 21, 15, 3)},
      {"2024-10-30T21:15Z", utcAt(2024, 10, 30, 21, 15, 0)},
      {"2024-10-30 21:15:03+00:00", utcAt(2024, 10, 30, 21, 15, 3)},
      {"2025-01-01T00:30:00+01:00", utcAt(2024, 12, 31, 23, 30, 0)},
      {"2024-10-30T21:15:03", std::nullopt},
      {"2024-13-30T21:15:03Z", std::nullopt},
      {"2024-10-30T25:15:03Z", std::nullopt},
      {"2024-10-30T21:15:03.Z", std::nullopt},
      {"2024-10-30T21:15:03+0", std::nullopt},
      {"2024-10-30T21:15:03+00:00 trailing", std::nullopt},
      {"24-10-30T21:15:03Z", std::nullopt},
      {"not a date", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture().parseIso8601(c.text), c.instant) << c.text;
}

TEST(CultureTest, CountdownShowsTotalHours) {
  struct Case {
    double seconds;
    const char* countdown;
    const char* cycleTimer;
  };
  // 443045 s is 123 h 4 min 5 s; the countdown shows all 123 hours, while the cycle timer drops
  // five whole days and shows 3. After rounding to the millisecond, the rest of a second is cut:
  // 59.9994 becomes 59.999 and shows 59. Negative values are cut toward zero, and NaN shows as
  // zero.
  const std::vector<Case> cases = {
      {443045, "123:04:05", "03:04:05"},
      {4.7, "00:00:04", "00:00:04"},
      {0, "00:00:00", "00:00:00"},
      {59.9996, "00:01:00", "00:01:00"},  // taken to the millisecond first
      {59.9994, "00:00:59", "00:00:59"},
      {3599, "00:59:59", "00:59:59"},
      {3661, "01:01:01", "01:01:01"},
      {90061, "25:01:01", "01:01:01"},
      {360000, "100:00:00", "04:00:00"},
      {86399.5, "23:59:59", "23:59:59"},
      {-4.7, "00:00:-04", "00:00:-04"},
      {std::numeric_limits<double>::quiet_NaN(), "00:00:00", "00:00:00"},
  };
  for (const char* name : {"en-US", "de-DE"}) {
    for (const Case& c : cases) {
      EXPECT_EQ(culture(name).countdownText(c.seconds), c.countdown) << c.seconds;
      EXPECT_EQ(culture(name).cycleTimerText(c.seconds), c.cycleTimer) << c.seconds;
    }
  }
  // Infinity fits no count of hours; the test asks only that the call returns some text and leaves
  // its content open.
  EXPECT_FALSE(Culture().countdownText(HUGE_VAL).empty());
}

}  // namespace
}  // namespace vh
