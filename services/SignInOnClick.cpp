#include "services/SignInOnClick.h"

#include "economy/SceneFlowHooks.h"
#include "platform/engine.h"
#include "platform/log.h"

VH_COMPONENT(SignInOnClick);

void SignInOnClick::fields(vh::Fields<SignInOnClick>&) {}

void SignInOnClick::onCreate() { engine().claimSingleton(this); }

void SignInOnClick::onFirstFrame() {
  // A copy met in a later scene is on its way out: it hands off nothing.
  if (engine().singleton<SignInOnClick>() != this) return;
  OnStartLoadScene();
}

void SignInOnClick::OnStartLoadScene() {
  if (OnGotoScene) return;
  OnGotoScene = true;
  startRoutine(DelayEnterScene());
}

vh::Routine SignInOnClick::DelayEnterScene() {
  co_await vh::waitSeconds(3);
  vh::logLine("OnDelayEnterScene");
  if (flagSign) co_return;
  if (!SceneFlowHooks::startSplashLoad(find("Main Camera"))) {
    vh::logLine("SignInOnClick: no loading screen on \"Main Camera\"; the splash stays");
  }
  flagSign = true;
}
