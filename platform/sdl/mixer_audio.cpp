/*
 * Plays clips through SDL_mixer and names each sound by a voice number, since the mixer reuses a
 * channel once its sound has ended. play fetches the clip's chunk, starts it and records the voice
 * in two maps that mirror each other. stop, playing and setVolume find the channel there and do
 * nothing for a voice no longer listed.
 */
#include "platform/sdl/mixer_audio.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace vh {

std::unique_ptr<MixerAudioOut> MixerAudioOut::open(Engine& engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("window: no sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    logLine(std::string("window: no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(24);
  return std::unique_ptr<MixerAudioOut>(new MixerAudioOut(engine));
}

MixerAudioOut::~MixerAudioOut() {
  Mix_HaltChannel(-1);
  // Halting comes first because a chunk must not be freed while it plays, and the chunks go before
  // the mixer closes.
  for (auto& [name, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOut::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  const auto file = clipFile(*engine_, clip);
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) logLine("window: cannot load sound " + file.string() + ": " + Mix_GetError());
  // A failed load is kept as null, so a missing file is tried and logged once.
  chunks_[clip] = c;
  return c;
}

int MixerAudioOut::play(const std::string& clip, bool loop, float volume, const std::string&) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return 0;
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) return 0;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  const int voice = next_++;
  // A finished sound leaves its voice listed. Without this erase, stopping that old voice would
  // cut off the new sound on the same channel.
  if (auto old = voiceOnChannel_.find(channel); old != voiceOnChannel_.end()) channelOfVoice_.erase(old->second);
  channelOfVoice_[voice] = channel;
  voiceOnChannel_[channel] = voice;
  return voice;
}

void MixerAudioOut::stop(int voice) {
  auto it = channelOfVoice_.find(voice);
  if (it == channelOfVoice_.end()) return;
  Mix_HaltChannel(it->second);
  voiceOnChannel_.erase(it->second);
  channelOfVoice_.erase(it);
}

bool MixerAudioOut::playing(int voice) const {
  auto it = channelOfVoice_.find(voice);
  return it != channelOfVoice_.end() && Mix_Playing(it->second) != 0;
}

void MixerAudioOut::setVolume(int voice, float volume) {
  auto it = channelOfVoice_.find(voice);
  if (it != channelOfVoice_.end()) {
    Mix_Volume(it->second, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
}

}  // namespace vh
