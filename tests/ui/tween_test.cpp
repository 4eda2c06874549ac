// Tweens on game time: values at each frame, eases, loops, completion, kill, and
// a tween dying with its object.
#include "platform/tween.h"
#include "platform/tween_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/ui_scene.h"

namespace vh {
namespace {

using test::UiScene;

TEST(Ease, Curves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25f, 0.25f},    {Ease::Linear, 1, 1},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::Default, 0.5f, 0.75f},    {Ease::Default, 0, 0},          {Ease::Default, 1, 1},
      {Ease::InQuad, 0.5f, 0.25f},     {Ease::Linear, 2, 1},           {Ease::Linear, -1, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(applyEase(c.ease, c.t), c.expected) << "t=" << c.t;
}

TEST(Tween, LinearMoveFrameByFrameAndOneCompletion) {
  UiScene s;
  GameObject* o = s.element("Toast", 0, -100, 50, 50);
  int completed = 0;
  s.ui.tweens().moveLocalY(*o, 100, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completed; });
  EXPECT_FLOAT_EQ(o->transform().position.y, -100);  // nothing moves before a frame
  // The way is 200 units in one second, so a frame of 0.25 s covers 50. The fifth frame runs after
  // the end: the value must hold at 100 and the completion must not fire again.
  const std::vector<float> expected = {-50, 0, 50, 100, 100};
  for (float y : expected) {
    s.engine.frame(0.25);
    EXPECT_FLOAT_EQ(o->transform().position.y, y);
  }
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(s.ui.tweens().running(), 0u);
}

// The elapsed time goes 0.3, 0.49, 0.51 against a duration of 0.5, so only the third frame may
// complete it. The value then is exactly 10, not carried past the target by the extra 0.01 s.
TEST(Tween, CompletesAtTheFirstFrameThatReachesItsEnd) {
  UiScene s;
  GameObject* o = s.element("Toast", 0, 0, 50, 50);
  int completed = 0;
  s.ui.tweens().moveLocalX(*o, 10, 0.5f).onComplete([&] { ++completed; });
  s.engine.frame(0.3);
  EXPECT_EQ(completed, 0);
  s.engine.frame(0.19);
  EXPECT_EQ(completed, 0);
  s.engine.frame(0.02);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(o->transform().position.x, 10);
}

TEST(Tween, DefaultEaseAtHalfTime) {
  UiScene s;
  GameObject* o = s.element("Coin", 0, 0, 50, 50);
  s.ui.tweens().moveLocalX(*o, 200, 1.0f);
  s.engine.frame(0.5);
  EXPECT_FLOAT_EQ(o->transform().position.x, 150);  // out-quadratic: three quarters of the way
}

