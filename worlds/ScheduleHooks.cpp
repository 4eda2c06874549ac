/*
 * Holds one replaceable callback and calls it on request, answering 0 while none is set.
 */
#include "worlds/ScheduleHooks.h"

namespace ScheduleHooks {

namespace {
// Built at first use, so a caller during static initialization finds it constructed.
TimeInApp& source() {
  static TimeInApp s;
  return s;
}
}  // namespace

void setTimeInApp(TimeInApp s) { source() = std::move(s); }

double timeInApp(vh::Engine& engine) { return source() ? source()(engine) : 0.0; }

}  // namespace ScheduleHooks
