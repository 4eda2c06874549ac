// The wheel's three-step tutorial: step 0 points at the free-spin button when
// it is started, step 1 at the spin button once the panel is open, step 2 asks
// to spin once the ad's reward arrived. "SpinnerTutorial" k shows step k,
// "SpinnerTutorialClose" k marks it done; a done step never shows again, in any
// world, since the done flags are one list for the whole game, saved under
// "SpinnerTutorial" (a list of the wrong kind or length counts as missing).
// Steps outside the lists are ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class SpinnerTutorial : public vh::Component {
 public:
  std::vector<vh::ObjectRef> TutorialPanels;  // the dimming panels
  // One bubble per step: child 1 a pointer, child 2 holds the text label, a
  // child "skipbtn" the skip button.
  std::vector<vh::ObjectRef> TutorialObj, TutorialObjPort;
  std::vector<std::string> tutorialMessage;  // one text per step
  std::vector<bool> tutorialActive;          // the done flag of each step

  static void fields(vh::Fields<SpinnerTutorial>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnSkipTutorial(int numTutorial);

 private:
  void hideAll();
  void show(int step);
  void close(int step);
  bool known(int step) const;
};