TEST(Tween, DelayWaitsAndTakesTheStartWhenItEnds) {
  UiScene s;
  GameObject* o = s.element("Coin", 0, 0, 50, 50);
  s.ui.tweens().moveLocalX(*o, 100, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
  s.engine.frame(0.25);
  EXPECT_FLOAT_EQ(o->transform().position.x, 0);
  o->transform().position.x = 20;  // moved by someone else while the tween waits
  s.engine.frame(0.25);            // the delay ends: start taken here
  EXPECT_FLOAT_EQ(o->transform().position.x, 20);
  // Half of the duration has now run from the start of 20: 20 + (100 - 20) * 0.5 = 60. Had the
  // start been taken when the tween was made, at 0, this would give 50.
  s.engine.frame(0.5);
  EXPECT_FLOAT_EQ(o->transform().position.x, 60);
}

TEST(Tween, AlternatingLoopsPulse) {
  UiScene s;
  GameObject* o = s.element("Arrow", 0, 0, 50, 50);
  o->transform().scale = {1, 1, 1};
  // One loop is a single way of 0.5 s, so a frame of 0.25 s is half a way, or 0.1 of scale. The
  // six frames cover three of the 999 loops, which is why the tween is still running at the end.
  s.ui.tweens().scale(*o, 0.8f, 0.5f).setEase(Ease::Linear).setLoops(999, LoopMode::Alternate);
  const std::vector<float> expected = {0.9f, 0.8f, 0.9f, 1.0f, 0.9f, 0.8f};
  for (float v : expected) {
    s.engine.frame(0.25);
    EXPECT_NEAR(o->transform().scale.x, v, 1e-5);
  }
  EXPECT_EQ(s.ui.tweens().runningOn(*o), 1u);
}

// An alternating tween ends where its last loop leads: with an even count back at the start (2
// loops, 0), with an odd count at the target (3 loops, 10). A restarting one ends at the target
// whatever the count.
TEST(Tween, FiniteLoopsEndOnTheLastLoopsValue) {
  struct Case {
    int loops;
    LoopMode mode;
    float end;
  };
  for (const Case c : {Case{2, LoopMode::Alternate, 0}, Case{3, LoopMode::Alternate, 10}, Case{2, LoopMode::Restart, 10}}) {
    UiScene s;
    GameObject* o = s.element("Dot", 0, 0, 5, 5);
    int completed = 0;
    s.ui.tweens().moveLocalX(*o, 10, 1.0f).setEase(Ease::Linear).setLoops(c.loops, c.mode).onComplete([&] { ++completed; });
    s.engine.frame(1.5);
    // At 1.5 s both modes are halfway through the second loop: alternating comes back from 10 to
    // 5, restarting goes from 0 up to 5.
    EXPECT_FLOAT_EQ(o->transform().position.x, c.mode == LoopMode::Alternate ? 5 : 5);
    EXPECT_EQ(completed, 0);
    // Brings the total to the full run plus 0.01 s, so rounding cannot leave it just short of the
    // end. With three loops this one frame is 1.51 s long and crosses a loop boundary on its way.
    s.engine.frame(c.loops - 1.5 + 0.01);
    EXPECT_FLOAT_EQ(o->transform().position.x, c.end) << c.loops;
    EXPECT_EQ(completed, 1);
  }
}

TEST(Tween, RotateFullAngleTravelsEveryTurn) {
  // A wheel spin: five whole turns plus three segments of 45 degrees, in 5 s.
  UiScene s;
  GameObject* wheel = s.element("Wheel", 0, 0, 300, 300);
  bool done = false;
  s.ui.tweens().rotate(*wheel, -1935, 5.0f, RotateMode::FullAngle).setEase(Ease::InOutQuad).onComplete([&] { done = true; });
  s.engine.frame(2.5);
  // InOutQuad is symmetric, so half the time is half the angle: -1935 / 2 = -967.5. The rotation
  // is stored as travelled and not wrapped into one turn, here and at the end.
  EXPECT_FLOAT_EQ(wheel->transform().rotation, -967.5f);
  s.engine.frame(2.5);
  EXPECT_FLOAT_EQ(wheel->transform().rotation, -1935);
  EXPECT_TRUE(done);
}

// The target is replaced by the nearest equal angle, and the result is not wrapped back: 350 to 10
// is a step of +20 and ends at 370, while 10 to 350 is -20 and ends at -10. For -1935 the five
// whole turns drop out, -1935 + 1800 = -135, so halfway is -67.5.
TEST(Tween, RotateShortestGoesTheShortWayRound) {
  struct Case {
    float from, to, half, end;
  };
  for (const Case c : {Case{350, 10, 360, 370}, Case{10, 350, 0, -10}, Case{0, 90, 45, 90}, Case{0, -1935, -67.5f, -135}}) {
    UiScene s;
    GameObject* o = s.element("Needle", 0, 0, 10, 10);
    o->transform().rotation = c.from;
    s.ui.tweens().rotate(*o, c.to, 1.0f).setEase(Ease::Linear);
    s.engine.frame(0.5);
    EXPECT_FLOAT_EQ(o->transform().rotation, c.half) << c.from << " to " << c.to;
    s.engine.frame(0.5);
    EXPECT_FLOAT_EQ(o->transform().rotation, c.end);
  }
}

// The toast is a child of Box while the target is given in world space, so the move has to account
// for the parent's place: seen from Box at (200, 100), the target at (-300, 150) lies at (-500,
// 50). Writing the world position straight into the local one would miss by Box's offset.
TEST(Tween, WorldMoveLandsOnTheTargetsWorldPosition) {
  UiScene s;
  GameObject* box = s.element("Box", 200, 100, 100, 100);
  GameObject* toast = s.element("Toast", -50, -20, 40, 40, box);
  GameObject* rest = s.element("Rest", -300, 150, 10, 10);
  s.ui.layout();
  const Vec3 target = rest->worldPosition();
  s.ui.tweens().moveWorld(*toast, target, 0.5f);
  // 40 frames of 1/60 s are about 0.67 s, enough to pass the 0.5 s duration.
  s.frames(40);
  EXPECT_NEAR(toast->worldPosition().x, target.x, 1e-3);
  EXPECT_NEAR(toast->worldPosition().y, target.y, 1e-3);
  EXPECT_EQ(s.ui.worldCentre(*toast), s.ui.worldCentre(*rest));
}

TEST(Tween, KillStopsWithoutCompletingUnlessAsked) {
  UiScene s;
  GameObject* o = s.element("Toast", 0, 0, 50, 50);
  int completed = 0;
  TweenHandle h = s.ui.tweens().moveLocalX(*o, 100, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completed; });
  s.engine.frame(0.5);
  // A plain kill leaves the object where the last frame put it, at 50, and drops the callback; the
  // later full second must change neither.
  h.kill();
  EXPECT_FALSE(h.alive());
  s.engine.frame(1.0);
  EXPECT_FLOAT_EQ(o->transform().position.x, 50);
  EXPECT_EQ(completed, 0);

  TweenHandle h2 = s.ui.tweens().moveLocalX(*o, 0, 1.0f).onComplete([&] { ++completed; });
  // With true, the tween jumps to its end value at once, without a frame, and then completes. The
  // handle is spent after that, so the second kill(true) does not fire the callback again.
  h2.kill(true);
  EXPECT_FLOAT_EQ(o->transform().position.x, 0);
  EXPECT_EQ(completed, 1);
  h2.kill(true);
  EXPECT_EQ(completed, 1);
}

