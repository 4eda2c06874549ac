// The exploration's first-time tutorial, on "Exploration/Tutorial": four speech
// bubbles that lead from the exploration button (0) through the panel (1) and
// the mission list (2) to the first mission (3), which closes itself after 5 s.
// The exploration sends "ExplorationTutorial" k to show step k and
// "ExplorationTutorialClose" k to close it; a step done stays done. Once step 3
// is done the reward wheel's button is unlocked at every set-up ("OnStartSpinBtn"
// 0.5 s later). A save holding "ActiveExploration" (a mission was ever started,
// even one collected since) skips the whole tutorial.
// Saved (global): "ExplorationTutorial", the done flags (a list of booleans).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class ExplorationTutorial final : public vh::Component {
 public:
  std::vector<vh::ObjectRef> TutorialPanels;       // the backdrop, one per layout
  std::vector<std::string> tutorialMessage;        // the text of steps 0 to 3
  std::vector<vh::ObjectRef> TutorialObj, TutorialObjPort;  // the bubbles; child 1 the pointer
  std::vector<bool> tutorialActive;                // done flag per step

  static constexpr int kSteps = 4;

  static void fields(vh::Fields<ExplorationTutorial>& f);

  void onActivate() override;
  void onDeactivate() override;

 private:
  void show(int step);
  void close(int step);
  void hideAll();
  bool done(int step) const;
  bool isStep(int step, const char* what) const;
};
