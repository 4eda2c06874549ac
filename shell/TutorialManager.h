// The main world's fourteen tutorial steps (0 to 13) and the one-time restore
// question, on "Managers/TutorialManager".
//
// - A step is a hint (a character with a speech text, both layouts) shown by
//   "OnShowTutorial" and completed for good by "OnCloseTutorial"; its done flag
//   is saved in "TotalTutorial". Both act only in "MainScene", only for a step
//   within `tutorialStats`, never for a done step; a show needs no hint on
//   screen, a completion needs one (any step's). A refused show is forgotten.
// - The upgrades screen completes steps 12 and 13 as a pair: "a hint is showing"
//   is tested once for both, so 13's completion right after 12's (in the same
//   frame, no other tutorial message between) goes through.
// - Messages with a payload other than an int are ignored (logged by the bus).
//   A "TotalTutorial" that is not a boolean array counts as absent.
// - The restore question: asked once per install, only in "MainScene" while the
//   player is signed in and the cloud save has its first answer
//   (worlds/CloudSaveHooks). Its answer buttons are bound once, and only the
//   first answer to a shown question counts.
// In the other worlds the component only loads and keeps the flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui_text.h"

class TutorialManager : public vh::Component {
 public:
  std::vector<vh::ObjectRef> tutorialObj;
  std::vector<vh::ObjectRef> tutorialObjPort;
  vh::ObjectRef tutorialPanel;
  vh::ObjectRef tutorialPanelPort;
  std::vector<std::string> tutorialTextMessage;
  std::vector<vh::Ref<vh::UiText>> textLandScape;
  std::vector<vh::Ref<vh::UiText>> textPortrait;
  std::vector<std::string> tutorialName;
  std::vector<vh::ObjectRef> forcenotTap;
  std::vector<bool> tutorialStats = std::vector<bool>(14, false);
  std::vector<vh::ObjectRef> RestorGameSavePop;
  std::vector<vh::ObjectRef> tvBtntutorial;

  bool tutorialShowing = false;
  int numTutorialShowing = 0;

  static void fields(vh::Fields<TutorialManager>& f);

  void onActivate() override;
  void onDeactivate() override;

  // Bound to the characters of the steps a tap completes (4, 5, 6, 7 and 11).
  void OnCloseTutorialUsingChar(int num);
  void OnRestorePopup();
  void OnShowTempRestorePopup();
  void OnUseLocalData();
  void OnUseCloudData();

 private:
  void show(int step);
  void close(int step);
  void askRestore();
  void fillRestorePopup();
  void closeLocally();
  bool inMain() const;
  bool stepKnown(int step) const;
  void hideAllHints();

  bool answersBound_ = false;
  bool answered_ = true;  // no question is on screen
  // The frame in which step 12 was just completed, for 13's completion in the pair.
  std::uint64_t pairFrame_ = UINT64_MAX;
};
