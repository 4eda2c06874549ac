/*
 * Hands out copies of templates and takes them back, choosing by the presence of a
 * RecycleGameObject between reuse and plain copying. A pooled spawn goes from Instantiate through
 * poolFor to ObjectPool::NextObject; Destroy reverses it with Shutdown, which leaves the copy
 * inactive for the next spawn. All of it shares one static map from template component to pool,
 * holding plain pointers that must be removed before the pools die.
 */
#include "shell/GameObjectUtil.h"

#include <string>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "shell/ObjectPool.h"
#include "shell/RecycleGameObject.h"

namespace {

// The pools are scene objects; an entry must not outlive its scene, even in a
// scene without a ParticleManager.
[[maybe_unused]] const bool clearedAtSceneEnd = [] {
  vh::Engine::atEverySceneEnd([](vh::Engine&) { GameObjectUtil::clearAll(); });
  return true;
}();

}  // namespace

std::unordered_map<const RecycleGameObject*, ObjectPool*>& GameObjectUtil::pools() {
  // Built at the first call, so it exists whichever file's static initialisers run first.
  static std::unordered_map<const RecycleGameObject*, ObjectPool*> registry;
  return registry;
}

bool GameObjectUtil::refuses(const vh::GameObject& prefab, const char* who) {
  const auto* burst = prefab.getComponent<vh::ParticleBurst>();
  // A looping burst without a RecycleGameObject passes, since its copy belongs to no pool.
  if (!burst || !burst->loop || !prefab.getComponent<RecycleGameObject>()) return false;
  vh::logLine(std::string(who) + ": the template " + prefab.name() +
              " loops its burst and would never come back to its pool; not spawned");
  return true;
}

vh::GameObject* GameObjectUtil::Instantiate(const vh::GameObject& prefab, vh::Vec3 pos) {
  auto* recycle = prefab.getComponent<RecycleGameObject>();
  if (!recycle) {
    // A template kept in a scene is inactive so that it never plays itself; its
    // plain copy shows at once.
    vh::GameObject* copy = prefab.engine().instantiate(prefab, pos, prefab.live() ? prefab.parent() : nullptr);
    copy->setActive(true);
    return copy;
  }
  if (refuses(prefab, "GameObjectUtil")) return nullptr;
  RecycleGameObject* instance = poolFor(*recycle).NextObject(pos);
  return instance ? &instance->gameObject() : nullptr;
}

// Finds the template's pool or builds one on a new object; a second spawn of the same template
// ends at the lookup.
ObjectPool& GameObjectUtil::poolFor(RecycleGameObject& prefab) {
  auto& registry = pools();
  if (auto it = registry.find(&prefab); it != registry.end()) return *it->second;
  vh::GameObject* holder = prefab.engine().createObject(prefab.gameObject().name() + "ObjectPool");
  auto* pool = holder->addComponent<ObjectPool>();
  // Set before the pool is handed out, because NextObject returns null while its template is
  // empty.
  pool->prefab.ptr = &prefab;
  registry.emplace(&prefab, pool);
  return *pool;
}

void GameObjectUtil::Destroy(vh::GameObject& gameObject) {
  if (auto* recycle = gameObject.getComponent<RecycleGameObject>()) {
    recycle->Shutdown();
  } else {
    gameObject.engine().destroy(&gameObject);
  }
}

// Empties only the map; the pool objects are not destroyed here.
void GameObjectUtil::clearAll() { pools().clear(); }

ObjectPool* GameObjectUtil::poolOf(const vh::GameObject& prefab) {
  auto* recycle = prefab.getComponent<RecycleGameObject>();
  if (!recycle) return nullptr;
  auto it = pools().find(recycle);
  return it == pools().end() ? nullptr : it->second;
}

// Searches by pool, not by template, and removes nothing if the map was already cleared.
void GameObjectUtil::forget(const ObjectPool& pool) {
  std::erase_if(pools(), [&](const auto& entry) { return entry.second == &pool; });
}
