/*
 * Reads the milestone sets from JSON into a Catalogue, picks one table by key and position, and
 * projects its rows into the separate lists a ladder uses. Both load overloads end in fromJson,
 * which accepts the whole file or nothing, so lookup can index the tables without checking their
 * number. project sorts rows with the same code and amount rules that the public predicates
 * expose.
 */
#include "upgrades/MilestoneTables.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/tables.h"
#include "upgrades/WorldKeys.h"

namespace MilestoneTables {

namespace {

// Casting a double outside the int range is undefined, so both ends are clamped first. The
// comparisons are negated so that a NaN, which fails every comparison, leaves by the first return.
// 25.9 becomes 25 and 3e9 becomes 2147483647.
int truncatedLevel(double level) {
  // The tables hold levels as reals; a ladder holds 32-bit ints.
  if (!(level > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(level < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(level);
}

bool contains(const std::vector<std::string>& v, std::string_view s) {
  for (const auto& x : v) {
    if (x == s) return true;
  }
  return false;
}

void setError(std::string* error, std::string what) {
  if (error) *error = std::move(what);
}

}  // namespace

bool Catalogue::hasKey(std::string_view key, int position) const {
  if (position < 0 || position > 10) return false;
  for (const auto& s : sets) {
    if (contains(position == 10 ? s.worldWideKeys : s.keys, key)) return true;
  }
  return false;
}

const Table& Catalogue::lookup(std::string_view key, int position) const {
  // Static, so the reference stays valid after the return; it is the answer when no set has the
  // key "MainScene".
  static const Table empty;
  if (position >= 0 && position <= 10) {
    for (const auto& s : sets) {
      // The index relies on the 11 tables that fromJson insists on; a Catalogue filled by hand
      // must keep to that too. The reference points into this catalogue and lasts no longer than
      // its sets do.
      if (contains(position == 10 ? s.worldWideKeys : s.keys, key)) return s.tables[position];
    }
  }
  for (const auto& s : sets) {
    if (contains(s.keys, "MainScene")) return s.tables[0];
  }
  return empty;
}

std::string keyForScene(const Catalogue& catalogue, const WorldKeys& worlds, std::string_view scene, int position) {
  if (catalogue.hasKey(scene, position)) return std::string(scene);
  return worlds.milestoneKey(scene);
}

std::size_t Catalogue::rowCount() const {
  std::size_t n = 0;
  for (const auto& s : sets) {
    for (const auto& t : s.tables) n += t.size();
  }
  return n;
}

namespace {

std::optional<Catalogue> fromJson(const vh::Json& doc, const std::string& file, std::string* error) {
  if (!doc.is_object() || !doc.contains("sets") || !doc["sets"].is_array()) {
    setError(error, file + ": not a table of milestone sets");
    return std::nullopt;
  }
  Catalogue c;
  for (const auto& js : doc["sets"]) {
    Set s;
    try {
      // Read first, so that an error further down can name the set it happened in.
      s.name = js.at("set").get<std::string>();
      s.keys = js.at("keys").get<std::vector<std::string>>();
      s.worldWideKeys = js.at("worldWideKeys").get<std::vector<std::string>>();
      s.fields = js.at("fields").get<std::vector<std::string>>();
      for (const auto& jt : js.at("tables")) {
        Table t;
        for (const auto& jr : jt) {
          if (!jr.is_array() || jr.size() != 3) throw std::runtime_error("a row is not [level, code, amount]");
          const Row r{jr[0].get<double>(), jr[1].get<double>(), jr[2].get<double>()};
          // A number too large for a double reads as infinity: no level or reward is.
          if (!std::isfinite(r.level) || !std::isfinite(r.code) || !std::isfinite(r.amount)) {
            throw std::runtime_error("table " + std::to_string(s.tables.size()) + " row " +
                                     std::to_string(t.size()) + " holds a number that is not finite");
          }
          t.push_back(r);
        }
        s.tables.push_back(std::move(t));
      }
    } catch (const std::exception& e) {
      setError(error, file + ": set " + s.name + ": " + e.what());
      return std::nullopt;
    }
    // This count is what makes positions 0 to 10 valid indexes in lookup.
    if (s.tables.size() != 11) {
      setError(error, file + ": set " + s.name + " has " + std::to_string(s.tables.size()) + " tables, not 11");
      return std::nullopt;
    }
    c.sets.push_back(std::move(s));
  }
  return c;
}

std::optional<Catalogue> loadFrom(vh::Tables& tables, const std::filesystem::path& file, std::string* error) {
  vh::DataError bad;
  const vh::Json* doc = tables.json(file, &bad);
  if (!doc) {
    setError(error, bad.text());
    return std::nullopt;
  }
  return fromJson(*doc, (tables.assets() / file).string(), error);
}

}  // namespace

std::optional<Catalogue> load(vh::Tables& tables, std::string* error) {
  return loadFrom(tables, "milestone_tables.json", error);
}

std::optional<Catalogue> load(const std::filesystem::path& file, std::string* error) {
  // The tables object ends with this call; the catalogue holds copies of the rows, so it does not
  // depend on it.
  vh::Tables tables(file.parent_path());
  return loadFrom(tables, file.filename(), error);
}

bool checkForDoubleSpeed(double code, double amount) {
  if (amount != 2) return false;
  if (code == 21) return true;
  // Comparing reals exactly works here because small whole numbers have exact doubles; a code such
  // as 3.5 matches nothing.
  for (int odd = 1; odd <= 19; odd += 2) {
    if (code == odd) return true;
  }
  return false;
}

bool isMarker(double code, double amount) { return amount == 99 && !checkForDoubleSpeed(code, amount); }

std::string OnCheckName(double code, const std::vector<std::string>& genNames_Code) {
  for (int even = 0; even <= 18; even += 2) {
    if (code == even) {
      // Even codes count businesses in steps of two: code 6 gives k = 3, the fourth entry. A world
      // with fewer businesses gets an empty name.
      const std::size_t k = static_cast<std::size_t>(even / 2);
      return k < genNames_Code.size() ? genNames_Code[k] : std::string();
    }
  }
  if (code == 20) return "All";
  if (code == 22) return "Investor";
  return "";
}

// Each row adds its level to numLevels and to exactly one of the speed, marker or profit groups.
// With rows [25, 1, 2], [50, 4, 3] and [100, 20, 99], numLevels is 25, 50, 100; 25 is a speed
// level, 50 a profit level of factor 3 for the business at position 2, and 100 a marker.
Projection project(const Table& table, const std::vector<std::string>& genNames_Code) {
  Projection p;
  for (const Row& r : table) {
    const int level = truncatedLevel(r.level);
    p.numLevels.push_back(level);
    if (checkForDoubleSpeed(r.code, r.amount)) {
      p.numLevelDoubleSpeed.push_back(level);
    } else if (r.amount == 99) {
      // The ladder that uses the table pays these from its own configuration.
      p.markerLevels.push_back(level);
    } else {
      // These three lists are read by a common index, so they must grow together.
      p.LevelProfitMultiplier.push_back(level);
      p.numProfitMultiplierAdd.push_back(r.amount);
      p.nameProfitToGive.push_back(OnCheckName(r.code, genNames_Code));
    }
  }
  return p;
}

}  // namespace MilestoneTables
