/*
 * Keeps the scene tree: objects own their children and components, and hold a plain pointer up to
 * their parent. Paths, activity and world transforms are worked out on each call by following
 * those parent pointers, so nothing needs refreshing when an ancestor moves or is switched off.
 * Callbacks are left to the engine, which is called when a flag change or a new component takes
 * effect in the hierarchy.
 */
#include "platform/game_object.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/fields.h"
#include "platform/log.h"

namespace vh {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// An empty path gives this object itself. Empty parts and "." are skipped, so "/Black//Text01"
// equals "Black/Text01"; ".." above a root ends in nullptr. Among children of equal name the first
// wins.
GameObject* GameObject::findChild(std::string_view relativePath) const {
  const GameObject* at = this;
  while (!relativePath.empty() && at) {
    const std::size_t slash = relativePath.find('/');
    const std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

// 0 also comes back when the list does not hold this object.
std::size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (persistent_ ? engine_->persistent_ : engine_->roots_);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

// An object counts as its own descendant.
bool GameObject::isDescendantOf(const GameObject& other) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

bool GameObject::activeInHierarchy() const {
  if (!live_) return false;
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  // Set before the engine is called, so callbacks that ask activeInHierarchy() see the new state.
  // Under an inactive parent only the flag changes.
  activeSelf_ = active;
  if (!parentActive || pendingDestroy_) return;
  if (active) {
    engine_->activateTree(*this);
  } else {
    engine_->deactivateTree(*this);
  }
}

// Rotation and scale of the ancestors apply to a child's position, in the plane.
Vec3 GameObject::worldPosition() const {
  const Vec3 local = transform_.position + transform_.layoutOffset;
  if (!parent_) return local;
  const Vec3 ps = parent_->worldScale();
  const float r = parent_->worldRotation() * static_cast<float>(M_PI / 180.0);
  // Scale comes before rotation. With a parent at (10, 0), scale 2, turned 90 degrees, a child at
  // (3, 0) becomes (6, 0), then (0, 6), and lands at (10, 6).
  const Vec3 p{local.x * ps.x, local.y * ps.y, local.z * ps.z};
  const Vec3 origin = parent_->worldPosition();
  return {origin.x + p.x * std::cos(r) - p.y * std::sin(r), origin.y + p.x * std::sin(r) + p.y * std::cos(r),
          origin.z + p.z};
}

void GameObject::setWorldPosition(Vec3 p) {
  if (!parent_) {
    transform_.position = p - transform_.layoutOffset;
    return;
  }
  // Undoes worldPosition() in reverse order: origin, rotation, scale, then the layout offset. An
  // axis with zero scale cannot be undone and counts as 0 instead of dividing by it.
  const Vec3 ps = parent_->worldScale();
  const float r = -parent_->worldRotation() * static_cast<float>(M_PI / 180.0);
  const Vec3 d = p - parent_->worldPosition();
  const Vec3 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r), d.z};
  transform_.position = Vec3{ps.x != 0 ? local.x / ps.x : 0, ps.y != 0 ? local.y / ps.y : 0,
                              ps.z != 0 ? local.z / ps.z : 0} -
                         transform_.layoutOffset;
}

// Degrees simply add up and are not wrapped: 270 under 180 gives 450.
float GameObject::worldRotation() const {
  return parent_ ? parent_->worldRotation() + transform_.rotation : transform_.rotation;
}

Vec3 GameObject::worldScale() const {
  if (!parent_) return transform_.scale;
  const Vec3 ps = parent_->worldScale();
  return {ps.x * transform_.scale.x, ps.y * transform_.scale.y, ps.z * transform_.scale.z};
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

Component* GameObject::addComponent(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::instance().find(typeName);
  if (!type) {
    logLine("addComponent: unknown component type " + std::string(typeName) + " on " + path());
    return nullptr;
  }
  return attach(type->make(), type);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  // Looks up the object's actual class, and must run before the move empties the pointer;
  // `component` must not be null.
  const ComponentType* type = ComponentRegistry::instance().find(typeid(*component));
  return attach(std::move(component), type);
}

Component* GameObject::attach(std::unique_ptr<Component> c, const ComponentType* type) {
  c->object_ = this;
  c->type_ = type;
  c->facts_ = type ? &type->facts : nullptr;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Grows in step with components_, since getComponent<T>() uses one index for both. Both are
  // filled before activation, so callbacks can already find the component.
  componentKeys_.push_back(type ? type->facts.key : kUnregistered);
  if (activeInHierarchy() && !pendingDestroy_) engine_->createAndActivate(*raw);
  return raw;
}

GameObject* GameObject::adopt(std::unique_ptr<GameObject> child) {
  // Only links the child in; no activation runs here.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

}  // namespace vh
