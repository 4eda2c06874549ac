#include "shell/ObjectPool.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "shell/GameObjectUtil.h"
#include "shell/RecycleGameObject.h"

VH_COMPONENT(ObjectPool);

RecycleGameObject* ObjectPool::NextObject(vh::Vec3 pos) {
  if (!prefab) return nullptr;
  // The last inactive copy in creation order, found from the back: the same copy
  // a walk from the front would end with, without visiting the busy ones after it.
  RecycleGameObject* instance = nullptr;
  for (auto it = poolInstances.rbegin(); it != poolInstances.rend() && !instance; ++it) {
    if (!(*it)->gameObject().activeSelf()) instance = *it;
  }
  if (instance) {
    instance->gameObject().setWorldPosition(pos);
  } else {
    vh::GameObject* copy = engine().instantiate(prefab->gameObject(), pos, &gameObject());
    instance = copy->getComponent<RecycleGameObject>();
    poolInstances.push_back(instance);
  }
  instance->Restart();
  return instance;
}

void ObjectPool::drop(const RecycleGameObject& instance) { std::erase(poolInstances, &instance); }

void ObjectPool::onDeactivate() { poolInstances.clear(); }

void ObjectPool::onDestroy() { GameObjectUtil::forget(*this); }
