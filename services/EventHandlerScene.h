// The five event rows of the events list in every world but the main one: at
// each finished refresh of the schedule a starting or over event's row is
// locked, a running one's shows its launch button, an unpublished one reads
// "Event" / "Closed" / "Comming SOON"; the row of the world the player is in
// shows neither lock nor launch button but still counts down. A launch button
// enters its own event as the main world's rows do.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class EventHandlerScene : public vh::Component {
 public:
  std::vector<vh::ObjectRef> screenEventBtnBirthdayDash;
  std::vector<vh::ObjectRef> screenEventBtnGraveyard;
  std::vector<vh::ObjectRef> screenEventBtnBillionairesClube;
  std::vector<vh::ObjectRef> screenEventBtnIndependenceDay;
  std::vector<vh::ObjectRef> screenEventBtnCoachella;

  static void fields(vh::Fields<EventHandlerScene>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  // A row's launch button: enters that row's own event (slot 0 to 4) while it runs.
  void OnEnterEvent(int slot);

 private:
  void setUpRows();
  const std::vector<vh::ObjectRef>* rowOf(int slot) const;
};
