// The seam between the events schedule (worlds/) and the time in the app
// (services/ TimeTrackerScript on "TimeTracker"), which the worlds cannot
// include: services/ fills it once at start-up, the schedule's feed request asks
// it for the seconds it sends as "?p=".
#pragma once

#include <functional>

namespace vh {
class Engine;
}

namespace ScheduleHooks {

// The seconds spent in the app; without a source (or a "TimeTracker") 0.
using TimeInApp = std::function<double(vh::Engine&)>;
void setTimeInApp(TimeInApp source);
double timeInApp(vh::Engine& engine);

}  // namespace ScheduleHooks
