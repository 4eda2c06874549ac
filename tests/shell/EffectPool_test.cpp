// The effect pool in a world: the bursts of the four "OnParticle..." messages
// come from "<template>ObjectPool", reuse a copy once its burst has stopped,
// follow the layout for the unlock and paper effects, and start afresh in every
// scene. Floating texts rise, then go back to their pool or go.
#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "economy/WorldFixture.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "shell/GameObjectUtil.h"
#include "shell/ObjectPool.h"
#include "shell/ParticleManager.h"
#include "shell/RecycleGameObject.h"
#include "shell/TmproAnimBonus.h"

namespace {

class EffectPool : public WorldTest {
 protected:
  ObjectPool* pool(const std::string& name) {
    vh::GameObject* o = engine().find(name + "ObjectPool");
    return o ? o->getComponent<ObjectPool>() : nullptr;
  }
  std::size_t copies(const std::string& name) {
    ObjectPool* p = pool(name);
    return p ? p->instances().size() : 0;
  }
  vh::GameObject& effectTemplate(const std::string& name) {
    vh::GameObject* o = engine().findAny("Effects/" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void showLayout(bool portrait) {
    engine().device().orientation = portrait ? vh::DeviceOrientation::Portrait : vh::DeviceOrientation::LandscapeLeft;
    engine().device().screenWidth = portrait ? 720 : 1280;
    engine().device().screenHeight = portrait ? 1280 : 720;
    frames(2);
    ASSERT_EQ(component<GameManager>("Managers/GameScreenManager")->portraitcheck, portrait);
  }
  int roots(const std::string& name) {
    int n = 0;
    for (const auto& r : engine().roots()) n += r->name() == name;
    return n;
  }
  // A floating-text template of the test's own, inactive like the scene's.
  vh::GameObject& textTemplate(bool pooled) {
    vh::GameObject* t = engine().createObject(pooled ? "PooledText" : "PlainText");
    t->setActive(false);
    if (pooled) t->addComponent<RecycleGameObject>();
    auto* anim = t->addComponent<TmproAnimBonus>();
    anim->moveDis = 60;
    anim->timeMove = 1;
    return *t;
  }
};

// A level-up's coin: the first one makes the pool with one copy, which plays its
// burst where the button is and is taken again once the burst has stopped.
TEST_F(EffectPool, TheFirstLevelUpMakesThePoolAndItsCopyIsReusedOnceItsBurstStops) {
  give(1000);
  frames(4);
  EXPECT_EQ(pool("Coin"), nullptr);
  vh::LogCapture log;
  tap("Generators/LandScape/Miner/Land/UpBtn");
  EXPECT_FALSE(log.contains("no listener for OnParticleCoin"));
  ASSERT_NE(pool("Coin"), nullptr);
  ASSERT_EQ(copies("Coin"), 1u);
  RecycleGameObject* first = pool("Coin")->instances()[0];
  EXPECT_TRUE(first->gameObject().activeInHierarchy());
  EXPECT_EQ(first->gameObject().parent(), &pool("Coin")->gameObject());
  const vh::Vec3 button = row("Miner").buyBtn->gameObject().worldPosition();
  EXPECT_NEAR(first->gameObject().worldPosition().x, button.x, 1e-3);
  EXPECT_NEAR(first->gameObject().worldPosition().y, button.y, 1e-3);
  auto* burst = first->gameObject().getComponent<vh::ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->bursts(), 1);

  run(0.5);  // still playing
  EXPECT_TRUE(first->gameObject().activeSelf());
  run(0.5);  // the 0.8 s burst has stopped: back in the pool
  EXPECT_FALSE(first->gameObject().activeSelf());

  bus().send("OnParticleCoin", vh::Vec3{5, 7, 0});
  EXPECT_EQ(copies("Coin"), 1u);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(burst->bursts(), 2);
  EXPECT_FLOAT_EQ(first->gameObject().worldPosition().x, 5);
  EXPECT_FLOAT_EQ(first->gameObject().worldPosition().y, 7);
}

TEST_F(EffectPool, TwoSpawnsInOneFrameMakeTwoCopies) {
  run(1);
  bus().send("OnParticleCoin", vh::Vec3{1, 0, 0});
  bus().send("OnParticleCoin", vh::Vec3{2, 0, 0});
  ASSERT_EQ(copies("Coin"), 2u);
  EXPECT_NE(pool("Coin")->instances()[0], pool("Coin")->instances()[1]);
  EXPECT_FLOAT_EQ(pool("Coin")->instances()[1]->gameObject().worldPosition().x, 2);
  // Both busy, a third makes a third; once all are back, none is added.
  bus().send("OnParticleCoin", vh::Vec3{3, 0, 0});
  EXPECT_EQ(copies("Coin"), 3u);
  run(1);
  for (int i = 0; i < 3; ++i) bus().send("OnParticleCoin", vh::Vec3{});
  EXPECT_EQ(copies("Coin"), 3u);
}

TEST_F(EffectPool, OfInactiveActiveInactiveTheLastInactiveIsTaken) {
  run(1);
  vh::GameObject& coin = effectTemplate("Coin");
  std::vector<vh::GameObject*> made;
  for (int i = 0; i < 3; ++i) made.push_back(GameObjectUtil::Instantiate(coin, vh::Vec3{}));
  GameObjectUtil::Destroy(*made[0]);
  GameObjectUtil::Destroy(*made[2]);
  EXPECT_FALSE(made[0]->activeSelf());
  EXPECT_TRUE(made[1]->activeSelf());
  vh::GameObject* taken = GameObjectUtil::Instantiate(coin, vh::Vec3{9, 9, 0});
  EXPECT_EQ(taken, made[2]);
  EXPECT_TRUE(made[2]->activeSelf());
  EXPECT_FALSE(made[0]->activeSelf());
  EXPECT_EQ(copies("Coin"), 3u);
}

// The unlock and paper effects take the portrait template exactly while the
// portrait layout shows; the milestone and coin effects have one for both.
TEST_F(EffectPool, EachMessageTakesItsTemplateForTheLayoutShowing) {
  struct Case {
    const char* message;
    bool portrait;
    const char* spawned;
    const char* other;  // the template of the same message for the other layout ("" for none)
  };
  const Case cases[] = {
      {"OnParticleUnlock", false, "Unlock", "UnlockPort"}, {"OnParticleUnlock", true, "UnlockPort", "Unlock"},
      {"OnParticlePaper", false, "Paper", "PaperPort"},    {"OnParticlePaper", true, "PaperPort", "Paper"},
      {"OnParticle", false, "Milestone", ""},              {"OnParticle", true, "Milestone", ""},
      {"OnParticleCoin", false, "Coin", ""},               {"OnParticleCoin", true, "Coin", ""},
  };
  run(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + (c.portrait ? " portrait" : " landscape"));
    showLayout(c.portrait);
    run(1.5);  // every earlier burst is back
    const std::size_t before = copies(c.spawned);
    const std::size_t otherBefore = *c.other ? copies(c.other) : 0;
    bus().send(c.message, vh::Vec3{});
    bus().send(c.message, vh::Vec3{});
    EXPECT_EQ(copies(c.spawned), std::max<std::size_t>(before, 2));
    ObjectPool* p = pool(c.spawned);
    ASSERT_NE(p, nullptr);
    int busy = 0;
    for (RecycleGameObject* r : p->instances()) busy += r->gameObject().activeSelf();
    EXPECT_EQ(busy, 2);
    if (*c.other) {
      EXPECT_EQ(copies(c.other), otherBefore);
    }
  }
}

// A world change empties the registry; the next world makes fresh pools of its
// own templates (under ASan nothing of the old scene is touched).
TEST_F(EffectPool, AWorldChangeEmptiesTheRegistryAndTheNextWorldBuildsFreshPools) {
  for (const char* next : {"GraveyardEvent", "MainScene"}) {
    SCOPED_TRACE(next);
    run(1);
    bus().send("OnParticleCoin", vh::Vec3{});
    bus().send("OnParticlePaper", vh::Vec3{});
    EXPECT_GE(GameObjectUtil::poolCount(), 2u);
    ASSERT_TRUE(engine().loadSceneNow(next));
    EXPECT_EQ(GameObjectUtil::poolCount(), 0u);
    EXPECT_EQ(pool("Coin"), nullptr);
    run(1);
    bus().send("OnParticleCoin", vh::Vec3{});
    ASSERT_NE(pool("Coin"), nullptr);
    EXPECT_EQ(copies("Coin"), 1u);
    EXPECT_EQ(GameObjectUtil::poolOf(effectTemplate("Coin")), pool("Coin"));
    run(1);
  }
}

// A scene without a ParticleManager still empties the registry when it ends;
// a pool destroyed in the middle of a scene is replaced by a fresh one.
TEST_F(EffectPool, PoolsGoWithTheirSceneEvenWithoutAParticleManager) {
  ASSERT_TRUE(engine().loadSceneNow("LoadScene"));
  const vh::GameObject* effects = engine().prefab("Effects");
  ASSERT_NE(effects, nullptr);
  const vh::GameObject* coin = effects->findChild("Coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(GameObjectUtil::Instantiate(*coin, vh::Vec3{}), nullptr);
  EXPECT_EQ(GameObjectUtil::poolCount(), 1u);
  engine().destroy(&pool("Coin")->gameObject());
  frames(1);
  EXPECT_EQ(GameObjectUtil::poolCount(), 0u);
  ASSERT_NE(GameObjectUtil::Instantiate(*coin, vh::Vec3{}), nullptr);
  EXPECT_EQ(copies("Coin"), 1u);
  EXPECT_EQ(GameObjectUtil::poolCount(), 1u);
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  EXPECT_EQ(GameObjectUtil::poolCount(), 0u);
}

// A looping burst would never come back: the template is refused with a log
// line, and the message that would spawn it spawns nothing.
TEST_F(EffectPool, ALoopingTemplateIsRefusedWithALogLine) {
  run(1);
  vh::GameObject& coin = effectTemplate("Coin");
  coin.getComponent<vh::ParticleBurst>()->loop = true;
  vh::LogCapture log;
  EXPECT_EQ(GameObjectUtil::Instantiate(coin, vh::Vec3{}), nullptr);
  EXPECT_TRUE(log.contains("loops its burst"));
  EXPECT_EQ(pool("Coin"), nullptr);

  // A scene whose manager is given a looping template refuses it at creation.
  log.clear();
  vh::GameObject* holder = engine().createObject("LoopingEffects");
  holder->setActive(false);
  auto* manager = holder->addComponent<ParticleManager>();
  manager->commonCoin.object = &coin;
  holder->setActive(true);
  EXPECT_TRUE(log.contains("ParticleManager: the template Coin loops its burst"));
  EXPECT_EQ(manager->commonCoin.object, nullptr);
}

// A floating text rises moveDis over timeMove, evenly; a plain copy then goes,
// a pooled one goes back and rises afresh from where it is put next time.
TEST_F(EffectPool, AFloatingTextRisesThenGoesOrReturnsToItsPool) {
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "pooled" : "plain");
    run(1);
    vh::GameObject& t = textTemplate(pooled);
    vh::GameObject* text = GameObjectUtil::Instantiate(t, vh::Vec3{0, 100, 0});
    ASSERT_NE(text, nullptr);
    if (!pooled) {
      EXPECT_EQ(roots("PlainText"), 2);
    }
    auto* anim = text->getComponent<TmproAnimBonus>();
    const float y0 = text->transform().position.y;
    EXPECT_FALSE(anim->isStopped);
    run(0.5);
    EXPECT_NEAR(text->transform().position.y, y0 + 30, 1.5);
    run(0.55);
    if (!pooled) {
      // Only the template is left of that name: the copy has gone.
      EXPECT_EQ(roots("PlainText"), 1);
      continue;
    }
    EXPECT_TRUE(anim->isStopped);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_FLOAT_EQ(text->transform().position.y, y0 + 60);
    vh::GameObject* again = GameObjectUtil::Instantiate(t, vh::Vec3{0, 100, 0});
    EXPECT_EQ(again, text);
    EXPECT_FALSE(anim->isStopped);
    EXPECT_FLOAT_EQ(text->transform().position.y, y0);
    run(0.5);
    EXPECT_NEAR(text->transform().position.y, y0 + 30, 1.5);
  }
}

}  // namespace
