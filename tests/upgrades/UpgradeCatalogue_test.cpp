// The built-in catalogues against the figures the game's design fixes for every
// world key, and the derivation of target names and descriptions.
#include "upgrades/UpgradeCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using UpgradeCatalogue::List;
using UpgradeCatalogue::Row;

namespace {

using Grid = std::vector<std::pair<double, double>>;

// The directory comes from the build as a macro, so these tests read the catalogues in the assets
// folder rather than fixtures of their own.
const std::filesystem::path kAssets = VARNHOLT_ASSETS_DIR;

// A failed read is reported here with its error text but doesn't stop the test, and the caller
// gets an empty vector. That is why callers assert the row count before they index fixed rows.
std::vector<Row> load(List list, const std::string& key) {
  std::string error;
  auto rows = UpgradeCatalogue::read(kAssets, list, key, &error);
  EXPECT_TRUE(rows.has_value()) << error;
  return rows ? *rows : std::vector<Row>{};
}

// Codes are doubles, and business k has code 2k: 0 is the first business, 18 the tenth. The range
// is tested before the cast so that the parity test sees nothing but small non-negative numbers.
bool isBusiness(const Row& r) { return r.code >= 0 && r.code <= 18 && static_cast<int>(r.code) % 2 == 0; }
// Level rows use code 30 + k for business k, so 35 belongs to business 5. The code alone doesn't
// settle it: callers also look at the list, because a cash list has no level rows.
bool isLevel(const Row& r) { return r.code >= 30 && r.code <= 39; }

// Both ends are values that must occur in the rows, not just bounds. An empty {} therefore says
// that the catalogue has no rows of that group.
struct Range {
  double lo = 0, hi = 0;  // both 0: no such rows
  std::vector<double> exactly{};  // when given, the whole set of values
};

// Expected figures for one list of one world. The four group counts must add up to the row count,
// because the test puts each row in one group or fails: for the main cash list 399 + 74 + 29 + 0 =
// 502. The table fills the fields by position, so a new field in the middle shifts the values
// after it.
struct Contents {
  List list;
  std::string key;
  int rows;
  int titles;  // titles kept, one a row
  // Prices of the first and last row by position. They need not be the smallest and largest, since
  // a list may dip on the way.
  double first, last;
  int business, all, investor, level;
  Range businessFactors, allFactors, investorPoints, freeUnits;
  std::vector<int> dips;  // rows priced below the row before
};

const char* name(List l) { return l == List::Cash ? "cash" : "programmer"; }

// The table is built on the first call and then shared by reference between the tests that walk
// all catalogues. It has eight keys for each of the two lists; the figures are compared exactly,
// so a literal here must parse to the same double as the asset text.
const std::vector<Contents>& contents() {
  static const std::vector<Contents> table = {
      {List::Cash, "MainScene", 502, 502, 2.5e5, 1e288, 399, 74, 29, 0, {2, 24}, {2, 77.77}, {0.3, 5}, {}, {441}},
      {List::Cash, "Las Vegas", 295, 295, 3.325e5, 1e197, 260, 30, 5, 0, {3, 15, {3, 5, 11, 15}},
       {9, 999, {9, 15, 999}}, {1, 3, {1, 3}}, {}, {73}},
      {List::Cash, "Chicago", 132, 132, 1.5e7, 1e248, 120, 12, 0, 0, {22, 999}, {9, 777}, {}, {}, {}},
      {List::Cash, "Japan", 77, 77, 3.33333e5, 6.6666e55, 70, 7, 0, 0, {6, 66, {6, 66}}, {9, 9, {9}}, {}, {}, {}},
      {List::Cash, "BirthdayDash", 77, 77, 3.33333e5, 6.6666e55, 70, 7, 0, 0, {6, 66, {6, 66}}, {9, 9, {9}}, {}, {},
       {}},
      {List::Cash, "CoachellaEvent", 77, 77, 3.33333e5, 6.6666e55, 70, 7, 0, 0, {6, 66, {6, 66}}, {9, 9, {9}}, {},
       {}, {}},
      {List::Cash, "GraveyardEvent", 78, 78, 3.5e5, 5.5555e55, 71, 7, 0, 0, {5, 16}, {1, 14}, {}, {}, {}},
      {List::Cash, "IndependenceDay", 42, 42, 5e6, 4e52, 42, 0, 0, 0, {2, 999}, {}, {}, {}, {}},
      {List::Programmer, "MainScene", 194, 194, 1e4, 4e138, 90, 19, 4, 81, {3, 6, {3, 4, 6}}, {3, 19},
       {2, 10, {2, 10}}, {10, 100}, {5}},
      {List::Programmer, "Las Vegas", 151, 151, 1.1111e4, 1e90, 90, 13, 0, 48, {3, 7, {3, 5, 7}}, {3, 9}, {},
       {10, 300}, {}},
      {List::Programmer, "Chicago", 84, 84, 1e11, 7.77e113, 70, 14, 0, 0, {3, 21}, {3, 777}, {}, {}, {12, 46}},
      {List::Programmer, "Japan", 32, 32, 7.77777e5, 7e27, 20, 2, 0, 10, {7, 777, {7, 777}}, {7, 7, {7}}, {},
       {2, 111}, {}},
      {List::Programmer, "BirthdayDash", 32, 32, 7.77777e5, 7e27, 20, 2, 0, 10, {7, 777, {7, 777}}, {7, 7, {7}},
       {}, {2, 111}, {}},
      {List::Programmer, "CoachellaEvent", 32, 32, 7.77777e5, 7e27, 20, 2, 0, 10, {7, 777, {7, 777}}, {7, 7, {7}},
       {}, {2, 111}, {}},
      {List::Programmer, "GraveyardEvent", 29, 29, 6.54321e5, 1e27, 20, 0, 0, 9, {9, 9, {9}}, {}, {}, {5, 111}, {}},
      {List::Programmer, "IndependenceDay", 12, 12, 1e5, 8e21, 12, 0, 0, 0, {3, 999}, {}, {}, {}, {}},
  };
  return table;
}

// Must return void, because ASSERT_FALSE leaves with a plain return. Such a failure ends this
// check alone; the caller goes on to its next group.
void expectRange(const std::vector<double>& values, const Range& want, const std::string& what) {
  // Zero at both ends stands for "no such rows", so a single unexpected row fails here, as a
  // free-unit row in a cash list would.
  if (want.lo == 0 && want.hi == 0) {
    EXPECT_TRUE(values.empty()) << what;
    return;
  }
  // Guards the dereferences below: on an empty vector min_element returns end().
  ASSERT_FALSE(values.empty()) << what;
  EXPECT_EQ(*std::min_element(values.begin(), values.end()), want.lo) << what;
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), want.hi) << what;
  // Compared as sets, so order and repeats don't matter, but a value too many or too few does. Las
  // Vegas cash has 260 business rows and just the factors 3, 5, 11 and 15. Without a list, the two
  // extremes are all that is checked.
  if (!want.exactly.empty()) {
    std::set<double> got(values.begin(), values.end());
    EXPECT_EQ(got, std::set<double>(want.exactly.begin(), want.exactly.end())) << what;
  }
}

