#include "shell/LoadingScript.h"

#include "economy/TimerSingleton.h"
#include "platform/game_object.h"
#include "platform/log.h"

VH_COMPONENT(LoadingScript);

void LoadingScript::onActivate() { startRoutine(OnLoadActiveScene()); }

vh::Routine LoadingScript::OnLoadActiveScene() {
  vh::GameObject* timerObject = find("GameTimer");
  TimerSingleton* timer = timerObject ? timerObject->getComponent<TimerSingleton>() : nullptr;
  const std::string scene = timer ? timer->ActiveScene : "MainScene";
  if (!timer) vh::logLine("LoadingScript: no GameTimer; loading MainScene");
  load_ = engine().loadSceneAsync(scene);
  load_->allowActivation = false;
  // The world comes in once it has loaded as far as it can without activating.
  co_await vh::waitUntil([this] { return load_->done || load_->progress >= 0.9f; });
  load_->allowActivation = true;
}
