// What both end-of-event checkers draw: the popup copies (child 1 a panel whose
// child 2 is the message; child 3 holds the button's caption) and the end
// banners ("Event Ends \n" + the countdown of the last running event in
// schedule order; with none running they keep their last text).
#pragma once

#include <vector>

#include "platform/fields.h"
#include "services/EventRules.h"

class TimeOnlineManagerEvent;

namespace EventEndScreens {

void showPopup(const std::vector<vh::ObjectRef>& popup, const EventRules::Reward& reward);
void hidePopup(const std::vector<vh::ObjectRef>& popup);
void updateBanners(const std::vector<vh::ObjectRef>& banners, const TimeOnlineManagerEvent& s);

}  // namespace EventEndScreens
