/*
 * Turns four position messages into spawned effects, two of them with a separate portrait
 * template. Creation clears the templates that cannot be pooled, activation subscribes, and each
 * message then goes through spawn to GameObjectUtil.
 */
#include "shell/ParticleManager.h"

#include "economy/GameManager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "shell/GameObjectUtil.h"

VH_COMPONENT(ParticleManager);

void ParticleManager::onCreate() {
  // A template that loops would never come back to its pool: refused once here,
  // so the messages that would spawn it stay quiet.
  for (vh::ObjectRef* t : {&prefabs, &OnUnlockParticle, &OnUnlockParticlePort, &commonCoin, &commonPaper,
                           &commonPaperPort}) {
    if (!t->object) {
      vh::logLine("ParticleManager on " + gameObject().path() + ": a template is missing; its effect is not shown");
    } else if (GameObjectUtil::refuses(*t->object, "ParticleManager")) {
      // The emptied reference makes spawn return early for this effect.
      t->object = nullptr;
    }
  }
}

void ParticleManager::onActivate() {
  listenFor<vh::Vec3>("OnParticle", [this](const vh::Vec3& pos) { spawn(prefabs, pos); });
  listenFor<vh::Vec3>("OnParticleUnlock", [this](const vh::Vec3& pos) {
    // The layout is asked at each message, so a rotation counts from the next effect on.
    spawn(portrait() ? OnUnlockParticlePort : OnUnlockParticle, pos);
  });
  listenFor<vh::Vec3>("OnParticleCoin", [this](const vh::Vec3& pos) { spawn(commonCoin, pos); });
  listenFor<vh::Vec3>("OnParticlePaper", [this](const vh::Vec3& pos) {
    spawn(portrait() ? commonPaperPort : commonPaper, pos);
  });
}

void ParticleManager::onDeactivate() {
  stopListening("OnParticle");
  stopListening("OnParticleUnlock");
  stopListening("OnParticleCoin");
  stopListening("OnParticlePaper");
  // Comes after the listeners are removed, so none of these messages can start a new pool through
  // this component afterwards.
  GameObjectUtil::clearAll();
}

bool ParticleManager::portrait() const {
  const vh::GameObject* screens = find("Managers/GameScreenManager");
  const auto* manager = screens ? screens->getComponent<GameManager>() : nullptr;
  // A missing screen object or a missing GameManager both read as landscape.
  return manager && manager->portraitcheck;
}

void ParticleManager::spawn(const vh::ObjectRef& prefab, vh::Vec3 pos) {
  if (!prefab) return;
  GameObjectUtil::Instantiate(*prefab.object, pos);
}
