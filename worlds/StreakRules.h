// The daily streak's rules that need no scene.
#pragma once

#include "platform/date_time.h"

namespace StreakRules {

inline constexpr int kSteps = 6;

// Whole 24-hour periods from the stored collection to now, truncated toward
// zero: negative when the clock is behind the stored time.
int wholeDays(vh::LocalTime stored, vh::LocalTime now);

enum class Outcome {
  Nothing,  // less than a day since the collection (or the clock went back)
  Waits,    // one to two days: the next step waits
  Restart,  // two days or more: the streak starts again at step 0, which waits
};
Outcome outcomeOf(int days);

}  // namespace StreakRules
