/*
 * Answers which milestones the ladder at a position has and which texts go with them; position 10
 * is the world-wide ladder. Scene name and position give a key, the key picks a table, and
 * projection splits that table into the columns the getters return. ladderTexts searches for the
 * set itself, because it needs the set's index to find the matching JSON entry. The parsed files
 * are shared through the engine, while codes and names are read from mainName at each call.
 */
#include "upgrades/UnlockMasterScripts.h"

#include "economy/MainGeneratorScript.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tables.h"
#include "upgrades/WorldKeys.h"

VH_COMPONENT(UnlockMasterScripts);

void UnlockMasterScripts::fields(vh::Fields<UnlockMasterScripts>& f) { f("mainName", &UnlockMasterScripts::mainName); }

namespace {

// The files are read once per engine and kept for its life: they are the game's
// built-in tables and never change while it plays.
struct Loaded {
  MilestoneTables::Catalogue tables;
  WorldKeys worlds;
  vh::Json ladders;
};

// A file that fails to load is logged and leaves its member empty. The result is kept all the
// same, so callers must cope with empty tables and with ladders not being an object.
const Loaded& loaded(vh::Engine& engine) {
  vh::Tables& files = vh::Tables::of(engine);
  return files.derived<Loaded>("UnlockMasterScripts", [&files] {
    Loaded l;
    std::string error;
    if (auto t = MilestoneTables::load(files, &error)) {
      l.tables = std::move(*t);
    } else {
      vh::logLine("No Data: " + error);
    }
    if (const WorldKeys* w = WorldKeys::of(files)) l.worlds = *w;
    vh::DataError bad;
    if (const vh::Json* ladders = files.json("milestone_ladders.json", &bad)) {
      l.ladders = *ladders;
    } else {
      vh::logLine("No Data: " + bad.text());
    }
    return l;
  });
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, or the loop would never end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

}  // namespace

std::vector<std::string> UnlockMasterScripts::codes() const {
  return mainName ? mainName->genNames_Code : std::vector<std::string>{};
}

// The current scene takes part in the key, so the same position can lead to different tables in
// different worlds.
std::string UnlockMasterScripts::keyFor(int position) const {
  const Loaded& l = loaded(engine());
  return MilestoneTables::keyForScene(l.tables, l.worlds, engine().sceneName(), position);
}

// Returns a reference into the shared tables, not a copy.
const MilestoneTables::Table& UnlockMasterScripts::OnGetUnlockList(int numGenerator) const {
  return loaded(engine()).tables.lookup(keyFor(numGenerator), numGenerator);
}

// Works out every column anew at each call. Each getter below runs it in full and keeps one
// column, so a caller that needs several does less work by calling this once.
MilestoneTables::Projection UnlockMasterScripts::projection(int position) const {
  return MilestoneTables::project(OnGetUnlockList(position), codes());
}

std::vector<int> UnlockMasterScripts::getlevel_Unlock(int position) const { return projection(position).numLevels; }
std::vector<int> UnlockMasterScripts::getLevelDoubleSpeed(int position) const {
  return projection(position).numLevelDoubleSpeed;
}
std::vector<int> UnlockMasterScripts::getLevelProfitAdd(int position) const {
  return projection(position).LevelProfitMultiplier;
}
std::vector<double> UnlockMasterScripts::getProfitToAdd(int position) const {
  return projection(position).numProfitMultiplierAdd;
}
std::vector<std::string> UnlockMasterScripts::getLevelProfitToGive(int position) const {
  return projection(position).nameProfitToGive;
}
bool UnlockMasterScripts::checkForDoubleSpeed(double num1, double num2) {
  return MilestoneTables::checkForDoubleSpeed(num1, num2);
}
std::string UnlockMasterScripts::OnCheckName(double numberChecker) const {
  return MilestoneTables::OnCheckName(numberChecker, codes());
}

UnlockMasterScripts::LadderTexts UnlockMasterScripts::ladderTexts(int position) const {
  LadderTexts out;
  const Loaded& l = loaded(engine());
  // The set whose table the lookup gave: the one with the key, else the fallback
  // (the main world's position 0).
  const std::string key = keyFor(position);
  int set = -1;
  int pos = position;
  // The search does not stop at a match, so the last set with the key wins. A position outside 0
  // to 10 matches nothing and takes the fallback.
  for (std::size_t i = 0; i < l.tables.sets.size(); ++i) {
    const auto& keys = position == 10 ? l.tables.sets[i].worldWideKeys : l.tables.sets[i].keys;
    for (const auto& k : keys) {
      if (k == key && position >= 0 && position <= 10) set = static_cast<int>(i);
    }
  }
  if (set < 0) {
    // This applies to position 10 too: it then gets business texts and gold pairs, and
    // numGoldReward stays empty.
    pos = 0;
    for (std::size_t i = 0; i < l.tables.sets.size(); ++i) {
      for (const auto& k : l.tables.sets[i].keys) {
        if (k == "MainScene") set = static_cast<int>(i);
      }
    }
  }
  if (set < 0 || !l.ladders.is_object() || !l.ladders.contains("ladders")) return out;
  const auto& ladders = l.ladders["ladders"];
  // The set's index is used for the JSON array as well, so both files must list their sets in the
  // same order.
  if (static_cast<std::size_t>(set) >= ladders.size()) return out;
  const auto& entry = ladders[static_cast<std::size_t>(set)];
  try {
    const auto& texts = pos == 10 ? entry.at("worldWide") : entry.at("business").at(static_cast<std::size_t>(pos));
    out.unlockName = texts.at("unlockName").get<std::vector<std::string>>();
    out.unlockMessage = texts.at("unlockMessage").get<std::vector<std::string>>();
    if (pos == 10) {
      out.numGoldReward = texts.at("numGoldReward").get<std::vector<int>>();
    } else {
      for (const auto& g : texts.at("gold")) out.gold.emplace_back(g.at(0).get<int>(), g.at(1).get<double>());
    }
  } catch (const std::exception& e) {
    vh::logLine(std::string("No Data: milestone_ladders.json: ") + e.what());
    return LadderTexts{};
  }
  // The names of this world's businesses.
  const std::vector<std::string> names = mainName ? mainName->genNamesString : std::vector<std::string>{};
  auto nameAt = [&names](std::size_t k) { return k < names.size() ? names[k] : std::string(); };
  const MilestoneTables::Table& table = l.tables.sets[static_cast<std::size_t>(set)].tables[static_cast<std::size_t>(pos)];
  for (std::size_t i = 0; i < out.unlockMessage.size(); ++i) {
    std::string& m = out.unlockMessage[i];
    // Uses position, not pos, so texts borrowed from the fallback still name the business that was
    // asked for. Position 10 takes the first name.
    replaceAll(m, "{name}", nameAt(static_cast<std::size_t>(position >= 0 && position < 10 ? position : 0)));
    const double code = i < table.size() ? table[i].code : -1;
    // Two codes share one business: 6 and 7 both give index 3, and 18 gives 9. Other codes, and
    // messages beyond the table's end, get an index past the names, so "{target}" becomes empty.
    const std::size_t target = code >= 0 && code <= 18 ? static_cast<std::size_t>(code) / 2 : names.size();
    replaceAll(m, "{target}", nameAt(target));
  }
  return out;
}
