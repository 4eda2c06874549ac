// The effect pool's answer to the worlds' spawn seam (worlds/EffectSpawn.h): a
// template carrying a RecycleGameObject comes from its pool.
#include "worlds/EffectSpawn.h"

#include "shell/GameObjectUtil.h"

namespace {

[[maybe_unused]] const bool filled = [] {
  EffectSpawn::setSpawner([](vh::Engine&, const vh::GameObject& original, vh::Vec3 at) {
    return GameObjectUtil::Instantiate(original, at);
  });
  return true;
}();

}  // namespace
