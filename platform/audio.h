// Sound: clips by name, played by AudioSource components through the engine's
// audio output.
//
// - A clip is named as its file: data/sounds/NAME.wav. Its length comes from the
//   file; a clip with no file counts as one second long.
// - play() starts the loaded clip from its beginning (a source plays one clip at a
//   time, so it cuts off what it was playing); stop() ends it, so the next play
//   starts from the beginning again. isPlaying() holds from play() until the clip
//   has run its length in game time (for ever while looping) or stop().
// - A source stops when its object is deactivated or destroyed.
// - The window backend plays the clips through the sound card; headless runs keep
//   a record of every play and stop instead (RecordingAudioOut::events).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {

class Engine;

struct AudioEvent {
  double time = 0;      // game time
  std::string what;     // "play" or "stop"
  std::string clip;
  std::string source;   // the path of the source's object
  bool loop = false;
};

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Returns a voice number (> 0), or 0 when the clip cannot be played.
  virtual int play(const std::string& clip, bool loop, float volume, const std::string& source) = 0;
  virtual void stop(int voice) = 0;
  virtual bool playing(int voice) const = 0;
  virtual void setVolume(int /*voice*/, float /*volume*/) {}
};

// Keeps a record instead of making sound; voices end after their clip's length.
class RecordingAudioOut : public AudioOut {
 public:
  explicit RecordingAudioOut(Engine& engine);
  int play(const std::string& clip, bool loop, float volume, const std::string& source) override;
  void stop(int voice) override;
  bool playing(int voice) const override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  // Clips played so far, by name (stops not counted).
  std::vector<std::string> playedClips() const;

 private:
  struct Voice {
    std::string clip;
    std::string source;
    double start = 0;
    double length = 1;
    bool loop = false;
    bool stopped = false;
  };
  Engine* engine_;
  std::map<int, Voice> voices_;
  int next_ = 1;
  std::vector<AudioEvent> events_;
};

// Seconds of a WAV file (0 when it cannot be read).
double wavSeconds(const std::filesystem::path& file);
// data/sounds/NAME.wav of the engine's assets.
std::filesystem::path clipFile(const Engine& engine, const std::string& clip);

class AudioSource final : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnActivate = false;
  float volume = 1;

  static void fields(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip)("loop", &AudioSource::loop)("playOnActivate", &AudioSource::playOnActivate)(
        "volume", &AudioSource::volume);
  }

  void onActivate() override;
  void onDeactivate() override;
  ~AudioSource() override;

  // Loads a clip; a clip playing now goes on until stop() or its end.
  void setClip(std::string name) { clip = std::move(name); }
  void play();
  void stop();
  bool isPlaying() const;
  int plays() const { return plays_; }

 private:
  int voice_ = 0;
  int plays_ = 0;
  const Engine* engine_ = nullptr;
};

}  // namespace vh
