// The row unlock's wheel check: a row of the resort's world tells "SpinHandler"
// of each unlock after counting it in "Resort_UnlockGen" and before counting
// itself unlocked; a world without the object calls nothing.
#include <fstream>

#include "economy/EconomyHooks.h"
#include "economy/WorldFixture.h"
#include "worlds/SpinHandler.h"

namespace {

// The main world's scene under the names of the side worlds (wallet "Resort",
// "Banker"), each with a least wheel on "SpinHandler"; "NoWheel" is the resort
// without it.
class WheelCheck : public WorldTest {
 protected:
  std::string firstScene() const override { return "Resort"; }
  std::filesystem::path assets() const override { return assets_; }

  void SetUp() override {
    assets_ = std::filesystem::temp_directory_path() / ("varnholt-wheel-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets_);
    std::filesystem::copy(VARNHOLT_ASSETS_DIR, assets_, std::filesystem::copy_options::recursive);
    std::ifstream in(assets_ / "scenes" / "MainScene.json");
    const std::string main((std::istreambuf_iterator<char>(in)), {});
    const std::string wallet = R"("world": "Bitcoin")";
    ASSERT_NE(main.find(wallet), std::string::npos);
    const std::string wheel = R"({"name": "SpinHandler", "components": [{"type": "SpinHandler"}]},)";
    // Every world's skeleton holds the reward wheel; "NoWheel" is built on a
    // copy of the skeleton without it.
    std::ifstream skeletonIn(assets_ / "prefabs" / "World.json");
    std::string skeleton((std::istreambuf_iterator<char>(skeletonIn)), {});
    const std::string placed = R"({"prefab": "SpinHandler"},)";
    ASSERT_NE(skeleton.find(placed), std::string::npos);
    skeleton.erase(skeleton.find(placed), placed.size());
    std::ofstream(assets_ / "prefabs" / "WorldNoWheel.json") << skeleton;
    for (const char* world : {"Resort", "Banker", "NoWheel"}) {
      std::string scene = main;
      scene.replace(scene.find(wallet), wallet.size(), std::string(R"("world": ")") + world + "\"");
      if (std::string(world) != "NoWheel") scene.insert(scene.find("\"objects\": [") + 12, wheel);
      if (std::string(world) == "NoWheel") {
        const std::string skeletonRef = R"({"prefab": "World",)";
        ASSERT_NE(scene.find(skeletonRef), std::string::npos);
        scene.replace(scene.find(skeletonRef), skeletonRef.size(), R"({"prefab": "WorldNoWheel",)");
      }
      std::ofstream(assets_ / "scenes" / (std::string(world) + ".json")) << scene;
    }
    WorldTest::SetUp();
    // Watches each unlock as the row makes it, then hands it on to the worlds' own check.
    worlds_ = EconomyHooks::setRowUnlocking([this](vh::Engine& e) {
      const GeneratorScript& eth = row("ETH");
      seen.push_back({eth.isActiveGen, save().getInt("Resort_UnlockGen", -1)});
      if (worlds_) worlds_(e);
    });
  }
  void TearDown() override {
    EconomyHooks::setRowUnlocking(worlds_);
    WorldTest::TearDown();
    std::filesystem::remove_all(assets_);
  }

  void unlock(const std::string& code) {
    setCash(row(code).upgradeAmount);
    frames(2);
    bus().send("OnUnlocked_Button_" + code, 0);
    setCash(0);
  }
  SpinHandler* wheel() {
    vh::GameObject* o = engine().find("SpinHandler");
    return o ? o->getComponent<SpinHandler>() : nullptr;
  }

  struct Seen {
    bool rowUnlocked;
    int unlockCount;
  };
  std::vector<Seen> seen;

 private:
  std::filesystem::path assets_;
  EconomyHooks::UnlockSink worlds_;
};

TEST_F(WheelCheck, EachResortUnlockCallsTheWheelOnceBeforeTheRowCountsItselfUnlocked) {
  frames(1);
  ASSERT_NE(wheel(), nullptr);
  EXPECT_DOUBLE_EQ(wheel()->TotalMultiplier, 0);
  unlock("ETH");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].rowUnlocked);
  EXPECT_EQ(seen[0].unlockCount, 1) << "after the resort's unlock count";
  EXPECT_TRUE(row("ETH").isActiveGen);
  EXPECT_EQ(wheel()->checksInSideWorld(), 1);
  unlock("DodgeCoin");
  unlock("ETH");  // already unlocked: no unlock, no call
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(wheel()->checksInSideWorld(), 2);
  EXPECT_EQ(save().getInt("Resort_UnlockGen"), 2);
}

TEST_F(WheelCheck, TheWheelActsInTheBankersWorldAndIsNeverCalledWithoutItsObject) {
  ASSERT_TRUE(engine().loadSceneNow("Banker"));
  frames(1);
  unlock("ETH");
  EXPECT_EQ(wheel()->checksInSideWorld(), 1);
  EXPECT_FALSE(save().exists("Resort_UnlockGen")) << "only the resort's unlocks are counted";
  ASSERT_TRUE(engine().loadSceneNow("NoWheel"));
  frames(1);
  unlock("ETH");
  EXPECT_TRUE(row("ETH").isActiveGen);
  EXPECT_EQ(wheel(), nullptr);
}

TEST_F(WheelCheck, OutsideTheSideWorldsTheCheckReturnsAtOnce) {
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  frames(1);
  vh::GameObject* o = engine().createObject("SpinHandler");
  SpinHandler& w = *o->addComponent<SpinHandler>();
  frames(1);
  unlock("ETH");
  EXPECT_EQ(w.checksInSideWorld(), 0);
  EXPECT_TRUE(row("ETH").isActiveGen);
}

}  // namespace
