// The main world's view of the timed events, on the side-business manager's
// object: the once-per-event welcome popup, the side button with the next
// event's countdown, the five rows of the launch popup's events tab, the
// network-error panel, and the entry into an event world.
//
// Everything reads the schedule service on "GameTimer" and redraws when it
// announces a finished refresh ("OnUpdateEventStatus"). That listener is added
// once, at creation, and removed when the object becomes inactive: a later
// reactivation does not listen again (the world is rebuilt at every visit).
// Entering an event records the occurrence ("HasEnterEvent_" + its code) for
// the main world's end-of-event checker and travels like a launch button, so
// the catch-ups of the world left count the real time away.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class EventWelcomeScript : public vh::Component {
 public:
  std::vector<vh::ObjectRef> WelcomeScreenEvent;
  std::vector<vh::ObjectRef> eventBtn;
  std::vector<vh::ObjectRef> networkError;
  std::vector<vh::ObjectRef> screenEventBtnBirthdayDash;
  std::vector<vh::ObjectRef> screenEventBtnBillionairesClub;
  std::vector<vh::ObjectRef> screenEventBtnGraveyard;
  std::vector<vh::ObjectRef> screenEventBtnIndipendenceday;
  std::vector<vh::ObjectRef> screenEventBtnCoachella;
  std::string NameEvenScene = "JapanEvent";
  std::vector<vh::SpriteRef> eventIcon;
  std::vector<std::string> EventTitle{"Birthday Dash", "Billionaires Club", "Graveyard"};

  static void fields(vh::Fields<EventWelcomeScript>& f);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  void OnTappedSideBtnEvent();
  void OnGoToEventScene();
  void OnGoEvent();
  void OnOpenEventPopup();
  void OnCloseEvent();
  void OnCloseEventBtn();
  void OnOpenBtnEvent();
  void OnCloseNetWorkError();
  void OnOpenNetWorkError();
  // The welcome popup's button: enters the upcoming event while it runs, else
  // opens the launch popup at its events tab.
  void OnWelcomeGo();
  // A row's launch button: enters that row's own event (slot 0 to 4) while it runs.
  void OnEnterEvent(int slot);

  // The welcome popup's message of each event, by slot.
  static const std::vector<std::string>& messages();

 private:
  void setUpRows();
  void enter(int slot, const std::string& code);
  const std::vector<vh::ObjectRef>* rowOf(int slot) const;
  bool networkReachable() const;
};
