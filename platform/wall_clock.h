// The wall clock: what time it is, and how far the device's zone is from UTC.
//
// Guarantees: utcNow() is a universal instant in 100 ns ticks (see date_time.h);
// the local offset is asked for a given instant, because it changes at daylight
// saving changes. Every part of the game reads the time through a WallClock it
// is handed, so a test can stand a world anywhere in time with FakeWallClock.
// Neither clock keeps shared state; use one from one thread.
#pragma once

#include <vector>

#include "platform/date_time.h"

namespace vh {

class WallClock {
 public:
  virtual ~WallClock() = default;

  virtual UtcTime utcNow() const = 0;

  // Seconds east of UTC of the device's local time at that instant.
  virtual int localOffsetAt(UtcTime instant) const = 0;
};

// The device's clock and zone. The offset comes from the operating system's zone
// rules for the instant asked, daylight saving included.
class SystemWallClock final : public WallClock {
 public:
  UtcTime utcNow() const override;
  int localOffsetAt(UtcTime instant) const override;
};

// A clock that only moves when told. Its zone is a base offset, optionally
// changed from given instants on (a daylight saving table).
class FakeWallClock final : public WallClock {
 public:
  // From `from` on (inclusive) the local offset is offsetSeconds.
  struct OffsetChange {
    UtcTime from;
    int offsetSeconds = 0;
  };

  explicit FakeWallClock(UtcTime now = UtcTime{}, int offsetSeconds = 0);

  UtcTime utcNow() const override { return now_; }
  int localOffsetAt(UtcTime instant) const override;

  void set(UtcTime now) { now_ = now; }
  void advance(Ticks span) { now_ += span; }
  void advanceSeconds(double seconds) { now_ += ticksFromSeconds(seconds); }

  // A fixed zone: clears the change table.
  void setFixedOffset(int offsetSeconds);
  // Changes may be given in any order.
  void setOffsetChanges(int baseOffsetSeconds, std::vector<OffsetChange> changes);

 private:
  UtcTime now_;
  int baseOffset_ = 0;
  std::vector<OffsetChange> changes_;  // sorted by `from`
};

// The clock's reading now, as the player sees it.
LocalTime localNow(const WallClock& clock);

// The wall-clock reading of an instant on this clock's zone.
LocalTime localTimeAt(const WallClock& clock, UtcTime instant);

// The instant a wall-clock reading names on this clock's zone. A reading that
// occurs twice (the hour repeated when the clocks go back) gives the earlier
// offset's instant; one that never occurs (skipped when they go forward) is read
// with the offset in force before the change.
UtcTime utcTimeAt(const WallClock& clock, LocalTime local);

}  // namespace vh
