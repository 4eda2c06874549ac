// The seam between the launch (services/) and the loading screens (shell/),
// which stand side by side and include neither the other: the shell fills it
// once at start-up (shell/SceneFlowHooks.cpp), the launch's hand-off calls it.
// It sits with the run's clock, which owns the other ways between scenes.
#pragma once

#include <functional>

namespace vh {
class GameObject;
}

namespace SceneFlowHooks {

// Starts the loading screen that `camera` carries (the first scene's splash);
// false when there is no such object or it carries none.
using SplashStarter = std::function<bool(vh::GameObject& camera)>;
void setSplashStarter(SplashStarter starter);
bool startSplashLoad(vh::GameObject* camera);

}  // namespace SceneFlowHooks
