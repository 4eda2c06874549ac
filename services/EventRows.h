// An event's row in an events list, one copy per layout. Each copy holds its
// parts as fixed children: 11 the label, 12 the timer, 13 the launch button,
// 14 the lock (with its text somewhere inside). A copy without one of them
// has that part skipped, so a short copy in a scene is logged once per write,
// never a crash.
#pragma once

#include <string_view>
#include <vector>

#include "platform/fields.h"

namespace EventRows {

using Copies = std::vector<vh::ObjectRef>;

// Launch button hidden, lock shown; label, timer and the lock's text written.
void setLocked(const Copies& row, std::string_view label, std::string_view lockText);
// Launch button shown, lock hidden; the texts stay.
void setLaunch(const Copies& row);
// Neither launch button nor lock (the row of the world the player is in).
void setOwnWorld(const Copies& row);
// A counting row's label and countdown.
void setCounting(const Copies& row, std::string_view label, std::string_view timer);
// Every copy hidden or shown whole.
void setShown(const Copies& row, bool shown);

}  // namespace EventRows
