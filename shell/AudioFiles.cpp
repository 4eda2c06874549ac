#include "shell/AudioFiles.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"

VH_COMPONENT(AudioFiles);

bool vh::FieldCodec<ClipBank>::read(const Json& j, ClipBank& out) {
  if (!j.is_array() || j.size() < 8) return false;
  std::vector<std::string> clips;
  for (const Json& c : j) {
    if (!c.is_string()) return false;
    clips.push_back(c.get<std::string>());
  }
  out.clips = std::move(clips);
  return true;
}

std::string vh::FieldCodec<ClipBank>::text(const ClipBank& v) {
  std::string s = "[";
  for (std::size_t i = 0; i < v.clips.size(); ++i) s += (i ? ", " : "") + v.clips[i];
  return s + "]";
}

void AudioFiles::onActivate() {
  listenFor<int>("OnCustomeFx", [this](const int& k) { OnCustomeFx(k); });
}

void AudioFiles::onDeactivate() { stopListening("OnCustomeFx"); }

const std::string* AudioFiles::clip(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= audioFiles.clips.size()) return nullptr;
  return &audioFiles.clips[static_cast<std::size_t>(k)];
}

void AudioFiles::OnCustomeFx(int k) {
  auto* player = gameObject().getComponent<vh::AudioSource>();
  if (player) player->stop();
  const std::string* name = clip(k);
  if (!name) {
    vh::logLine("AudioFiles: \"OnCustomeFx\" " + std::to_string(k) + " is outside the bank of " +
                std::to_string(audioFiles.clips.size()) + " clips; nothing plays");
    return;
  }
  if (!player) return;
  player->setClip(*name);
  player->play();
}