// Goes through each catalogue once, sorts the rows into four groups by code while collecting their
// factors, then compares counts, ranges and dips with the table.
TEST(UpgradeCatalogueData, EveryKeyHasItsCountsRangesAndPriceDips) {
  for (const Contents& c : contents()) {
    SCOPED_TRACE(std::string(name(c.list)) + " " + c.key);
    auto rows = load(c.list, c.key);
    // Besides checking the count, this keeps front() and back() below from being called on an
    // empty vector. A failure ends the whole test, so the keys after it are not checked in that
    // run.
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    int titles = 0;
    std::vector<double> bf, af, ip, fu;
    int b = 0, a = 0, inv = 0, lv = 0;
    std::vector<int> dips;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      if (!r.title.empty()) ++titles;
      if (isBusiness(r)) {
        ++b;
        bf.push_back(r.factor);
      } else if (r.code == 20) {
        ++a;
        af.push_back(r.factor);
      } else if (r.code == 22) {
        ++inv;
        ip.push_back(r.factor);
      } else if (isLevel(r) && c.list == List::Programmer) {
        // Reached for codes 30 to 39 in a programmer list. The same code in a cash list falls
        // through to the failure below.
        ++lv;
        fu.push_back(r.factor);
      } else {
        ADD_FAILURE() << "row " << i << " has a code the catalogues do not use: " << r.code;
      }
      // A dip is recorded at the cheaper row, and equal prices are not a dip. In the main cash
      // list row 440 costs 1e258 and row 441 costs 8e257, which gives 441.
      if (i > 0 && r.price < rows[i - 1].price) dips.push_back(static_cast<int>(i));
      // The bounds hold across all catalogues: 1e4 is the first price of the main programmer list,
      // 1e288 the last of the main cash list.
      EXPECT_GE(r.price, 1e4) << "row " << i;
      EXPECT_LE(r.price, 1e288) << "row " << i;
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(rows.front().price, c.first);
    EXPECT_EQ(rows.back().price, c.last);
    EXPECT_EQ(b, c.business);
    EXPECT_EQ(a, c.all);
    EXPECT_EQ(inv, c.investor);
    EXPECT_EQ(lv, c.level);
    expectRange(bf, c.businessFactors, "business factors");
    expectRange(af, c.allFactors, "\"All\" factors");
    expectRange(ip, c.investorPoints, "\"Investor\" points");
    expectRange(fu, c.freeUnits, "free units");
    // Compares the whole list in order, so a new dip fails just as a vanished one does.
    EXPECT_EQ(dips, c.dips);
  }
}

