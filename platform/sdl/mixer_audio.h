// Sound through SDL_mixer: each clip is loaded once from data/sounds/NAME.wav and
// played on a free channel; a looping clip repeats until stopped.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"

namespace vh {

class MixerAudioOut : public AudioOut {
 public:
  // nullptr when no sound device opens.
  static std::unique_ptr<MixerAudioOut> open(Engine& engine);
  ~MixerAudioOut() override;

  int play(const std::string& clip, bool loop, float volume, const std::string& source) override;
  void stop(int voice) override;
  bool playing(int voice) const override;
  void setVolume(int voice, float volume) override;

 private:
  explicit MixerAudioOut(Engine& engine) : engine_(&engine) {}
  Mix_Chunk* chunk(const std::string& clip);
  Engine* engine_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> channelOfVoice_;
  std::map<int, int> voiceOnChannel_;
  int next_ = 1000000;  // apart from the ids of the recording output it replaces
};

}  // namespace vh
