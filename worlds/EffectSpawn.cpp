/*
 * Hands each spawn to the function last set, or has the engine copy the template while none is
 * set.
 */
#include "worlds/EffectSpawn.h"

#include "platform/engine.h"

namespace EffectSpawn {

namespace {
Spawner filled = nullptr;
}

void setSpawner(Spawner spawner) { filled = spawner; }

vh::GameObject* spawn(vh::Engine& engine, const vh::GameObject& original, vh::Vec3 at) {
  if (filled) return filled(engine, original, at);
  return engine.instantiate(original, at);
}

}  // namespace EffectSpawn
