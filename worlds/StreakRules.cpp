#include "worlds/StreakRules.h"

#include <chrono>

namespace StreakRules {

int wholeDays(vh::LocalTime stored, vh::LocalTime now) {
  // duration_cast truncates toward zero, as the whole days of a time span do.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(now - stored).count());
}

Outcome outcomeOf(int days) {
  if (days == 1) return Outcome::Waits;
  if (days >= 2) return Outcome::Restart;
  return Outcome::Nothing;
}

}  // namespace StreakRules
