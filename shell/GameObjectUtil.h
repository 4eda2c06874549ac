// The effect pool: spawns and returns short-lived objects (bursts, floating
// texts) so frequent effects reuse their objects instead of making new ones.
//
// - A template carrying a RecycleGameObject is pooled: its copies live in the
//   scene object "<template>ObjectPool" (made at the template's first spawn)
//   and are taken again once they are back. Any other template is copied afresh
//   each time and destroyed when it ends.
// - The registry (template -> pool) is one for the whole program and outlives
//   scenes; it is emptied at every scene end (an engine hook), and by
//   ParticleManager when it is deactivated, so every scene builds fresh pools.
//   A pool destroyed during a scene leaves the registry; the next spawn of its
//   template makes a fresh one.
// - A pooled template whose burst loops would never come back: it is refused
//   with a log line and nothing is spawned.
// Main thread only.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "platform/types.h"

namespace vh {
class GameObject;
}
class ObjectPool;
class RecycleGameObject;

class GameObjectUtil {
 public:
  GameObjectUtil() = delete;

  // The spawned object at world position `pos`: a pooled copy, or a plain one;
  // nullptr for a refused template.
  static vh::GameObject* Instantiate(const vh::GameObject& prefab, vh::Vec3 pos);
  // A pooled object goes back to its pool (inactive, ready to be taken again);
  // any other object is destroyed.
  static void Destroy(vh::GameObject& gameObject);
  static void clearAll();

  // The pool of a template, nullptr when it has none in the registry.
  static ObjectPool* poolOf(const vh::GameObject& prefab);
  static std::size_t poolCount() { return pools().size(); }
  // True (and a log line) for a template whose burst loops.
  static bool refuses(const vh::GameObject& prefab, const char* who);

 private:
  friend class ObjectPool;
  static void forget(const ObjectPool& pool);
  static ObjectPool& poolFor(RecycleGameObject& prefab);
  static std::unordered_map<const RecycleGameObject*, ObjectPool*>& pools();
};
