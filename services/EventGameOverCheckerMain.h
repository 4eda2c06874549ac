// The end of a timed event seen from the main world: when an occurrence the
// player entered ("HasEnterEvent_" + its code) is announced over and its popup
// was not shown yet ("GiveRewardEvent_" + code), the popup shows with the
// event world's icon and the reward's text; the grant follows its close
// button, once per occurrence.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class EventGameOverCheckerMain : public vh::Component {
 public:
  std::vector<vh::ObjectRef> GameOverPopup;
  std::vector<vh::ObjectRef> EventEndObj;
  std::vector<vh::SpriteRef> EventIcons;

  static void fields(vh::Fields<EventGameOverCheckerMain>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  void OnCloseGameOverScreen();

  // The occurrence of the popup on screen ("" before any).
  const std::string& codeUsed() const { return codeUsed_; }

 private:
  void onEventOver(const std::string& code);
  void showFor(const std::string& code);

  std::string codeUsed_;
};