TEST(UpgradeCatalogueData, ThePriceDipsHaveTheirValues) {
  struct Dip {
    List list;
    std::string key;
    int row;
    double before, price;
  };
  // These are the same rows that contents() lists as dips, so a change to a dip has to be made in
  // both tables.
  const std::vector<Dip> dips = {
      {List::Cash, "MainScene", 441, 1e258, 8e257},
      {List::Cash, "Las Vegas", 73, 1.8e55, 6e54},
      {List::Programmer, "MainScene", 5, 1e11, 2.5e7},
      {List::Programmer, "Chicago", 12, 3.56e24, 1e24},
      {List::Programmer, "Chicago", 46, 8e63, 5e63},
  };
  for (const Dip& d : dips) {
    SCOPED_TRACE(std::string(name(d.list)) + " " + d.key + " row " + std::to_string(d.row));
    auto rows = load(d.list, d.key);
    // Makes both lookups below valid. The row before is read too, so an entry for row 0 would not
    // work in this table.
    ASSERT_GT(rows.size(), static_cast<std::size_t>(d.row));
    EXPECT_EQ(rows[static_cast<std::size_t>(d.row) - 1].price, d.before);
    EXPECT_EQ(rows[static_cast<std::size_t>(d.row)].price, d.price);
  }
}

// The main world's codes and names, as a world's row container holds them.
const std::vector<std::string> kCodes = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                                         "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};
// Runs parallel to kCodes: index 5 is "Ripple" in one and "Ripple Bank" in the other, reached by
// code 10 for profit and by code 35 for levels.
const std::vector<std::string> kNames = {"Garage Miner", "Ether Foundry", "Dodge Kennel", "Cash Fork",
                                         "Lite Mint", "Ripple Bank", "NEO Lab", "Contract Studio",
                                         "Chain Works", "Token Launchpad"};

// Picks single rows and checks them twice: first the fields as read, then the target and
// description derived from them.
TEST(UpgradeCatalogueData, TellingRows) {
  struct Telling {
    List list;
    std::string key;
    int row;
    std::string title;
    double price, code, factor;
    std::string target, description;
  };
  const std::vector<Telling> table = {
      {List::Cash, "MainScene", 0, "Smoky Mountain", 2.5e5, 0, 3, "Miner", "Garage Miner profit x3"},
      {List::Cash, "MainScene", 22, "Kanpai! Mafia!", 1e17, 22, 1, "Investor", "GodFather effectiveness +1%"},
      {List::Cash, "MainScene", 97, "Lots of Charts", 3e87, 20, 3.1415926, "All", "All profit x3.1415926"},
      {List::Cash, "MainScene", 501, "And Profit!", 1e288, 20, 77.77, "All", "All profit x77.77"},
      {List::Cash, "Las Vegas", 294, "The Very Large Upgrade", 1e197, 20, 999, "All", "All profit x999"},
      {List::Programmer, "MainScene", 4, "Fish Market Swap", 1e11, 20, 9, "All", "All profit x9"},
      {List::Programmer, "MainScene", 5, "Construction Swap", 2.5e7, 31, 10, "ETH_Level", "+10 Ether Foundry"},
      {List::Programmer, "MainScene", 41, "Invention Patented", 1e33, 22, 10, "Investor",
       "GodFather effectiveness +10%"},
      {List::Programmer, "MainScene", 96, "Brilliance!", 7.77e68, 20, 7.777777, "All", "All profit x7.777777"},
      {List::Programmer, "Las Vegas", 1, "Welcome Drinks", 2.22222e5, 0, 3, "Miner", "Garage Miner profit x3"},
  };
  // The default culture writes a decimal point, which the expected texts such as "x77.77" rely on.
  const vh::Culture culture;
  for (const Telling& t : table) {
    SCOPED_TRACE(std::string(name(t.list)) + " " + t.key + " row " + std::to_string(t.row));
    auto rows = load(t.list, t.key);
    ASSERT_GT(rows.size(), static_cast<std::size_t>(t.row));
    const Row& r = rows[static_cast<std::size_t>(t.row)];
    EXPECT_EQ(r.title, t.title);
    EXPECT_EQ(r.price, t.price);
    EXPECT_EQ(r.code, t.code);
    EXPECT_EQ(r.factor, t.factor);
    // Derives the whole list at once. The results run parallel to the rows, so the same index
    // finds the text: programmer row 5 has code 31 and factor 10, hence index 1, "ETH_Level" and
    // "+10 Ether Foundry". The main world's names are used for the Las Vegas rows too.
    auto d = UpgradeCatalogue::derive(t.list, rows, kCodes, kNames, culture);
    EXPECT_EQ(d.profitStringAdd[static_cast<std::size_t>(t.row)], t.target);
    EXPECT_EQ(d.profitStringAddDiscription[static_cast<std::size_t>(t.row)], t.description);
  }
}

