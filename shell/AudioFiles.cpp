/*
 * Plays one clip of a numbered bank through the AudioSource on its own object whenever an
 * "OnCustomeFx" message arrives while the component is active.
 */
#include "shell/AudioFiles.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"

VH_COMPONENT(AudioFiles);

std::optional<std::string> AudioFiles::sceneCheck(const AudioFiles& bank, const vh::Engine&) {
  if (bank.audioFiles.size() >= 8) return std::nullopt;
  return "audioFiles: " + std::to_string(bank.audioFiles.size()) +
         " clips; the bank needs at least eight, one per button sound code";
}

void AudioFiles::onActivate() {
  listenFor<int>("OnCustomeFx", [this](const int& k) { OnCustomeFx(k); });
}

void AudioFiles::onDeactivate() { stopListening("OnCustomeFx"); }

const std::string* AudioFiles::clip(int k) const {
  // The sign is tested before the cast, because -1 turned into size_t would be a huge number.
  if (k < 0 || static_cast<std::size_t>(k) >= audioFiles.size()) return nullptr;
  return &audioFiles[static_cast<std::size_t>(k)];
}

void AudioFiles::OnCustomeFx(int k) {
  auto* player = gameObject().getComponent<vh::AudioSource>();
  if (player) player->stop();
  const std::string* name = clip(k);
  if (!name) {
    vh::logLine("AudioFiles: \"OnCustomeFx\" " + std::to_string(k) + " is outside the bank of " +
                std::to_string(audioFiles.size()) + " clips; nothing plays");
    return;
  }
  // Tested after the lookup, so a number outside the bank is logged even on an object without an
  // AudioSource.
  if (!player) return;
  player->setClip(*name);
  player->play();
}
