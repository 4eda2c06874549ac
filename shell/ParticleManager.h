// The effect spawner of a world scene: each of its four messages spawns one
// effect from the pool at the position it carries (a world position):
//   "OnParticle"       prefabs                    a business reaches a level milestone
//   "OnParticleUnlock" OnUnlockParticle(Port)     a business is unlocked
//   "OnParticleCoin"   commonCoin                 a business is levelled up
//   "OnParticlePaper"  commonPaper(Port)          a manager, a cash or programmer upgrade is bought
// The portrait template is taken exactly while the portrait layout shows
// (GameManager.portraitcheck on "Managers/GameScreenManager"; a world without
// that controller shows landscape). Listens while active; deactivated (its
// scene left) it empties the pool registry so the next scene builds fresh pools.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class ParticleManager final : public vh::Component {
 public:
  vh::ObjectRef prefabs;
  vh::ObjectRef OnUnlockParticle;
  vh::ObjectRef OnUnlockParticlePort;
  vh::ObjectRef commonCoin;
  vh::ObjectRef commonPaper;
  vh::ObjectRef commonPaperPort;

  static void fields(vh::Fields<ParticleManager>& f) {
    f("prefabs", &ParticleManager::prefabs)("OnUnlockParticle", &ParticleManager::OnUnlockParticle)(
        "OnUnlockParticlePort", &ParticleManager::OnUnlockParticlePort)("commonCoin", &ParticleManager::commonCoin)(
        "commonPaper", &ParticleManager::commonPaper)("commonPaperPort", &ParticleManager::commonPaperPort);
  }

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  bool portrait() const;
  void spawn(const vh::ObjectRef& prefab, vh::Vec3 pos);
};
