/*
 * Runs the main world's event entry points: the welcome popup, the side button, the event rows and
 * the network error panel. onCreate hides the panels and starts listening; onFirstFrame may open
 * the welcome popup once per event name, and setUpRows rebuilds the rows at each schedule refresh
 * if the network is reachable. onFrame rewrites captions and countdowns from the schedule. The
 * buttons end either in travel to an event world or in the events list, with NameEvenScene holding
 * the world chosen last.
 */
#include "services/EventWelcomeScript.h"

#include <cstdlib>

#include "economy/GameManager.h"
#include "economy/TimerSingleton.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "services/EventRows.h"
#include "services/EventRules.h"
#include "services/NetWorkCheck.h"
#include "worlds/TimeOnlineManagerEvent.h"
#include "worlds/BusinessManagerScript.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(EventWelcomeScript);

namespace {

using Self = EventWelcomeScript;

[[maybe_unused]] const bool actionsRegistered = [] {
  // Wraps a member function without arguments as a UI action. The inner lambda copies op, because
  // the registered action is called after this helper has returned.
  auto plain = [](const char* name, void (Self::*op)()) {
    vh::registerUiAction(std::string("EventWelcomeScript.") + name,
                         [op](vh::Component& c, const std::string&) { (static_cast<Self&>(c).*op)(); });
  };
  plain("OnTappedSideBtnEvent", &Self::OnTappedSideBtnEvent);
  plain("OnGoToEventScene", &Self::OnGoToEventScene);
  plain("OnGoEvent", &Self::OnGoEvent);
  plain("OnWelcomeGo", &Self::OnWelcomeGo);
  plain("OnOpenEventPopup", &Self::OnOpenEventPopup);
  plain("OnCloseEvent", &Self::OnCloseEvent);
  plain("OnCloseEventBtn", &Self::OnCloseEventBtn);
  plain("OnOpenBtnEvent", &Self::OnOpenBtnEvent);
  plain("OnCloseNetWorkError", &Self::OnCloseNetWorkError);
  plain("OnOpenNetWorkError", &Self::OnOpenNetWorkError);
  vh::registerUiAction("EventWelcomeScript.OnEnterEvent", [](vh::Component& c, const std::string& slot) {
    static_cast<Self&>(c).OnEnterEvent(std::atoi(slot.c_str()));
  });
  return true;
}();

// A copy's part at a child index, for the popup's fixed layout.
vh::GameObject* childOf(vh::GameObject* o, std::size_t i) { return vh::ui::childAt(o, i); }

}  // namespace

void EventWelcomeScript::fields(vh::Fields<EventWelcomeScript>& f) {
  f("WelcomeScreenEvent", &Self::WelcomeScreenEvent)
  ("eventBtn", &Self::eventBtn)
  ("networkError", &Self::networkError)
  ("screenEventBtnBirthdayDash", &Self::screenEventBtnBirthdayDash)
  ("screenEventBtnBillionairesClub", &Self::screenEventBtnBillionairesClub)
  ("screenEventBtnGraveyard", &Self::screenEventBtnGraveyard)
  ("screenEventBtnIndipendenceday", &Self::screenEventBtnIndipendenceday)
  ("screenEventBtnCoachella", &Self::screenEventBtnCoachella)
  ("NameEvenScene", &Self::NameEvenScene)
  ("eventIcon", &Self::eventIcon)
  ("EventTitle", &Self::EventTitle);
}

// Indexed by slot, so the texts must stay in slot order: 0 birthday, 1 billionaires, 2 graveyard,
// 3 independence, 4 festival. OnOpenEventPopup checks the size before it reads.
const std::vector<std::string>& EventWelcomeScript::messages() {
  static const std::vector<std::string> texts = {
      "It\u2019s time to celebrate! Get ready to celebrate with us on a very special day! Let\u2019s go party!",
      "Welcome to the Billionaire's club! You can be a billionaire. You are a billionaire! Come join us. Let's "
      "spend those money!",
      "Welcome to the Graveyard! It is legal to scare someone. But this scare will only spike your income. "
      "That's not so scary at all! Let's go spook somebody!",
      "It\u2019s time to celebrate our freedom! Liberty! Happy Independence Day!",
      // Ours: the festival's welcome.
      "The desert stage is open! Grab your flower crown, the beat drops all weekend and every song spikes your "
      "income. Let's go dance!",
  };
  return texts;
}

// Starts with error panel, side button and popup hidden; each is shown later by the method that
// finds a reason for it.
void EventWelcomeScript::onCreate() {
  OnCloseNetWorkError();
  OnCloseEventBtn();
  for (const vh::ObjectRef& w : WelcomeScreenEvent) vh::ui::setShown(w, false);
  listen("OnUpdateEventStatus", [this](const vh::Message&) { setUpRows(); });
}

void EventWelcomeScript::onDeactivate() { stopListening("OnUpdateEventStatus"); }

