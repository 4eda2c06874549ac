// The rules the analytics components share, as functions a table test can call
// without a scene: the milestone label, the room name of a scene, the date
// parameter, and the check that a handed-over payload is a pair of strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/bus.h"

namespace vh {
class Culture;
class WallClock;
}  // namespace vh

namespace AnalyticsRules {

// The label of a cash milestone: up to 99 the value in "{0:n0}"; above, the
// value over the largest power of 1000 it reaches, in "{0:n0}", and that power's
// word without a space (100 -> "100Hundred", 5e7 -> "50Million"). Infinity is
// written as the largest finite cash, as the wallet shows it, so it ends in the
// last word, "Uncentillion".
std::string label(const vh::Culture& culture, double value);

// "New York" for "MainScene", "Las Vegas" for itself, "" for every other scene.
std::string roomName(std::string_view scene);

// The local date and time as "yyyy_MM_dd_hh_mm_ss_tt" in the culture.
std::string dateParameter(const vh::WallClock& clock, const vh::Culture& culture);

// The items of a payload that is a string array of at least two items; nullptr
// otherwise, after one log line naming `who` and the message.
const std::vector<std::string>* pairOf(const vh::Message& m, std::string_view who);

}  // namespace AnalyticsRules
