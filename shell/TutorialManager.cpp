/*
 * Activation loads the saved done flags before it binds the two listeners, so no message is judged
 * by flags not yet loaded. From then on showingStep and tutorialStats decide what a message may
 * do. A negative showingStep means no hint is up; show sets it, and close resets it, marks the
 * step done and saves the whole array at once.
 */
#include "shell/TutorialManager.h"

#include "platform/engine.h"

VH_COMPONENT(TutorialManager);

void TutorialManager::fields(vh::Fields<TutorialManager>& f) {
  f("showingStep", &TutorialManager::showingStep);
  f("tutorialStats", &TutorialManager::tutorialStats);
}

void TutorialManager::onActivate() {
  if (save().exists("TotalTutorial")) {
    std::vector<bool> saved = save().getBoolArray("TotalTutorial", tutorialStats);
    // Pads a shorter saved array with undone steps: 12 saved flags become 14, the last two false.
    // Without this the added steps would fail the size checks.
    if (saved.size() < tutorialStats.size()) saved.resize(tutorialStats.size(), false);
    tutorialStats = std::move(saved);
  }
  listenFor<int>("OnShowTutorial", [this](int k) { show(k); });
  listenFor<int>("OnCloseTutorial", [this](int k) { close(k); });
}

void TutorialManager::onDeactivate() {
  stopListening("OnShowTutorial");
  stopListening("OnCloseTutorial");
}

void TutorialManager::show(int step) {
  if (engine().sceneName() != "MainScene") return;
  if (step < 0 || step >= static_cast<int>(tutorialStats.size())) return;
  if (showingStep >= 0 || tutorialStats[static_cast<std::size_t>(step)]) return;
  showingStep = step;
}

void TutorialManager::close(int step) {
  if (engine().sceneName() != "MainScene") return;
  if (showingStep < 0 || step < 0 || step >= static_cast<int>(tutorialStats.size())) return;
  if (tutorialStats[static_cast<std::size_t>(step)]) return;
  showingStep = -1;
  tutorialStats[static_cast<std::size_t>(step)] = true;
  save().setBoolArray("TotalTutorial", tutorialStats);
}
