/*
 * Plays one tween on a property of its own object, as set up in the scene. play() hands the tween
 * system a callback that writes the property through set(), and the handle it gets back is what
 * pause() kills and isPlaying() asks. The start value is read once and reused by later plays.
 */
#include "platform/tween_player.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace vh {

VH_COMPONENT(TweenPlayer);

float TweenPlayer::current() const {
  const Transform& t = gameObject().transform();
  if (property == "scale") return t.scale.x;
  if (property == "x") return t.position.x;
  if (property == "y") return t.position.y;
  return t.rotation;
}

void TweenPlayer::set(float v) {
  Transform& t = gameObject().transform();
  if (property == "scale") {
    t.scale.x = t.scale.y = v;
  } else if (property == "x") {
    t.position.x = v;
  } else if (property == "y") {
    t.position.y = v;
  } else {
    t.rotation = v;
  }
}

void TweenPlayer::onActivate() {
  if (playOnActivate) play();
}

void TweenPlayer::onDeactivate() { pause(); }

void TweenPlayer::play() {
  if (isPlaying()) return;
  if (property != "rotation" && property != "scale" && property != "x" && property != "y") {
    logLine("TweenPlayer on " + gameObject().path() + ": unknown property \"" + property + "\"");
    return;
  }
  // Read at the first play alone: a play after a pause would otherwise swing from wherever the
  // property stopped.
  if (!haveStart_) {
    start_ = current();
    haveStart_ = true;
  }
  const Ease e = ease == "linear" ? Ease::Linear : ease == "default" ? Ease::Default : Ease::InOutQuad;
  // Every play swings from the first start value: the loops keep their shape.
  handle_ = UiSystem::of(engine()).tweens().value(start_, to, duration, [this](float v) { set(v); }, &gameObject());
  handle_.setEase(e).setLoops(loops, alternate ? LoopMode::Alternate : LoopMode::Restart);
}

void TweenPlayer::pause() { handle_.kill(); }

void TweenPlayer::restart() {
  // The old tween must go first, since play() returns at once while one is alive.
  pause();
  if (haveStart_) set(start_);
  play();
}

}  // namespace vh
