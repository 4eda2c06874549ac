/*
 * Plays its object's AudioSource at each "PopButton", with two flags that keep the subscription
 * single and its removal paired.
 */
#include "shell/AudioManager.h"

#include "platform/audio.h"
#include "platform/engine.h"

VH_COMPONENT(AudioManager);

void AudioManager::fields(vh::Fields<AudioManager>&) {}

void AudioManager::onActivate() {
  // Creation happens once; a later activation does not listen again.
  if (created_) return;
  created_ = true;
  if (!engine().claimSingleton(this)) return;
  listening_ = true;
  listenFor<int>("PopButton", [this](const int&) {
    // Null until the first frame, so a click before that stays silent.
    if (player_) player_->play();
  });
}

void AudioManager::onFirstFrame() { player_ = gameObject().getComponent<vh::AudioSource>(); }

void AudioManager::onDeactivate() {
  if (!listening_) return;
  listening_ = false;
  stopListening("PopButton");
}
