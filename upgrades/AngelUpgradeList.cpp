/*
 * Turns the loaded scene's programmer catalogue into parallel arrays at each activation.
 * Activating sends a message that the component itself handles: the handler asks
 * UpgradeMasterScript for the world's catalogue, takes over its arrays and announces the result.
 * The two name lookups stand apart from this: they forward to UpgradeCatalogue with the business
 * names of mainNAme and don't read the derived arrays.
 */
#include "upgrades/AngelUpgradeList.h"

#include "economy/MainGeneratorScript.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "upgrades/UpgradeMasterScript.h"

VH_COMPONENT(AngelUpgradeList);

namespace {
// Passed as the business names while mainNAme is unset, so both lookups still have a list to hand
// on, though one without entries.
const std::vector<std::string> kNoNames;
}  // namespace

void AngelUpgradeList::fields(vh::Fields<AngelUpgradeList>& f) {
  using A = AngelUpgradeList;
  f("mainNAme", &A::mainNAme);
  f("cashupgradeMain", &A::cashupgradeMain);
  f("CostUpgrade", &A::CostUpgrade);
  f("profitAdd", &A::profitAdd);
  f("profitStringAdd", &A::profitStringAdd);
  f("profitStringAddDiscription", &A::profitStringAddDiscription);
  f("AngelUpgradeName", &A::AngelUpgradeName);
}

void AngelUpgradeList::onActivate() {
  // "OnUpdateAngelUpgradeList" is sent only here, so the derivation runs within the activation.
  listen("OnUpdateAngelUpgradeList", [this](const vh::Message&) { OnStarResetupAll(); });
  bus().send("OnUpdateAngelUpgradeList", 0, 0, this);
}

void AngelUpgradeList::onDeactivate() { stopListening("OnUpdateAngelUpgradeList"); }

void AngelUpgradeList::OnStarResetupAll() {
  std::string error;
  auto world =
      UpgradeMasterScript::worldCatalogue(engine(), UpgradeCatalogue::List::Programmer, mainNAme.get(), &error);
  if (!world) {
    // An empty error text ends the derivation silently, a filled one is logged. Nothing has been
    // assigned yet in either case, so the arrays of an earlier activation stay whole.
    if (!error.empty()) vh::logLine("AngelUpgradeList: " + error);
    return;
  }
  // The grid is taken while world->arrays is still intact. The moves below empty those vectors
  // into the fields, so further reads of world belong above them.
  cashupgradeMain = world->gridRows();
  CostUpgrade = std::move(world->arrays.CostUpgrade);
  profitAdd = std::move(world->arrays.profitAdd);
  profitStringAdd = std::move(world->arrays.profitStringAdd);
  profitStringAddDiscription = std::move(world->arrays.profitStringAddDiscription);
  AngelUpgradeName = std::move(world->arrays.UpgradeNames);
  // Nothing listens to the announcement; it is kept for whoever wants to know.
  bus().send("OnRefreshAngelUpgrades", 0, 0.5f, this);
}

std::string AngelUpgradeList::OnCheckName(double numberChecker) const {
  return UpgradeCatalogue::OnCheckName(UpgradeCatalogue::List::Programmer, numberChecker,
                                       mainNAme ? mainNAme->genNames_Code : kNoNames);
}

std::string AngelUpgradeList::OnCheckNameDiscription(double numberChecker, double NumProfit) const {
  return UpgradeCatalogue::OnCheckNameDiscription(UpgradeCatalogue::List::Programmer, numberChecker, NumProfit,
                                                  mainNAme ? mainNAme->genNamesString : kNoNames, culture());
}
