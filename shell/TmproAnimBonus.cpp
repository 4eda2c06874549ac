#include "shell/TmproAnimBonus.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "shell/GameObjectUtil.h"

VH_COMPONENT(TmproAnimBonus);

void TmproAnimBonus::onCreate() { rise(); }

// Taken from its pool: the rise starts again from where the pool put it.
void TmproAnimBonus::Restart() { rise(); }

void TmproAnimBonus::rise() {
  isStopped = false;
  startY_ = gameObject().transform().position.y;
  startTime_ = time().time;
}

// The rise is a linear tween of the local height, stepped here rather than by
// the UI's tweens so that a pooled text costs no allocation when it is reused.
void TmproAnimBonus::onFrame() {
  if (isStopped) return;
  const double elapsed = time().time - startTime_;
  const float part = timeMove > 0 ? static_cast<float>(std::min(1.0, elapsed / timeMove)) : 1.0f;
  gameObject().transform().position.y = startY_ + moveDis * part;
  if (part < 1) return;
  GameObjectUtil::Destroy(gameObject());
  isStopped = true;
}
