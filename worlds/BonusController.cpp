#include "worlds/BonusController.h"

#include <algorithm>

#include "economy/GeneratorScript.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/BonusRules.h"
#include "worlds/EffectSpawn.h"

VH_COMPONENT(BonusController);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  // The argument names the tapped coin (a scene path, or relative to the controller).
  vh::registerUiAction("BonusController.OnBonusCoins", [](vh::Component& c, const std::string& tapped) {
    static_cast<BonusController&>(c).OnBonusCoins(vh::resolveUiPath(c.gameObject(), tapped));
  });
  return true;
}();

constexpr int kGateLevel = 25;
constexpr float kPayoutDelay = 0.3f;

template <class T>
const T& drawFrom(vh::Random& random, const std::vector<T>& choices) {
  return choices[static_cast<std::size_t>(random.range(0, static_cast<int>(choices.size())))];
}

}  // namespace

void BonusController::fields(vh::Fields<BonusController>& f) {
  f("BottomBunos", &BonusController::BottomBunos);
  f("coinObj", &BonusController::coinObj);
  f("coinRef", &BonusController::coinRef);
  f("generators", &BonusController::generators);
  f("timeCoin", &BonusController::timeCoin);
  f("delayTimeCoin", &BonusController::delayTimeCoin);
  f("timeMoveCoin", &BonusController::timeMoveCoin);
  f("coinPrefab", &BonusController::coinPrefab);
  f("tmproPrefab", &BonusController::tmproPrefab);
  f("checkIfcanServe", &BonusController::checkIfcanServe);
  f("startTime", &BonusController::startTime);
  f("usedTime", &BonusController::usedTime);
}

// The two copies the coin works with: the panel, the coin and its target are
// walked together, to the shortest of the three.
std::size_t BonusController::copies() const {
  return std::min({BottomBunos.size(), coinObj.size(), coinRef.size()});
}

bool BonusController::idle() const { return idle_; }

void BonusController::onFirstFrame() {
  std::string missing;
  if (timeCoin.empty()) missing = "timeCoin is empty";
  else if (delayTimeCoin.empty()) missing = "delayTimeCoin is empty";
  else if (copies() < 2) missing = "BottomBunos, coinObj and coinRef need two copies each";
  if (!missing.empty()) {
    vh::logLine("BonusController on " + gameObject().path() + ": " + missing + "; the coin stays idle");
    idle_ = true;
    return;
  }
  for (const vh::ObjectRef& panel : BottomBunos) vh::ui::setShown(panel, false);
  posCoin_.clear();
  for (const vh::ObjectRef& coin : coinObj) posCoin_.push_back(coin ? coin->transform().position : vh::Vec3{});
  startTime = false;
  checkIfcanServe = true;
  startRoutine(availabilityPoll());
}

vh::Routine BonusController::availabilityPoll() {
  while (checkIfcanServe) {
    co_await vh::waitSeconds(0.5f);
    std::vector<int> levels;
    for (const vh::Ref<GeneratorScript>& row : generators) levels.push_back(row ? row->levelItem : 0);
    // Once met the poll ends for the life of the component: a prestige reset
    // that lowers the levels again does not stop the coin.
    if (BonusRules::leadingRowsAtLevel(levels, kGateLevel) == 5) {
      checkIfcanServe = false;
      startRoutine(waitForCountdown());
      co_return;
    }
    co_await vh::nextFrame();
  }
}

vh::Routine BonusController::waitForCountdown() {
  co_await vh::waitSeconds(drawFrom(random(), delayTimeCoin));
  putCoinsBack();
  usedTime = drawFrom(random(), timeCoin);
  startTime = true;
}

void BonusController::onFrame() {
  if (!startTime) return;
  usedTime -= static_cast<float>(time().dt());
  if (usedTime < 0) {
    usedTime = 0;
    startTime = false;
    roll();
  }
}

void BonusController::roll() {
  bus().send("PopButton", 5);
  const std::size_t n = copies();
  for (std::size_t k = 0; k < n; ++k) vh::ui::setShown(BottomBunos[k], true);
  vh::Tweens& tweens = vh::UiSystem::of(engine()).tweens();
  rollsRunning_ = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!coinObj[k] || !coinRef[k]) continue;
    ++rollsRunning_;
    tweens.moveLocalX(*coinObj[k].get(), coinRef[k]->transform().position.x, timeMoveCoin).onComplete([this] {
      // Both rolls start together and last as long: the last to end closes the roll.
      if (--rollsRunning_ == 0) endRoll();
    });
  }
  if (rollsRunning_ == 0) endRoll();
}

void BonusController::endRoll() {
  putCoinsBack();
  for (const vh::ObjectRef& panel : BottomBunos) vh::ui::setShown(panel, false);
  // Each roll is followed by exactly one wait and one countdown.
  startRoutine(waitForCountdown());
}

void BonusController::putCoinsBack() {
  for (std::size_t k = 0; k < coinObj.size() && k < posCoin_.size(); ++k) {
    if (coinObj[k]) coinObj[k]->transform().position = posCoin_[k];
  }
}

void BonusController::OnBonusCoins(vh::GameObject* tapped) {
  if (tapCount_ == 2) return;  // a third tap of the burst is silent
  if (tapCount_ == 1) {
    tapCount_ = 2;
  } else {
    startRoutine(payoutSoon());
    tapCount_ = 1;
  }
  btnObj_ = tapped;
  bus().send("PopButton", 6);
}

vh::Routine BonusController::payoutSoon() {
  co_await vh::waitSeconds(kPayoutDelay);
  // The rows as they are now: the top unlocked one gives the base.
  std::vector<BonusRules::Row> rows;
  if (vh::GameObject* land = find("Generators/LandScape")) {
    vh::logLine("Total Gen " + std::to_string(land->childCount()));
    for (const auto& child : land->children()) {
      const GeneratorScript* g = child->getComponent<GeneratorScript>();
      rows.push_back(g ? BonusRules::Row{g->isActiveGen, g->upgradeAmount} : BonusRules::Row{});
    }
  }
  numCoinGive_ = BonusRules::payout(BonusRules::topUnlockedPrice(rows), tapCount_);
  tapCount_ = 0;
  const std::string amount = "$" + culture().toText(numCoinGive_);
  bus().send("OnIncrementMoney", numCoinGive_);
  const vh::Vec3 at = btnObj_ ? btnObj_->worldPosition() : gameObject().worldPosition();
  if (coinPrefab) EffectSpawn::spawn(engine(), *coinPrefab.get(), at);
  // The amount floats up from a plain copy of the text (not pooled); the copy's
  // own TmproAnimBonus raises it and removes it.
  if (!tmproPrefab.empty()) {
    if (const vh::GameObject* text = engine().prefab(tmproPrefab)) {
      if (vh::GameObject* copy = engine().instantiate(*text, at)) vh::ui::setLabelIn(copy, amount);
    }
  }
}
