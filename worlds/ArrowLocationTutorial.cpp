/*
 * Only the image is switched off, not the object; after the wait it shows even when arrowObj is
 * unset, then at its old height.
 */
#include "worlds/ArrowLocationTutorial.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_write.h"

VH_COMPONENT(ArrowLocationTutorial);

void ArrowLocationTutorial::onFirstFrame() {
  vh::ui::setImageEnabled(&gameObject(), false);
  startRoutine(placeAfterASecond());
}

vh::Routine ArrowLocationTutorial::placeAfterASecond() {
  co_await vh::waitSeconds(1);
  if (arrowObj) gameObject().transform().position.y = arrowObj->transform().position.y;
  vh::ui::setImageEnabled(&gameObject(), true);
}
