// Scene fields and the component registry.
//
// Each component class declares its scene fields once, in a static
//   static void fields(vh::Fields<MoneyManager>& f) {
//     f("worldName", &MoneyManager::worldName)("startMoney", &MoneyManager::startMoney);
//   }
// and registers itself by type name with VH_COMPONENT(MoneyManager) in its .cpp.
// The defaults are whatever the class body gives its members. The one table
// serves the scene loader, instantiation (a copy takes the template's field
// values) and the driver's `print field`.
//
// Field types: bool, int, float, double, std::string, Vec3, Color, SpriteRef,
// std::vector of any of these, ObjectRef, Ref<T> (T a component), and vectors of refs.
// A reference is written in the scene as a path: from the scene's roots
// ("Managers/MoneyManager", inactive objects and persistent objects included), or
// relative to the object that holds the component ("." itself, "./Black/Text01",
// "../Sibling"). An empty path is a null reference. References are resolved after
// the whole scene is built.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/game_object.h"
#include "platform/types.h"

namespace vh {

using Json = nlohmann::ordered_json;

struct ObjectRef {
  std::string path;
  GameObject* object = nullptr;
  GameObject* get() const { return object; }
  GameObject* operator->() const { return object; }
  explicit operator bool() const { return object != nullptr; }
};

template <class T>
struct Ref {
  std::string path;
  T* ptr = nullptr;
  T* get() const { return ptr; }
  T* operator->() const { return ptr; }
  T& operator*() const { return *ptr; }
  explicit operator bool() const { return ptr != nullptr; }
};

// Finds the object a reference path names, from the component's own object.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // nullptr when nothing is there.
  virtual GameObject* resolve(const GameObject& from, std::string_view path) const = 0;
};

// Copies of a template map each object of the template to its copy.
using ObjectMap = std::unordered_map<const GameObject*, GameObject*>;

std::string shortestText(double v);
std::string shortestText(float v);

template <class V>
struct FieldCodec;

// Scene numbers must fit the field: an int field refuses 3000000000 rather than
// wrapping it, and a float field refuses what a float cannot hold.
inline bool fitsInt(const Json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  if (!j.is_number_integer()) return false;
  const std::int64_t v = j.get<std::int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}
inline bool fitsFloat(const Json& j) {
  return j.is_number() && std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

#define VH_SCALAR_CODEC(Type, Check, Kind)                                              \
  template <>                                                                           \
  struct FieldCodec<Type> {                                                             \
    static constexpr std::string_view kind = Kind;                                      \
    static bool read(const Json& j, Type& out) {                                        \
      if (!(Check)) return false;                                                       \
      out = j.get<Type>();                                                              \
      return true;                                                                      \
    }                                                                                   \
    static std::string text(const Type& v);                                             \
  };
VH_SCALAR_CODEC(bool, j.is_boolean(), "bool")
VH_SCALAR_CODEC(int, fitsInt(j), "int")
VH_SCALAR_CODEC(float, fitsFloat(j), "float")
VH_SCALAR_CODEC(double, j.is_number(), "double")
VH_SCALAR_CODEC(std::string, j.is_string(), "string")
#undef VH_SCALAR_CODEC

template <>
struct FieldCodec<Vec3> {
  static constexpr std::string_view kind = "position [x, y, z]";
  static bool read(const Json& j, Vec3& out);
  static std::string text(const Vec3& v);
};
template <>
struct FieldCodec<Color> {
  static constexpr std::string_view kind = "colour \"#RRGGBB[AA]\" or [r, g, b, a]";
  static bool read(const Json& j, Color& out);
  static std::string text(const Color& v);
};
template <>
struct FieldCodec<SpriteRef> {
  static constexpr std::string_view kind = "sprite name";
  static bool read(const Json& j, SpriteRef& out);
  static std::string text(const SpriteRef& v) { return v.name; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static constexpr std::string_view kind = "array";
  static bool read(const Json& j, std::vector<E>& out) {
    if (!j.is_array()) return false;
    // Each element is read into its own value first: std::vector<bool> has no
    // element to bind a reference to.
    std::vector<E> v(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      E e{};
      if (!FieldCodec<E>::read(j[i], e)) return false;
      v[i] = std::move(e);
    }
    out = std::move(v);
    return true;
  }
  static std::string text(const std::vector<E>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) s += ", ";
      s += FieldCodec<E>::text(v[i]);
    }
    return s + "]";
  }
};

// The operations the loader and the driver need of one field.
struct FieldInfo {
  std::string name;
  std::string kind;
  // False (with the expected kind in `kind`) when the JSON value has the wrong type.
  std::function<bool(Component&, const Json&)> read;
  std::function<std::string(const Component&)> text;
  std::function<void(const Component& from, Component& to, const ObjectMap& map)> copy;
  // References only: resolves paths; returns the first path that names nothing.
  std::function<std::optional<std::string>(Component&, const RefResolver&)> resolve;
};

class Engine;

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  ComponentFacts facts;
  // A class with `static std::optional<std::string> sceneCheck(const T&, const
  // Engine&)` has its settings checked once its references are bound: a text
  // ("field: what is wrong") refuses the scene or prefab with that line.
  std::function<std::optional<std::string>(const Component&, const Engine&)> check;
  const FieldInfo* field(std::string_view name) const;
};

