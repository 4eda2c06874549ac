/*
 * Loads the catalogue that belongs to the running scene and fills a component's arrays from it.
 * Activation sends a message that the component itself answers by rebuilding the arrays, and a
 * successful rebuild ends with a delayed announcement. The loading sits in a static function that
 * needs only an engine and an optional row container, so other lists can use it without an
 * instance of this component.
 */
#include "upgrades/UpgradeMasterScript.h"

#include "economy/MainGeneratorScript.h"
#include "platform/engine.h"
#include "platform/log.h"

VH_COMPONENT(UpgradeMasterScript);

namespace {
// Stands in for the names when no row container is set; being a namespace-level object, it
// outlives the references bound to it.
const std::vector<std::string> kNoNames;
}  // namespace

void UpgradeMasterScript::fields(vh::Fields<UpgradeMasterScript>& f) {
  using U = UpgradeMasterScript;
  f("mainNAme", &U::mainNAme);
  f("cashupgradeMain", &U::cashupgradeMain);
  f("CostUpgrade", &U::CostUpgrade);
  f("profitAdd", &U::profitAdd);
  f("profitStringAdd", &U::profitStringAdd);
  f("profitStringAddDiscription", &U::profitStringAddDiscription);
  f("UpgradeNames", &U::UpgradeNames);
}

std::optional<UpgradeMasterScript::World> UpgradeMasterScript::worldCatalogue(vh::Engine& engine,
                                                                              UpgradeCatalogue::List list,
                                                                              const MainGeneratorScript* rows,
                                                                              std::string* error) {
  const auto key = UpgradeCatalogue::keyForScene(engine.assets(), engine.sceneName());
  // Returns without touching *error, which is how a caller tells a scene without a catalogue from
  // one whose catalogue failed to read.
  if (!key) return std::nullopt;
  auto grid = UpgradeCatalogue::read(engine.assets(), list, *key, error);
  if (!grid) return std::nullopt;
  // With no row container the business rows get empty names and descriptions, while codes 20 and
  // 22 keep their fixed texts.
  const auto& codes = rows ? rows->genNames_Code : kNoNames;
  const auto& names = rows ? rows->genNamesString : kNoNames;
  World w;
  // The arrays are derived before the grid is moved into the result, since the move would leave no
  // rows to derive from.
  w.arrays = UpgradeCatalogue::derive(list, *grid, codes, names, engine.culture());
  w.grid = std::move(*grid);
  return w;
}

std::vector<std::vector<double>> UpgradeMasterScript::World::gridRows() const {
  std::vector<std::vector<double>> out;
  out.reserve(grid.size());
  for (const UpgradeCatalogue::Row& r : grid) out.push_back({r.price, r.code, r.factor});
  return out;
}

void UpgradeMasterScript::onActivate() {
  // "OnUpdateUpgradeList" is sent only here, so the derivation runs within the activation.
  listen("OnUpdateUpgradeList", [this](const vh::Message&) { OnStarResetupAll(); });
  bus().send("OnUpdateUpgradeList", 0, 0, this);
}

void UpgradeMasterScript::onDeactivate() { stopListening("OnUpdateUpgradeList"); }

void UpgradeMasterScript::OnStarResetupAll() {
  std::string error;
  // Everything is built in a local first, so a failed load returns below with the component's
  // previous arrays intact.
  auto world = worldCatalogue(engine(), UpgradeCatalogue::List::Cash, mainNAme.get(), &error);
  if (!world) {
    // An empty error means the scene simply has no catalogue, which is not worth a log line.
    if (!error.empty()) vh::logLine("UpgradeMasterScript: " + error);
    return;
  }
  cashupgradeMain = world->gridRows();
  CostUpgrade = std::move(world->arrays.CostUpgrade);
  profitAdd = std::move(world->arrays.profitAddSingle);
  profitStringAdd = std::move(world->arrays.profitStringAdd);
  profitStringAddDiscription = std::move(world->arrays.profitStringAddDiscription);
  UpgradeNames = std::move(world->arrays.UpgradeNames);
  // Nothing listens to the announcement; it is kept for whoever wants to know.
  bus().send("OnSetupCashUpgrade", 0, 0.5f, this);
}

// Decodes against the row container's present names, not the stored arrays, so it also answers for
// codes that no loaded row uses.
std::string UpgradeMasterScript::OnCheckName(double numberChecker) const {
  return UpgradeCatalogue::OnCheckName(UpgradeCatalogue::List::Cash, numberChecker,
                                       mainNAme ? mainNAme->genNames_Code : kNoNames);
}

std::string UpgradeMasterScript::OnCheckNameDiscription(double numberChecker, double NumProfit) const {
  return UpgradeCatalogue::OnCheckNameDiscription(UpgradeCatalogue::List::Cash, numberChecker, NumProfit,
                                                  mainNAme ? mainNAme->genNamesString : kNoNames, culture());
}
