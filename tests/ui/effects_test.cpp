// Animation states, particle bursts and sound sources, recorded headless.
#include <gtest/gtest.h>

#include "platform/add_ons.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

// Checks the bookkeeping of animations, particles and sounds without a screen or a speaker, by
// stepping the engine through chosen times and reading the components' state. Particle and
// animation tests build a small UI scene, while SoundTest builds an engine on the real asset
// directory, because clip lengths decide when a sound has ended.
TEST(ParticleBurst, StopsByItselfAndPlaysAgainWhenReactivated) {
  UiScene s;
  GameObject* fx = s.element("CoinBurst", 0, 0, 10, 10);
  // Hidden first, so that the duration is set before the activation that starts the burst. 0.3 s
  // is then inside the 0.5 s and 0.6 s is past it.
  fx->setActive(false);
  auto* p = fx->addComponent<ParticleBurst>();
  p->duration = 0.5f;
  fx->setActive(true);  // plays at activation
  EXPECT_FALSE(p->isStopped());
  s.engine.frame(0.3);
  EXPECT_FALSE(p->isStopped());
  s.engine.frame(0.3);
  EXPECT_TRUE(p->isStopped());
  fx->setActive(false);
  fx->setActive(true);
  EXPECT_FALSE(p->isStopped());
  EXPECT_EQ(p->bursts(), 2);
}

// A game that runs for days plays its icons' idle animations hundreds of
// thousands of times; the player keeps only a recent window and a count.
TEST(AnimationPlayer, AHundredThousandPlaysKeepABoundedHistory) {
  UiScene s;
  auto* a = s.element("Icon_Anim", 0, 0, 10, 10)->addComponent<AnimationPlayer>();
  a->states = {"Anim", "Idle"};
  for (int i = 0; i < 100000; ++i) {
    ASSERT_TRUE(a->play(i % 2 ? "Idle" : "Anim"));
    // The clock moves one second after each 1000 plays. The last batch starts after 99 such steps,
    // so its plays carry the time 99.0.
    if (i % 1000 == 999) s.engine.frame(1.0);
  }
  EXPECT_EQ(a->playCount(), 100000u);
  ASSERT_EQ(a->played().size(), AnimationPlayer::kRecentPlays);
  EXPECT_EQ(a->played().back().state, "Idle") << "the last play is the newest entry";
  EXPECT_DOUBLE_EQ(a->played().back().time, 99.0);
  // The states alternate and the newest is "Idle", so a window of even length has to begin with
  // "Anim".
  EXPECT_EQ(a->played().front().state, "Anim");
  EXPECT_EQ(a->current(), "Idle");
}

TEST(ParticleBurst, ALoopNeverStopsUnlessStopped) {
  UiScene s;
  auto* p = s.element("Sparkle", 0, 0, 10, 10)->addComponent<ParticleBurst>();
  p->loop = true;
  p->play();
  s.frames(120);
  EXPECT_FALSE(p->isStopped());
  p->stop();
  EXPECT_TRUE(p->isStopped());
}

TEST(AnimationPlayer, RecordsTheStatesPlayed) {
  UiScene s;
  auto* a = s.element("CHARACTER", 0, 0, 10, 10)->addComponent<AnimationPlayer>();
  a->states = {"Walk", "Stop"};
  EXPECT_TRUE(a->play("Walk"));
  s.engine.frame(1.0);
  EXPECT_TRUE(a->play("Stop"));
  LogCapture log;
  EXPECT_FALSE(a->play("Anim"));
  EXPECT_TRUE(log.contains("no state \"Anim\""));
  // The refused "Anim" leaves no entry and doesn't change the current state; it only writes to the
  // log.
  ASSERT_EQ(a->played().size(), 2u);
  EXPECT_EQ(a->played()[0].state, "Walk");
  EXPECT_DOUBLE_EQ(a->played()[1].time, 1.0);
  EXPECT_EQ(a->current(), "Stop");
  EXPECT_TRUE(a->isPlaying());
  s.engine.frame(1.0);
  EXPECT_FALSE(a->isPlaying());
}

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // The recording output reads the clips' lengths from the game's own sounds.
    EngineServices services;
    services.assets = VARNHOLT_ASSETS_DIR;
    engine = std::make_unique<Engine>(std::move(services));
    installAddOns(*engine);
    ui = &UiSystem::of(*engine);
    // Null if the engine uses another kind of output, so a test checks it before reading the
    // events. `ui`, `out` and `player` all point into the engine, which owns them.
    out = dynamic_cast<RecordingAudioOut*>(&ui->audio());
    player = engine->createObject("Player");
  }
  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
  RecordingAudioOut* out = nullptr;
  GameObject* player = nullptr;
};

TEST_F(SoundTest, ClipLengthsComeFromTheirFiles) {
  EXPECT_NEAR(wavSeconds(clipFile(*engine, "pop_1")), 0.12, 0.001);
  EXPECT_EQ(wavSeconds(clipFile(*engine, "no_such_clip")), 0);
}

TEST_F(SoundTest, PlayStopAndIsPlaying) {
  ASSERT_NE(out, nullptr);
  auto* src = player->addComponent<AudioSource>();
  src->setClip("pop_1");
  EXPECT_FALSE(src->isPlaying());
  src->play();
  EXPECT_TRUE(src->isPlaying());
  engine->frame(0.1);
  EXPECT_TRUE(src->isPlaying());
  engine->frame(0.1);
  EXPECT_FALSE(src->isPlaying());  // 0.12 s clip has ended
  src->play();
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  // Two plays and one stop. The first clip ran out by itself, and that records no event.
  ASSERT_EQ(out->events().size(), 3u);
  EXPECT_EQ(out->events()[2].what, "stop");
  EXPECT_EQ(out->events()[2].source, "Player");
}

TEST_F(SoundTest, MusicLoopsUntilStoppedAndStopsWithItsObject) {
  auto* music = player->addComponent<AudioSource>();
  music->clip = "music";
  music->loop = true;
  music->play();
  for (int i = 0; i < 60; ++i) engine->frame(1.0);
  EXPECT_TRUE(music->isPlaying());
  player->setActive(false);
  EXPECT_FALSE(music->isPlaying());
  // The clip went round for 60 s, yet it is listed once: a loop isn't a new play.
  EXPECT_EQ(out->playedClips(), (std::vector<std::string>{"music"}));
}

TEST_F(SoundTest, ANewClipCutsOffTheOldOne) {
  auto* src = player->addComponent<AudioSource>();
  src->clip = "pop_1";
  src->play();
  src->setClip("pop_3");
  src->play();
  // Play, stop of "pop_1", play of "pop_3": the stop is sent for the old clip although the source
  // already names the new one.
  ASSERT_EQ(out->events().size(), 3u);
  EXPECT_EQ(out->events()[1].what, "stop");
  EXPECT_EQ(out->events()[1].clip, "pop_1");
  EXPECT_EQ(out->events()[2].clip, "pop_3");
}

TEST_F(SoundTest, PlayOnActivate) {
  GameObject* o = engine->createObject("Music");
  // The object is inactive while the source is set up, so the clip and the flag are in place when
  // activation starts the sound.
  o->setActive(false);
  auto* src = o->addComponent<AudioSource>();
  src->clip = "music";
  src->loop = true;
  src->playOnActivate = true;
  EXPECT_FALSE(src->isPlaying());
  o->setActive(true);
  EXPECT_TRUE(src->isPlaying());
}

}  // namespace
}  // namespace vh
