// The click player: every "PopButton" clicks, whatever its code, and only the
// first instance of the run plays.
#include "shell/AudioManager.h"

#include "economy/WorldFixture.h"
#include "platform/audio.h"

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

}  // namespace
