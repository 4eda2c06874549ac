/*
 * Plays or stops a scene's music according to a saved switch. The first frame reads the switch
 * into musicNum and sets icons and track to match; after that the button flips the state and saves
 * it, while suspend messages touch the track alone.
 */
#include "shell/MusicManager.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_actions.h"
#include "shell/SoundSwitches.h"

VH_COMPONENT(MusicManager);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("MusicManager.OnMusicController",
                       [](vh::Component& c, const std::string&) { static_cast<MusicManager&>(c).OnMusicController(); });
  return true;
}();

}  // namespace

void MusicManager::onActivate() {
  listenFor<int>("OnMusicSuspend", [this](const int& what) { OnMusicSuspend(what); });
}

void MusicManager::onDeactivate() { stopListening("OnMusicSuspend"); }

void MusicManager::play() {
  if (auto* track = gameObject().getComponent<vh::AudioSource>()) track->play();
}

void MusicManager::stop() {
  if (auto* track = gameObject().getComponent<vh::AudioSource>()) track->stop();
}

void MusicManager::onFirstFrame() {
  // Must come before the first key() call, because the key ends in the scene name.
  nameScene = engine().sceneName();
  switch (sound::readSwitch(save(), key(), "MusicManager")) {
    case sound::SwitchReading::Absent:
      musicNum = 1;
      sound::showIcons(buttonColor, true);
      // Saves the default, so the next visit reads a stored value instead of an absent one.
      save().setInt(key(), 1);
      play();
      break;
    case sound::SwitchReading::On:
      sound::showIcons(buttonColor, true);
      musicNum = 1;
      play();
      break;
    case sound::SwitchReading::Off:
      sound::showIcons(buttonColor, false);
      musicNum = 2;
      stop();
      break;
    case sound::SwitchReading::Other:
      // Leaves musicNum at 0 and the stored value, icons and track as they are.
      break;
  }
}

void MusicManager::OnMusicController() {
  if (musicNum == 1) {
    musicNum = 2;
    save().setInt(key(), 2);
    stop();
    // A musicNum of 0 takes the other branch, so the first press after an unrecognised value turns
    // the music on.
    sound::showIcons(buttonColor, false);
  } else {
    sound::showIcons(buttonColor, true);
    musicNum = 1;
    save().setInt(key(), 1);
    play();
  }
}

void MusicManager::OnMusicSuspend(int what) {
  // musicNum keeps its value through a suspension, which is how the later 2 knows to restart the
  // track. Values other than 0 and 2 do nothing.
  if (musicNum != 1) return;
  if (what == 0) stop();
  if (what == 2) play();
}
