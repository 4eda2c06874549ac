// Random numbers for the game's draws.
//
// Guarantees: range(int lo, int hi) gives each whole number lo..hi-1 with equal
// chance (lo itself when hi <= lo); range(float lo, float hi) gives a float
// between the bounds with both bounds possible. Both are built on one 32-bit
// draw, and the mapping is our own, so a SeededRandom gives the same sequence for
// the same seed on every platform and standard library. Not thread-safe: one
// generator per user.
#pragma once

#include <cstdint>
#include <random>

namespace vh {

class Random {
 public:
  virtual ~Random() = default;

  // Whole numbers lo up to hi - 1; lo when hi <= lo.
  virtual int range(int lo, int hi);

  // lo to hi, both included (the bounds may come in either order).
  virtual float range(float lo, float hi);

  // One uniformly distributed 32-bit draw; every other draw is built on these.
  virtual std::uint32_t next32() = 0;
};

// Deterministic: the same seed gives the same draws.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t next32() override { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

// Seeded once from the operating system's entropy source: the game's own draws.
class DeviceRandom final : public SeededRandom {
 public:
  DeviceRandom();
};

}  // namespace vh
