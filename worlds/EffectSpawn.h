// How a world spawns an effect from a template: the effect pool lives in the
// shell, above the worlds, and fills this seam with its own Instantiate (a
// template carrying a RecycleGameObject is then pooled). Until it is filled the
// spawn is a plain copy of the template at the position.
#pragma once

#include "platform/types.h"

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace EffectSpawn {

using Spawner = vh::GameObject* (*)(vh::Engine& engine, const vh::GameObject& original, vh::Vec3 at);

void setSpawner(Spawner spawner);
vh::GameObject* spawn(vh::Engine& engine, const vh::GameObject& original, vh::Vec3 at);

}  // namespace EffectSpawn
