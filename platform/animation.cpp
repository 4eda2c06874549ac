#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace vh {

VH_COMPONENT(AnimationPlayer);
VH_COMPONENT(ParticleBurst);

void AnimationPlayer::onActivate() {
  if (!defaultState.empty() && current_.empty()) current_ = defaultState;
}

bool AnimationPlayer::play(const std::string& state) {
  if (!states.empty() && std::find(states.begin(), states.end(), state) == states.end()) {
    logLine("AnimationPlayer on " + gameObject().path() + ": no state \"" + state + "\"");
    return false;
  }
  current_ = state;
  started_ = time().time;
  if (played_.size() == kRecentPlays) played_.pop_front();
  played_.push_back({state, started_});
  ++playCount_;
  return true;
}

bool AnimationPlayer::isPlaying() const { return started_ >= 0 && time().time - started_ < stateSeconds; }

float AnimationPlayer::progress() const {
  if (!isPlaying() || stateSeconds <= 0) return 1;
  return static_cast<float>((time().time - started_) / stateSeconds);
}

void ParticleBurst::onActivate() {
  if (playOnActivate) play();
}

void ParticleBurst::play() {
  started_ = time().time;
  running_ = true;
  ++bursts_;
}

void ParticleBurst::stop() { running_ = false; }

bool ParticleBurst::isStopped() const {
  if (!running_) return true;
  if (loop) return false;
  return time().time - started_ >= duration;
}

float ParticleBurst::elapsed() const {
  const float e = static_cast<float>(time().time - started_);
  if (loop && duration > 0) return std::fmod(e, duration);
  return e;
}

}  // namespace vh
