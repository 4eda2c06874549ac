// Scene objects: a tree of named objects, each with its own components.
//
// - An object has its own active flag; it is active in the hierarchy when it and
//   every ancestor are active. Only such objects run callbacks and are found by path.
// - Children keep their declaration order; findChild() and child() also see
//   inactive children.
// - Objects are destroyed through Engine::destroy(), deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/types.h"

namespace vh {

class Engine;

struct Transform {
  Vec3 position;      // relative to the parent
  float rotation = 0; // degrees about the screen's normal, relative to the parent
  Vec3 scale{1, 1, 1};
  // Where the UI layout puts the origin of `position` in the parent's space (the
  // anchors' reference point); written by the UI, zero for everything else. World
  // positions count it as part of the position.
  Vec3 layoutOffset;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // "Managers/MoneyManager": the names from the root down.
  std::string path() const;
  Engine& engine() const { return *engine_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const;
  // Relative path of child names ("Black/Text01"); inactive objects included.
  GameObject* findChild(std::string_view relativePath) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // The position among the parent's children (or among the roots).
  std::size_t siblingIndex() const;
  bool isDescendantOf(const GameObject& other) const;

  bool activeSelf() const { return activeSelf_; }
  // Templates and objects still being built are never active in the hierarchy.
  bool activeInHierarchy() const;
  // Part of the running game (a scene or the persistent objects).
  bool live() const { return live_; }
  // Runs activation (or deactivation) callbacks of the whole subtree before it returns.
  void setActive(bool active);

  bool pendingDestroy() const { return pendingDestroy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  float worldRotation() const;
  Vec3 worldScale() const;

  // A class marked final matches only its own exact type; any other class also
  // matches its subclasses. The answer for a pair of classes is worked out once
  // and then looked up by number (the UI asks for its parts on every object at
  // every frame), so no type names are compared.
  template <class T>
  T* getComponent() const {
    const std::size_t key = typeKey<T>();
    if constexpr (std::is_final_v<T>) {
      // The exact classes sit side by side, so this reads no component at all.
      for (std::size_t i = 0; i < componentKeys_.size(); ++i) {
        if (componentKeys_[i] == key) return static_cast<T*>(components_[i].get());
        if (componentKeys_[i] == kUnregistered && isKindOf<T>(*components_[i])) {
          return static_cast<T*>(components_[i].get());
        }
      }
      return nullptr;
    } else {
      for (const auto& c : components_) {
        if (c->isA(key, &isKindOf<T>)) return static_cast<T*>(c.get());
      }
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    const std::size_t key = typeKey<T>();
    for (const auto& c : components_) {
      if (c->isA(key, &isKindOf<T>)) out.push_back(static_cast<T*>(c.get()));
    }
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) {
      if (T* t = getComponent<T>()) return t;
    }
    for (const auto& ch : children_) {
      if (!includeInactive && !ch->activeSelf()) continue;
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component; on an active object its onCreate and onActivate run at once.
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
  }
  // By registered type name; nullptr (and a log line) for an unknown name.
  Component* addComponent(std::string_view typeName);
  Component* addComponent(std::unique_ptr<Component> component);

 private:
  friend class Engine;
  friend class Component;
  friend class SceneBuilder;
  template <class T>
  static bool isKindOf(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
      return true;  // every component is one
    } else if constexpr (std::is_final_v<T>) {
      return typeid(c) == typeid(T);
    } else {
      return dynamic_cast<const T*>(&c) != nullptr;
    }
  }
  Component* attach(std::unique_ptr<Component> c, const struct ComponentType* type);
  GameObject* adopt(std::unique_ptr<GameObject> child);

  Engine* engine_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The typeKey of each component's own class (kUnregistered for a class that is
  // not registered), in the order of components_.
  std::vector<std::size_t> componentKeys_;
  static constexpr std::size_t kUnregistered = static_cast<std::size_t>(-1);
  Transform transform_;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool persistent_ = false;
  bool live_ = false;
};

}  // namespace vh
