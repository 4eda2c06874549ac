// TweenPlayer: a tween set up in the scene (a wiggle, a pulse), played by its
// object. It tweens one property of its own object from the value it has when the
// player first starts to `to`, with the loops and ease given.
//
// - It starts when the object becomes active (playOnActivate) and ends, like any
//   tween, when the object is deactivated or destroyed.
// - pause() stops it where it is. play() and restart() play from the beginning:
//   restart() puts the property back to its first start value at once, play() at
//   the next frame's step.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/tween.h"

namespace vh {

class TweenPlayer final : public Component {
 public:
  std::string property = "rotation";  // "rotation", "scale", "x" or "y" (local)
  float to = 0;
  float duration = 0.5f;
  std::string ease = "inOutQuad";     // "linear", "inOutQuad" or "default"
  int loops = -1;                      // -1 for ever
  bool alternate = true;
  bool playOnActivate = true;

  static void fields(Fields<TweenPlayer>& f) {
    f("property", &TweenPlayer::property)("to", &TweenPlayer::to)("duration", &TweenPlayer::duration)(
        "ease", &TweenPlayer::ease)("loops", &TweenPlayer::loops)("alternate", &TweenPlayer::alternate)(
        "playOnActivate", &TweenPlayer::playOnActivate);
  }

  void onActivate() override;
  void onDeactivate() override;

  void play();
  void pause();
  void restart();
  bool isPlaying() const { return handle_.alive(); }

 private:
  float current() const;
  void set(float v);
  TweenHandle handle_;
  bool haveStart_ = false;
  float start_ = 0;
};

}  // namespace vh
