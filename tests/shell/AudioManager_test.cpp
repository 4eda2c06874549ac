// The click player: every "PopButton" clicks, whatever its code, and only the
// first instance of the run plays.
#include "shell/AudioManager.h"

#include "economy/WorldFixture.h"
#include "platform/audio.h"
#include "shell/AudioFiles.h"

namespace {

class Clicks : public WorldTest {
 protected:
  int clicks() {
    auto* out = dynamic_cast<vh::RecordingAudioOut*>(&vh::UiSystem::of(engine()).audio());
    if (!out) return -1;
    const auto played = out->playedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), "click"));
  }
};

TEST_F(Clicks, EveryButtonSoundClicksOnce) {
  run(1);
  const int before = clicks();
  ASSERT_GE(before, 0);
  tap("Screens/LandScape/MenuBtn");  // "PopButton" 1
  bus().send("PopButton", 2);
  bus().send("PopButton", 6);
  EXPECT_EQ(clicks() - before, 3);
}

TEST_F(Clicks, ASecondSceneLoadKeepsOnePlayer) {
  run(1);
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  run(1);
  const int before = clicks();
  bus().send("PopButton", 1);
  EXPECT_EQ(clicks() - before, 1);
}

// Both scenes hold the click player and the clock with its sound bank: the
// copies met in the second go with their objects, so one click answers each
// "PopButton" and one bank answers each "OnCustomeFx".
TEST_F(Clicks, TwoScenesWithTheClickPlayerAndTheClockKeepOneOfEach) {
  for (const char* second : {"MainScene", "GraveyardEvent"}) {
    run(1);
    ASSERT_TRUE(engine().loadSceneNow(second));
    run(1);
    int banks = 0, players = 0;
    for (const auto* roots : {&engine().roots(), &engine().persistentRoots()}) {
      for (const auto& o : *roots) {
        banks += o->getComponent<AudioFiles>() != nullptr;
        players += o->getComponent<AudioManager>() != nullptr;
      }
    }
    EXPECT_EQ(banks, 1) << second;
    EXPECT_EQ(players, 1) << second;
    for (int code : {1, 2, 6, 9}) {
      const int before = clicks();
      bus().send("PopButton", code);
      EXPECT_EQ(clicks() - before, 1) << second << " code " << code;
    }
    auto* out = dynamic_cast<vh::RecordingAudioOut*>(&vh::UiSystem::of(engine()).audio());
    ASSERT_NE(out, nullptr);
    const std::size_t before = out->events().size();
    bus().send("OnCustomeFx", 3);
    ASSERT_EQ(out->events().size() - before, 1u) << second;
    EXPECT_EQ(out->events().back().clip, "pop_4");
    ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  }
}

}  // namespace
