// The stand-alone number formatter, carried by a small scene: its unit table
// as it builds it, and the texts it writes, two decimals with a word or without.
#include "economy/MoneyUnitHandler.h"

#include <cfloat>
#include <cmath>

#include "economy/WorldFixture.h"

namespace {

class MoneyUnits : public WorldTest {
 protected:
  std::string firstScene() const override { return "MoneyUnits"; }
  std::filesystem::path assets() const override { return std::string(VARNHOLT_TEST_DIR) + "/data"; }
  MoneyUnitHandler& units() { return *component<MoneyUnitHandler>("Formatter"); }
};

TEST_F(MoneyUnits, BuildsAHundredRowsFromMillionToCentillion) {
  const MoneyUnitHandler& u = units();
  ASSERT_EQ(u.millionsNumbers.size(), 100u);
  ASSERT_EQ(u.numberCounter.size(), 100u);
  ASSERT_EQ(u.moneyUnit.size(), 100u);
  struct Row {
    std::size_t k;
    double divisor;
    const char* word;
  };
  const Row rows[] = {{0, 1e6, "million"},      {1, 1e9, "billion"},           {2, 1e12, "trillion"},
                      {9, 1e33, "decillion"},   {97, std::pow(10.0, 297), "onctononagintillion"},
                      {98, std::pow(10.0, 300), "novemnonagintillion"}, {99, std::pow(10.0, 303), "centillion"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.word);
    EXPECT_EQ(u.numberCounter[r.k], r.divisor);
    EXPECT_EQ(u.millionsNumbers[r.k], r.divisor - 1);
    EXPECT_EQ(u.moneyUnit[r.k], r.word);
  }
}

TEST_F(MoneyUnits, WritesTwoDecimalsWithTheWordOfTheRowAbove) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0.00"},
      {12.5, "12.50"},
      {-5, "-5.00"},
      {1234.5, "1,234.50"},
      {999999, "999,999.00"},
      // Above 999,999 the million row: a fraction of a million rounds up.
      {999999.5, "1.00 million"},
      {1e6, "1.00 million"},
      {1234567.891, "1.23 million"},
      {999999999, "1,000.00 million"},
      {2.5e9, "2.50 billion"},
      {7e12, "7.00 trillion"},
      {3.3e15, "3.30 quadrillion"},
      // From 10^16 up a threshold 10^(6+3k) − 1 is the power itself as a double,
      // so an exact power stays in the row below.
      {1e18, "1,000.00 quadrillion"},
      {2e303, "2.00 centillion"},
      {1e306, "1,000.00 centillion"},
      {DBL_MAX, "179,769.31 centillion"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(units().GetStringForValue(c.value), c.text) << c.value;
  }
}

}  // namespace
