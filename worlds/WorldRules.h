// What the worlds' components share: the seconds since a saved stamp, a stamp
// or a culture date written under a key and read back, a pick from a list, and
// the travel of a world launch button. Pure functions of the services handed
// in; nothing here keeps state.
//
// A stamp that does not read, or lies in the future (the device clock was set
// back), counts as no time away and is logged; only a missing stamp follows the
// caller's own rule, since the worlds differ there (the side businesses catch up
// nothing, an exploration mission counts its whole time as elapsed).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "platform/log.h"
#include "platform/random.h"

namespace vh {
class Component;
class Culture;
class SaveStore;
class WallClock;
}  // namespace vh

namespace WorldRules {

// Seconds from the stamp saved under `key` to now; `whenMissing` when there is
// no such key; 0 (with a log line) when it does not read or lies ahead.
double secondsSinceStampKey(const vh::SaveStore& save, const vh::WallClock& clock, std::string_view key,
                            double whenMissing);

// Saves the present moment under `key` in the leave-stamp format.
void writeStampKey(vh::SaveStore& save, const vh::WallClock& clock, std::string_view key);

// Saves the present local date and time under `key` as the culture's default
// text, and reads such a text back (nullopt when the key is missing or its text
// does not read in this culture).
void writeCultureDate(vh::SaveStore& save, const vh::WallClock& clock, const vh::Culture& culture,
                      std::string_view key);
std::optional<vh::LocalTime> readCultureDate(const vh::SaveStore& save, const vh::Culture& culture,
                                             std::string_view key);

// One element of `list` with equal chance; nullptr (with a log line naming
// `what`) for an empty list, which a scene may leave empty by mistake.
template <class T>
const T* pickFrom(const std::vector<T>& list, vh::Random& random, std::string_view what) {
  if (list.empty()) {
    vh::logLine(std::string(what) + ": nothing to pick from an empty list");
    return nullptr;
  }
  return &list[static_cast<std::size_t>(random.range(0, static_cast<int>(list.size())))];
}

// A world launch button's travel: the world being left (the active world of
// "GameTimer") gets its leave stamp "sysString_" + its name, then
// "OnStartChangeScene" asks for `scene`. The world arrived in catches up from
// its own stamp, so a trip there and back counts the trip once.
void travelTo(vh::Component& from, const std::string& scene);

}  // namespace WorldRules
