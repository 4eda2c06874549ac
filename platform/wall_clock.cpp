#include "platform/wall_clock.h"

#include <time.h>

#include <algorithm>

namespace vh {

using namespace std::chrono;

UtcTime SystemWallClock::utcNow() const { return floor<Ticks>(system_clock::now()); }

int SystemWallClock::localOffsetAt(UtcTime instant) const {
  const time_t seconds = static_cast<time_t>(floor<std::chrono::seconds>(instant).time_since_epoch().count());
  tm broken{};
  if (localtime_r(&seconds, &broken) == nullptr) return 0;
  return static_cast<int>(broken.tm_gmtoff);
}

FakeWallClock::FakeWallClock(UtcTime now, int offsetSeconds) : now_(now), baseOffset_(offsetSeconds) {}

int FakeWallClock::localOffsetAt(UtcTime instant) const {
  // The last change that has taken effect at the instant decides.
  const auto after = std::upper_bound(changes_.begin(), changes_.end(), instant,
                                      [](UtcTime t, const OffsetChange& c) { return t < c.from; });
  return after == changes_.begin() ? baseOffset_ : std::prev(after)->offsetSeconds;
}

void FakeWallClock::setFixedOffset(int offsetSeconds) {
  baseOffset_ = offsetSeconds;
  changes_.clear();
}

void FakeWallClock::setOffsetChanges(int baseOffsetSeconds, std::vector<OffsetChange> changes) {
  baseOffset_ = baseOffsetSeconds;
  changes_ = std::move(changes);
  std::stable_sort(changes_.begin(), changes_.end(),
                   [](const OffsetChange& a, const OffsetChange& b) { return a.from < b.from; });
}

LocalTime localNow(const WallClock& clock) { return localTimeAt(clock, clock.utcNow()); }

LocalTime localTimeAt(const WallClock& clock, UtcTime instant) {
  return toLocalTime(instant, clock.localOffsetAt(instant));
}

UtcTime utcTimeAt(const WallClock& clock, LocalTime local) {
  // Zones change their offset at most once within a day, so the offsets a day
  // either side of the reading are the only two it can have been read with.
  const UtcTime naive = toUtcTime(local, 0);
  const int before = clock.localOffsetAt(naive - days{1});
  const int after = clock.localOffsetAt(naive + days{1});
  const UtcTime withBefore = toUtcTime(local, before);
  const UtcTime withAfter = toUtcTime(local, after);
  const bool beforeFits = clock.localOffsetAt(withBefore) == before;
  const bool afterFits = clock.localOffsetAt(withAfter) == after;
  return (beforeFits || !afterFits) ? withBefore : withAfter;
}

}  // namespace vh
