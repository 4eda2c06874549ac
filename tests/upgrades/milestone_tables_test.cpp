// The built-in milestone tables as committed in data/: the row counts of every set
// and position, the row kinds, the ladder order with its two exceptions, the rows
// that give each set its character, and the ladders' texts and chips.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/tables.h"
#include "upgrades/MilestoneTables.h"

using MilestoneTables::Row;
using MilestoneTables::Table;

namespace {

const std::filesystem::path kAssets = VARNHOLT_ASSETS_DIR;

// Loaded at first use and shared by all tests of the file. The expectation inside the lambda
// reports the reader's own message once; after a failure the catalogue is empty and the set
// lookups find nothing.
const MilestoneTables::Catalogue& catalogue() {
  static const MilestoneTables::Catalogue c = [] {
    std::string error;
    auto loaded = MilestoneTables::load(kAssets / "milestone_tables.json", &error);
    EXPECT_TRUE(loaded) << error;
    return loaded.value_or(MilestoneTables::Catalogue{});
  }();
  return c;
}

// Returns a pointer into the shared catalogue, good for the whole run, or null if no set has that
// name.
const MilestoneTables::Set* setNamed(const std::string& name) {
  for (const auto& s : catalogue().sets) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// An unknown set gives an empty table, so callers can take the reference without a null check. The
// position has to be 0 to 10, as at() throws beyond the set's tables.
const Table& table(const std::string& set, int position) {
  static const Table none;
  const auto* s = setNamed(set);
  return s ? s->tables.at(position) : none;
}

// The cast drops fractions, which loses nothing here because the levels are tested to be whole
// numbers.
std::vector<int> levels(const Table& t) {
  std::vector<int> v;
  for (const Row& r : t) v.push_back(static_cast<int>(r.level));
  return v;
}

// The rows of a table at a level, in table order.
std::vector<Row> at(const Table& t, double level) {
  // Returns a list because a level may occur twice: 7000 at the main world's position 0 gives two
  // rows, with ×5 first. The exact comparison of doubles works because levels are whole.
  std::vector<Row> v;
  for (const Row& r : t) {
    if (r.level == level) v.push_back(r);
  }
  return v;
}

// The end is included if the steps meet it: 2250 to 5000 by 250 gives twelve values, the last
// being 5000. The step must be positive, or the loop would not end.
std::vector<int> range(int from, int to, int step) {
  std::vector<int> v;
  for (int x = from; x <= to; x += step) v.push_back(x);
  return v;
}

const std::vector<std::string> kSetNames = {"MainScene", "Las Vegas", "Chicago", "Japan", "BirthdayDash",
                                            "GraveyardEvent"};

}  // namespace

TEST(MilestoneTables, RowCountsOfEverySetAndPosition) {
  struct Case {
    std::string set;
    std::vector<std::size_t> counts;
  };
  const std::vector<Case> cases = {
      {"MainScene", {62, 98, 54, 55, 54, 46, 48, 51, 48, 53, 64}},
      {"Las Vegas", {11, 27, 28, 22, 9, 21, 10, 17, 29, 12, 20}},
      {"Chicago", {131, 116, 70, 89, 28, 73, 66, 33, 13, 13, 18}},
      {"Japan", {7, 4, 4, 4, 4, 4, 5, 4, 4, 4, 9}},
      {"BirthdayDash", {7, 4, 4, 4, 4, 4, 5, 4, 4, 4, 7}},
      {"GraveyardEvent", {7, 4, 4, 4, 4, 5, 4, 4, 4, 4, 13}},
  };
  // Together with the lookup by name below, equal counts rule out an additional set that the list
  // does not know.
  ASSERT_EQ(catalogue().sets.size(), cases.size());
  for (const auto& c : cases) {
    const auto* s = setNamed(c.set);
    ASSERT_NE(s, nullptr) << c.set;
    // Asserted before the loop, since it indexes the tables from 0 to 10 without a range check.
    ASSERT_EQ(s->tables.size(), 11u);
    for (int p = 0; p < 11; ++p) EXPECT_EQ(s->tables[p].size(), c.counts[p]) << c.set << " position " << p;
  }
  // The sum over the six sets: 633 + 206 + 650 + 53 + 51 + 57 = 1650.
  EXPECT_EQ(catalogue().rowCount(), 1650u);
}

TEST(MilestoneTables, KeysAndFieldNamesOfTheSets) {
  struct Case {
    std::string set;
    std::vector<std::string> keys, worldWideKeys;
    std::string first, last;
  };
  // The first key list serves positions 0 to 9 and the second position 10. They differ only for
  // BirthdayDash, whose world-wide table goes by the scene's name. The Japan set answers to two
  // keys.
  const std::vector<Case> cases = {
      {"MainScene", {"MainScene"}, {"MainScene"}, "earthUnlocks_1", "earthUnlocks_11"},
      {"Las Vegas", {"Las Vegas"}, {"Las Vegas"}, "moonUnlocks_1", "moonUnlocks_11"},
      {"Chicago", {"Chicago"}, {"Chicago"}, "marsUnlocks_1", "marsUnlocks_11"},
      {"Japan", {"Japan", "CoachellaEvent"}, {"Japan", "CoachellaEvent"}, "Event1Unlocks_1", "Event1Unlocks_11"},
      {"BirthdayDash", {"BirthdayDash"}, {"BirthdayDashEvent"}, "unlocks_0", "unlocks_10"},
      {"GraveyardEvent", {"GraveyardEvent"}, {"GraveyardEvent"}, "Event2Unlocked1", "Event2Unlocked11"},
  };
  for (const auto& c : cases) {
    const auto* s = setNamed(c.set);
    ASSERT_NE(s, nullptr) << c.set;
    EXPECT_EQ(s->keys, c.keys) << c.set;
    EXPECT_EQ(s->worldWideKeys, c.worldWideKeys) << c.set;
    // One field name per position; the numbering starts at 0 in BirthdayDash and at 1 in the other
    // sets.
    ASSERT_EQ(s->fields.size(), 11u);
    EXPECT_EQ(s->fields.front(), c.first);
    EXPECT_EQ(s->fields.back(), c.last);
  }
}

TEST(MilestoneTables, RowKindsStayWithinTheirRules) {
  // Start values beyond any expected amount, so the first profit row replaces both.
  double lowest = 1e300, highest = 0;
  for (const auto& s : catalogue().sets) {
    for (int p = 0; p < 11; ++p) {
      for (const Row& r : s.tables[p]) {
        SCOPED_TRACE(s.name + " position " + std::to_string(p) + " level " + std::to_string(r.level));
        // Projecting a table cuts levels down to whole numbers, so a fraction in the data would
        // silently move a milestone.
        EXPECT_EQ(r.level, std::floor(r.level));
        EXPECT_GE(r.level, 1);
        EXPECT_EQ(r.code, std::floor(r.code));
        EXPECT_TRUE(r.code >= 0 && r.code <= 22);
        if (MilestoneTables::isMarker(r.code, r.amount)) {
          // Markers: the world-wide chips milestones and the graveyard's position 4.
          EXPECT_TRUE(p == 10 || (s.name == "GraveyardEvent" && p == 4));
          if (p == 10) {
            EXPECT_EQ(r.code, 22);
          }
        } else if (MilestoneTables::checkForDoubleSpeed(r.code, r.amount)) {
          // A business's speed rows are its own; code 21 belongs to the world-wide tables.
          if (p < 10) {
            // Odd codes are speed rows for one business: position 6 must use 13 and position 9
            // must use 19. The world-wide tables are exempt, as Chicago's uses 19 there and not
            // 21.
            EXPECT_EQ(r.code, 2 * p + 1);
          }
        } else {
          // An odd code gets here only with an amount other than 2. The projection would make it a
          // profit row without a target name, so the data must not hold one.
          EXPECT_EQ(static_cast<int>(r.code) % 2, 0) << "a profit row aims at a business or at all";
          EXPECT_NE(r.code, 22);
          if (p == 10) {
            // World-wide profit goes to all businesses with code 20 or to the one at position 9
            // with code 18.
            EXPECT_TRUE(r.code == 20 || r.code == 18);
          }
          // Only profit rows reach this point, so neither the 2 of speed rows nor the 99 of
          // markers counts towards the extremes.
          lowest = std::min(lowest, r.amount);
          highest = std::max(highest, r.amount);
        }
      }
    }
  }
  EXPECT_EQ(lowest, 1.5);
  EXPECT_EQ(highest, 9876543210.0);
  // The graveyard's position 4 is markers only.
  for (const Row& r : table("GraveyardEvent", 4)) EXPECT_TRUE(MilestoneTables::isMarker(r.code, r.amount));
}

TEST(MilestoneTables, LaddersRiseExceptTheTwoKnownPlaces) {
  for (const auto& s : catalogue().sets) {
    for (int p = 0; p < 11; ++p) {
      const auto lv = levels(s.tables[p]);
      // Starts at the second row because each level is compared with the one before it.
      for (std::size_t i = 1; i < lv.size(); ++i) {
        // The exceptions are tied to set, position and both neighbouring levels, so the same slip
        // elsewhere still fails. All other pairs must rise strictly, which also forbids equal
        // levels.
        const bool mainDuplicate = s.name == "MainScene" && p == 0 && lv[i] == 7000 && lv[i - 1] == 7000;
        const bool mainOutOfOrder = s.name == "MainScene" && p == 10 && lv[i - 1] == 1110 && lv[i] == 1100;
        if (mainDuplicate || mainOutOfOrder) continue;
        EXPECT_LT(lv[i - 1], lv[i]) << s.name << " position " << p << " row " << i;
      }
    }
  }
  // The order of the pair counts: code that takes the first row at 7000 gets ×5.
  const auto sevens = at(table("MainScene", 0), 7000);
  ASSERT_EQ(sevens.size(), 2u);
  EXPECT_EQ(sevens[0].amount, 5);
  EXPECT_EQ(sevens[1].amount, 3);
  const auto ww = levels(table("MainScene", 10));
  const auto i1110 = std::find(ww.begin(), ww.end(), 1110);
  ASSERT_NE(i1110, ww.end());
  // 1100 comes directly after 1110. The ladder's texts are matched by entry, and the chips text of
  // 1110 is at entry 17; sorting the table would move that level to entry 18, away from its text.
  EXPECT_EQ(*(i1110 + 1), 1100);
}

// ---------------------------------------------------------------- the telling rows

struct Telling {
  std::string set;
  int position;
  double level, code, amount;
};

TEST(MilestoneTables, TellingRowsAreWhereTheSetsPutThem) {
  // The expected rows are gathered in one flat list and checked by a single loop at the end. The
  // codes follow from the position p: 2p + 1 doubles the speed of its own business and 2p raises
  // its profit.
  std::vector<Telling> cases;
  // Main world: every business doubles its own speed at 25 ... 400.
  for (int p = 0; p < 10; ++p) {
    // For position 3 this asks for code 7 at all six levels.
    for (int v : {25, 50, 100, 200, 300, 400}) cases.push_back({"MainScene", p, double(v), 2.0 * p + 1, 2});
  }
  // Position 6 has four more speed rows; their code is 2 × 6 + 1 = 13.
  for (int v : {2100, 2300, 2500, 2700}) cases.push_back({"MainScene", 6, double(v), 13, 2});
  for (int v : range(2250, 5000, 250)) cases.push_back({"MainScene", 9, double(v), 19, 2});
  // Positions 2 to 9: own profit every 100 levels from 500 to 2000.
  for (int p = 2; p < 10; ++p) {
    // At position 4, for example, level 1000 expects code 8 with ×3, level 2000 ×5 and the levels
    // between ×2.
    for (int v : range(500, 2000, 100)) {
      cases.push_back({"MainScene", p, double(v), 2.0 * p, v == 2000 ? 5.0 : v == 1000 ? 3.0 : 2.0});
    }
  }
  // Position 0.
  for (int v : range(500, 1900, 100)) cases.push_back({"MainScene", 0, double(v), 0, v == 1000 ? 5.0 : 4.0});
  cases.push_back({"MainScene", 0, 2000, 0, 5});
  // The remainder is zero only at full thousands: 3000 and 4000 expect ×5, while 2250 or 3500
  // expect ×2.
  for (int v : range(2250, 4750, 250)) cases.push_back({"MainScene", 0, double(v), 0, v % 1000 ? 2.0 : 5.0});
  for (int v : range(5250, 6750, 250)) cases.push_back({"MainScene", 0, double(v), 0, v % 1000 ? 3.0 : 5.0});
  // The two ranges leave out 5000 and 7000; this adds them and asks for 3000, 4000 and 6000 a
  // second time, with the same ×5. At 7000 the first of the two rows is meant.
  for (int v : {3000, 4000, 5000, 6000, 7000}) cases.push_back({"MainScene", 0, double(v), 0, 5});
  cases.push_back({"MainScene", 0, 7777, 0, 3});
  cases.push_back({"MainScene", 0, 9999, 0, 1.9999});
  cases.push_back({"MainScene", 0, 10000, 0, 5});
  // Position 1 spreads its profit over the world.
  cases.push_back({"MainScene", 1, 125, 0, 2});
  cases.push_back({"MainScene", 1, 150, 4, 2});
  // Code 10 aims at the business at position 5, while code 2 in the rows below is position 1
  // itself.
  cases.push_back({"MainScene", 1, 500, 10, 11});
  cases.push_back({"MainScene", 1, 1000, 2, 7777777});
  cases.push_back({"MainScene", 1, 1300, 2, 7777});
  cases.push_back({"MainScene", 1, 2000, 2, 7777});
  for (int v : {2500, 3000, 3500}) cases.push_back({"MainScene", 1, double(v), 2, 777});
  for (int v : range(5000, 5400, 100)) cases.push_back({"MainScene", 1, double(v), 2, 50});
  // Main world, world-wide.
  for (int v : {1, 101, 510, 1110, 2510, 4110, 5100}) cases.push_back({"MainScene", 10, double(v), 22, 99});
  for (int v : {25, 50, 100, 200, 300, 400}) cases.push_back({"MainScene", 10, double(v), 21, 2});
  for (int v : {500, 600, 666, 700, 777, 800, 900, 1000, 1100, 1111, 5000})
    cases.push_back({"MainScene", 10, double(v), 20, 2});
  // "Las Vegas".
  for (int k = 0; k < 9; ++k) cases.push_back({"Las Vegas", 0, 10.0 * (1 << k), 0, 3.5 + 0.5 * k});
  cases.push_back({"Las Vegas", 0, 5120, 0, 999999999});
  cases.push_back({"Las Vegas", 0, 10000, 0, 3.5});
  {
    // The two arrays run in parallel: the level at index i belongs to the factor at index i, so
    // 360 pays ×333.
    const int lv[] = {20, 50, 90, 180, 360, 720, 1440, 2880, 5720};
    const double f[] = {12, 12, 12, 22, 333, 4444, 55555, 666666, 7777777};
    for (int i = 0; i < 9; ++i) cases.push_back({"Las Vegas", 4, double(lv[i]), 8, f[i]});
  }
  // Levels double from 8 to 1024, which gives eight rows of ×5; 2048 and 4096 carry on the
  // doubling with another factor.
  for (int v = 8; v <= 1024; v *= 2) cases.push_back({"Las Vegas", 6, double(v), 12, 5});
  cases.push_back({"Las Vegas", 6, 2048, 12, 88888888});
  cases.push_back({"Las Vegas", 6, 4096, 12, 88888888});
  for (int v : {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1111})
    cases.push_back({"Las Vegas", 9, double(v), 18, 75});
  for (int v : {1, 5, 25, 50, 75, 100, 1000, 1111}) cases.push_back({"Las Vegas", 10, double(v), 21, 2});
  // "Chicago".
  for (int v : range(200, 4000, 200)) {
    // Full thousands are skipped here, because 1000, 2000 and 3000 hold speed rows in place of
    // profit.
    if (v % 1000) cases.push_back({"Chicago", 0, double(v), 0, 3});
  }
  for (int v : {1000, 2000, 3000, 7000, 8500}) cases.push_back({"Chicago", 0, double(v), 1, 2});
  // Steps of 300 from 4300 also land on 7000 (nine steps) and 8500 (fourteen); both are speed rows
  // and listed above.
  for (int v : range(4300, 10000, 300)) {
    if (v != 7000 && v != 8500) cases.push_back({"Chicago", 0, double(v), 0, 3});
  }
  cases.push_back({"Chicago", 0, 13000, 0, 13});
  cases.push_back({"Chicago", 0, 55555, 0, 5});
  cases.push_back({"Chicago", 0, 56000, 0, 3});
  for (int v : range(75, 2100, 75)) {
    // Every fourth row up to 1800 is a speed row with code 3. 2100 is a multiple of 300 too, but
    // past the limit, so it expects profit of ×3.33.
    const bool fast = v % 300 == 0 && v <= 1800;
    cases.push_back({"Chicago", 1, double(v), fast ? 3.0 : 2.0, fast ? 2.0 : 3.33});
  }
  // These 88 rows and the 28 before them are all 116 rows of the table.
  for (int v : range(2275, 17500, 175)) cases.push_back({"Chicago", 1, double(v), 2, 3.33});
  for (int v : {33, 66, 99, 222, 333, 444, 555, 666, 777, 888, 999, 1111, 2222})
    cases.push_back({"Chicago", 8, double(v), 16, 333});
  // The factor equals the level itself: level 44 pays ×44 and level 2222 pays ×2222.
  for (int v : {44, 88, 111, 222, 333, 444, 555, 666, 777, 888, 999, 1111, 2222})
    cases.push_back({"Chicago", 9, double(v), 18, double(v)});
  // Chicago's world-wide speed rows carry code 19, the odd code of position 9, where most sets use
  // 21. The first and last rows are sampled.
  for (int v : {1, 2500}) cases.push_back({"Chicago", 10, double(v), 19, 2});
  // The event twins.
  for (const auto& [set, low, high] : {std::tuple{"Japan", 64.0, 700.0}, std::tuple{"BirthdayDash", 66.0, 666.0}}) {
    // Both events have the same levels and codes and differ in the factors, so the loop supplies
    // the set name with its low and high value.
    for (int v : {111, 1111, 2222, 3333, 4444, 5555, 6666}) cases.push_back({set, 0, double(v), 0, low});
    cases.push_back({set, 1, 100, 2, low});
    cases.push_back({set, 1, 3000, 2, high});
    cases.push_back({set, 9, 3, 18, low});
    cases.push_back({set, 9, 50, 18, high});
    for (int v : {1, 5, 10, 15, 25, 35, 45}) cases.push_back({set, 10, double(v), 21, 2});
  }
  // These two markers are what Japan's world-wide table has beyond its twin's, nine rows against
  // seven.
  cases.push_back({"Japan", 10, 26, 22, 99});
  cases.push_back({"Japan", 10, 46, 22, 99});
  // "GraveyardEvent".
  {
    const int lv[] = {100, 1000, 2000, 3000, 4000, 5000, 6000};
    // The factor grows by 25 per row: level 100 pays ×25, level 6000 pays ×175.
    for (int i = 0; i < 7; ++i) cases.push_back({"GraveyardEvent", 0, double(lv[i]), 0, 25.0 * (i + 1)});
    const int lv2[] = {60, 400, 1200, 1800};
    const double f2[] = {25, 250, 2500, 25000};
    for (int i = 0; i < 4; ++i) cases.push_back({"GraveyardEvent", 2, double(lv2[i]), 4, f2[i]});
  }
  for (int v : {25, 100, 250, 500}) cases.push_back({"GraveyardEvent", 4, double(v), 22, 99});
  cases.push_back({"GraveyardEvent", 10, 20, 18, 7});
  cases.push_back({"GraveyardEvent", 10, 55, 18, 2});
  cases.push_back({"GraveyardEvent", 10, 1, 19, 2});
  cases.push_back({"GraveyardEvent", 10, 45, 19, 2});

  for (const auto& c : cases) {
    // Takes the first row at the level in table order, which matters only where a level is
    // doubled.
    const auto rows = at(table(c.set, c.position), c.level);
    // Fatal on purpose, as front() on an empty list is undefined.
    ASSERT_FALSE(rows.empty()) << c.set << " position " << c.position << " has no row at " << c.level;
    EXPECT_EQ(rows.front().code, c.code) << c.set << " position " << c.position << " level " << c.level;
    EXPECT_EQ(rows.front().amount, c.amount) << c.set << " position " << c.position << " level " << c.level;
  }
}

TEST(MilestoneTables, WholeLaddersTheSetsSpellOut) {
  struct Case {
    std::string set;
    int position;
    std::vector<int> levels;
  };
  // Whole lists are compared, so a surplus level fails here, which the samples above would not
  // notice.
  const std::vector<Case> cases = {
      {"Las Vegas", 0, {10, 20, 40, 80, 160, 320, 640, 1280, 2560, 5120, 10000}},
      {"Las Vegas", 4, {20, 50, 90, 180, 360, 720, 1440, 2880, 5720}},
      {"Las Vegas", 6, {8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096}},
      {"Chicago", 8, {33, 66, 99, 222, 333, 444, 555, 666, 777, 888, 999, 1111, 2222}},
      {"Japan", 0, {111, 1111, 2222, 3333, 4444, 5555, 6666}},
      {"Japan", 1, {100, 750, 1500, 3000}},
      {"Japan", 9, {3, 18, 32, 50}},
      {"Japan", 10, {1, 5, 10, 15, 25, 26, 35, 45, 46}},
      {"BirthdayDash", 10, {1, 5, 10, 15, 25, 35, 45}},
      {"GraveyardEvent", 0, {100, 1000, 2000, 3000, 4000, 5000, 6000}},
      {"GraveyardEvent", 2, {60, 400, 1200, 1800}},
      {"GraveyardEvent", 4, {25, 100, 250, 500}},
  };
  for (const auto& c : cases) EXPECT_EQ(levels(table(c.set, c.position)), c.levels) << c.set << " " << c.position;

  // The main world's world-wide ladder, entry by entry where it is told.
  const auto ww = levels(table("MainScene", 10));
  // Asserted first because fixed entries up to index 53 are read below.
  ASSERT_EQ(ww.size(), 64u);
  EXPECT_EQ(std::vector<int>(ww.begin(), ww.begin() + 10), (std::vector<int>{1, 25, 50, 100, 101, 200, 300, 400, 500, 510}));
  EXPECT_EQ(ww.back(), 5100);
  EXPECT_EQ(ww[13], 777);
  EXPECT_EQ(ww[53], 4110);
  // Main world business ladders end between 5500 (position 2) and 9750 (position 9);
  // position 0 runs on to 10000.
  EXPECT_EQ(levels(table("MainScene", 0)).back(), 10000);
  EXPECT_EQ(levels(table("MainScene", 2)).back(), 5500);
  EXPECT_EQ(levels(table("MainScene", 9)).back(), 9750);
  for (int p = 1; p < 10; ++p) {
    const int last = levels(table("MainScene", p)).back();
    EXPECT_TRUE(last >= 5500 && last <= 9750) << p << ": " << last;
  }
  // Position 1 pays into every business of the world.
  std::set<int> targets;
  for (const Row& r : table("MainScene", 1)) {
    // Speed rows are left out, as their odd code 3 names the business itself. What remains are
    // even codes, and the ten from 0 to 18 stand for positions 0 to 9.
    if (!MilestoneTables::checkForDoubleSpeed(r.code, r.amount)) targets.insert(static_cast<int>(r.code));
  }
  EXPECT_EQ(targets, (std::set<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
  // "Las Vegas" world-wide: 20 speed rows and nothing else; "Chicago": 18 of code 19.
  for (const Row& r : table("Las Vegas", 10)) EXPECT_TRUE(r.code == 21 && r.amount == 2);
  for (const Row& r : table("Chicago", 10)) EXPECT_TRUE(r.code == 19 && r.amount == 2);
}

// ---------------------------------------------------------------- the ladders' texts

namespace {
// Read as the game reads it: the file opens with the line naming its tool.
vh::Json ladders() {
  vh::Tables tables(kAssets);
  const vh::Json* doc = tables.json("milestone_ladders.json");
  // Returned by value because the pointer comes from a reader that ends with this function.
  return doc ? *doc : vh::Json();
}
}  // namespace

TEST(MilestoneLadders, TextsAlignWithEveryTable) {
  const auto doc = ladders();
  ASSERT_FALSE(doc.is_discarded());
  // The number of sets is taken from the list of names, so a new set needs both a name there and a
  // ladder in the file.
  ASSERT_EQ(doc["ladders"].size(), kSetNames.size());
  for (const auto& l : doc["ladders"]) {
    const std::string set = l["set"];
    // Positions 0 to 9 are the businesses; position 10 has its texts under its own heading and is
    // checked after the loop.
    for (int p = 0; p < 10; ++p) {
      const auto& b = l["business"][p];
      // Texts carry no level and belong to a table row by index, so there must be one name and one
      // message for every row, whatever its kind.
      EXPECT_EQ(b["unlockName"].size(), table(set, p).size()) << set << " " << p;
      EXPECT_EQ(b["unlockMessage"].size(), table(set, p).size()) << set << " " << p;
      for (const auto& g : b["gold"]) {
        // A business's chips entry is a pair of level and amount, so its row is looked up by
        // level. There must be exactly one, otherwise the chips could not be assigned.
        const auto rows = at(table(set, p), g[0].get<double>());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(MilestoneTables::isMarker(rows[0].code, rows[0].amount)) << "chips belong to marker rows";
      }
    }
    const auto& w = l["worldWide"];
    EXPECT_EQ(w["unlockName"].size(), table(set, 10).size()) << set;
    EXPECT_EQ(w["unlockMessage"].size(), table(set, 10).size()) << set;
    std::size_t markers = 0;
    // Adds 1 for a marker and 0 for any other row.
    for (const Row& r : table(set, 10)) markers += MilestoneTables::isMarker(r.code, r.amount);
    // World-wide rewards have no level and go to the markers in order, so the counts must agree: 7
    // for the main world, 2 for Japan, none for the graveyard.
    EXPECT_EQ(w["numGoldReward"].size(), markers) << set;
  }
  // The graveyard's four markers pay chips.
  EXPECT_EQ(doc["ladders"][5]["business"][4]["gold"],
            vh::Json::parse("[[25, 5], [100, 10], [250, 15], [500, 25]]"));
}

TEST(MilestoneLadders, MainWorldWideTextsAreTheGamesOwn) {
  const auto doc = ladders();
  const auto& w = doc["ladders"][0]["worldWide"];
  // The test takes the first ladder by index; this makes sure that it is the main world's.
  ASSERT_EQ(doc["ladders"][0]["set"], "MainScene");
  const std::vector<std::string> messages = w["unlockMessage"];
  const std::vector<std::string> names = w["unlockName"];
  ASSERT_EQ(messages.size(), 64u);
  // The chips texts sit at the chips levels of the table: the sixth one at entry
  // 53 (level 4110), where the table marks it.
  const std::vector<std::pair<int, std::string>> gold = {{0, "5 Free Gold"},   {4, "5 Free Gold"},
                                                         {9, "10 Free Gold"},  {17, "15 Free Gold"},
                                                         {35, "20 Free Gold"}, {53, "30 Free Gold"},
                                                         {63, "50 Free Gold"}};
  // The expected text is built in two steps: entries 1 to 3 and 5 to 7 are the speed rows at 25,
  // 50, 100, 200, 300 and 400, all others count as profit, and then the list of chips texts
  // replaces the default at its entries. Entry 4 breaks the run because it is the marker at level
  // 101.
  for (int i = 0; i < 64; ++i) {
    std::string expected = (i >= 1 && i <= 3) || (i >= 5 && i <= 7) ? "Profit Speed Doubled" : "Profit Doubled";
    for (const auto& [at, text] : gold) {
      if (at == i) expected = text;
    }
    EXPECT_EQ(messages[i], expected) << "entry " << i;
  }
  // The same amounts as in the chips texts, in the same order, so what a message promises is what
  // its marker pays.
  EXPECT_EQ(w["numGoldReward"], vh::Json::parse("[5, 5, 10, 15, 20, 30, 50]"));
  const std::vector<std::pair<int, std::string>> titles = {
      {1, "Mogul"}, {2, "Oligarch"}, {3, "Tycoon"}, {5, "Orvan Tesk Award"}, {6, "Universal Banker"},
      {7, "Theoretical Economist"}, {8, "The One True Investor"}, {11, "That Can’t Be Good"},
      {12, "Black Ink Inc"}, {13, "Lucky 777s"}, {14, "Lord Of Lobbyists"}, {15, "Midas"},
      {16, "Literally Can’t Even"}, {18, "Psyche!"}, {20, "The Hang Of It"}, {21, "Invisible Hand High Five"},
      {23, "$ Shaped Pool"}, {24, "You’re The Boss"}, {25, "Perspective Annihilation"},
      {26, "New Frontier Capitalism"}, {27, "It’s Never Enough"}, {28, "Nice Round Numbers"},
      {29, "Frequent Updates"}, {30, "Punctual Launches"}, {31, "2222"}, {32, "Audience Rapport"},
      {33, "A Top Hat Is You"}, {36, "Good Gracious"}, {38, "FASTER!"}, {39, "A Noteworthy Day"},
      {40, "Orvan Tesk Is Proud"}, {41, "Keep Climbing"}, {42, "Upward Trend"}, {43, "Boom"}, {44, "3333"},
      {45, "Magical Pixels"}, {46, "The Roaring 3500s"}, {48, "Where's The Roof On This?"},
      {49, "Symphon-Economics"}, {50, "Pecunia Vincit Omnia"}, {51, "The Legend Continues"},
      {52, "An Amster-dam Good Time"}, {53, "Who Writes These Things?"}, {54, "Humongous Numbers"},
      {55, "Penny Pincher"}, {56, "Glorious"}, {60, "Battery Eater"}, {61, "Never Give Up"}, {62, "Achievement"}};
  // Only the listed entries are compared; the gaps, such as 0, 4 and 9, are not checked.
  for (const auto& [i, title] : titles) EXPECT_EQ(names[i], title) << "entry " << i;
  // The titles name their levels where they can.
  const auto ww = levels(table("MainScene", 10));
  // Ties names to table rows: the title "2222" at entry 31 must sit at that very level. A row
  // inserted or removed earlier in the table would shift the two against each other.
  EXPECT_EQ(ww[31], 2222);
  EXPECT_EQ(ww[44], 3333);
  EXPECT_EQ(ww[46], 3500);
}
