#include "economy/SceneFlowHooks.h"

namespace SceneFlowHooks {

namespace {
// Function-local, so a source set from another file's start-up code never meets
// an unconstructed holder.
SplashStarter& starter() {
  static SplashStarter s;
  return s;
}
}  // namespace

void setSplashStarter(SplashStarter s) { starter() = std::move(s); }
bool startSplashLoad(vh::GameObject* camera) { return camera && starter() && starter()(*camera); }

}  // namespace SceneFlowHooks