// Reduces rows from (included) up to to (excluded) to pairs of code and factor, leaving out titles
// and prices. The bounds are not checked here, so the list must have at least to rows.
Grid grid(const std::vector<Row>& rows, std::size_t from, std::size_t to) {
  Grid out;
  for (std::size_t i = from; i < to; ++i) out.emplace_back(rows[i].code, rows[i].factor);
  return out;
}

// Builds the expected rows of a series in the order given: businesses({0, 1, 2}, 3) is {0, 3}, {2,
// 3}, {4, 3}.
Grid businesses(std::initializer_list<int> ks, double factor) {
  Grid out;
  for (int k : ks) out.emplace_back(2.0 * k, factor);
  return out;
}

// Joins two grids end to end, so that an expected layout can be written in the order of its rows.
// The left side is taken by value and extended, which leaves named grids such as all3 unchanged
// for reuse.
Grid operator+(Grid a,
                                                const Grid& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Checks the order of rows, which the counts and ranges can't show. Most worlds are built from
// runs of ten businesses followed by one or more closing rows.
TEST(UpgradeCatalogueData, SeriesLayouts) {
  // With auto this is a std::initializer_list<int>, the parameter type of businesses(). Its array
  // lives as long as this variable, so it can be passed repeatedly.
  const auto ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Grid all3 = {{20, 3}};
  auto cash = load(List::Cash, "MainScene");
  // The fixed positions below reach row 500. The opening block is 47 rows long: 10 + 1 for the
  // first series, then three times 10 + 2 with the "Investor" row.
  ASSERT_EQ(cash.size(), 502u);
  // Four series at x3 closed by "All" x3, the second to fourth with "Investor" +1, +1, +2.
  EXPECT_EQ(grid(cash, 0, 47), (businesses(ten, 3) + all3 + businesses(ten, 3) +
                                   Grid{{20, 3}, {22, 1}} + businesses(ten, 3) +
                                   Grid{{20, 3}, {22, 1}} + businesses(ten, 3) +
                                   Grid{{20, 3}, {22, 2}}));
  // The next eleven rows are ten businesses and their closer, which makes row 57 the "All" x7
  // whose price follows.
  EXPECT_EQ(grid(cash, 47, 58), (businesses(ten, 7) + Grid{{20, 7}}));
  EXPECT_EQ(cash[57].price, 1e42);
  // All x2.71828, x4.44444444444, x2.99792458, x2.35711 close series of ten.
  std::vector<double> closers;
  // Exact comparison of doubles works because file and literal have the same digits. The result
  // keeps list order, so a closer that moved or occurred twice would fail below.
  for (const Row& r : cash) {
    if (r.code == 20 && (r.factor == 2.71828 || r.factor == 4.44444444444 || r.factor == 2.99792458 ||
                         r.factor == 2.35711))
      closers.push_back(r.factor);
  }
  EXPECT_EQ(closers, (std::vector<double>{2.71828, 4.44444444444, 2.99792458, 2.35711}));
  // The ladder of singles x24 down to x8, each followed by "All" x2.
  std::vector<double> ladder;
  // Stops one row early because each step also reads row i + 1.
  for (std::size_t i = 0; i + 1 < cash.size(); ++i) {
    // A rung is a business row with an even factor of at least 8 directly before an "All" x2. The
    // search covers rows 98 to 199.
    if (isBusiness(cash[i]) && cash[i].factor >= 8 && static_cast<int>(cash[i].factor) % 2 == 0 &&
        cash[i].factor != 2 && cash[i + 1].code == 20 && cash[i + 1].factor == 2 && i > 97 && i < 200)
      ladder.push_back(cash[i].factor);
  }
  EXPECT_EQ(ladder, (std::vector<double>{24, 22, 20, 18, 16, 14, 12, 10, 8}));
  // The last series: nine businesses at x13 for 1e285, "All" x7.77 (1e286), x77.77 (1e288).
  for (std::size_t i = 491; i < 500; ++i) {
    EXPECT_TRUE(isBusiness(cash[i])) << i;
    EXPECT_EQ(cash[i].factor, 13) << i;
    EXPECT_EQ(cash[i].price, 1e285) << i;
  }
  // Row 500 is the first of the two closing rows; row 501 with x77.77 is checked in TellingRows.
  EXPECT_EQ(cash[500].code, 20);
  EXPECT_EQ(cash[500].factor, 7.77);
  EXPECT_EQ(cash[500].price, 1e286);
  int threes = 0;
  // The comparison is done before the addition, so each matching row adds 1 and the others 0.
  for (const Row& r : cash) threes += isBusiness(r) && r.factor == 3;
  EXPECT_EQ(threes, 267);
  EXPECT_EQ(cash[10].code, 20);

  // Las Vegas: 26 series of businesses 0..9, each closed by "All".
  auto vegas = load(List::Cash, "Las Vegas");
  std::vector<double> vegasFactors;
  // Walks from series to series rather than by fixed offsets, since some have extra rows after the
  // closer. 26 series of 11 rows make 286 of the 295; the other nine, four "All" and five
  // "Investor", are skipped at the end of each round.
  std::size_t i = 0;
  while (i < vegas.size()) {
    // A whole series must still fit before its eleven rows are indexed; a stray business row near
    // the end fails here instead of reading past the vector.
    ASSERT_LE(i + 11, vegas.size());
    for (int k = 0; k < 10; ++k) ASSERT_EQ(vegas[i + k].code, 2.0 * k) << i + k;
    // The factor of the first row stands for the whole series; the other nine are not compared
    // with it here.
    vegasFactors.push_back(vegas[i].factor);
    ASSERT_EQ(vegas[i + 10].code, 20) << i + 10;
    i += 11;
    while (i < vegas.size() && !isBusiness(vegas[i])) ++i;
  }
  EXPECT_EQ(vegasFactors.size(), 26u);
  EXPECT_EQ(std::count(vegasFactors.begin(), vegasFactors.end(), 5), 3);
  EXPECT_EQ(std::count(vegasFactors.begin(), vegasFactors.end(), 11), 1);
  EXPECT_EQ(vegasFactors.back(), 15);

  // Japan, BirthdayDash and CoachellaEvent: equal grids, titles of their own; the
  // seventh cash series rises a power of ten a row.
  for (List list : {List::Cash, List::Programmer}) {
    auto japan = load(list, "Japan");
    for (const char* twin : {"BirthdayDash", "CoachellaEvent"}) {
      auto other = load(list, twin);
      // Equal length is needed before the loop may use one index for both lists.
      ASSERT_EQ(other.size(), japan.size());
      for (std::size_t r = 0; r < japan.size(); ++r) {
        EXPECT_EQ(other[r].price, japan[r].price);
        EXPECT_EQ(other[r].code, japan[r].code);
        EXPECT_EQ(other[r].factor, japan[r].factor);
      }
    }
  }
  auto japan = load(List::Cash, "Japan");
  EXPECT_EQ(japan[66].price, 6.666e45);
  // Multiplying by ten rounds, so the product may differ from the parsed price in its last bits;
  // EXPECT_DOUBLE_EQ allows for that. The run ends at row 75, because row 76 is the closer with
  // its own price.
  for (std::size_t r = 67; r < 76; ++r) EXPECT_DOUBLE_EQ(japan[r].price, japan[r - 1].price * 10) << r;
  EXPECT_EQ(grid(japan, 66, 77), (businesses(ten, 66) + Grid{{20, 9}}));
  auto pj = load(List::Programmer, "Japan");
  auto pb = load(List::Programmer, "BirthdayDash");
  // The programmer titles are shared between these two worlds, while the cash titles differ from
  // the first row on.
  for (std::size_t r = 0; r < pj.size(); ++r) EXPECT_EQ(pj[r].title, pb[r].title);
  EXPECT_NE(load(List::Cash, "Japan")[0].title, load(List::Cash, "BirthdayDash")[0].title);
  // Free units by business index, falling as the index rises. Rows 11 to 20 hold them: k = 0 is
  // row 11 with code 30 and +111, k = 9 is row 20 with code 39 and +2.
  const std::vector<double> units = {111, 99, 88, 66, 44, 33, 22, 11, 6, 2};
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(pj[11 + k].code, 30.0 + static_cast<double>(k));
    EXPECT_EQ(pj[11 + k].factor, units[k]);
    EXPECT_EQ(pj[11 + k].price, 7.7e16);
  }

  // GraveyardEvent: seven series of ten at 5, 5, 7, 9, 11, 13, 15, closed by
  // x7; x9 and x1; x8; x10; x12; x14; the last by a business-9 row at x16.
  auto grave = load(List::Cash, "GraveyardEvent");
  // The rows left over once the runs of ten are taken out, in list order. The last is a single row
  // for business 9, so this list has 71 business rows and not 70.
  const Grid closersGrave = {{20, 7}, {20, 9}, {20, 1}, {20, 8},
                                                               {20, 10}, {20, 12}, {20, 14}, {18, 16}};
  Grid nonSeries;
  std::vector<double> graveFactors;
  // Has no step of its own: a run moves r by ten, any other row by one. Seven runs and eight other
  // rows make the 78.
  for (std::size_t r = 0; r < grave.size();) {
    // A run is recognised by code 0 at its start and code 18 nine rows later; the codes between
    // are not looked at. The length test comes first so that r + 9 stays inside the list.
    if (r + 10 <= grave.size() && grave[r].code == 0 && grave[r + 9].code == 18) {
      graveFactors.push_back(grave[r].factor);
      r += 10;
    } else {
      nonSeries.emplace_back(grave[r].code, grave[r].factor);
      ++r;
    }
  }
  EXPECT_EQ(graveFactors, (std::vector<double>{5, 5, 7, 9, 11, 13, 15}));
  EXPECT_EQ(nonSeries, closersGrave);
  auto pg = load(List::Programmer, "GraveyardEvent");
  const std::vector<double> graveUnits = {111, 100, 75, 50, 40, 20, 15, 10, 5};
  // Nine level rows here, for businesses 0 to 8, at rows 10 to 18 behind the first ten business
  // rows.
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(pg[10 + k].code, 30.0 + static_cast<double>(k));
    EXPECT_EQ(pg[10 + k].factor, graveUnits[k]);
    EXPECT_EQ(pg[10 + k].price, 5.5e16);
  }

  // IndependenceDay: businesses 0..8 only, fifteen rows at x111.
  auto ind = load(List::Cash, "IndependenceDay");
  // A set, so it shows which codes occur and not how often. Code 18 is missing: business 9 has no
  // cash upgrade in this world.
  std::set<double> seen;
  int x111 = 0;
  for (const Row& r : ind) {
    seen.insert(r.code);
    x111 += r.factor == 111;
  }
  EXPECT_EQ(seen, (std::set<double>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
  EXPECT_EQ(x111, 15);
  auto pind = load(List::Programmer, "IndependenceDay");
  // In the programmer list business 9 does occur, as every second row. The twelve pairs are the
  // whole list.
  EXPECT_EQ(grid(pind, 0, 12), (Grid{{0, 999}, {18, 3}, {2, 999}, {18, 6}, {4, 7}, {18, 6},
                                                    {6, 666}, {18, 6}, {8, 99}, {18, 6}, {16, 999}, {18, 6}}));

  // Programmer MainScene: opens "All" x3, "Investor" +2 twice, "All" x5, "All" x9;
  // ends with ten +25 level rows, one a business, at 2e138 to 4e138.
  auto pm = load(List::Programmer, "MainScene");
  EXPECT_EQ(grid(pm, 0, 5), (Grid{{20, 3}, {22, 2}, {22, 2}, {20, 5}, {20, 9}}));
  // Rows 184 to 193, the last ten of the 194.
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(pm[184 + k].code, 30.0 + static_cast<double>(k));
    EXPECT_EQ(pm[184 + k].factor, 25);
  }
  EXPECT_EQ(pm[184].price, 2e138);
  int x4 = 0, x6 = 0;
  for (const Row& r : pm) {
    x4 += isBusiness(r) && r.factor == 4;
    x6 += isBusiness(r) && r.factor == 6;
  }
  EXPECT_EQ(x4, 1);
  EXPECT_EQ(x6, 1);

  // Programmer Las Vegas: "All" x3, then businesses 0..9 at prices of repeated digits, "All" x3.
  auto pv = load(List::Programmer, "Las Vegas");
  EXPECT_EQ(grid(pv, 0, 12), (Grid{{20, 3}} + businesses(ten, 3) + all3));
  // Row 0 is the "All" row, so the businesses are shifted by one: row 2 is business 1 and row 10
  // is business 9.
  EXPECT_EQ(pv[2].price, 3.333333e6);
  EXPECT_EQ(pv[10].price, 1.1111111111111e13);
  // Programmer Chicago: "All" x3 twice, then seven series; the last row "All" x777.
  auto pc = load(List::Programmer, "Chicago");
  EXPECT_EQ(grid(pc, 0, 2), (all3 + all3));
  EXPECT_EQ(pc[1].price, 1e17);
  EXPECT_EQ(pc.back().factor, 777);
  EXPECT_EQ(pc.back().code, 20);
}

