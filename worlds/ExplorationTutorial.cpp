/*
 * Shows a four-step tour of the exploration screens, one bubble at a time, driven by two bus
 * messages: "ExplorationTutorial" shows a step and "ExplorationTutorialClose" ends it. A closed
 * step is flagged in tutorialActive and saved, so it is not shown again. The flags are loaded
 * before listening starts, and close() relies on the list having an entry for each step.
 */
#include "worlds/ExplorationTutorial.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_write.h"

VH_COMPONENT(ExplorationTutorial);

namespace {
const char* const kKey = "ExplorationTutorial";
}

void ExplorationTutorial::fields(vh::Fields<ExplorationTutorial>& f) {
  f("TutorialPanels", &ExplorationTutorial::TutorialPanels);
  f("tutorialMessage", &ExplorationTutorial::tutorialMessage);
  f("TutorialObj", &ExplorationTutorial::TutorialObj);
  f("TutorialObjPort", &ExplorationTutorial::TutorialObjPort);
  f("tutorialActive", &ExplorationTutorial::tutorialActive);
}

// A negative step turns into a huge index and counts as not done.
bool ExplorationTutorial::done(int step) const {
  return static_cast<std::size_t>(step) < tutorialActive.size() && tutorialActive[static_cast<std::size_t>(step)];
}

bool ExplorationTutorial::isStep(int step, const char* what) const {
  if (step >= 0 && step < kSteps) return true;
  vh::logLine(std::string("ExplorationTutorial: \"") + what + "\" " + std::to_string(step) +
              " is no step (0 to 3); ignored");
  return false;
}

// Covers both layouts, and hides child 1, the pointer, separately, because show() turns it on for
// some steps only.
void ExplorationTutorial::hideAll() {
  for (const vh::ObjectRef& p : TutorialPanels) vh::ui::setShown(p, false);
  for (const std::vector<vh::ObjectRef>* bubbles : {&TutorialObj, &TutorialObjPort}) {
    for (const vh::ObjectRef& b : *bubbles) {
      vh::ui::setShown(b, false);
      vh::ui::setShown(vh::ui::childAt(b, 1), false);
    }
  }
}

void ExplorationTutorial::onActivate() {
  hideAll();
  // Makes the list full length before anything is saved or indexed.
  tutorialActive.resize(kSteps, false);
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf(kKey);
  std::vector<bool> saved = kind == vh::SaveStore::Kind::BoolList ? save().getBoolList(kKey) : std::vector<bool>{};
  if (saved.size() >= static_cast<std::size_t>(kSteps)) {
    tutorialActive = saved;
  } else {
    if (kind) vh::logLine("ExplorationTutorial: \"ExplorationTutorial\" is not a list of four flags; it counts as absent");
    save().setBoolList(kKey, tutorialActive);
  }
  // Whoever ever started a mission needs no tour.
  if (save().exists("ActiveExploration")) {
    for (int k = 0; k < kSteps; ++k) tutorialActive[static_cast<std::size_t>(k)] = true;
    save().setBoolList(kKey, tutorialActive);
  }
  if (done(3)) bus().send("OnStartSpinBtn", 0, 0.5f);
  listenFor<int>("ExplorationTutorial", [this](int step) { show(step); });
  listenFor<int>("ExplorationTutorialClose", [this](int step) { close(step); });
}

void ExplorationTutorial::onDeactivate() {
  stopListening("ExplorationTutorial");
  stopListening("ExplorationTutorialClose");
}

void ExplorationTutorial::show(int step) {
  // A finished step returns before hideAll, so repeating its message does not disturb a bubble on
  // screen.
  if (!isStep(step, "ExplorationTutorial") || done(step)) return;
  hideAll();
  for (const vh::ObjectRef& p : TutorialPanels) vh::ui::setShown(p, true);
  const std::size_t k = static_cast<std::size_t>(step);
  const std::string text = k < tutorialMessage.size() ? tutorialMessage[k] : std::string();
  for (const std::vector<vh::ObjectRef>* bubbles : {&TutorialObj, &TutorialObjPort}) {
    // A layout with fewer bubbles skips the step, while the other can still show it.
    if (k >= bubbles->size()) continue;
    const vh::ObjectRef& bubble = (*bubbles)[k];
    vh::ui::setShown(bubble, true);
    vh::ui::setLabelIn(vh::ui::childAt(bubble, 2), text);
    // Steps 0 and 1 point at their button; the list and the mission need no pointer.
    if (step <= 1) vh::ui::setShown(vh::ui::childAt(bubble, 1), true);
  }
  // The last bubble asks for its own closing, which sets the flag that releases "OnStartSpinBtn".
  if (step == 3) bus().send("ExplorationTutorialClose", 3, 5.0f);
}

// The step is marked done even if its bubble was never shown.
void ExplorationTutorial::close(int step) {
  // Opening the panel sends the close of step 0 each time; after the first it ends here, without
  // hiding a later bubble.
  if (!isStep(step, "ExplorationTutorialClose") || done(step)) return;
  hideAll();
  tutorialActive[static_cast<std::size_t>(step)] = true;
  save().setBoolList(kKey, tutorialActive);
}
