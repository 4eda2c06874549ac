// Small value types shared by the engine layer and the game: positions, colours
// and sprite references. Plain records, cheap to copy.
#pragma once

#include <string>

namespace vh {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// A sprite named as the art catalogue names it; an empty name is "no sprite".
struct SpriteRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

}  // namespace vh
