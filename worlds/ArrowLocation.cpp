/*
 * Each activation sets the scale back before the new tween starts from it; with no UiSystem found,
 * the arrow stays at full size.
 */
#include "worlds/ArrowLocation.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween.h"
#include "platform/ui.h"

VH_COMPONENT(ArrowLocation);

void ArrowLocation::onActivate() {
  gameObject().transform().scale = vh::Vec3{1, 1, 1};
  if (vh::UiSystem* ui = vh::UiSystem::find(&engine())) {
    ui->tweens().scale(gameObject(), 0.8f, 0.5f).setEase(vh::Ease::Linear).setLoops(999, vh::LoopMode::Alternate);
  }
}
