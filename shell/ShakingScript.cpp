/*
 * Alternates a timed wiggle with a rest: onFrame counts the wiggle down and starts a routine,
 * which waits, restarts the tween and sets StartAnim to let the countdown run again.
 */
#include "shell/ShakingScript.h"

#include "platform/game_object.h"
#include "platform/engine.h"
#include "platform/tween_player.h"

VH_COMPONENT(ShakingScript);

namespace {
constexpr float kTilt = -10;        // degrees, the pose a wiggle starts from
constexpr float kRestSeconds = 20;  // upright between two wiggles, whatever timerFloat says
}  // namespace

void ShakingScript::onActivate() {
  StartAnim = true;
  // The countdown consumes timerFloat itself, so its length is kept here.
  tempTime = timerFloat;
  turn(kTilt);
}

void ShakingScript::onFrame() {
  if (!StartAnim) return;
  timerFloat -= time().dt();
  if (timerFloat >= 0) return;
  // Cleared first, so the following frames do not start a second rest.
  StartAnim = false;
  timerFloat = tempTime;
  if (auto* wiggle = gameObject().getComponent<vh::TweenPlayer>()) wiggle->pause();
  turn(0);
  startRoutine(restAndWiggleAgain());
}

vh::Routine ShakingScript::restAndWiggleAgain() {
  co_await vh::waitSeconds(kRestSeconds);
  turn(kTilt);
  if (auto* wiggle = gameObject().getComponent<vh::TweenPlayer>()) wiggle->restart();
  StartAnim = true;
}

void ShakingScript::turn(float degrees) { gameObject().transform().rotation = degrees; }
