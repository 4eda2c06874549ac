/*
 * Shows the tutorial bubbles of two parallel lists and keeps the done flags in step with the save.
 * Activation hides everything, settles the flags with the save and only then listens, so no
 * message meets unsettled flags. The two messages lead to show and close, which both pass known
 * and the done flag before they touch anything. A skip travels over the bus as close messages and
 * so takes the same path.
 */
#include "worlds/SpinnerTutorial.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(SpinnerTutorial);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("SpinnerTutorial.OnSkipTutorial", [](vh::Component& c, const std::string& arg) {
    int step = -1;
    try {
      // stoi throws on text without a leading number or beyond int, but stops at the first other
      // character: "2x" reads as step 2.
      step = std::stoi(arg);
    } catch (...) {
      vh::logLine("SpinnerTutorial.OnSkipTutorial: \"" + arg + "\" is no step");
      return;
    }
    static_cast<SpinnerTutorial&>(c).OnSkipTutorial(step);
  });
  return true;
}();

constexpr std::size_t kSteps = 3;

}  // namespace

void SpinnerTutorial::fields(vh::Fields<SpinnerTutorial>& f) {
  f("TutorialPanels", &SpinnerTutorial::TutorialPanels);
  f("TutorialObj", &SpinnerTutorial::TutorialObj);
  f("TutorialObjPort", &SpinnerTutorial::TutorialObjPort);
  f("tutorialMessage", &SpinnerTutorial::tutorialMessage);
  f("tutorialActive", &SpinnerTutorial::tutorialActive);
}

void SpinnerTutorial::hideAll() {
  for (const vh::ObjectRef& p : TutorialPanels) vh::ui::setShown(p, false);
  for (const auto* copies : {&TutorialObj, &TutorialObjPort}) {
    for (const vh::ObjectRef& bubble : *copies) {
      vh::ui::setShown(bubble, false);
      // The pointer is hidden on its own because show turns it on only for steps 0 and 1.
      vh::ui::setShown(vh::ui::childAt(bubble, 1), false);
    }
  }
}

void SpinnerTutorial::onActivate() {
  hideAll();
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("SpinnerTutorial");
  bool loaded = false;
  if (kind) {
    const std::vector<bool> saved =
        *kind == vh::SaveStore::Kind::BoolList ? save().getBoolList("SpinnerTutorial") : std::vector<bool>{};
    if (*kind == vh::SaveStore::Kind::BoolList && saved.size() == tutorialActive.size()) {
      tutorialActive = saved;
      loaded = true;
    } else {
      vh::logLine("SpinnerTutorial: the saved \"SpinnerTutorial\" is not a list of " +
                  std::to_string(tutorialActive.size()) + " done flags; it counts as missing");
    }
  }
  // A missing or rejected list is replaced at once by the flags this component came with.
  if (!loaded) save().setBoolList("SpinnerTutorial", tutorialActive);
  listenFor<int>("SpinnerTutorial", [this](const int& k) { show(k); });
  listenFor<int>("SpinnerTutorialClose", [this](const int& k) { close(k); });
}

void SpinnerTutorial::onDeactivate() {
  stopListening("SpinnerTutorial");
  stopListening("SpinnerTutorialClose");
}

bool SpinnerTutorial::known(int step) const {
  // The sign is tested before the cast, and the flag count also limits the step: with two flags,
  // step 2 is refused although kSteps is 3. show and close index tutorialActive on the strength of
  // this.
  if (step >= 0 && static_cast<std::size_t>(step) < std::min(kSteps, tutorialActive.size())) return true;
  vh::logLine("SpinnerTutorial: step " + std::to_string(step) + " is not one of its steps; ignored");
  return false;
}

void SpinnerTutorial::show(int step) {
  if (!known(step) || tutorialActive[static_cast<std::size_t>(step)]) return;
  const std::size_t k = static_cast<std::size_t>(step);
  // Clears the previous step's bubble and pointer before the panels come back on.
  hideAll();
  for (const vh::ObjectRef& p : TutorialPanels) vh::ui::setShown(p, true);
  for (const auto* copies : {&TutorialObj, &TutorialObjPort}) {
    // The two lists may differ in length; a step absent from one still shows in the other.
    if (k >= copies->size()) continue;
    const vh::ObjectRef& bubble = (*copies)[k];
    vh::ui::setShown(bubble, true);
    if (k < tutorialMessage.size()) vh::ui::setLabelIn(vh::ui::childAt(bubble, 2), tutorialMessage[k]);
    if (k == 0 || k == 1) vh::ui::setShown(vh::ui::childAt(bubble, 1), true);
    if (k == 2 && bubble) vh::ui::setShown(bubble->findChild("skipbtn"), false);
  }
}

void SpinnerTutorial::close(int step) {
  if (!known(step) || tutorialActive[static_cast<std::size_t>(step)]) return;
  hideAll();
  // Set before saving, so a repeated close returns early and writes nothing.
  tutorialActive[static_cast<std::size_t>(step)] = true;
  save().setBoolList("SpinnerTutorial", tutorialActive);
}

void SpinnerTutorial::OnSkipTutorial(int numTutorial) {
  // Only a skip of step 1 acts; it also finishes step 2, while step 0 keeps its flag.
  if (numTutorial != 1) return;
  bus().send("SpinnerTutorialClose", 1, 0, this);
  bus().send("SpinnerTutorialClose", 2, 0, this);
}
