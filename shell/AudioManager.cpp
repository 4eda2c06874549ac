#include "shell/AudioManager.h"

#include "platform/audio.h"
#include "platform/engine.h"

VH_COMPONENT(AudioManager);

void AudioManager::fields(vh::Fields<AudioManager>&) {}

void AudioManager::onActivate() {
  if (!engine().claimSingleton(this)) return;
  owner_ = true;
  listen("PopButton", [this](const vh::Message&) {
    if (auto* source = gameObject().getComponent<vh::AudioSource>()) source->play();
  });
}

void AudioManager::onDeactivate() {
  if (owner_) stopListening("PopButton");
}
