// The main world's numbered tutorial, in the least form the economy needs: one
// done flag per step, loaded from "TotalTutorial" when it becomes active, a step
// shown by "OnShowTutorial" (only in "MainScene", one at a time, never a done
// one) and closed by "OnCloseTutorial", which marks it done and saves the flags.
// The steps' own hints and arrows are not built yet: `showingStep` tells which
// step would be on screen.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class TutorialManager : public vh::Component {
 public:
  std::vector<bool> tutorialStats = std::vector<bool>(14, false);
  int showingStep = -1;

  static void fields(vh::Fields<TutorialManager>& f);

  void onActivate() override;
  void onDeactivate() override;

 private:
  void show(int step);
  void close(int step);
};
