// The milestone catalogue of a world: the built-in tables of every world set
// (data/milestone_tables.json) and the ladders' texts and chips
// (data/milestone_ladders.json), answered for the world being played. It is a
// data holder: becoming active does nothing. The ladders of the world take their
// lists from it when they are created.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "upgrades/MilestoneTables.h"

class MainGeneratorScript;

class UnlockMasterScripts : public vh::Component {
 public:
  vh::Ref<MainGeneratorScript> mainName;  // its genNames_Code names the targets

  static void fields(vh::Fields<UnlockMasterScripts>& f);

  // The table of a position (0-9 a business, 10 the world-wide ladder) of the set
  // the loaded scene selects, directly or through data/world_keys.tsv.
  const MilestoneTables::Table& OnGetUnlockList(int numGenerator) const;
  std::vector<int> getlevel_Unlock(int position) const;
  std::vector<int> getLevelDoubleSpeed(int position) const;
  std::vector<int> getLevelProfitAdd(int position) const;
  std::vector<double> getProfitToAdd(int position) const;
  std::vector<std::string> getLevelProfitToGive(int position) const;
  static bool checkForDoubleSpeed(double num1, double num2);
  std::string OnCheckName(double numberChecker) const;
  int getLevelUnlocks() const { return 0; }

  MilestoneTables::Projection projection(int position) const;

  // What the ladders' configuration adds to the tables, with "{name}" and
  // "{target}" already replaced by the display names of this world.
  struct LadderTexts {
    std::vector<std::string> unlockName;
    std::vector<std::string> unlockMessage;
    std::vector<std::pair<int, double>> gold;  // business ladders: chips at marker levels
    std::vector<int> numGoldReward;            // the world-wide ladder: chips in paying order
  };
  LadderTexts ladderTexts(int position) const;

  // The key the loaded scene looks position `position` up with.
  std::string keyFor(int position) const;

 private:
  std::vector<std::string> codes() const;
};
