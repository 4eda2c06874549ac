// Animation states and particle bursts.
//
// AnimationPlayer plays named states. The most recent plays (kRecentPlays of them,
// state and game time) are kept so headless runs can check what played, and every
// play is counted; a game that runs for days keeps no more than that. The window
// shows a state as a short
// bounce of the object for stateSeconds. A name outside `states` (when the scene
// lists any) is logged and ignored.
//
// ParticleBurst emits `count` particles once, for `duration` seconds of game time,
// each time it plays (at activation when playOnActivate). It then reports itself
// stopped, until it plays again; a looping burst never stops by itself.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

namespace vh {

class AnimationPlayer final : public Component {
 public:
  std::vector<std::string> states;
  std::string defaultState;
  float stateSeconds = 0.6f;

  static void fields(Fields<AnimationPlayer>& f) {
    f("states", &AnimationPlayer::states)("defaultState", &AnimationPlayer::defaultState)(
        "stateSeconds", &AnimationPlayer::stateSeconds);
  }

  void onActivate() override;

  struct Played {
    std::string state;
    double time = 0;
  };
  // False (and a log line) for a state the scene does not list.
  bool play(const std::string& state);
  const std::string& current() const { return current_; }
  bool isPlaying() const;
  // 0..1 through the state now playing, 1 when none is.
  float progress() const;
  // The last plays, oldest first (at most kRecentPlays).
  static constexpr std::size_t kRecentPlays = 256;
  const std::deque<Played>& played() const { return played_; }
  // Every play since the component was made.
  std::size_t playCount() const { return playCount_; }

 private:
  std::string current_;
  double started_ = -1;
  std::deque<Played> played_;
  std::size_t playCount_ = 0;
};

class ParticleBurst final : public Component {
 public:
  int count = 16;
  float duration = 0.8f;
  float speed = 220;   // units per second
  float size = 10;     // units
  float gravity = -300;
  Color color{1, 0.85f, 0.2f, 1};
  SpriteRef sprite;
  bool playOnActivate = true;
  bool loop = false;

  static void fields(Fields<ParticleBurst>& f) {
    f("count", &ParticleBurst::count)("duration", &ParticleBurst::duration)("speed", &ParticleBurst::speed)(
        "size", &ParticleBurst::size)("gravity", &ParticleBurst::gravity)("color", &ParticleBurst::color)(
        "sprite", &ParticleBurst::sprite)("playOnActivate", &ParticleBurst::playOnActivate)(
        "loop", &ParticleBurst::loop);
  }

  void onActivate() override;

  void play();
  void stop();
  bool isPlaying() const { return !isStopped(); }
  bool isStopped() const;
  // Seconds since the burst began (into the current loop when looping).
  float elapsed() const;
  int bursts() const { return bursts_; }

 private:
  double started_ = 0;
  bool running_ = false;
  int bursts_ = 0;
};

}  // namespace vh