void EventWelcomeScript::onFirstFrame() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  // Without an active event the rows are not built here; they wait for the next
  // "OnUpdateEventStatus".
  if (!s || !s->hasActiveEvent) return;
  const bool settled = save().exists("OnShowRestorDataPopup");
  // A save without the tutorial array gives an empty list, which welcomeAllowed reads as no step
  // done.
  const std::vector<bool> steps =
      save().exists("TotalTutorial") ? save().getBoolArray("TotalTutorial") : std::vector<bool>{};
  if (!s->eventNameActive.empty() &&
      EventRules::welcomeAllowed(save().exists(s->eventNameActive), settled, steps)) {
    OnOpenEventPopup();
    // The event's name itself is the key, not its occurrence code, so a later occurrence of the
    // same event does not open the popup by itself again. OnCloseEvent reads this key too.
    save().setInt(s->eventNameActive, 1);
  }
  // Builds the rows from the schedule as it stands now, without waiting for a refresh message.
  setUpRows();
}

void EventWelcomeScript::onFrame() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s || !s->hasActiveEvent) return;
  const int u = s->UpcomingEvent;
  // An index outside the schedule reads as ComingSoon, which gives the side button the caption
  // "Event Ended".
  const EventRules::Status status = EventRules::statusOf(*s, u);
  const std::string timer = s->timerTextAt(u);
  // The side button wears the upcoming event's icon.
  const std::optional<int> upcoming = EventRules::slotOfName(s->nameAt(u));
  for (const vh::ObjectRef& b : eventBtn) {
    vh::ui::setLabelIn(childOf(b.get(), 2), EventRules::sideButtonCaption(status, timer));
    // An unknown event, or an icon list too short for the slot, leaves the button's present
    // sprite.
    if (upcoming && static_cast<std::size_t>(*upcoming) < eventIcon.size()) {
      vh::ui::setSprite(childOf(b.get(), 1), eventIcon[static_cast<std::size_t>(*upcoming)]);
    }
  }
  for (const vh::ObjectRef& w : WelcomeScreenEvent) {
    vh::ui::setLabelIn(childOf(w.get(), 4), EventRules::welcomeCaption(status, timer));
  }
  for (int i = 0; i < static_cast<int>(s->EventName.size()); ++i) {
    const std::optional<int> slot = EventRules::slotOfName(s->EventName[static_cast<std::size_t>(i)]);
    const std::string label = EventRules::countingLabel(EventRules::statusOf(*s, i));
    // Unlike EventHandlerScene, which limits some rows to their own world, each known event that
    // is starting or running counts down here.
    if (!slot || label.empty()) continue;
    EventRows::setCounting(*rowOf(*slot), label, s->timerTextAt(i));
  }
}

// Same slot order as in EventHandlerScene, with the same demand: setUpRows and onFrame dereference
// the result untested, so a new known event needs a case.
const std::vector<vh::ObjectRef>* EventWelcomeScript::rowOf(int slot) const {
  switch (slot) {
    case 0: return &screenEventBtnBirthdayDash;
    case 1: return &screenEventBtnBillionairesClub;
    case 2: return &screenEventBtnGraveyard;
    case 3: return &screenEventBtnIndipendenceday;
    case 4: return &screenEventBtnCoachella;
    default: return nullptr;
  }
}

bool EventWelcomeScript::networkReachable() const {
  // The run's "GameTimer", not the copy of the scene just built (it goes at the
  // end of its first frame, before its monitor has ever probed).
  const TimerSingleton* timer = TimerSingleton::instance(engine());
  const NetWorkCheck* net = timer ? timer->gameObject().getComponent<NetWorkCheck>() : nullptr;
  // Without the timer object or its NetWorkCheck the answer is false, so setUpRows shows the error
  // panel.
  return net && net->networkState;
}

void EventWelcomeScript::setUpRows() {
  // The rows keep their last state while the network is away. The next refresh that finds it
  // reachable closes the panel and rebuilds them.
  if (!networkReachable()) {
    OnOpenNetWorkError();
    return;
  }
  OnCloseNetWorkError();
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s) return;
  for (int i = 0; i < static_cast<int>(s->EventName.size()); ++i) {
    // Only the five known events have a row; another member has none.
    const std::optional<int> slot = EventRules::slotOfName(s->EventName[static_cast<std::size_t>(i)]);
    if (!slot) continue;
    const std::vector<vh::ObjectRef>& row = *rowOf(*slot);
    switch (EventRules::statusOf(*s, i)) {
      case EventRules::Status::Starting:
        EventRows::setLocked(row, "Event is", "OPEN SOON");
        // The side button appears for a starting or running event. A single such entry is enough,
        // since no branch of this switch hides the button again.
        if (s->hasActiveEvent) OnOpenBtnEvent();
        break;
      case EventRules::Status::Running:
        EventRows::setLaunch(row);
        if (s->hasActiveEvent) OnOpenBtnEvent();
        break;
      case EventRules::Status::Over:
        EventRows::setLocked(row, "Event is", "OPEN SOON");
        break;
      case EventRules::Status::ComingSoon:
        // The whole row disappears, where EventHandlerScene keeps it visible under a lock. The
        // texts are still written to the hidden row.
        EventRows::setShown(row, false);
        EventRows::setLocked(row, "Event is", "OPEN SOON");
        break;
    }
  }
}

