/*
 * Keeps the rows of an events list in step with the schedule service. Each "OnUpdateEventStatus"
 * message makes setUpRows choose lock, launch button or neither for every known event, and onFrame
 * then writes the running countdowns over the row texts. Both walk the schedule's entries and turn
 * each name into a slot, so the order of the feed does not matter. A launch button passes its slot
 * to EventRules::enterEvent, which does the checks and the travel.
 */
#include "services/EventHandlerScene.h"

#include <cstdlib>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "services/EventRows.h"
#include "services/EventRules.h"
#include "worlds/TimeOnlineManagerEvent.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(EventHandlerScene);

namespace {

using Self = EventHandlerScene;

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("EventHandlerScene.OnEnterEvent", [](vh::Component& c, const std::string& slot) {
    // The slot arrives as text from the button; atoi turns text without a leading number into 0,
    // the birthday slot.
    static_cast<Self&>(c).OnEnterEvent(std::atoi(slot.c_str()));
  });
  return true;
}();

}  // namespace

void EventHandlerScene::fields(vh::Fields<EventHandlerScene>& f) {
  f("screenEventBtnBirthdayDash", &Self::screenEventBtnBirthdayDash)
  ("screenEventBtnGraveyard", &Self::screenEventBtnGraveyard)
  ("screenEventBtnBillionairesClube", &Self::screenEventBtnBillionairesClube)
  ("screenEventBtnIndependenceDay", &Self::screenEventBtnIndependenceDay)
  ("screenEventBtnCoachella", &Self::screenEventBtnCoachella);
}

void EventHandlerScene::onActivate() {
  listen("OnUpdateEventStatus", [this](const vh::Message&) { setUpRows(); });
}

void EventHandlerScene::onDeactivate() { stopListening("OnUpdateEventStatus"); }

// The cases follow the slot order, not the order of the fields: slot 1 is the billionaires row and
// slot 2 the graveyard row. Callers dereference the result untested, so each slot that slotOfName
// can return needs a case here.
const std::vector<vh::ObjectRef>* EventHandlerScene::rowOf(int slot) const {
  switch (slot) {
    case 0: return &screenEventBtnBirthdayDash;
    case 1: return &screenEventBtnBillionairesClube;
    case 2: return &screenEventBtnGraveyard;
    case 3: return &screenEventBtnIndependenceDay;
    case 4: return &screenEventBtnCoachella;
    default: return nullptr;
  }
}

void EventHandlerScene::setUpRows() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s) return;
  const std::optional<int> here = EventRules::slotOfScene(engine().sceneName());
  for (int i = 0; i < static_cast<int>(s->EventName.size()); ++i) {
    const std::optional<int> slot = EventRules::slotOfName(s->EventName[static_cast<std::size_t>(i)]);
    if (!slot) continue;
    const std::vector<vh::ObjectRef>& row = *rowOf(*slot);
    const EventRules::Status status = EventRules::statusOf(*s, i);
    // Tested before the status, so a running event shows no launch button inside its own world.
    // Outside the event worlds here is empty and matches no slot.
    if (here == slot) {
      EventRows::setOwnWorld(row);
    } else if (status == EventRules::Status::Running) {
      EventRows::setLaunch(row);
    } else if (status == EventRules::Status::ComingSoon) {
      EventRows::setLocked(row, "Event", "Comming SOON");
    } else {
      // Starting and Over both end here with "Closed" as the timer text; for a starting row that
      // counts, onFrame replaces the label and the timer.
      EventRows::setLocked(row, "Event", "OPEN SOON");
    }
  }
}

void EventHandlerScene::onFrame() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s) return;
  const std::optional<int> here = EventRules::slotOfScene(engine().sceneName());
  for (int i = 0; i < static_cast<int>(s->EventName.size()); ++i) {
    const std::optional<int> slot = EventRules::slotOfName(s->EventName[static_cast<std::size_t>(i)]);
    const std::string label = EventRules::countingLabel(EventRules::statusOf(*s, i));
    // Over and ComingSoon have an empty label, so the texts written by setUpRows stay.
    if (!slot || label.empty()) continue;
    // The birthday and graveyard rows count in every world, the other three
    // only inside their own world.
    if (*slot != 0 && *slot != 2 && here != slot) continue;
    // In the world of slot 3, rows 0, 2 and 3 can reach this line, while rows 1 and 4 keep their
    // texts.
    EventRows::setCounting(*rowOf(*slot), label, s->timerTextAt(i));
  }
}

void EventHandlerScene::OnEnterEvent(int slot) { EventRules::enterEvent(*this, slot, "EventHandlerScene"); }
