/*
 * Runs a starter pack offer with a countdown for each world. startEventTime says whether it is
 * running and timeEventHolder holds the seconds left. onActivate restores both from the save,
 * onFrame counts down, and onPause and onQuit store the remainder so that CalculateTime can later
 * subtract the time away. Buying only starts a store purchase; the success message leads to grant,
 * which pays and sets the countdown to zero. The next frame then closes the offer through
 * endOffer, the same way an expired one ends.
 */
#include "services/StartPackScript.h"

#include <cmath>
#include <cstdio>

#include "economy/EconomyHooks.h"
#include "economy/MoneyManager.h"
#include "economy/TimerSingleton.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/WeekendDealCall.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(StartPackScript);

namespace {

[[maybe_unused]] const bool kActions = [] {
  vh::registerUiAction("StartPackScript.OnShowStarterPackFromUpgrade", [](vh::Component& c, const std::string&) {
    static_cast<StartPackScript&>(c).OnShowStarterPackFromUpgrade();
  });
  vh::registerUiAction("StartPackScript.OnShowPackPopup",
                       [](vh::Component& c, const std::string&) { static_cast<StartPackScript&>(c).OnShowPackPopup(); });
  vh::registerUiAction("StartPackScript.OnClosePackPopup",
                       [](vh::Component& c, const std::string&) { static_cast<StartPackScript&>(c).OnClosePackPopup(); });
  vh::registerUiAction("StartPackScript.OnBuyStarterPack",
                       [](vh::Component& c, const std::string&) { static_cast<StartPackScript&>(c).OnBuyStarterPack(); });
  return true;
}();

constexpr double kPackCash = 1000000000.0;
constexpr int kLastTutorialStep = 13;
// Has no world suffix, unlike overKey() and timeKey(). Once it is set, activating in any world
// whose own offer is not over starts the countdown there.
constexpr const char* kRevealKey = "ShowStarterPackFirstTime";

}  // namespace

void StartPackScript::fields(vh::Fields<StartPackScript>& f) {
  using S = StartPackScript;
  f("mainMoney", &S::mainMoney);
  f("PackPopup", &S::PackPopup);
  f("starterPackBtns", &S::starterPackBtns);
  f("TimerString", &S::TimerString);
  f("TimerStringBtn", &S::TimerStringBtn);
  f("MoneyStrings", &S::MoneyStrings);
  f("timeEvent", &S::timeEvent);
  f("timeEventHolder", &S::timeEventHolder);
  f("startEventTime", &S::startEventTime);
}

