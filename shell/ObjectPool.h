// The pool of one template's copies, on a scene object of its own named after
// the template ("<template>ObjectPool"), made by GameObjectUtil at the first
// spawn of that template in a scene. Copies are its children, kept in creation
// order; the pool grows by one whenever every copy is busy and never shrinks.
// Deactivated, it forgets its copies (they stay where they are, never taken again);
// destroyed, it leaves the registry.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class RecycleGameObject;

class ObjectPool final : public vh::Component {
 public:
  // The template whose copies this pool holds.
  vh::Ref<RecycleGameObject> prefab;

  static void fields(vh::Fields<ObjectPool>& f) { f("prefab", &ObjectPool::prefab); }

  void onDeactivate() override;
  void onDestroy() override;

  // The last inactive copy in creation order, moved to `pos`; a new copy at
  // `pos` when every copy is busy. Restarted before it is returned.
  RecycleGameObject* NextObject(vh::Vec3 pos);

  const std::vector<RecycleGameObject*>& instances() const { return poolInstances; }
  // A copy that is going away.
  void drop(const RecycleGameObject& instance);

 private:
  std::vector<RecycleGameObject*> poolInstances;
};
