// The projection of a milestone table into a ladder's lists, the row kinds as it
// reads them, and which table a world scene gets.
#include <gtest/gtest.h>

#include "upgrades/MilestoneTables.h"
#include "upgrades/WorldKeys.h"

using MilestoneTables::Row;
using MilestoneTables::Table;

namespace {

const std::filesystem::path kAssets = VARNHOLT_ASSETS_DIR;

// Loaded once and kept for the whole run, which lets tests hold references to its tables and
// compare their addresses. A failed load gives an empty catalogue.
const MilestoneTables::Catalogue& catalogue() {
  static const MilestoneTables::Catalogue c =
      MilestoneTables::load(kAssets / "milestone_tables.json").value_or(MilestoneTables::Catalogue{});
  return c;
}

const WorldKeys& worlds() {
  static const WorldKeys w = WorldKeys::load(kAssets / "world_keys.tsv").value_or(WorldKeys{});
  return w;
}

// The order matters: the business at index i is the target of code 2 × i, so code 0 is "Miner" and
// code 18 is "ICO".
const std::vector<std::string> kCodes = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                                         "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};

}  // namespace

TEST(MilestoneProjection, RowKindsAsTheProjectionReadsThem) {
  struct Case {
    double code, amount;
    bool speed, marker;
    std::string name;  // the target name of a profit row
  };
  // An odd whole code up to 21 with amount 2 is a speed row, and amount 99 makes a marker whatever
  // the code. What is left is a profit row: an even code from 0 to 18 names the business at half
  // its value, 20 gives "All", 22 gives "Investor", and codes outside these, such as 3, 23, 20.5
  // or -1, leave the name empty.
  const std::vector<Case> cases = {
      {1, 2, true, false, ""},        {19, 2, true, false, ""},      {21, 2, true, false, ""},
      {3, 3, false, false, ""},       // odd code, amount not 2: a profit row with no name
      {0, 2, false, false, "Miner"},  // an even code with 2 is a ×2 profit row
      {18, 7, false, false, "ICO"},   {20, 2, false, false, "All"},  {22, 99, false, true, "Investor"},
      {22, 5, false, false, "Investor"}, {23, 2, false, false, ""},  {21, 99, false, true, ""},
      {5, 99, false, true, ""},       {0, 99, false, true, "Miner"}, {20.5, 2, false, false, ""},
      {-1, 2, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " amount " + std::to_string(c.amount));
    EXPECT_EQ(MilestoneTables::checkForDoubleSpeed(c.code, c.amount), c.speed);
    EXPECT_EQ(MilestoneTables::isMarker(c.code, c.amount), c.marker);
    // A table of one row shows where that row goes: its level is in numLevels whatever its kind,
    // and in just one of the speed, profit and marker lists.
    const auto p = MilestoneTables::project(Table{Row{10, c.code, c.amount}}, kCodes);
    EXPECT_EQ(p.numLevels, std::vector<int>{10});
    EXPECT_EQ(p.numLevelDoubleSpeed.size(), c.speed ? 1u : 0u);
    EXPECT_EQ(p.markerLevels.size(), c.marker ? 1u : 0u);
    const bool profit = !c.speed && !c.marker;
    // The three profit lists run in parallel, one entry per profit row at the same index. Their
    // sizes are asserted first because the first entries are read below.
    ASSERT_EQ(p.LevelProfitMultiplier.size(), profit ? 1u : 0u);
    ASSERT_EQ(p.numProfitMultiplierAdd.size(), p.LevelProfitMultiplier.size());
    ASSERT_EQ(p.nameProfitToGive.size(), p.LevelProfitMultiplier.size());
    if (profit) {
      EXPECT_EQ(p.numProfitMultiplierAdd[0], c.amount);
      EXPECT_EQ(p.nameProfitToGive[0], c.name);
    }
  }
}

TEST(MilestoneProjection, LevelsAreTruncatedAndKeepTableOrder) {
  // 25.9 must become 25, where rounding would give 26. The doubled 7 and the final 1 show that
  // levels are neither merged nor sorted.
  const Table t = {{25.9, 1, 2}, {7, 0, 3}, {7, 0, 5}, {1, 22, 99}};
  const auto p = MilestoneTables::project(t, kCodes);
  EXPECT_EQ(p.numLevels, (std::vector<int>{25, 7, 7, 1}));
  EXPECT_EQ(p.numLevelDoubleSpeed, std::vector<int>{25});
  EXPECT_EQ(p.LevelProfitMultiplier, (std::vector<int>{7, 7}));
  EXPECT_EQ(p.numProfitMultiplierAdd, (std::vector<double>{3, 5}));
  EXPECT_EQ(p.markerLevels, std::vector<int>{1});
}

