// The tutorial's answer to the economy's question (economy/EconomyHooks.h):
// whether a step is done.
#include "economy/EconomyHooks.h"

#include "platform/engine.h"
#include "shell/TutorialManager.h"

namespace {

[[maybe_unused]] const bool filled = [] {
  EconomyHooks::setTutorialStepDone([](const vh::Engine& engine, int step) -> std::optional<bool> {
    const vh::GameObject* o = engine.find("Managers/TutorialManager");
    const TutorialManager* tm = o ? o->getComponent<TutorialManager>() : nullptr;
    if (!tm || step < 0 || static_cast<std::size_t>(step) >= tm->tutorialStats.size()) return std::nullopt;
    return tm->tutorialStats[static_cast<std::size_t>(step)];
  });
  return true;
}();

}  // namespace