TEST(UpgradeCatalogueData, TitlesBesideTheGrids) {
  // Chicago's cash titles are the main world's with one changed.
  auto main = load(List::Cash, "MainScene");
  auto chicago = load(List::Cash, "Chicago");
  int changed = 0;
  // Titles are compared by position. The loop runs to Chicago's 132 rows, well within the main
  // world's 502.
  for (std::size_t i = 0; i < chicago.size(); ++i) changed += chicago[i].title != main[i].title;
  EXPECT_EQ(changed, 1);
  // Coachella's cash titles: BirthdayDash's with about a third turned.
  auto bday = load(List::Cash, "BirthdayDash");
  auto coach = load(List::Cash, "CoachellaEvent");
  int turned = 0;
  for (std::size_t i = 0; i < bday.size(); ++i) turned += bday[i].title != coach[i].title;
  // Of 77 titles a third is about 26, and the limits leave six on either side.
  EXPECT_GE(turned, 20);
  EXPECT_LE(turned, 32);
  // No title holds a tab or leading blanks, every row has one.
  for (const Contents& c : contents()) {
    // The loop keeps the vector returned by load() alive until it ends, so the references to its
    // rows stay valid.
    for (const Row& r : load(c.list, c.key)) {
      EXPECT_FALSE(r.title.empty());
      EXPECT_NE(r.title.front(), ' ');
    }
  }
}

