#include "platform/audio.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace vh {

VH_COMPONENT(AudioSource);

double wavSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  char riff[12];
  if (!in.read(riff, 12) || std::string_view(riff, 4) != "RIFF" || std::string_view(riff + 8, 4) != "WAVE") return 0;
  std::uint32_t byteRate = 0;
  while (in) {
    char id[4];
    std::uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
    const std::string_view name(id, 4);
    if (name == "fmt ") {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return 0;
      std::memcpy(&byteRate, fmt + 8, 4);
      in.seekg(size - 16, std::ios::cur);
    } else if (name == "data") {
      return byteRate ? static_cast<double>(size) / byteRate : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

std::filesystem::path clipFile(const Engine& engine, const std::string& clip) {
  return engine.assets() / "sounds" / (clip + ".wav");
}

RecordingAudioOut::RecordingAudioOut(Engine& engine) : engine_(&engine) {}

int RecordingAudioOut::play(const std::string& clip, bool loop, float /*volume*/, const std::string& source) {
  Voice v;
  v.clip = clip;
  v.source = source;
  v.start = engine_->time().time;
  v.loop = loop;
  const double len = wavSeconds(clipFile(*engine_, clip));
  v.length = len > 0 ? len : 1.0;
  const int id = next_++;
  voices_[id] = v;
  events_.push_back({v.start, "play", clip, source, loop});
  return id;
}

void RecordingAudioOut::stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (!playing(voice)) {  // it had already ended by itself
    voices_.erase(it);
    return;
  }
  events_.push_back({engine_->time().time, "stop", it->second.clip, it->second.source, it->second.loop});
  voices_.erase(it);
}

bool RecordingAudioOut::playing(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  return v.loop || engine_->time().time - v.start < v.length;
}

std::vector<std::string> RecordingAudioOut::playedClips() const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    if (e.what == "play") out.push_back(e.clip);
  }
  return out;
}

void AudioSource::onActivate() {
  engine_ = &engine();
  if (playOnActivate) play();
}

void AudioSource::onDeactivate() { stop(); }

AudioSource::~AudioSource() {
  if (voice_ == 0 || !engine_) return;
  if (UiSystem* ui = UiSystem::find(engine_)) ui->audio().stop(voice_);
}

void AudioSource::play() {
  engine_ = &engine();
  AudioOut& out = UiSystem::of(engine()).audio();
  if (voice_) out.stop(voice_);
  voice_ = 0;
  if (clip.empty()) return;
  voice_ = out.play(clip, loop, volume, gameObject().path());
  ++plays_;
}

void AudioSource::stop() {
  if (voice_ == 0) return;
  if (UiSystem* ui = UiSystem::find(&engine())) ui->audio().stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0) return false;
  UiSystem* ui = UiSystem::find(&engine());
  return ui && ui->audio().playing(voice_);
}

}  // namespace vh
