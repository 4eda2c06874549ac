// The end of the timed event inside its own world. The world's occurrence code
// is taken at its start, as its wallet's is, and stays for the visit: it is the
// code an end announcement must name, and the one the reward reads and the
// grant marks. As soon as a refresh with the online clock's answer finds the
// world's event neither starting nor running, or its end is announced, the
// popup shows with the reward's text and the grant is made at once (once per
// occurrence, whichever checker gets there first). A refresh without the
// clock's answer ends nothing. The popup's button takes the player back to the
// main world as a launch button does.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class EventGameOverChecker : public vh::Component {
 public:
  std::vector<vh::ObjectRef> GameOverPopup;
  std::vector<vh::ObjectRef> EventEndObj;

  static void fields(vh::Fields<EventGameOverChecker>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  void OnCloseGameOverScreen();

  // The occurrence this world belongs to ("" before any schedule was read).
  const std::string& code() const { return code_; }

 private:
  void takeCode();
  void endTest();

  std::string code_;
};
