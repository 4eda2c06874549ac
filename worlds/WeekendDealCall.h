// How the worlds ask the weekend-deal service for a check. The service lives in
// services/, above the worlds, on the object "WeekendDealsHandler"; it fills
// this seam once at start-up with what its OnStartWeekendDeal() does on such an
// object. The object is found by its name each time it is asked for, so a
// world without it calls nothing, and one that holds it calls it within the
// same frame (main thread only).
// Callers: the wheel multiplier's expiry during play (SpinHandler).
#pragma once

#include <functional>

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace WeekendDealCall {

// Runs OnStartWeekendDeal() of the handler on `handler` (the object
// "WeekendDealsHandler"). Setting one gives back the one it replaces.
using Starter = std::function<void(vh::GameObject& handler)>;
Starter setStarter(Starter starter);

// OnStartWeekendDeal() on "WeekendDealsHandler" when the loaded world (or the
// run's kept objects) holds that object: true when it was there and asked,
// false (nothing called) when it is missing. Each ask writes a log line.
bool OnStartWeekendDeal(vh::Engine& engine);

}  // namespace WeekendDealCall
