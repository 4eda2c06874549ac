/*
 * Writes the popup and banner labels for the checkers that share them, keeping no state: the
 * objects and the texts come from the arguments on each call.
 */
#include "services/EventEndScreens.h"

#include <string>

#include "platform/ui_write.h"
#include "worlds/TimeOnlineManagerEvent.h"

namespace EventEndScreens {

void showPopup(const std::vector<vh::ObjectRef>& popup, const EventRules::Reward& reward) {
  for (const vh::ObjectRef& copy : popup) {
    // Both texts are set before the copy is shown, so it does not open with an earlier reward's
    // words.
    vh::ui::setLabelIn(vh::ui::childAt(vh::ui::childAt(copy, 1), 2), reward.message);
    vh::ui::setLabelIn(vh::ui::childAt(copy, 3), reward.caption);
    vh::ui::setShown(copy, true);
  }
}

void hidePopup(const std::vector<vh::ObjectRef>& popup) {
  for (const vh::ObjectRef& copy : popup) vh::ui::setShown(copy, false);
}

void updateBanners(const std::vector<vh::ObjectRef>& banners, const TimeOnlineManagerEvent& s) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(s.EventName.size()); ++i) {
    // The loop runs on after a match: with events 0 and 2 running, last ends as 2.
    if (EventRules::statusOf(s, i) == EventRules::Status::Running) last = i;
  }
  if (last < 0) return;
  const std::string text = "Event Ends \n" + s.timerTextAt(last);
  for (const vh::ObjectRef& b : banners) vh::ui::setLabelIn(b, text);
}

}  // namespace EventEndScreens
