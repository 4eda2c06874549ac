/*
 * Shows the popup for an ended event and pays its reward when the popup is closed. Two messages
 * lead to showFor: "OnEventGameOver" brings an occurrence code that is checked against save
 * markers, while "OnUpdateEventStatus" works from the schedule and the current scene. showFor
 * keeps the code in codeUsed_, and the close button passes that code to EventRules::grantOnce, so
 * the grant belongs to the popup shown last. Each frame also refreshes the banners in EventEndObj
 * from the schedule.
 */
#include "services/EventGameOverCheckerMain.h"

#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "services/EventEndScreens.h"
#include "services/EventRules.h"
#include "worlds/TimeOnlineManagerEvent.h"

VH_COMPONENT(EventGameOverCheckerMain);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("EventGameOverCheckerMain.OnCloseGameOverScreen", [](vh::Component& c, const std::string&) {
    static_cast<EventGameOverCheckerMain&>(c).OnCloseGameOverScreen();
  });
  return true;
}();

}  // namespace

void EventGameOverCheckerMain::fields(vh::Fields<EventGameOverCheckerMain>& f) {
  f("GameOverPopup", &EventGameOverCheckerMain::GameOverPopup)("EventEndObj", &EventGameOverCheckerMain::EventEndObj)(
      "EventIcons", &EventGameOverCheckerMain::EventIcons);
}

void EventGameOverCheckerMain::onActivate() {
  EventEndScreens::hidePopup(GameOverPopup);
  listenFor<std::string>("OnEventGameOver", [this](const std::string& c) { onEventOver(c); });
  listen("OnUpdateEventStatus", [this](const vh::Message&) {
    // Only inside an event world, whose own event is over (the main world has no slot).
    const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
    const std::optional<int> slot = EventRules::slotOfScene(engine().sceneName());
    if (!s || !slot || !s->clockAnswered) return;
    const std::optional<int> i = EventRules::indexOfSlot(*s, *slot);
    if (!i) return;
    const EventRules::Status status = EventRules::statusOf(*s, *i);
    if (status == EventRules::Status::Starting || status == EventRules::Status::Running) return;
    showFor(s->codeAt(*i));
  });
}

void EventGameOverCheckerMain::onDeactivate() {
  stopListening("OnEventGameOver");
  stopListening("OnUpdateEventStatus");
}

void EventGameOverCheckerMain::onFrame() {
  if (const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine())) EventEndScreens::updateBanners(EventEndObj, *s);
}

void EventGameOverCheckerMain::onEventOver(const std::string& code) {
  // With "HasEnterEvent_E7" saved and "GiveRewardEvent_E7" absent, code E7 goes on to the popup; a
  // second announcement of E7 stops here.
  if (code.empty() || !save().exists("HasEnterEvent_" + code) || save().exists("GiveRewardEvent_" + code)) return;
  // This marker limits the popup, not the money: grantOnce keeps its own marker under the bare
  // code.
  save().setBool("GiveRewardEvent_" + code, true);
  showFor(code);
}

void EventGameOverCheckerMain::showFor(const std::string& code) {
  codeUsed_ = code;
  const EventRules::Reward reward = EventRules::rewardOf(save(), code);
  // The icon of the world entered; another or a missing name gives the first.
  const std::optional<int> slot = EventRules::slotOfScene(save().getString("HasEnterEvent_" + code, ""));
  const std::size_t icon = slot ? static_cast<std::size_t>(*slot) : 0;
  for (const vh::ObjectRef& copy : GameOverPopup) {
    // The icon is child 0 of the popup's child 1. If EventIcons is too short for the slot, the
    // sprite stays as it was.
    if (icon < EventIcons.size()) vh::ui::setSprite(vh::ui::childAt(vh::ui::childAt(copy, 1), 0), EventIcons[icon]);
  }
  EventEndScreens::showPopup(GameOverPopup, reward);
}

void EventGameOverCheckerMain::OnCloseGameOverScreen() {
  EventEndScreens::hidePopup(GameOverPopup);
  // A second tap pays nothing more, because grantOnce returns 0 once the code is marked.
  EventRules::grantOnce(*this, codeUsed_);
}