TEST(Tween, KillAllOfAnObject) {
  UiScene s;
  GameObject* o = s.element("Toast", 0, 0, 50, 50);
  GameObject* other = s.element("Other", 0, 0, 50, 50);
  s.ui.tweens().moveLocalX(*o, 100, 1.0f);
  s.ui.tweens().scale(*o, 2, 1.0f);
  s.ui.tweens().moveLocalX(*other, 100, 1.0f);
  // Returns how many tweens it stopped, here the move and the scale of the one object; the tween
  // on the other object goes on.
  EXPECT_EQ(s.ui.tweens().kill(*o), 2);
  EXPECT_EQ(s.ui.tweens().running(), 1u);
}

TEST(Tween, DiesWithItsObject) {
  UiScene s;
  GameObject* o = s.element("Floating", 0, 0, 50, 50);
  bool completed = false;
  s.ui.tweens().moveLocalY(*o, 100, 1.0f).onComplete([&] { completed = true; });
  s.engine.frame(0.25);
  s.engine.destroy(o);
  s.engine.frame(0.25);  // destroyed at the end of this frame
  // 90 frames are 1.5 s, longer than the tween's whole second, so a tween that had outlived its
  // object would have completed by now.
  s.frames(90);
  EXPECT_FALSE(completed);
  EXPECT_EQ(s.ui.tweens().running(), 0u);
}

