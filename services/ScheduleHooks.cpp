// The services' answer to the schedule's question (worlds/ScheduleHooks.h): the
// seconds the run's TimeTrackerScript has counted.
#include "worlds/ScheduleHooks.h"

#include "platform/engine.h"
#include "services/TimeTrackerScript.h"

namespace {

[[maybe_unused]] const bool filled = [] {
  ScheduleHooks::setTimeInApp([](vh::Engine& engine) {
    const TimeTrackerScript* tracker = engine.singleton<TimeTrackerScript>();
    return tracker ? static_cast<double>(tracker->TimeSpentInApp) : 0.0;
  });
  return true;
}();

}  // namespace