// Hours do not wrap into days: 90061.7 s is floored to 90061 and reads 25:01:01. Negative or
// non-finite input reads 00:00:00, as does the last fraction of a second.
std::string StartPackScript::countdownText(float seconds) {
  const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::string StartPackScript::world() const { return mainMoney ? mainMoney->worldName : std::string(); }
std::string StartPackScript::overKey() const { return "DoneStarterPack" + world(); }
// Holds this world's seconds left. The key stays in the save at 0 once the offer is over, and
// onPause looks for it together with overKey().
std::string StartPackScript::timeKey() const { return "DoneStarterPackTime_1" + world(); }

void StartPackScript::showButtons(bool shown) {
  for (const vh::ObjectRef& b : starterPackBtns) vh::ui::setShown(b, shown);
}

void StartPackScript::showPopup(bool shown) {
  for (const vh::ObjectRef& p : PackPopup) vh::ui::setShown(p, shown);
}

void StartPackScript::announceExploration() { bus().send("OnShowExplorationBtn", 0, 0.5f, this); }

// The deal's handler is found by its object's name each time; a run without it
// has no deal to check.
void StartPackScript::startWeekendDealCheck() { WeekendDealCall::OnStartWeekendDeal(engine()); }

void StartPackScript::onActivate() {
  if (!mainMoney) vh::logLine("StartPackScript on " + gameObject().path() + ": no wallet (mainMoney); its keys go unsuffixed");
  granted_ = false;
  startEventTime = false;
  // Starts from the full length; CalculateTime at the end of this method replaces it when a
  // remainder and a stamp are saved.
  timeEventHolder = timeEvent;
  // The over key is tested before the reveal key, since a finished offer normally has both and
  // must not start again.
  if (save().exists(overKey())) {
    showButtons(false);
    timeEventHolder = 0;
    startWeekendDealCheck();
    announceExploration();
  } else if (save().exists(kRevealKey)) {
    startEventTime = true;
    showButtons(true);
    announceExploration();
  } else {
    // Not revealed yet: the buttons stay hidden until OnShowStarterPackFromUpgrade shows them.
    showButtons(false);
  }
  showPopup(false);
  // What the store shows as the price; the pack's own text is the scene's.
  for (const vh::ObjectRef& label : MoneyStrings) vh::ui::setText(label, vh::Store::of(engine()).priceText("starter_pack"));
  listen("OnCloseStarterPack", [this](const vh::Message&) { showPopup(false); });
  listen("OnSuccessBuyStarterPack", [this](const vh::Message&) { grant(); });
  // Has to come after the reset of timeEventHolder above, which would otherwise overwrite the
  // restored remainder.
  if (save().exists(timeKey())) CalculateTime();
}

void StartPackScript::onDeactivate() {
  stopListening("OnCloseStarterPack");
  stopListening("OnSuccessBuyStarterPack");
}

void StartPackScript::OnShowStarterPackFromUpgrade() {
  // Only the finished tutorial reveals it, and only once for all worlds.
  if (EconomyHooks::tutorialStepDone(engine(), kLastTutorialStep) != true) return;
  if (save().exists(kRevealKey)) return;
  announceExploration();
  // Writing the key makes later calls return at the check above, in this world and in the others.
  save().setInt(kRevealKey, 1);
  // The countdown goes on from the value onActivate left in timeEventHolder, normally the full
  // timeEvent.
  startEventTime = true;
  showButtons(true);
}

void StartPackScript::OnShowPackPopup() { showPopup(true); }

void StartPackScript::OnClosePackPopup() {
  bus().send("PopButton", 1, 0, this);
  showPopup(false);
}

void StartPackScript::OnBuyStarterPack() {
  bus().send("PopButton", 1, 0, this);
  if (!startEventTime) {
    vh::logLine("StartPackScript: the starter pack is not offered in this world now; nothing to buy");
    return;
  }
  // Nothing is paid here. The store is handed the name of the message that onActivate listens for,
  // and grant() pays when it arrives.
  vh::Store::of(engine()).purchase("starter_pack", "OnSuccessBuyStarterPack");
}

void StartPackScript::grant() {
  // startEventTime stays true until the frame after a payment, so granted_ is what stops a second
  // success message in between from paying again.
  if (!startEventTime || granted_) {
    vh::logLine(std::string("StartPackScript: \"OnSuccessBuyStarterPack\" while the starter pack ") +
                (granted_ ? "is paid already" : "is not running in this world") + "; nothing is paid");
    return;
  }
  granted_ = true;
  bus().send("OnIncrementMoney", kPackCash, 0, this);
  // Over at once in the save: a quit before the countdown's next frame cannot
  // offer it again.
  save().setInt(overKey(), 1);
  save().setFloat(timeKey(), 0);
  // Leaves startEventTime on, so the next onFrame takes the countdown below zero and endOffer
  // hides the buttons and starts the weekend deal check.
  timeEventHolder = 0;
}

// Serves both endings. After a purchase the two keys are already written, and writing the same
// values again changes nothing.
void StartPackScript::endOffer() {
  startEventTime = false;
  showButtons(false);
  // A bought or expired offer leaves no popup behind.
  showPopup(false);
  save().setInt(overKey(), 1);
  save().setFloat(timeKey(), 0);
  startWeekendDealCheck();
  announceExploration();
  timeEventHolder = 0;
}

void StartPackScript::onFrame() {
  if (!startEventTime) return;
  timeEventHolder -= static_cast<float>(engine().time().deltaTime);
  // The test is strictly below zero, so a remainder of exactly 0 ends one frame later: 0 - 0.016
  // is negative. The labels are written afterwards and finish on 00:00:00.
  if (timeEventHolder < 0) endOffer();
  const std::string text = countdownText(timeEventHolder);
  for (const vh::ObjectRef& label : TimerString) vh::ui::setText(label, text);
  for (const vh::ObjectRef& label : TimerStringBtn) vh::ui::setText(label, text);
}

void StartPackScript::onPause(bool paused) {
  if (paused) {
    // Only a running offer is stored, so a pause never overwrites the 0 of a finished one.
    if (startEventTime) save().setFloat(timeKey(), timeEventHolder);
    return;
  }
  if (startEventTime) {
    // Takes the time away off the stored remainder. If that uses it up, the next frame ends the
    // offer.
    CalculateTime();
  } else if (save().exists(overKey()) && save().exists(timeKey())) {
    // This world's offer is already over, so each return to the game repeats the deal check and
    // the exploration message that endOffer sent.
    startWeekendDealCheck();
    announceExploration();
  }
}

void StartPackScript::onQuit() {
  if (startEventTime) save().setFloat(timeKey(), timeEventHolder);
}

// Needs both the saved remainder and the scene's time stamp. If either is missing it returns early
// and timeEventHolder keeps its current value.
void StartPackScript::CalculateTime() {
  TimerSingleton* timer = TimerSingleton::instance(engine());
  const std::string stampKey = "sysString_" + (timer ? timer->ActiveScene : std::string("MainScene"));
  if (!save().exists(timeKey()) || !save().exists(stampKey)) return;
  const double away = WorldRules::secondsSinceStampKey(save(), clock(), stampKey, 0);
  float saved = save().getFloat(timeKey(), 0);
  if (!std::isfinite(saved) || saved < 0) {
    vh::logLine("StartPackScript: \"" + timeKey() + "\" is " + culture().toText(saved) + "; the offer ends");
    // An unusable remainder counts as 0, so the offer ends on the next frame if it is running.
    saved = 0;
  }
  // With 3600 s saved, 600 s away leaves 3000, and 5000 s away gives 0 instead of a negative
  // remainder.
  timeEventHolder = away > saved ? 0.0f : static_cast<float>(saved - away);
}