// Parses small texts directly, without the asset files, to pin down number parsing and the
// rejection of malformed lines.
TEST(UpgradeCatalogueData, PricesReadBackAsTheSameDouble) {
  // The fields are separated by real tab characters inside the raw string, which an editor must
  // not turn into spaces. The header line gives no row, and "8e+257" must read as the same double
  // as 8e257.
  auto text = R"(# header
A	1e288	20	77.77
B	8e+257	0	3
C	333333	2	3.1415926
)";
  auto rows = UpgradeCatalogue::parse(text);
  ASSERT_TRUE(rows);
  EXPECT_EQ((*rows)[0].price, 1e288);
  EXPECT_EQ((*rows)[1].price, 8e257);
  EXPECT_EQ((*rows)[2].factor, 3.1415926);
  std::string error;
  // Three fields instead of four reject the whole text, and the message counts lines from 1.
  EXPECT_FALSE(UpgradeCatalogue::parse("A\t1e5\t2\n", &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  // A number must use up its whole field: "1e5x" is refused rather than read as 1e5. The error
  // argument may be left out.
  EXPECT_FALSE(UpgradeCatalogue::parse("A\t1e5x\t2\t3\n"));
}

// Scene names and catalogue keys are different sets of names: scene "Resort" uses the key "Las
// Vegas". A scene without a catalogue gives nullopt, and the match is case-sensitive, as
// "mainscene" shows.
TEST(UpgradeCatalogueData, WorldKeys) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> table = {
      {"MainScene", "MainScene"},
      {"Resort", "Las Vegas"},
      {"Banker", "Chicago"},
      {"BillionairesClubEvent", "Japan"},
      {"BirthdayDashEvent", "BirthdayDash"},
      {"IndependenceDayEvent", "IndependenceDay"},
      {"GraveyardEvent", "GraveyardEvent"},
      {"CoachellaEvent", "CoachellaEvent"},
      {"LoadScene", std::nullopt},
      {"mainscene", std::nullopt},
  };
  for (const auto& [scene, key] : table) {
    EXPECT_EQ(UpgradeCatalogue::keyForScene(kAssets, scene), key) << scene;
    if (key) {
      // A key is of use only if both of its lists can be read, so each is loaded here.
      EXPECT_TRUE(UpgradeCatalogue::read(kAssets, List::Cash, *key)) << *key;
      EXPECT_TRUE(UpgradeCatalogue::read(kAssets, List::Programmer, *key)) << *key;
    }
  }
}

