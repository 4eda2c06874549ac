/*
 * Runs one endless routine from the first frame that waits, looks up the animation player afresh
 * and plays its state; without a player it keeps waiting.
 */
#include "economy/IconAnimScript.h"

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/random.h"

VH_COMPONENT(IconAnimScript);

void IconAnimScript::onFirstFrame() { startRoutine(OnAnimate()); }

vh::Routine IconAnimScript::OnAnimate() {
  // Ends with the object's activation, as every routine does.
  while (true) {
    co_await vh::waitSeconds(static_cast<float>(random().range(3, 8)));
    if (auto* anim = gameObject().getComponent<vh::AnimationPlayer>()) anim->play("Anim");
  }
}
