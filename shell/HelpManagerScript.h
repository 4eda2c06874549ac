// The help popups of a world: one popup per layout, each with a title and a
// message label, filled from entry n of the two text lists when a help button
// calls OnShow(n). Both copies always show the same entry.
//
// The popup copies and their labels are paired by index (walked to the shortest);
// a scene without popups, or without any entry, logs once and stays idle. An
// entry number outside the lists clicks and shows nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui_text.h"

class HelpManagerScript final : public vh::Component {
 public:
  std::vector<vh::ObjectRef> HelPopUp;
  std::vector<vh::Ref<vh::UiText>> UI_Title;
  std::vector<vh::Ref<vh::UiText>> UI_Message;
  std::vector<std::string> TitleOfMessage;
  std::vector<std::string> helpMesssage;

  static void fields(vh::Fields<HelpManagerScript>& f) {
    f("HelPopUp", &HelpManagerScript::HelPopUp)("UI_Title", &HelpManagerScript::UI_Title)(
        "UI_Message", &HelpManagerScript::UI_Message)("TitleOfMessage", &HelpManagerScript::TitleOfMessage)(
        "helpMesssage", &HelpManagerScript::helpMesssage);
  }

  void onCreate() override;
  void onFirstFrame() override;

  void OnShow(int numMessage);
  void OnCloseAllHelp();

 private:
  bool idle_ = false;
};