namespace detail {
template <class V>
struct IsRef : std::false_type {};
template <>
struct IsRef<ObjectRef> : std::true_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class V>
struct IsRefVector : std::false_type {};
template <class V>
struct IsRefVector<std::vector<V>> : IsRef<V> {};

inline GameObject* mapped(GameObject* o, const ObjectMap& map) {
  auto it = map.find(o);
  return it == map.end() ? o : it->second;
}

template <class T>
bool bindRef(Ref<T>& r, GameObject* o) {
  r.ptr = nullptr;
  if (!o) return false;
  r.ptr = o->getComponent<T>();
  return r.ptr != nullptr;
}
inline bool bindRef(ObjectRef& r, GameObject* o) {
  r.object = o;
  return o != nullptr;
}
template <class T>
GameObject* refObject(const Ref<T>& r) {
  return r.ptr ? &r.ptr->gameObject() : nullptr;
}
inline GameObject* refObject(const ObjectRef& r) { return r.object; }

template <class R>
std::optional<std::string> resolveOne(R& r, const GameObject& from, const RefResolver& resolver) {
  if (r.path.empty()) {
    bindRef(r, nullptr);
    return std::nullopt;
  }
  if (!bindRef(r, resolver.resolve(from, r.path))) return r.path;
  return std::nullopt;
}
}  // namespace detail

template <class T>
class Fields {
 public:
  explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}


  template <class V>
  Fields& operator()(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (detail::IsRef<V>::value) {
      f.kind = "reference path";
      f.read = [member](Component& c, const Json& j) {
        if (!j.is_string()) return false;
        (static_cast<T&>(c).*member).path = j.get<std::string>();
        return true;
      };
      f.text = [member](const Component& c) { return (static_cast<const T&>(c).*member).path; };
      f.copy = [member](const Component& from, Component& to, const ObjectMap& map) {
        const V& src = static_cast<const T&>(from).*member;
        V& dst = static_cast<T&>(to).*member;
        dst.path = src.path;
        detail::bindRef(dst, detail::mapped(detail::refObject(src), map));
      };
      f.resolve = [member](Component& c, const RefResolver& r) {
        return detail::resolveOne(static_cast<T&>(c).*member, c.gameObject(), r);
      };
    } else if constexpr (detail::IsRefVector<V>::value) {
      f.kind = "array of reference paths";
      f.read = [member](Component& c, const Json& j) {
        if (!j.is_array()) return false;
        V v(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
          if (!j[i].is_string()) return false;
          v[i].path = j[i].template get<std::string>();
        }
        static_cast<T&>(c).*member = std::move(v);
        return true;
      };
      f.text = [member](const Component& c) {
        std::string s = "[";
        const V& v = static_cast<const T&>(c).*member;
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + v[i].path;
        return s + "]";
      };
      f.copy = [member](const Component& from, Component& to, const ObjectMap& map) {
        const V& src = static_cast<const T&>(from).*member;
        V& dst = static_cast<T&>(to).*member;
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
          dst[i].path = src[i].path;
          detail::bindRef(dst[i], detail::mapped(detail::refObject(src[i]), map));
        }
      };
      f.resolve = [member](Component& c, const RefResolver& r) -> std::optional<std::string> {
        for (auto& ref : static_cast<T&>(c).*member) {
          if (auto bad = detail::resolveOne(ref, c.gameObject(), r)) return bad;
        }
        return std::nullopt;
      };
    } else {
      f.kind = std::string(FieldCodec<V>::kind);
      f.read = [member](Component& c, const Json& j) { return FieldCodec<V>::read(j, static_cast<T&>(c).*member); };
      f.text = [member](const Component& c) { return FieldCodec<V>::text(static_cast<const T&>(c).*member); };
      f.copy = [member](const Component& from, Component& to, const ObjectMap&) {
        static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
      };
    }
    out_.push_back(std::move(f));
    return *this;
  }

 private:
  std::vector<FieldInfo>& out_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();
  void add(ComponentType type);
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(const std::type_info& type) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

template <class T>
bool registerComponent(std::string_view name) {
  ComponentType t{std::string(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {}, {}, {}};
  // A class that keeps the base's empty step names the base's member here.
  t.facts.key = typeKey<T>();
  t.facts.hasFrame = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
  t.facts.hasFirstFrame = !std::is_same_v<decltype(&T::onFirstFrame), void (Component::*)()>;
  if constexpr (requires(Fields<T>& f) { T::fields(f); }) {
    Fields<T> f(t.fields);
    T::fields(f);
  }
  if constexpr (requires(const T& c, const Engine& e) { T::sceneCheck(c, e); }) {
    t.check = [](const Component& c, const Engine& e) { return T::sceneCheck(static_cast<const T&>(c), e); };
  }
  ComponentRegistry::instance().add(std::move(t));
  return true;
}

}  // namespace vh

// Registers a component class under its own name. Use once, in the class's .cpp.
#define VH_COMPONENT(Type) \
  [[maybe_unused]] static const bool vh_registered_component_##Type = ::vh::registerComponent<Type>(#Type)