TEST(UpgradeCatalogueDerivation, TargetNamesAndDescriptions) {
  struct Case {
    List list;
    double code, factor;
    std::string target, description;
  };
  const std::vector<Case> table = {
      {List::Cash, 0, 3, "Miner", "Garage Miner profit x3"},
      {List::Cash, 18, 2.5, "ICO", "Token Launchpad profit x2.5"},
      {List::Cash, 20, 4.44444444444, "All", "All profit x4.44444444444"},
      {List::Cash, 22, 0.5, "Investor", "GodFather effectiveness +0.5%"},
      {List::Programmer, 22, 0.5, "Investor", "GodFather effectiveness +0.5%"},
      {List::Programmer, 35, 25, "Ripple_Level", "+25 Ripple Bank"},
      {List::Programmer, 39, 100, "ICO_Level", "+100 Token Launchpad"},
      {List::Cash, 35, 25, "", ""},
      {List::Programmer, 6, 3, "BTCCash", "Cash Fork profit x3"},
  };
  const vh::Culture culture;
  // Shows how the list changes the meaning of a code: 35 is "+25 Ripple Bank" for the programmer
  // but gives empty texts for cash. Codes for profit and "Investor" read the same in both.
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(name(c.list)) + " code " + std::to_string(c.code));
    EXPECT_EQ(UpgradeCatalogue::OnCheckName(c.list, c.code, kCodes), c.target);
    EXPECT_EQ(UpgradeCatalogue::OnCheckNameDiscription(c.list, c.code, c.factor, kNames, culture), c.description);
  }
  // Codes next to the valid ones: odd numbers, values just outside the ranges, a negative even
  // number, and 2.5, which must not be cut down to business 1.
  for (double code : {1.0, 19.0, 21.0, 24.0, 40.0, -2.0, 2.5, 29.0}) {
    for (List list : {List::Cash, List::Programmer}) {
      EXPECT_EQ(UpgradeCatalogue::OnCheckName(list, code, kCodes), "") << code;
      EXPECT_EQ(UpgradeCatalogue::OnCheckNameDiscription(list, code, 3, kNames, culture), "") << code;
    }
  }
  // A world with fewer businesses than a code names gives empty texts, not a crash.
  const std::vector<std::string> two = {"A", "B"};
  // Code 34 means index 4, and so does code 8 on the next line, while the world has just indexes 0
  // and 1.
  EXPECT_EQ(UpgradeCatalogue::OnCheckName(List::Programmer, 34, two), "");
  EXPECT_EQ(UpgradeCatalogue::OnCheckNameDiscription(List::Cash, 8, 3, two, culture), "");
}

