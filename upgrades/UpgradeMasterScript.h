// The cash-upgrade catalogue of a world as a component. When it becomes active
// it derives, for the loaded scene, the arrays the cash list shows (prices,
// factors, target names, descriptions) from the world's catalogue and announces
// them with "OnSetupCashUpgrade" half a second later. It is self-contained: no
// component reads its arrays or listens to the announcement. The cash list
// (UpGradeScript) loads its rows through the same derivation, `worldCatalogue`,
// so a list and its catalogue always agree row for row. Nothing is saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "upgrades/UpgradeCatalogue.h"

class MainGeneratorScript;

class UpgradeMasterScript : public vh::Component {
 public:
  // ---- set in the scene: the world's row container, whose code names and
  // display names the target names and descriptions are built from
  vh::Ref<MainGeneratorScript> mainNAme;

  // ---- derived at each activation, one entry a row in catalogue order
  std::vector<std::vector<double>> cashupgradeMain;  // the loaded scene's grid: {price, target code, factor}
  std::vector<double> CostUpgrade;
  std::vector<float> profitAdd;  // the factor in single precision
  std::vector<std::string> profitStringAdd;
  std::vector<std::string> profitStringAddDiscription;
  std::vector<std::string> UpgradeNames;

  static void fields(vh::Fields<UpgradeMasterScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  // Derives the arrays for the loaded scene (on "OnUpdateUpgradeList"); a scene
  // without a catalogue keeps what it had and announces nothing.
  void OnStarResetupAll();
  std::string OnCheckName(double numberChecker) const;
  std::string OnCheckNameDiscription(double numberChecker, double NumProfit) const;

  // One list's catalogue for the scene loaded in `engine`: its grid and the
  // arrays derived with the row container's names. nullopt for a scene without
  // a catalogue (*error left empty) or a catalogue that does not read (the
  // reason in *error). Both catalogue components and both upgrade lists take
  // their rows from here.
  struct World {
    std::vector<UpgradeCatalogue::Row> grid;
    UpgradeCatalogue::Derived arrays;
    // The grid as the components keep it: {price, target code, factor} a row.
    std::vector<std::vector<double>> gridRows() const;
  };
  static std::optional<World> worldCatalogue(vh::Engine& engine, UpgradeCatalogue::List list,
                                             const MainGeneratorScript* rows, std::string* error);
};
