/*
 * Reuses inactive copies of one template and makes a new one when none is free; activeSelf is the
 * sole mark of a free copy.
 */
#include "shell/ObjectPool.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "shell/GameObjectUtil.h"
#include "shell/RecycleGameObject.h"

VH_COMPONENT(ObjectPool);

RecycleGameObject* ObjectPool::NextObject(vh::Vec3 pos) {
  if (!prefab) return nullptr;
  RecycleGameObject* instance = nullptr;
  for (RecycleGameObject* candidate : poolInstances) {
    if (!candidate->gameObject().activeSelf()) instance = candidate;
  }
  if (instance) {
    instance->gameObject().setWorldPosition(pos);
  } else {
    vh::GameObject* copy = engine().instantiate(prefab->gameObject(), pos, &gameObject());
    instance = copy->getComponent<RecycleGameObject>();
    poolInstances.push_back(instance);
  }
  // Activates the copy, which marks it busy for the next search; the position is already set by
  // then.
  instance->Restart();
  return instance;
}

void ObjectPool::drop(const RecycleGameObject& instance) { std::erase(poolInstances, &instance); }

void ObjectPool::onDeactivate() { poolInstances.clear(); }

// Without this the registry would keep a pointer to a destroyed pool.
void ObjectPool::onDestroy() { GameObjectUtil::forget(*this); }
