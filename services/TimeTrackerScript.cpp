#include "services/TimeTrackerScript.h"

#include <cmath>
#include <optional>

#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/wall_clock.h"
#include "services/AdStatsTracker.h"

VH_COMPONENT(TimeTrackerScript);

void TimeTrackerScript::fields(vh::Fields<TimeTrackerScript>& f) {
  f("TimeSpentInApp", &TimeTrackerScript::TimeSpentInApp);
  f("cashTimeTrack", &TimeTrackerScript::cashTimeTrack);
}

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr float kCashCheckSeconds = 120;

// The instant "DayCheckToday" names: ISO 8601 as it is written now, else the
// culture's default date and time that older saves hold (a local reading).
std::optional<vh::UtcTime> dayCheckInstant(const std::string& text, const vh::Culture& culture,
                                           const vh::WallClock& clock) {
  if (auto instant = culture.parseIso8601(text)) return instant;
  if (auto local = culture.parseDefaultDateTime(text)) return vh::utcTimeAt(clock, *local);
  return std::nullopt;
}

}  // namespace

void TimeTrackerScript::onCreate() {
  owner_ = engine().claimSingleton(this);
  if (owner_) load();
}

void TimeTrackerScript::load() {
  if (!save().exists("DayCheckToday")) {
    // The first run.
    save().setFloat("TimeSpentInApp", TimeSpentInApp);
    return;
  }
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("DayCheckToday");
  const std::string text =
      kind == vh::SaveStore::Kind::String ? save().getString("DayCheckToday") : std::string();
  const std::optional<vh::UtcTime> then = dayCheckInstant(text, culture(), clock());
  if (!then) {
    vh::logLine("TimeTrackerScript: \"DayCheckToday\" does not read as a date (" +
                (kind == vh::SaveStore::Kind::String ? "\"" + text + "\""
                 : kind                               ? std::string(vh::SaveStore::kindName(*kind))
                                                      : std::string("missing")) +
                "); the count stays " + culture().toText(TimeSpentInApp));
    return;
  }
  // Less than one whole day away continues the count; a clock set back before
  // the stamp counts as less than a day.
  const double away = vh::inSeconds(clock().utcNow() - *then);
  if (away < kSecondsPerDay) {
    TimeSpentInApp = savedCount();
  } else {
    TimeSpentInApp = 0;
    save().setFloat("TimeSpentInApp", 0);
  }
}

float TimeTrackerScript::savedCount() const {
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("TimeSpentInApp");
  if (!kind) return 0;
  if (*kind != vh::SaveStore::Kind::Float) {
    vh::logLine("TimeTrackerScript: \"TimeSpentInApp\" is saved as " + std::string(vh::SaveStore::kindName(*kind)) +
                ", not float; the count starts at 0");
    return 0;
  }
  const float saved = save().getFloat("TimeSpentInApp", 0);
  if (!std::isfinite(saved) || saved < 0) {
    vh::logLine("TimeTrackerScript: \"TimeSpentInApp\" is " + culture().toText(saved) + "; the count starts at 0");
    return 0;
  }
  return saved;
}

void TimeTrackerScript::onFrame() {
  if (!owner_) return;
  TimeSpentInApp += time().dt();
  cashTimeTrack += time().dt();
  if (cashTimeTrack >= kCashCheckSeconds) {
    if (auto* stats = gameObject().getComponent<AdStatsTracker>()) stats->OnCheck100Mil();
    cashTimeTrack = 0;  // the time past 120 s is dropped
  }
}

void TimeTrackerScript::saveDayCheck() {
  // ISO 8601 with the local offset: any culture reads it back, so a change of
  // the device's culture keeps the count.
  const vh::UtcTime now = clock().utcNow();
  save().setString("DayCheckToday", culture().formatIso8601(now, clock().localOffsetAt(now)));
}

void TimeTrackerScript::onPause(bool paused) {
  if (!owner_) return;
  if (paused) {
    saveDayCheck();
    save().setFloat("TimeSpentInApp", TimeSpentInApp);
  } else {
    load();
  }
}

void TimeTrackerScript::onQuit() {
  if (!owner_) return;
  save().setFloat("TimeSpentInApp", TimeSpentInApp);
  saveDayCheck();
}