TEST(UpgradeCatalogueDerivation, CashFactorsInSinglePrecisionDescriptionsFromTheDouble) {
  // The third row has code 1, which names no target, to show what derive() does with such a row
  // among valid ones.
  const std::vector<Row> rows = {{"Pi", 3e87, 20, 3.1415926}, {"Light", 1, 20, 2.99792458}, {"x", 2, 1, 3}};
  const vh::Culture culture;
  auto cash = UpgradeCatalogue::derive(List::Cash, rows, kCodes, kNames, culture);
  ASSERT_EQ(cash.profitAddSingle.size(), 3u);
  // The list decides which vector is filled: cash uses the float one and leaves the double one
  // empty, and the programmer list does the reverse.
  EXPECT_TRUE(cash.profitAdd.empty());
  // The float nearest to 3.1415926 is about 3.14159250, which is why the literal ends in 5.
  // Widening it back to double doesn't restore the lost digits, as the next line checks.
  EXPECT_EQ(cash.profitAddSingle[0], 3.1415925f);
  EXPECT_NE(static_cast<double>(cash.profitAddSingle[0]), 3.1415926);
  EXPECT_EQ(cash.profitAddSingle[1], 2.9979246f);
  // The text has to be made from the row's double; made from the float, the last digits would
  // differ.
  EXPECT_EQ(cash.profitStringAddDiscription[0], "All profit x3.1415926");
  EXPECT_EQ(cash.profitStringAddDiscription[1], "All profit x2.99792458");
  // The row with the unknown code keeps its place with empty texts, so that names, costs, factors
  // and texts still share one index.
  EXPECT_EQ(cash.profitStringAdd[2], "");
  EXPECT_EQ(cash.profitStringAddDiscription[2], "");
  EXPECT_EQ(cash.UpgradeNames, (std::vector<std::string>{"Pi", "Light", "x"}));
  EXPECT_EQ(cash.CostUpgrade, (std::vector<double>{3e87, 1, 2}));
  auto prog = UpgradeCatalogue::derive(List::Programmer, rows, kCodes, kNames, culture);
  EXPECT_TRUE(prog.profitAddSingle.empty());
  EXPECT_EQ(prog.profitAdd[0], 3.1415926);
  // The description follows the device's culture.
  const vh::Culture de = *vh::Culture::byName("de-DE");
  // Just the decimal separator changes with the culture; the words stay the same.
  EXPECT_EQ(UpgradeCatalogue::OnCheckNameDiscription(List::Cash, 20, 3.1415926, kNames, de), "All profit x3,1415926");
}

}  // namespace
