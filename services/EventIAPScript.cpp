/*
 * Sells the event bundle and pays it out when the store's completion message arrives. onCreate
 * fixes the occurrence code and reads whether the bundle was taken, then a delayed routine chooses
 * between the small buttons and the popup. Buying only starts the purchase; grant runs on
 * "OnDonePurchaseEventIAP", sends the currencies and writes the save markers.
 * IsPurchaseEventStarter decides whether the buttons may come back, while the saved markers carry
 * the same fact over a restart.
 */
#include "services/EventIAPScript.h"

#include "economy/GeneratorScript.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "services/EventRules.h"
#include "worlds/TimeOnlineManagerEvent.h"

VH_COMPONENT(EventIAPScript);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("EventIAPScript.OnOpenIAPEvent",
                       [](vh::Component& c, const std::string&) { static_cast<EventIAPScript&>(c).OnOpenIAPEvent(); });
  vh::registerUiAction("EventIAPScript.OnCloseEventIap",
                       [](vh::Component& c, const std::string&) { static_cast<EventIAPScript&>(c).OnCloseEventIap(); });
  vh::registerUiAction("EventIAPScript.OnBuyEventIAP",
                       [](vh::Component& c, const std::string&) { static_cast<EventIAPScript&>(c).OnBuyEventIAP(); });
  return true;
}();

// One offer name serves both the purchase and the price text, so the price shown is that of the
// offer bought.
constexpr const char* kOffer = "EventBundle";

}  // namespace

void EventIAPScript::fields(vh::Fields<EventIAPScript>& f) {
  f("IAPEvent", &EventIAPScript::IAPEvent)("btnIAp", &EventIAPScript::btnIAp);
}

void EventIAPScript::onCreate() {
  // code_ is set here and nowhere else, so a later refresh of the schedule cannot move the save
  // keys to another occurrence while this component lives.
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  const std::optional<int> slot = EventRules::slotOfScene(engine().sceneName());
  // A world of no event keeps the occurrence the schedule names as upcoming.
  code_ = s ? (slot ? EventRules::codeOfSlot(*s, *slot) : s->eventNameActiveCode) : std::string();
  const std::string key = "OnPurchase" + code_;
  IsPurchaseEventStarter = save().exists(key) && save().getBool(key, false);
  for (const vh::ObjectRef& b : btnIAp) vh::ui::setLabelIn(vh::ui::childAt(b, 1), priceText());
  // Hidden until delayedShow has decided, so the buttons do not show during the first second.
  showButtons(false);
  startRoutine(delayedShow());
}

void EventIAPScript::onActivate() {
  listen("OnTriggerEventIAp", [this](const vh::Message&) { OnOpenIAPEvent(); });
  listen("OnDonePurchaseEventIAP", [this](const vh::Message&) { grant(); });
}

void EventIAPScript::onDeactivate() {
  stopListening("OnTriggerEventIAp");
  stopListening("OnDonePurchaseEventIAP");
}

vh::Routine EventIAPScript::delayedShow() {
  co_await vh::waitSeconds(1);
  vh::GameObject* dodge = find("Generators/LandScape/DodgeCoin");
  // A missing object or component leaves row null, which takes the locked path below and opens the
  // popup.
  const GeneratorScript* row = dodge ? dodge->getComponent<GeneratorScript>() : nullptr;
  if (!row) vh::logLine("EventIAPScript: no \"Generators/LandScape/DodgeCoin\" row; it counts as locked");
  // The flag is read after the wait, so a purchase completed during that second counts. An active
  // row without a purchase gives the buttons, a purchase hides them, and a locked row without one
  // opens the popup.
  if (row && row->isActiveGen && !IsPurchaseEventStarter) {
    showButtons(true);
  } else if (IsPurchaseEventStarter) {
    showButtons(false);
  } else {
    OnOpenIAPEvent();
  }
}

// Looks the display name up by scene; any other scene gives "", and OnOpenIAPEvent then leaves the
// popup's title label unchanged.
std::string EventIAPScript::title() const {
  static const std::vector<std::pair<std::string_view, std::string_view>> titles = {
      {"BirthdayDashEvent", "Birthday Dash"},   {"GraveyardEvent", "Graveyard"},
      {"BillionairesClubEvent", "Billionaires Club"}, {"IndependenceDayEvent", "Independence Day"},
      {"CoachellaEvent", "Coachella"}};
  for (const auto& [scene, t] : titles) {
    if (scene == engine().sceneName()) return std::string(t);
  }
  return "";
}

void EventIAPScript::OnOpenIAPEvent() {
  vh::logLine("OPEN OnOpenIAPEvent");
  // Its presence blocks the popup, whatever it holds.
  if (save().exists("OnPurchase" + code_)) return;
  vh::logLine("OnOpenIAPEvent ");
  const std::string t = title();
  for (const vh::ObjectRef& copy : IAPEvent) {
    vh::GameObject* box = vh::ui::childAt(copy, 1);
    if (!t.empty()) vh::ui::setLabelIn(vh::ui::childAt(box, 1), t);
    vh::ui::setLabelIn(vh::ui::childAt(box, 2), "Get 100 million and 15 chips!\nFOR ONLY " + priceText());
    vh::ui::setShown(copy, true);
  }
  // Popup and buttons take turns: opening hides the buttons, and OnCloseEventIap brings them back
  // while the bundle is not taken.
  showButtons(false);
}

void EventIAPScript::OnCloseEventIap() {
  for (const vh::ObjectRef& copy : IAPEvent) vh::ui::setShown(copy, false);
  if (!IsPurchaseEventStarter) showButtons(true);
}

void EventIAPScript::OnBuyEventIAP() { vh::Store::of(engine()).purchase(kOffer, "OnDonePurchaseEventIAP"); }

void EventIAPScript::grant() {
  // A repeated completion for the same occurrence stops here, before any currency is sent.
  if (save().getBool("OnPurchaseGiveReward" + code_, false)) {
    vh::logLine("EventIAPScript: the bundle of \"" + code_ + "\" was paid before; this completion pays nothing");
    return;
  }
  // Set before OnCloseEventIap is called, because that method shows the buttons again while this
  // flag is false.
  IsPurchaseEventStarter = true;
  showButtons(false);
  OnCloseEventIap();
  bus().send("OnIncrementGold", 15.0, 0, this);
  bus().send("OnIncrementMoney", 100000000.0, 0, this);
  // For code E7 this writes "OnPurchaseE7", which EventRules reads at the end of the event to
  // choose the 20 million reward. The next key, "OnPurchaseGiveRewardE7", is the one tested at the
  // top of this method.
  save().setBool("OnPurchase" + code_, true);
  save().setBool("OnPurchaseGiveReward" + code_, true);
}

std::string EventIAPScript::priceText() const { return vh::Store::of(engine()).priceText(kOffer); }

void EventIAPScript::showButtons(bool shown) {
  for (const vh::ObjectRef& b : btnIAp) vh::ui::setShown(b, shown);
}
