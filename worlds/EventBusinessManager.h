// The launch popup of an event world: its two tabs, mission control (the four
// launch pads of the side businesses: copies 0 and 1 the resort, 2 and 3 the
// old-school banker, landscape then portrait) and the events list. A pad
// always shows; its launch button (child 13) only once its business is open
// ("OpenResort" / "OpenOldSchool" saved at 0 or less).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class EventBusinessManager : public vh::Component {
 public:
  std::vector<vh::ObjectRef> launchPads;
  std::vector<vh::ObjectRef> MissionControl;
  std::vector<vh::ObjectRef> EventsObject;

  static void fields(vh::Fields<EventBusinessManager>& f);

  void onFirstFrame() override;

  void OnOpenMissionControl();
  void OnOpenEvents();

 private:
  void showTab(bool mission);
};
