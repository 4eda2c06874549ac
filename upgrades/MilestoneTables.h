// The built-in milestone tables of every world set (data/milestone_tables.json,
// written by tools/milestone_tables.py) and the projection that turns one table
// into the lists a milestone ladder carries. Plain data and functions: the
// catalogue component (UnlockMasterScripts) and the tests use them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WorldKeys;
namespace vh {
class Tables;
}

namespace MilestoneTables {

// One row: the units a business must own, what is rewarded and by how much.
// The file keeps all three as reals, as the tables always have.
struct Row {
  double level = 0;
  double code = 0;
  double amount = 0;
};
using Table = std::vector<Row>;

struct Set {
  std::string name;
  std::vector<std::string> keys;           // scene names that select positions 0-9
  std::vector<std::string> worldWideKeys;  // and position 10
  std::vector<std::string> fields;         // the field name of each table
  std::vector<Table> tables;               // 11: positions 0-9, then the world-wide one
};

struct Catalogue {
  std::vector<Set> sets;

  // The table of a position (0-9 a business, 10 the world-wide ladder) for a key,
  // compared exactly. Any other key or position gets the main world's position 0,
  // as the game always answered.
  const Table& lookup(std::string_view key, int position) const;
  // True when `key` selects a set at this position.
  bool hasKey(std::string_view key, int position) const;
  std::size_t rowCount() const;
};

// The key a world scene looks its table up with: its own name where that is a
// key at the position, else its milestone key from the world keys.
std::string keyForScene(const Catalogue& catalogue, const WorldKeys& worlds, std::string_view scene, int position);

// The catalogue from data/milestone_tables.json through the engine's tables, or
// nullopt with the file, line and column: a file that does not parse, or a row
// whose level, code or amount is not a finite number.
std::optional<Catalogue> load(vh::Tables& tables, std::string* error = nullptr);
// The same from a file of its own (tests and tools), read afresh.
std::optional<Catalogue> load(const std::filesystem::path& file, std::string* error = nullptr);

// A speed row: an odd code from 1 to 19, or 21, with an amount of exactly 2.
bool checkForDoubleSpeed(double code, double amount);
// A marker: amount exactly 99 (the ladder supplies the reward) and not a speed row.
bool isMarker(double code, double amount);
// The name a code gives its target: a business code for 0, 2, ... 18 (from the
// world's codes by position), "All" for 20, "Investor" for 22, "" otherwise.
std::string OnCheckName(double code, const std::vector<std::string>& genNames_Code);

// What one table becomes on a ladder. Levels are truncated to 32-bit integers.
struct Projection {
  std::vector<int> numLevels;               // every row, in table order
  std::vector<int> numLevelDoubleSpeed;     // the speed rows
  std::vector<int> LevelProfitMultiplier;   // the profit rows: level,
  std::vector<double> numProfitMultiplierAdd;  // factor,
  std::vector<std::string> nameProfitToGive;   // and target name, aligned
  std::vector<int> markerLevels;            // the marker rows (chips levels of the world-wide ladder)
};
Projection project(const Table& table, const std::vector<std::string>& genNames_Code);

}  // namespace MilestoneTables