TEST(Tween, StandsStillWhilePaused) {
  UiScene s;
  GameObject* o = s.element("Toast", 0, 0, 50, 50);
  s.ui.tweens().moveLocalX(*o, 100, 1.0f).setEase(Ease::Linear);
  s.engine.frame(0.25);
  s.engine.setPaused(true);
  // The paused half second must not be made up for later: the tween stands at 25 and the next 0.25
  // s brings it to 50, not to 100.
  s.engine.frame(0.5);
  EXPECT_FLOAT_EQ(o->transform().position.x, 25);
  s.engine.setPaused(false);
  s.engine.frame(0.25);
  EXPECT_FLOAT_EQ(o->transform().position.x, 50);
}

TEST(Tween, ACompletionMayStartTheNextTween) {
  UiScene s;
  GameObject* o = s.element("Toast", 0, 0, 50, 50);
  std::vector<std::string> steps;
  // The callback adds a tween while the tweens are being advanced, so the player must cope with
  // its set growing at that moment. The new tween runs from 1 to 0 in one second: the next half
  // second gives 0.5, the one after ends it.
  s.ui.tweens().moveLocalY(*o, 100, 0.5f).onComplete([&] {
    steps.push_back("slid");
    s.ui.tweens().value(1, 0, 1.0f, [o](float a) { o->transform().scale.x = a; }, o).setEase(Ease::Linear).onComplete([&] {
      steps.push_back("faded");
    });
  });
  s.engine.frame(0.5);
  EXPECT_EQ(steps, (std::vector<std::string>{"slid"}));
  s.engine.frame(0.5);
  EXPECT_FLOAT_EQ(o->transform().scale.x, 0.5f);
  s.engine.frame(0.5);
  EXPECT_EQ(steps, (std::vector<std::string>{"slid", "faded"}));
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// The fields are set while the object is inactive, because activating it is what starts the tween,
// from the rotation it then has (-10). The way to 10 takes 1 s: at 0.5 s it is at 0, and at 1.5 s
// it is halfway back, at 0 again.
TEST(TweenPlayer, ASceneTweenPlaysPausesAndRestarts) {
  test::UiScene s;
  GameObject* o = s.element("Shake", 0, 0, 50, 50);
  o->setActive(false);
  o->transform().rotation = -10;
  auto* wiggle = o->addComponent<TweenPlayer>();
  wiggle->to = 10;
  wiggle->duration = 1;
  wiggle->ease = "linear";
  o->setActive(true);
  EXPECT_TRUE(wiggle->isPlaying());
  s.engine.frame(0.5);
  EXPECT_FLOAT_EQ(o->transform().rotation, 0);
  s.engine.frame(1.0);
  EXPECT_FLOAT_EQ(o->transform().rotation, 0);  // on its way back
  wiggle->pause();
  o->transform().rotation = 0;  // upright while it rests
  s.engine.frame(5.0);
  EXPECT_FLOAT_EQ(o->transform().rotation, 0);
  EXPECT_FALSE(wiggle->isPlaying());
  // Restart goes back to the -10 recorded at the first start, not to the 0 written during the
  // pause, and does so at once. A quarter of the way of 20 then gives -5.
  wiggle->restart();
  EXPECT_FLOAT_EQ(o->transform().rotation, -10);
  s.engine.frame(0.25);
  EXPECT_FLOAT_EQ(o->transform().rotation, -5);
}

// Deactivating the object does more than pause the tween: it is taken off the object, so runningOn
// drops to 0 without another frame.
TEST(TweenPlayer, StopsWhenItsObjectGoesInactive) {
  test::UiScene s;
  GameObject* o = s.element("Pulse", 0, 0, 50, 50);
  o->setActive(false);
  auto* pulse = o->addComponent<TweenPlayer>();
  pulse->property = "scale";
  pulse->to = 0.8f;
  o->setActive(true);
  EXPECT_TRUE(pulse->isPlaying());
  s.engine.frame(0.25);
  EXPECT_LT(o->transform().scale.x, 1);
  o->setActive(false);
  EXPECT_FALSE(pulse->isPlaying());
  EXPECT_EQ(s.ui.tweens().runningOn(*o), 0u);
}

}  // namespace
}  // namespace vh
