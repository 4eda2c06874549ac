// The loading screens' answer to the launch (economy/SceneFlowHooks.h): the
// splash on the given object starts its load.
#include "economy/SceneFlowHooks.h"

#include "platform/game_object.h"
#include "shell/SplashScript.h"

namespace {

[[maybe_unused]] const bool filled = [] {
  SceneFlowHooks::setSplashStarter([](vh::GameObject& camera) {
    SplashScript* splash = camera.getComponent<SplashScript>();
    if (!splash) return false;
    splash->OnStartLoadNextScene();
    return true;
  });
  return true;
}();

}  // namespace
