/*
 * Shows the layout object that fits the device at the first frame and at each
 * "OnStartChangeScene", and hides both when a timed routine ends. OnDone separates the two phases:
 * while it is false a turn of the device swaps the layouts.
 */
#include "shell/SceneLoading.h"

#include <string>

#include "platform/engine.h"
#include "platform/ui_write.h"

VH_COMPONENT(SceneLoading);

namespace {
constexpr float kSettleSeconds = 5;
}  // namespace

void SceneLoading::fields(vh::Fields<SceneLoading>& f) {
  f("landScape", &SceneLoading::landScape)("portrat", &SceneLoading::portrat)("OnDone", &SceneLoading::OnDone);
}

void SceneLoading::onActivate() {
  OnDone = false;
  listenFor<std::string>("OnStartChangeScene", [this](const std::string&) { showByRuleA(); });
}

void SceneLoading::onDeactivate() { stopListening("OnStartChangeScene"); }

void SceneLoading::onFirstFrame() {
  OnDone = false;
  showByRuleA();
  startRoutine(HideAfterSettling());
}

void SceneLoading::onFrame() {
  // Applying a turn after the cover has gone would show one of its layouts again.
  if (OnDone) return;
  if (auto portrait = follow_.step(device().orientation)) layout_rules::show(landScape, portrat, *portrait);
}

void SceneLoading::showByRuleA() { layout_rules::show(landScape, portrat, layout_rules::ruleA(device())); }

vh::Routine SceneLoading::HideAfterSettling() {
  co_await vh::waitSeconds(kSettleSeconds);
  OnDone = true;
  vh::ui::setShown({landScape, portrat}, false);
}
