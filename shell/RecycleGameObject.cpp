#include "shell/RecycleGameObject.h"

#include "platform/animation.h"
#include "platform/game_object.h"
#include "shell/GameObjectUtil.h"
#include "shell/ObjectPool.h"
#include "shell/TmproAnimBonus.h"

VH_COMPONENT(RecycleGameObject);

void RecycleGameObject::onCreate() { collect(); }

void RecycleGameObject::collect() {
  if (collected_) return;
  collected_ = true;
  for (const auto& c : gameObject().components()) {
    if (auto* r = dynamic_cast<IRecyle*>(c.get())) recycleComponents.push_back(r);
  }
}

void RecycleGameObject::onFrame() {
  // An effect goes back to its pool by itself: a burst once it has stopped, a
  // floating text once its rise has ended.
  const vh::GameObject& o = gameObject();
  const auto* burst = o.getComponent<vh::ParticleBurst>();
  const auto* text = o.getComponent<TmproAnimBonus>();
  if ((burst && burst->isStopped()) || (text && text->isStopped)) GameObjectUtil::Destroy(gameObject());
}

void RecycleGameObject::Restart() {
  // A copy made inactive has not been created yet; the activation below creates
  // it, and the list must be there before the Restart calls.
  collect();
  gameObject().setActive(true);
  for (IRecyle* r : recycleComponents) r->Restart();
}

void RecycleGameObject::Shutdown() {
  collect();
  gameObject().setActive(false);
  for (IRecyle* r : recycleComponents) r->Shutdown();
}

void RecycleGameObject::onDestroy() {
  // A copy destroyed by anyone else must not stay in its pool's list.
  if (vh::GameObject* parent = gameObject().parent()) {
    if (auto* pool = parent->getComponent<ObjectPool>()) pool->drop(*this);
  }
}
