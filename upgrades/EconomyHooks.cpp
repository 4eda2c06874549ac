// The upgrade lists' answers to the economy's questions (economy/EconomyHooks.h):
// the sums of the cash and programmer lists for a row, a row's milestone ladder,
// and whether the cash list has something to buy.
#include "economy/EconomyHooks.h"

#include "platform/engine.h"
#include "upgrades/AngelUpGradeScript.h"
#include "upgrades/UnlockSript.h"
#include "upgrades/UpGradeScript.h"

namespace {

template <class T>
const T* listAt(const vh::Engine& engine, std::string_view path) {
  const vh::GameObject* o = engine.find(path);
  return o ? o->getComponent<T>() : nullptr;
}

[[maybe_unused]] const bool filled = [] {
  EconomyHooks::setUpgradeSums([](const vh::Engine& engine, int generator) {
    EconomyHooks::UpgradeSums sums;
    if (const auto* cash = listAt<UpGradeScript>(engine, "Upgrades/CashUpgradeManager")) {
      sums.cash = cash->sumFor(generator);
    }
    if (const auto* angel = listAt<AngelUpGradeScript>(engine, "Upgrades/AngelUpgradeManager")) {
      sums.angel = angel->sumFor(generator);
    }
    return sums;
  });
  EconomyHooks::setLadder([](const vh::GameObject& o) {
    const UnlockSript* ladder = o.getComponent<UnlockSript>();
    return ladder ? EconomyHooks::Ladder{ladder->numLevels, ladder->OnDoneUnlock} : EconomyHooks::Ladder{};
  });
  EconomyHooks::setCashUpgradeAvailable([](const vh::Engine& engine) {
    const auto* cash = listAt<UpGradeScript>(engine, "Upgrades/CashUpgradeManager");
    return cash && cash->hasAvailableToBuy;
  });
  return true;
}();

}  // namespace
