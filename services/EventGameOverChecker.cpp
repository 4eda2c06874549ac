/*
 * Ends the visit to a timed event's world once that event is over. The occurrence code is kept in
 * code_; status refreshes and end announcements both lead to endTest, which consults the schedule
 * itself before it records the reward, grants it and shows the popup. The per-frame path only
 * redraws the banners, and closing the popup starts the trip to the main world.
 */
#include "services/EventGameOverChecker.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "services/EventEndScreens.h"
#include "services/EventRules.h"
#include "worlds/TimeOnlineManagerEvent.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(EventGameOverChecker);

namespace {

// The variable exists so that its initializer runs at start-up and registers the button's action
// under this name.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("EventGameOverChecker.OnCloseGameOverScreen", [](vh::Component& c, const std::string&) {
    static_cast<EventGameOverChecker&>(c).OnCloseGameOverScreen();
  });
  return true;
}();

}  // namespace

void EventGameOverChecker::fields(vh::Fields<EventGameOverChecker>& f) {
  f("GameOverPopup", &EventGameOverChecker::GameOverPopup)("EventEndObj", &EventGameOverChecker::EventEndObj);
}

void EventGameOverChecker::onCreate() { takeCode(); }

void EventGameOverChecker::takeCode() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  const std::optional<int> slot = EventRules::slotOfScene(engine().sceneName());
  // Without a schedule, or in a scene that has no slot, code_ keeps its value, so endTest can try
  // again later.
  if (s && slot) code_ = EventRules::codeOfSlot(*s, *slot);
}

void EventGameOverChecker::onActivate() {
  EventEndScreens::hidePopup(GameOverPopup);
  listen("OnUpdateEventStatus", [this](const vh::Message&) {
    const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
    // A refresh that could not reach the online clock ends no event.
    if (!s || !s->clockAnswered) return;
    endTest();
  });
  listenFor<std::string>("OnEventGameOver", [this](const std::string& c) {
    // An end announced for another occurrence is ignored, and so is any announcement while code_
    // is still empty.
    if (!code_.empty() && c == code_) endTest();
  });
}

void EventGameOverChecker::onDeactivate() {
  stopListening("OnUpdateEventStatus");
  stopListening("OnEventGameOver");
}

void EventGameOverChecker::onFrame() {
  if (const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine())) EventEndScreens::updateBanners(EventEndObj, *s);
}

void EventGameOverChecker::endTest() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  const std::optional<int> slot = EventRules::slotOfScene(engine().sceneName());
  if (!s || !slot) return;
  // A world entered before any schedule was read takes its code at the first one.
  if (code_.empty()) takeCode();
  const std::optional<int> i = EventRules::indexOfSlot(*s, *slot);
  if (!i || code_.empty()) return;
  const EventRules::Status status = EventRules::statusOf(*s, *i);
  if (status == EventRules::Status::Starting || status == EventRules::Status::Running) return;
  save().setBool("GiveRewardEvent_" + code_, true);
  // Read before the grant, so the popup's text reflects the save as it stood before grantOnce ran.
  const EventRules::Reward reward = EventRules::rewardOf(save(), code_);
  EventRules::grantOnce(*this, code_);
  EventEndScreens::showPopup(GameOverPopup, reward);
}

void EventGameOverChecker::OnCloseGameOverScreen() {
  EventEndScreens::hidePopup(GameOverPopup);
  WorldRules::travelTo(*this, "MainScene");
}
