// What the upgrade lists ask of the shell, answered here: the seams of upgrades/
// are filled once, when the game starts.
#include "platform/engine.h"
#include "shell/TutorialManager.h"
#include "upgrades/TutorialProgress.h"

namespace {

// A step is open while the world's tutorial (on "Managers/TutorialManager") has
// not marked it done; a world without the tutorial has no open step.
bool tutorialStepOpen(const vh::Engine& engine, int step) {
  const vh::GameObject* o = engine.find("Managers/TutorialManager");
  const TutorialManager* tutorial = o ? o->getComponent<TutorialManager>() : nullptr;
  if (!tutorial || step < 0 || static_cast<std::size_t>(step) >= tutorial->tutorialStats.size()) return false;
  return !tutorial->tutorialStats[static_cast<std::size_t>(step)];
}

[[maybe_unused]] const bool kInstalled = [] {
  TutorialProgress::setSource(tutorialStepOpen);
  return true;
}();

}  // namespace