TEST(MilestoneProjection, MainWorldPositionZeroKeepsBothRowsAtSevenThousand) {
  const auto p = MilestoneTables::project(catalogue().lookup("MainScene", 0), kCodes);
  std::vector<double> at7000;
  // The index of a level in the profit list also finds its factor, so the two factors at 7000 come
  // out in table order, ×5 before ×3.
  for (std::size_t i = 0; i < p.LevelProfitMultiplier.size(); ++i) {
    if (p.LevelProfitMultiplier[i] == 7000) at7000.push_back(p.numProfitMultiplierAdd[i]);
  }
  EXPECT_EQ(at7000, (std::vector<double>{5, 3}));
  EXPECT_EQ(std::count(p.numLevels.begin(), p.numLevels.end(), 7000), 2);
  EXPECT_EQ(p.numLevelDoubleSpeed, (std::vector<int>{25, 50, 100, 200, 300, 400}));
  // The 62 rows split into 6 speed and 56 profit rows, which leaves none for markers.
  EXPECT_EQ(p.numLevels.size(), 62u);
  EXPECT_EQ(p.LevelProfitMultiplier.size(), 56u);
  for (const auto& name : p.nameProfitToGive) EXPECT_EQ(name, "Miner");
}

TEST(MilestoneProjection, WhatEachTellingTableYields) {
  struct Case {
    std::string key;
    int position;
    std::size_t levels, speeds, profits, markers;
  };
  // Every row is of one kind, so the last three counts add up to the first: the main world's 64
  // are 6 + 51 + 7, the graveyard's 13 are 11 + 2 + 0.
  const std::vector<Case> cases = {
      {"MainScene", 10, 64, 6, 51, 7},
      {"Las Vegas", 10, 20, 20, 0, 0},
      {"Chicago", 8, 13, 0, 13, 0},
      {"Chicago", 10, 18, 18, 0, 0},
      {"GraveyardEvent", 4, 4, 0, 0, 4},
      {"GraveyardEvent", 10, 13, 11, 2, 0},
      {"Japan", 10, 9, 7, 0, 2},
      {"CoachellaEvent", 10, 9, 7, 0, 2},
      {"BirthdayDashEvent", 10, 7, 7, 0, 0},
  };
  for (const auto& c : cases) {
    const auto p = MilestoneTables::project(catalogue().lookup(c.key, c.position), kCodes);
    SCOPED_TRACE(c.key + " " + std::to_string(c.position));
    EXPECT_EQ(p.numLevels.size(), c.levels);
    EXPECT_EQ(p.numLevelDoubleSpeed.size(), c.speeds);
    EXPECT_EQ(p.LevelProfitMultiplier.size(), c.profits);
    EXPECT_EQ(p.markerLevels.size(), c.markers);
  }
  // The graveyard's world-wide ladder: code 18 ×7 aims at the business at position 9.
  const auto g = MilestoneTables::project(catalogue().lookup("GraveyardEvent", 10), kCodes);
  EXPECT_EQ(g.LevelProfitMultiplier, (std::vector<int>{20, 55}));
  EXPECT_EQ(g.numProfitMultiplierAdd, (std::vector<double>{7, 2}));
  EXPECT_EQ(g.nameProfitToGive, (std::vector<std::string>{"ICO", "ICO"}));
  // The main world's position 1 names the businesses it pays into.
  const auto m1 = MilestoneTables::project(catalogue().lookup("MainScene", 1), kCodes);
  // The names follow from the codes: the row at level 125 has code 0, index 0, and the one at 150
  // has code 4, index 2.
  EXPECT_EQ(m1.nameProfitToGive[0], "Miner");      // 125
  EXPECT_EQ(m1.nameProfitToGive[1], "DodgeCoin");  // 150
  const auto markers = MilestoneTables::project(catalogue().lookup("MainScene", 10), kCodes).markerLevels;
  EXPECT_EQ(markers, (std::vector<int>{1, 101, 510, 1110, 2510, 4110, 5100}));
}

