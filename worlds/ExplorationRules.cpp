/*
 * Holds the exploration's calculations apart from any scene: callers pass in the random source,
 * the save and the clock, and get back plain values. A rollRare or rollCommon result can be stored
 * through Roll::saved(), read back with keptRoll() and worded by cardTexts(). Numbers from scenes
 * and saves are checked for being finite before they are turned into integers or text.
 */
#include "worlds/ExplorationRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <limits>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/stamp.h"

namespace ExplorationRules {

std::string weekdayName(int dayOfWeek) {
  static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Adding 7 after the first remainder keeps the index from going negative: -1 gives 6,
  // "Saturday".
  return names[((dayOfWeek % 7) + 7) % 7];
}

// Compares with the English names weekdayName() returns, so a weekday in the device's language
// would never match.
bool isRareDay(const std::string& weekday) { return weekday == "Wednesday" || weekday == "Sunday"; }

std::string countdownText(double seconds) {
  // The test comes before the cast because converting NaN or infinity to an integer is undefined.
  // Fractions are dropped: 59.9 reads as 59 seconds.
  const long long s = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  const long long h = s / 3600, m = (s / 60) % 60, sec = s % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, sec);
  return text;
}

double boostCut(bool rare) { return rare ? 3600.0 : 1800.0; }

int chipsUpperBound(bool rare, int common) { return rare ? 20 : (common == 2 ? 11 : 10); }

int chipsLowerBound(double minimum, int upper) {
  if (!std::isfinite(minimum)) return 0;
  const double whole = std::trunc(minimum);
  // Stopping at upper - 1 always leaves at least one value to draw: a minimum of 12.7 with an
  // upper bound of 10 gives 9, and a negative one gives 0.
  return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(upper - 1)));
}

namespace {

// The whole part of a scene number, 0 when it is not finite or out of an int's reach.
int wholePart(double v) {
  if (!std::isfinite(v)) return 0;
  // The limit of 1e9 keeps the cast defined and leaves room for the m + 2 in rollRare.
  return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

}  // namespace

Roll rollRare(vh::Random& random, const RareTable& t) {
  const int upper = chipsUpperBound(true, 0);
  Roll r;
  r.chips = random.range(chipsLowerBound(t.chips, upper), upper);
  const int m = wholePart(t.multiplier);
  // The upper bound is not included: a multiplier of 3 rolls 3 or 4, and days of 1 roll 1, 2 or 3
  // below.
  r.multiplier = random.range(m, m + 2);
  r.warp = random.range(t.days, t.days + 3);
  r.seconds = t.seconds;
  return r;
}

// Only the chips are random here; the other three values come straight from the table.
Roll rollCommon(vh::Random& random, int k, const CommonTable& t) {
  const int upper = chipsUpperBound(false, k);
  Roll r;
  r.chips = random.range(chipsLowerBound(t.chips, upper), upper);
  r.multiplier = wholePart(t.multiplier);
  r.warp = t.hours;
  r.seconds = t.seconds;
  return r;
}

std::optional<Roll> keptRoll(const std::vector<double>& saved) {
  if (saved.size() != 4) return std::nullopt;
  for (double v : saved) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  // The order must match Roll::saved(): chips, multiplier, warp, seconds.
  return Roll{saved[0], saved[1], saved[2], saved[3]};
}

std::string wholeText(double v) {
  if (!std::isfinite(v)) return "0";
  char text[64];
  // Rounds rather than cuts, so 12.6 prints "13". A number too long for the buffer is cut short by
  // snprintf, not written past its end.
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

std::array<std::string, 3> cardTexts(bool rare, const Roll& roll) {
  // 7200 s gives 2 and "hrs", 5400 s gives 1 and "hr", and 25 hours also give 1, since whole days
  // fall away.
  const double hours = std::isfinite(roll.seconds) ? std::floor(std::fmod(roll.seconds / 3600.0, 24.0)) : 0;
  std::array<std::string, 3> cards;
  cards[0] = wholeText(roll.chips) + " Chips";
  cards[1] = "x" + wholeText(roll.multiplier) + " in " + wholeText(hours) + (hours < 2 ? "hr" : "hrs");
  if (rare) {
    cards[2] = wholeText(roll.warp) + (roll.warp > 1 ? " Days Time-Warp" : " Day Time-Warp");
  } else {
    cards[2] = wholeText(roll.warp) + " hrs Time-Warp";
  }
  return cards;
}

std::optional<float> savedFloat(const vh::SaveStore& save, const std::string& key, const std::string& who) {
  const std::optional<vh::SaveStore::Kind> kind = save.kindOf(key);
  if (!kind) return std::nullopt;
  if (*kind != vh::SaveStore::Kind::Float) {
    vh::logLine(who + ": \"" + key + "\" is saved as " + std::string(vh::SaveStore::kindName(*kind)) +
                ", not float; it counts as absent");
    return std::nullopt;
  }
  const float v = save.getFloat(key);
  if (!std::isfinite(v)) {
    vh::logLine(who + ": \"" + key + "\" is not a finite number; it counts as absent");
    return std::nullopt;
  }
  return v;
}

double secondsSinceSavedStamp(const vh::SaveStore& save, const vh::WallClock& clock, const std::string& key,
                              const std::string& who) {
  // Infinity is greater than any finite time left, so callers need no separate case for a missing
  // stamp.
  constexpr double kEarliest = std::numeric_limits<double>::infinity();
  const std::optional<vh::SaveStore::Kind> kind = save.kindOf(key);
  if (!kind) return kEarliest;
  const std::string text = *kind == vh::SaveStore::Kind::String ? save.getString(key) : std::string();
  const std::optional<double> seconds = vh::secondsSinceStamp(clock, text);
  if (!seconds || !std::isfinite(*seconds)) {
    vh::logLine(who + ": the stamp \"" + key + "\" does not read; it counts as absent, every saved time is spent");
    return kEarliest;
  }
  return std::max(0.0, *seconds);
}

}  // namespace ExplorationRules