void EventWelcomeScript::OnOpenEventPopup() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s) return;
  // The texts follow the upcoming event's name, wherever the feed lists it.
  const std::optional<int> slot = EventRules::slotOfName(s->nameAt(s->UpcomingEvent));
  for (const vh::ObjectRef& w : WelcomeScreenEvent) {
    vh::GameObject* panel = childOf(w.get(), 1);
    // For an event outside the known ones the popup still opens, with the title, text and icon it
    // already has.
    if (slot) {
      const auto k = static_cast<std::size_t>(*slot);
      // Each list is checked on its own, so a short EventTitle does not hold back the message or
      // the icon. In the panel child 0 is the icon, 1 the title and 2 the message.
      if (k < EventTitle.size()) vh::ui::setText(childOf(panel, 1), EventTitle[k]);
      if (k < messages().size()) vh::ui::setText(childOf(panel, 2), messages()[k]);
      if (k < eventIcon.size()) vh::ui::setSprite(childOf(panel, 0), eventIcon[k]);
    }
    vh::ui::setShown(w, true);
  }
}

void EventWelcomeScript::OnTappedSideBtnEvent() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s) return;
  // Before the start a tap explains the event, during it a tap travels there; for an ended or
  // unpublished event it does nothing.
  switch (EventRules::statusOf(*s, s->UpcomingEvent)) {
    case EventRules::Status::Starting:
      OnOpenEventPopup();
      break;
    case EventRules::Status::Running:
      OnGoToEventScene();
      break;
    default:
      break;
  }
}

void EventWelcomeScript::OnGoToEventScene() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  if (!s) return;
  const std::optional<int> slot = EventRules::slotOfName(s->nameAt(s->UpcomingEvent));
  // An unknown event name leaves NameEvenScene as it was: the value bound through fields, or the
  // world chosen last.
  if (slot) NameEvenScene = EventRules::sceneOfSlot(*slot);
  // Records the entry under the active occurrence's code before leaving, as enterEvent does for
  // the rows, so the end-of-event check can find it.
  save().setString("HasEnterEvent_" + s->eventNameActiveCode, NameEvenScene);
  WorldRules::travelTo(*this, NameEvenScene);
}

void EventWelcomeScript::OnEnterEvent(int slot) {
  const std::string scene = EventRules::enterEvent(*this, slot, "EventWelcomeScript");
  // An empty result means the event was not running and no travel began, so the last world chosen
  // is kept.
  if (!scene.empty()) NameEvenScene = scene;
}

void EventWelcomeScript::OnWelcomeGo() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  // The status is read at the tap, so a popup opened before the start still leads straight into
  // the event once it runs. In any other state the button opens the events list through OnGoEvent.
  if (s && EventRules::statusOf(*s, s->UpcomingEvent) == EventRules::Status::Running) {
    for (const vh::ObjectRef& w : WelcomeScreenEvent) vh::ui::setShown(w, false);
    OnGoToEventScene();
    return;
  }
  OnGoEvent();
}

void EventWelcomeScript::OnGoEvent() {
  OnCloseEventBtn();
  for (const vh::ObjectRef& w : WelcomeScreenEvent) vh::ui::setShown(w, false);
  // The popup and side button are already hidden at this point, so a scene without this object
  // still closes them and then stops.
  vh::GameObject* screens = find("Managers/GameScreenManager");
  if (!screens) return;
  if (auto* gm = screens->getComponent<GameManager>()) gm->OnShowLaunchPop();
  // GameManager is looked up on the object found above, BusinessManagerScript on this component's
  // own object. The launch popup is requested first, then the events page.
  if (auto* bm = gameObject().getComponent<BusinessManagerScript>()) bm->OnOpenEvents();
}

void EventWelcomeScript::OnCloseEvent() {
  for (const vh::ObjectRef& w : WelcomeScreenEvent) vh::ui::setShown(w, false);
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  // The side button survives the close if the event's welcome was recorded. After the popup that
  // onFirstFrame opens, the key exists and the button stays; without the key, or without a
  // schedule, it is hidden.
  if (!s || !save().exists(s->eventNameActive)) OnCloseEventBtn();
}

void EventWelcomeScript::OnCloseEventBtn() {
  for (const vh::ObjectRef& b : eventBtn) vh::ui::setShown(b, false);
}

void EventWelcomeScript::OnOpenBtnEvent() {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(engine());
  // Checked again here because this method is also a UI action of its own, which does not pass
  // through the test in setUpRows.
  if (!s || !s->hasActiveEvent) return;
  for (const vh::ObjectRef& b : eventBtn) vh::ui::setShown(b, true);
}

void EventWelcomeScript::OnCloseNetWorkError() {
  for (const vh::ObjectRef& n : networkError) vh::ui::setShown(n, false);
}

void EventWelcomeScript::OnOpenNetWorkError() {
  for (const vh::ObjectRef& n : networkError) vh::ui::setShown(n, true);
}
