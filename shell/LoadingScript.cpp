/*
 * Shows a loading panel while the next scene loads in the background. Activation picks the scene
 * name and starts the routine, which holds the load short of activation and then releases it,
 * while onFrame keeps the panel matched to the device.
 */
#include "shell/LoadingScript.h"

#include "economy/TimerSingleton.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_write.h"
#include "shell/LayoutRules.h"

VH_COMPONENT(LoadingScript);

void LoadingScript::fields(vh::Fields<LoadingScript>& f) {
  f("landPanel", &LoadingScript::landPanel)("loadObjPort", &LoadingScript::loadObjPort)(
      "nameScene", &LoadingScript::nameScene);
}

void LoadingScript::onActivate() {
  // Landscape is the starting choice; it stays until a frame brings a clear portrait reading.
  layout_rules::show(landPanel, loadObjPort, false);
  vh::GameObject* timerObject = find("GameTimer");
  TimerSingleton* timer = timerObject ? timerObject->getComponent<TimerSingleton>() : nullptr;
  // Must be set before the routine starts, since the routine loads by this name.
  nameScene = timer ? timer->ActiveScene : "MainScene";
  if (!timer) vh::logLine("LoadingScript: no GameTimer; loading MainScene");
  startRoutine(LoadActiveScene());
}

void LoadingScript::onFrame() {
  // Lying flat or unknown keeps the panel shown.
  if (auto portrait = layout_rules::loadPanelFor(device().orientation)) {
    layout_rules::show(landPanel, loadObjPort, *portrait);
  }
}

vh::Routine LoadingScript::LoadActiveScene() {
  co_await vh::nextFrame();
  load_ = engine().loadSceneAsync(nameScene);
  load_->allowActivation = false;
  // A held load stops at 0.9: "at or above", so no rounding keeps it waiting.
  co_await vh::waitUntil([this] { return load_->done || load_->progress >= 0.9f; });
  // A load that has already finished has nothing left to release.
  if (load_->done) co_return;
  // Collected before activation is allowed, while this scene is still the one showing.
  device().collectGarbage();
  load_->allowActivation = true;
}
