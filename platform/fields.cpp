/*
 * Reads scene field values from JSON, turns them into text, and holds the table that maps
 * component names and C++ types to their descriptions. The readers test a whole JSON value before
 * they assign, so a refused value leaves the field as it was. Registration fills both lookup maps
 * with the same description, which the name map owns and the type map points to.
 */
#include "platform/fields.h"

#include <charconv>
#include <cmath>

#include "platform/log.h"

namespace vh {

std::string shortestText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Kept apart from the double version because widening changes the shortest digits: 0.1f prints as
// 0.1 here, but as 0.10000000149011612 once it is a double.
std::string shortestText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FieldCodec<bool>::text(const bool& v) { return v ? "true" : "false"; }
std::string FieldCodec<int>::text(const int& v) { return std::to_string(v); }
std::string FieldCodec<float>::text(const float& v) { return shortestText(v); }
std::string FieldCodec<double>::text(const double& v) { return shortestText(v); }
std::string FieldCodec<std::string>::text(const std::string& v) { return v; }

bool FieldCodec<Vec3>::read(const Json& j, Vec3& out) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  for (const auto& e : j) {
    if (!fitsFloat(e)) return false;
  }
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  return true;
}

std::string FieldCodec<Vec3>::text(const Vec3& v) {
  return "(" + shortestText(v.x) + ", " + shortestText(v.y) + ", " + shortestText(v.z) + ")";
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldCodec<Color>::read(const Json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // Each pass reads two digits after the '#'. "#FF8000" runs three passes and gives 1, 128/255
    // (about 0.502) and 0, while alpha keeps its preset 1; nine characters add a fourth pass for
    // alpha.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  for (const auto& e : j) {
    if (!fitsFloat(e)) return false;
  }
  // Array parts are taken as they are, neither divided by 255 nor limited to 0..1.
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

std::string FieldCodec<Color>::text(const Color& v) {
  return "(" + shortestText(v.r) + ", " + shortestText(v.g) + ", " + shortestText(v.b) + ", " +
         shortestText(v.a) + ")";
}

bool FieldCodec<SpriteRef>::read(const Json& j, SpriteRef& out) {
  if (!j.is_string()) return false;
  out.name = j.get<std::string>();
  return true;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (const FieldInfo& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
  // Built at the first call, so component classes can register from static initialisers, whose
  // order across source files is not fixed.
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::add(ComponentType type) {
  // The first registration of a name stays; a later one is logged and dropped.
  if (byName_.count(type.name)) {
    logLine("Component type registered twice: " + type.name);
    return;
  }
  auto owned = std::make_unique<ComponentType>(std::move(type));
  // The raw pointer must be taken before the next line moves ownership away. The description sits
  // on the heap, so the pointer stays valid as the maps grow.
  byType_[owned->type] = owned.get();
  byName_.emplace(owned->name, std::move(owned));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, t] : byName_) out.push_back(name);
  return out;
}

}  // namespace vh
