/*
 * Runs the settings panel and plays the coded button sounds. The first frame turns the saved
 * switch into musicNum, canAudio and the icons; OnMusicController flips all three and saves the
 * number. Scene buttons reach the methods through actions registered by name, and "PopButton"
 * messages reach PlayCoded, which plays only while canAudio and startOpen are both true.
 */
#include "shell/SettingScript.h"

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "shell/AudioFiles.h"
#include "shell/SoundSwitches.h"

VH_COMPONENT(SettingScript);

namespace {

// A static initialiser, so the names are registered without any call from elsewhere. The casts are
// unchecked: these actions may be bound only to a SettingScript.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("SettingScript.OnMusicController",
                       [](vh::Component& c, const std::string&) { static_cast<SettingScript&>(c).OnMusicController(); });
  vh::registerUiAction("SettingScript.BtnTapped",
                       [](vh::Component& c, const std::string& a) { static_cast<SettingScript&>(c).BtnTapped(a); });
  vh::registerUiAction("SettingScript.OnShowPanel",
                       [](vh::Component& c, const std::string&) { static_cast<SettingScript&>(c).OnShowPanel(); });
  vh::registerUiAction("SettingScript.OnClosePanel",
                       [](vh::Component& c, const std::string&) { static_cast<SettingScript&>(c).OnClosePanel(); });
  return true;
}();

}  // namespace

void SettingScript::fields(vh::Fields<SettingScript>& f) {
  f("buttonColor", &SettingScript::buttonColor)("settingPane", &SettingScript::settingPane)(
      "CreditPanel", &SettingScript::CreditPanel)("versionText", &SettingScript::versionText)(
      "panel", &SettingScript::panel)("GplayRateMeLink", &SettingScript::GplayRateMeLink)(
      "likeUsLink", &SettingScript::likeUsLink)("moreGamesLink", &SettingScript::moreGamesLink)(
      "privacyLink", &SettingScript::privacyLink)("supportMail", &SettingScript::supportMail);
}

void SettingScript::onActivate() {
  listenFor<int>("PopButton", [this](const int& code) { PlayCoded(code); });
}

void SettingScript::onDeactivate() { stopListening("PopButton"); }

void SettingScript::onFirstFrame() {
  startOpen = false;
  canAudio = false;
  // key() contains this name, so it must be set before the switch is read below. Each scene
  // thereby has its own saved switch.
  nameScene = engine().sceneName();
  for (const vh::ObjectRef& t : versionText) vh::ui::setText(t, "Ver " + device().appVersion);
  for (const vh::ObjectRef& p : settingPane) vh::ui::setShown(p, true);
  for (const vh::ObjectRef& p : CreditPanel) vh::ui::setShown(p, false);
  switch (sound::readSwitch(save(), key(), "SettingScript")) {
    case sound::SwitchReading::Absent:
      musicNum = 1;
      sound::showIcons(buttonColor, true);
      // A switch never saved counts as on, and storing 1 makes the next visit read it as On.
      save().setInt(key(), 1);
      canAudio = true;
      break;
    case sound::SwitchReading::On:
      musicNum = 1;
      sound::showIcons(buttonColor, true);
      canAudio = true;
      break;
    // canAudio is still false from the top of this method.
    case sound::SwitchReading::Off:
      musicNum = 2;
      sound::showIcons(buttonColor, false);
      break;
    case sound::SwitchReading::Other:
      // No icon changes and canAudio stays false. With musicNum at its initial 0, the first press
      // of the switch takes the else branch of OnMusicController and turns effects on.
      break;
  }
}

void SettingScript::PlayCoded(int code) {
  auto* player = gameObject().getComponent<vh::AudioSource>();
  // A sound still playing is cut off even when the new request ends up silent.
  if (player && player->isPlaying()) player->stop();
  // Codes 1 to 8 map to bank entries 0 to 7. With another code, or when the bank or entry is not
  // found, the player keeps its earlier clip, and that is what play() below starts.
  if (code >= 1 && code <= 8) {
    vh::GameObject* timer = find("GameTimer");
    AudioFiles* bank = timer ? timer->getComponent<AudioFiles>() : nullptr;
    const std::string* clip = bank ? bank->clip(code - 1) : nullptr;
    if (clip && player) player->setClip(*clip);
  }
  if (canAudio && startOpen) {
    if (player) player->play();
    return;
  }
  // Reached with effects off too. Requests in quick succession each start a routine, but all of
  // them only set the same flag to true.
  startRoutine(openGateLater());
}

vh::Routine SettingScript::openGateLater() {
  co_await vh::waitSeconds(0.5f);
  startOpen = true;
}

void SettingScript::OnMusicController() {
  if (musicNum == 1) {
    musicNum = 2;
    save().setInt(key(), 2);
    canAudio = false;
    sound::showIcons(buttonColor, false);
  } else {
    canAudio = true;
    sound::showIcons(buttonColor, true);
    musicNum = 1;
    save().setInt(key(), 1);
  }
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: "é" (C3 A9) gives
// "%C3%A9".
std::string SettingScript::MyEscapeURL(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside the hex digits
    // below.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '*';
    if (plain) {
      out += ch;
    } else if (c == ' ') {
      out += "%20";  // the form's "+", written as "%20" so mail programs keep the space
    } else {
      out += '%';
      // High half first: 0xC3 gives 12, "C", then 3, "3".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void SettingScript::openOutside(const std::string& what, const std::string& address) {
  if (address.empty()) {
    vh::logLine("SettingScript: \"" + what + "\" has no address; nothing opens");
    return;
  }
  const bool allowed = address.starts_with("http://") || address.starts_with("https://") ||
                       address.starts_with("mailto:");
  if (!allowed) {
    vh::logLine("SettingScript: \"" + what + "\" names " + address + ", not an http, https or mailto address; nothing opens");
    return;
  }
  device().openUrl(address);
}

void SettingScript::BtnTapped(const std::string& btnName) {
  if (btnName == "likeus") {
    openOutside(btnName, likeUsLink);
  } else if (btnName == "moregames") {
    openOutside(btnName, moreGamesLink);
  } else if (btnName == "privacy") {
    openOutside(btnName, privacyLink);
  } else if (btnName == "contactus") {
    // An empty mail is passed on as an empty address, so openOutside logs it; with the "mailto:"
    // prefix added it would pass both checks and open a mail without a recipient.
    openOutside(btnName, supportMail.empty() ? std::string()
                                             : "mailto:" + supportMail + "?subject=" +
                                                   MyEscapeURL("Feedback for Varnholt") + "&body=" +
                                                   MyEscapeURL("message"));
  } else if (btnName == "rateme") {
    openOutside(btnName, GplayRateMeLink);
  } else if (btnName == "credits" || btnName == "closecredits") {
    const bool credits = btnName == "credits";
    // One flag drives both lists in opposite directions, so the settings page and the credits page
    // are never both set to shown.
    for (const vh::ObjectRef& p : settingPane) vh::ui::setShown(p, !credits);
    for (const vh::ObjectRef& p : CreditPanel) vh::ui::setShown(p, credits);
  }
}

void SettingScript::OnShowPanel() {
  for (const vh::ObjectRef& p : panel) vh::ui::setShown(p, true);
}

void SettingScript::OnClosePanel() {
  // This component listens for the same message, so closing the panel asks PlayCoded for bank
  // entry 0.
  bus().send("PopButton", 1);
  for (const vh::ObjectRef& p : panel) vh::ui::setShown(p, false);
}
