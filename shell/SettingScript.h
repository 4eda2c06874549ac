// The settings panel of a world scene: the sound-effects switch, the player of
// the coded button sounds ("PopButton" n plays bank entry n - 1 of AudioFiles on
// "GameTimer") and the panel's buttons (outside pages, the support mail, the
// credits page).
//
// The playback gate starts closed at every scene visit: a coded sound asked for
// while it is closed (or with effects off) plays nothing and opens the gate 0.5 s
// later, so the first tap of a visit is always silent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/routine.h"

class SettingScript : public vh::Component {
 public:
  // The effects switch buttons (children "IconOn" and "IconOff").
  std::vector<vh::ObjectRef> buttonColor;
  std::vector<vh::ObjectRef> settingPane;
  std::vector<vh::ObjectRef> CreditPanel;
  std::vector<vh::ObjectRef> versionText;
  // The panel in both layouts, shown from the menu and hidden by its close button.
  std::vector<vh::ObjectRef> panel;
  // Outside addresses and the support mail (no built-in values).
  std::string GplayRateMeLink;
  std::string likeUsLink;
  std::string moreGamesLink;
  std::string privacyLink;
  std::string supportMail;

  bool canAudio = false;
  bool startOpen = false;
  int musicNum = 0;  // 1 on, 2 off; 0 until a switch key has been read as either
  std::string nameScene;

  static void fields(vh::Fields<SettingScript>& f);

  void onActivate() override;
  void onFirstFrame() override;
  void onDeactivate() override;

  void OnMusicController();
  void BtnTapped(const std::string& btnName);
  void OnShowPanel();
  void OnClosePanel();
  void PlayCoded(int code);

  // Form-value escaping (UTF-8, a space as "+"), then every "+" as "%20".
  static std::string MyEscapeURL(std::string_view text);

 private:
  vh::Routine openGateLater();
  void openOutside(const std::string& what, const std::string& address);
  std::string key() const { return "SoundCheck_1" + nameScene; }
};
