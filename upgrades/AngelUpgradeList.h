// The programmer-upgrade catalogue of a world as a component: the programmer
// list's counterpart of UpgradeMasterScript. When it becomes active it derives
// the programmer list's arrays for the loaded scene and announces them with
// "OnRefreshAngelUpgrades" half a second later; no component reads them. The
// programmer list (AngelUpGradeScript) loads its rows through the same
// derivation. Nothing is saved.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MainGeneratorScript;

class AngelUpgradeList : public vh::Component {
 public:
  // ---- set in the scene: the world's row container
  vh::Ref<MainGeneratorScript> mainNAme;

  // ---- derived at each activation, one entry a row in catalogue order
  std::vector<std::vector<double>> cashupgradeMain;  // the loaded scene's grid: {price, target code, factor}
  std::vector<double> CostUpgrade;
  std::vector<double> profitAdd;  // the factor as the catalogue holds it
  std::vector<std::string> profitStringAdd;
  std::vector<std::string> profitStringAddDiscription;
  std::vector<std::string> AngelUpgradeName;

  static void fields(vh::Fields<AngelUpgradeList>& f);

  void onActivate() override;
  void onDeactivate() override;

  // Derives the arrays for the loaded scene (on "OnUpdateAngelUpgradeList"); a
  // scene without a catalogue keeps what it had and announces nothing.
  void OnStarResetupAll();
  std::string OnCheckName(double numberChecker) const;
  std::string OnCheckNameDiscription(double numberChecker, double NumProfit) const;
};