TEST(MilestoneProjection, LookupByKeyFallsBackToTheMainWorldsFirstTable) {
  const Table& main0 = catalogue().lookup("MainScene", 0);
  struct Case {
    std::string key;
    int position;
    bool fallsBack;
  };
  // Keys are exact, down to the case of the letters, and positions run from 0 to 10.
  // "BirthdayDash" holds positions 0 to 9 and "BirthdayDashEvent" only position 10, so either one
  // falls back in the other's place. Scene names such as "Resort" are not keys here; keyForScene
  // translates them first.
  const std::vector<Case> cases = {
      {"Resort", 0, true},          {"Banker", 3, true},         {"BillionairesClubEvent", 10, true},
      {"IndependenceDayEvent", 5, true}, {"BirthdayDashEvent", 0, true}, {"BirthdayDash", 10, true},
      {"MainScene", 11, true},      {"MainScene", -1, true},     {"mainscene", 0, true},
      {"BirthdayDash", 0, false},   {"BirthdayDashEvent", 10, false}, {"CoachellaEvent", 1, false},
      {"Las Vegas", 0, false},      {"MainScene", 1, false},
  };
  for (const auto& c : cases) {
    // Addresses are compared and not contents, so a table that merely looked the same would not
    // count as the fallback.
    EXPECT_EQ(&catalogue().lookup(c.key, c.position) == &main0, c.fallsBack) << c.key << " " << c.position;
  }
  // Both names are keys of one set, so they yield the very same table and not a copy.
  EXPECT_EQ(&catalogue().lookup("CoachellaEvent", 3), &catalogue().lookup("Japan", 3));
}

TEST(MilestoneProjection, WorldsWithoutASetUseTheSharedMapping) {
  struct Case {
    std::string scene;
    int position;
    std::string key;
  };
  // A scene whose name is a catalogue key for the position keeps it; the others get the milestone
  // key of the world table. A scene in neither, such as "SomewhereElse", comes back unchanged, and
  // a lookup with it would then end at the main world's first table.
  const std::vector<Case> cases = {
      {"MainScene", 0, "MainScene"},
      {"Resort", 0, "Las Vegas"},
      {"Resort", 10, "Las Vegas"},
      {"Banker", 4, "Chicago"},
      {"BillionairesClubEvent", 2, "Japan"},
      {"IndependenceDayEvent", 10, "Japan"},
      {"BirthdayDashEvent", 0, "BirthdayDash"},
      {"BirthdayDashEvent", 9, "BirthdayDash"},
      {"BirthdayDashEvent", 10, "BirthdayDashEvent"},  // its world-wide table keeps the scene's name
      {"GraveyardEvent", 4, "GraveyardEvent"},
      {"CoachellaEvent", 10, "CoachellaEvent"},
      {"SomewhereElse", 0, "SomewhereElse"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MilestoneTables::keyForScene(catalogue(), worlds(), c.scene, c.position), c.key)
        << c.scene << " " << c.position;
  }
  // And the tables those keys give.
  EXPECT_EQ(catalogue().lookup(MilestoneTables::keyForScene(catalogue(), worlds(), "Resort", 0), 0).size(), 11u);
  // The row counts show that the translation took effect: Banker gets Chicago's 131 rows, where
  // the untranslated name would fall back to the main world's 62.
  EXPECT_EQ(catalogue().lookup(MilestoneTables::keyForScene(catalogue(), worlds(), "Banker", 0), 0).size(), 131u);
  EXPECT_EQ(catalogue().lookup(MilestoneTables::keyForScene(catalogue(), worlds(), "BirthdayDashEvent", 10), 10).size(), 7u);
  EXPECT_EQ(catalogue().lookup(MilestoneTables::keyForScene(catalogue(), worlds(), "IndependenceDayEvent", 10), 10).size(), 9u);
}

TEST(WorldKeysFile, UpgradeAndMilestoneKeysOfEveryWorld) {
  EXPECT_EQ(worlds().size(), 8u);
  // A world's two keys are independent: this event has an upgrade catalogue of its own but borrows
  // Japan's milestones.
  EXPECT_EQ(worlds().upgradeKey("IndependenceDayEvent"), "IndependenceDay");
  EXPECT_EQ(worlds().milestoneKey("IndependenceDayEvent"), "Japan");
  EXPECT_EQ(worlds().upgradeKey("BillionairesClubEvent"), "Japan");
  EXPECT_EQ(worlds().upgradeKey("Resort"), "Las Vegas");
  // A scene without a line is its own key.
  EXPECT_EQ(worlds().upgradeKey("Nowhere"), "Nowhere");
}

TEST(WorldKeysFile, BadLinesAreRefused) {
  std::string error;
  EXPECT_FALSE(WorldKeys::parse("A\tB\n", &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  // The leading tab leaves the scene name empty, which is refused although the line has three
  // cells.
  EXPECT_FALSE(WorldKeys::parse("# c\n\tB\tC\n", &error));
  // Windows line ends and a blank last line are accepted; the carriage return must not stay on the
  // last cell, or the key would read "C" plus an unseen character.
  auto ok = WorldKeys::parse("# comment\r\nA\tB\tC\r\n\n");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->milestoneKey("A"), "C");
}

// A missing file gives no catalogue, and the reason comes back through the error argument.
TEST(MilestoneTablesFile, ABrokenFileIsReportedNotRead) {
  std::string error;
  EXPECT_FALSE(MilestoneTables::load(kAssets / "no_such_file.json", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
