// Sound through SDL_mixer, on SDL's silent audio driver (no sound card needed):
// the same play, stop and is-playing as the headless record.
#include <gtest/gtest.h>

#if VARNHOLT_HAS_WINDOW

#include <cstdlib>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/ui.h"

namespace vh {
namespace {

// Plays clips through a real mixer on a driver that makes no sound, and checks what isPlaying()
// reports after each step. The constructor opens the output and hands it to the UI system, which
// owns it from then on; mixer is only a borrowed pointer. It stays null when no output could be
// opened, and the tests then skip.
class Mixer : public ::testing::Test {
 protected:
  Mixer() {
    // Must come before open(), since SDL reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineServices s;
    s.assets = VARNHOLT_ASSETS_DIR;
    engine = std::make_unique<Engine>(std::move(s));
    installAddOns(*engine);
    auto out = MixerAudioOut::open(*engine);
    mixer = out.get();
    if (out) UiSystem::of(*engine).setAudio(std::move(out));
  }
  std::unique_ptr<Engine> engine;
  MixerAudioOut* mixer = nullptr;
};

TEST_F(Mixer, PlaysStopsAndLoops) {
  if (!mixer) GTEST_SKIP() << "SDL has no audio driver here";
  GameObject* o = engine->createObject("Music");
  auto* music = o->addComponent<AudioSource>();
  music->clip = "music";
  music->loop = true;
  music->play();
  EXPECT_TRUE(music->isPlaying());
  music->stop();
  EXPECT_FALSE(music->isPlaying());
  music->play();  // from the beginning again
  EXPECT_TRUE(music->isPlaying());
  // The clip loops and cannot run out, so the silence must come from switching the object off.
  o->setActive(false);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(Mixer, AMissingClipPlaysNothing) {
  if (!mixer) GTEST_SKIP() << "SDL has no audio driver here";
  LogCapture log;
  auto* src = engine->createObject("Player")->addComponent<AudioSource>();
  src->clip = "no_such_clip";
  src->play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.contains("cannot load sound"));
}

}  // namespace
}  // namespace vh

#endif
