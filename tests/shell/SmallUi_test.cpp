// The small UI behaviours: the pulsing colour, the wiggle with its rest, the
// help popups and the one-time recolouring, played in a headless UI scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "platform/tween_player.h"
#include "shell/ColorEditScript.h"
#include "shell/ColorPulse.h"
#include "shell/HelpManagerScript.h"
#include "shell/ShakingScript.h"
#include "ui/ui_scene.h"

namespace {

using vh::test::UiScene;

// Game seconds from now to `t`, in frames of `dt`.
void runTo(UiScene& s, double t, double dt) {
  while (s.engine.time().time + dt / 2 < t) s.engine.frame(dt);
}

// The cases must stay in rising order, since one scene serves them all and runTo only moves time
// forward. The expected x is the share of the way from origColor to blinkColor. Green is 0.4 in
// both colours, so it has to stay put at every x.
TEST(ColorPulse, ATriangleWaveFromTheOriginalColourAtEvenSecondsToTheBlinkColourAtOddOnes) {
  struct Case {
    double t;
    float x;
  };
  const Case cases[] = {{0, 0}, {0.5, 0.5f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3, 1}};
  UiScene s;
  vh::GameObject* o = s.panel("Badge", 0, 0, 50, 50);
  auto* pulse = o->addComponent<ColorPulse>();
  pulse->origColor = {0.2f, 0.4f, 0, 1};
  pulse->blinkColor = {1, 0.4f, 0.8f, 0};
  // A frame of no length gives the component its first frame while the clock still reads 0, so the
  // case at t = 0 can be checked.
  s.engine.frame(0);
  for (const Case& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t));
    // Steps of 0.5 s land on each case time exactly; from 1 to 1.5 takes one frame, as 1 + 0.25 is
    // below 1.5 and 1.5 + 0.25 is not.
    runTo(s, c.t, 0.5);
    ASSERT_NEAR(s.engine.time().time, c.t, 1e-9);
    const vh::Color got = o->getComponent<vh::UiImage>()->color;
    // At x = 0.5 red is 0.2 + 0.4 = 0.6, blue 0.4 and alpha 0.5.
    EXPECT_NEAR(got.r, 0.2f + 0.8f * c.x, 1e-5);
    EXPECT_NEAR(got.g, 0.4f, 1e-5);
    EXPECT_NEAR(got.b, 0.8f * c.x, 1e-5);
    EXPECT_NEAR(got.a, 1 - c.x, 1e-5);
  }
}

class Shaking : public ::testing::Test {
 protected:
  // The checks near a phase change keep at least two of these frames away from it, so a switch
  // that comes a frame late does not fail them.
  static constexpr double kDt = 0.05;
  void SetUp() override {
    button = s.panel("GiftBtn", 0, 0, 80, 80);
    wiggle = button->addComponent<vh::TweenPlayer>();  // set up before, so the pose below is its start
    wiggle->property = "rotation";
    wiggle->to = 10;
    wiggle->duration = 0.2f;
    // Adding it tilts the button to -10 before a frame has run, which the first test reads
    // straight after this setup.
    shake = button->addComponent<ShakingScript>();
  }
  // The leading :: is needed: without it the name finds this one-argument member and the call does
  // not compile.
  void runTo(double t) { ::runTo(s, t, kDt); }
  // Wiggling: the phase runs and the tween plays; resting: upright and still.
  void expectWiggling(double t) {
    // Times are absolute scene seconds, so calls must go forward; an earlier t runs no frame and
    // checks the present state.
    runTo(t);
    SCOPED_TRACE("t " + std::to_string(t));
    EXPECT_TRUE(shake->wiggling());
    EXPECT_TRUE(wiggle->isPlaying());
  }
  void expectResting(double t) {
    runTo(t);
    SCOPED_TRACE("t " + std::to_string(t));
    EXPECT_FALSE(shake->wiggling());
    EXPECT_FALSE(wiggle->isPlaying());
    // Stopping the tween part way would leave the button tilted, so the rest has to put the
    // rotation back to 0 as well.
    EXPECT_FLOAT_EQ(button->transform().rotation, 0);
  }
  UiScene s;
  vh::GameObject* button = nullptr;
  vh::TweenPlayer* wiggle = nullptr;
  ShakingScript* shake = nullptr;
};

TEST_F(Shaking, WigglesForTwentySecondsRestsTwentyUprightAndStartsAgain) {
  EXPECT_FLOAT_EQ(button->transform().rotation, -10);  // turned at once on activation
  expectWiggling(0.1);
  expectWiggling(19.9);
  expectResting(20.2);
  expectResting(39.9);
  expectWiggling(40.2);
  // Restarted from its beginning: the tween plays from the tilted pose.
  EXPECT_LT(button->transform().rotation, 10);
  // The second wiggle has to be still running at 60 s, so its end falls just after the round
  // number; 60.3 leaves six frames for it.
  expectWiggling(60);
  expectResting(60.3);
  EXPECT_FLOAT_EQ(shake->timerFloat, 20);
}

// Stopped at 5 s, the wiggle has 20 - 5 = 15 s left. The 3 s spent inactive do not count, so from
// 8 s on it wiggles until 23, rests a full 20 until 43 and wiggles again for 15, until 58. The 15
// therefore lasts beyond the phase that was cut short, while the rest keeps its own length.
TEST_F(Shaking, StoppedFiveSecondsInTheNextPhasesLastTheFifteenLeft) {
  runTo(5);
  button->setActive(false);
  EXPECT_NEAR(shake->timerFloat, 15, 1e-3);
  runTo(8);
  button->setActive(true);
  expectWiggling(8 + 14.9);
  expectResting(8 + 15.2);
  expectResting(8 + 15 + 19.9);
  expectWiggling(8 + 15 + 20.2);
  expectWiggling(8 + 15 + 20 + 14.9);
  expectResting(8 + 15 + 20 + 15.2);
}

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts the click requests, which are PopButton messages holding the int 1. The get_if test
    // comes first because std::get throws when the payload has another type.
    s.engine.bus().listen("PopButton", [this](const vh::Message& m) {
      if (std::get_if<int>(&m.payload) && std::get<int>(m.payload) == 1) ++clicks;
    });
  }
  // The popup of one layout with its two labels.
  void addCopy(HelpManagerScript& h, const std::string& name) {
    vh::GameObject* popup = s.panel(name, 0, 0, 300, 200);
    auto label = [&](const char* n) {
      vh::GameObject* o = s.element(n, 0, 0, 280, 40, popup);
      return vh::Ref<vh::UiText>{"", o->addComponent<vh::UiText>()};
    };
    // The three lists grow together, so index i means the same copy in each; the tests read popup,
    // title and message by one index.
    h.HelPopUp.push_back(vh::ObjectRef{"", popup});
    h.UI_Title.push_back(label("Title"));
    h.UI_Message.push_back(label("Message"));
  }
  HelpManagerScript& make(int copies) {
    vh::GameObject* o = s.engine.createObject("HelpManager");
    // Kept inactive until the lists are filled, so that the component finds its copies and texts
    // complete when it wakes.
    o->setActive(false);
    auto* h = o->addComponent<HelpManagerScript>();
    for (int i = 0; i < copies; ++i) addCopy(*h, i == 0 ? "HelpLand" : "HelpPort");
    // Three titles and three messages, paired by index: entries 0 to 2 exist and 3 is the first
    // one outside.
    h->TitleOfMessage = {"Managers", "Upgrades", "Programmers"};
    h->helpMesssage = {"Hire a manager", "Buy upgrades", "Restart for programmers"};
    o->setActive(true);
    s.frames(1);
    return *h;
  }
  bool shown(const HelpManagerScript& h, std::size_t i) { return h.HelPopUp[i]->activeSelf(); }
  UiScene s;
  int clicks = 0;
};

TEST_F(Help, ShowFillsBothCopiesWithTheEntryAndASecondShowReplacesIt) {
  HelpManagerScript& h = make(2);
  EXPECT_FALSE(shown(h, 0));  // hidden at the first frame
  EXPECT_FALSE(shown(h, 1));
  // No close between the two shows: the second has to overwrite the first in place, and both send
  // a click. Closing sends one too, hence 3 at the end.
  h.OnShow(1);
  h.OnShow(2);
  EXPECT_EQ(clicks, 2);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(shown(h, i));
    EXPECT_EQ(h.UI_Title[i]->text, "Programmers");
    EXPECT_EQ(h.UI_Message[i]->text, "Restart for programmers");
  }
  h.OnCloseAllHelp();
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(shown(h, 0));
  EXPECT_FALSE(shown(h, 1));
}

TEST_F(Help, AnUnknownEntryClicksAndShowsNothing) {
  HelpManagerScript& h = make(2);
  // One past the end, a negative number that would turn huge as an unsigned index, and one far
  // outside. The click goes out for each of them, while the labels stay empty.
  for (int entry : {3, -1, 1000}) {
    SCOPED_TRACE(entry);
    // A new capture for each entry, so the line logged for an earlier one cannot satisfy the
    // check.
    vh::LogCapture log;
    const int before = clicks;
    h.OnShow(entry);
    EXPECT_EQ(clicks, before + 1);
    EXPECT_FALSE(shown(h, 0));
    EXPECT_EQ(h.UI_Title[0]->text, "");
    EXPECT_TRUE(log.contains("no help entry"));
  }
}

TEST_F(Help, OneCopyShortLogsOnceAndStaysIdle) {
  // The capture has to exist before make(), because the complaint about the missing copy is logged
  // while make() activates the object and runs its first frame.
  vh::LogCapture log;
  HelpManagerScript& h = make(1);
  EXPECT_TRUE(log.contains("HelpManagerScript on HelpManager"));
  // Entry 0 exists, yet not even the click is sent; an unknown entry with both copies present does
  // click.
  h.OnShow(0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(h.UI_Title[0]->text, "");
}

// In a world: the "?" of the showing layout opens entry 0 in both copies, "OK" closes.
class WorldHelp : public WorldTest {};

TEST_F(WorldHelp, TheQuestionMarkOpensTheFirstEntryAndOkClosesIt) {
  run(6);  // past the scene cover
  EXPECT_FALSE(engine().findAny("Help/Land/Popup")->activeSelf());
  // Only the landscape button is tapped, but both copies must open with the same text, and the
  // landscape close button must shut both.
  tap("Hud/Bottom/Land/HelpBtn");
  for (const char* copy : {"Help/Land", "Help/Port"}) {
    SCOPED_TRACE(copy);
    EXPECT_TRUE(engine().findAny(std::string(copy) + "/Popup")->activeSelf());
    EXPECT_EQ(text(std::string(copy) + "/Popup/Page/Title"), "How to play");
  }
  tap("Help/Land/Popup/Page/Close");
  EXPECT_FALSE(engine().findAny("Help/Land/Popup")->activeSelf());
  EXPECT_FALSE(engine().findAny("Help/Port/Popup")->activeSelf());
}

TEST(ColorEditScript, RecoloursEachListedImageOnceAtItsFirstFrame) {
  UiScene s;
  vh::GameObject* a = s.panel("A", 0, 0, 10, 10);
  vh::GameObject* b = s.panel("B", 20, 0, 10, 10);
  vh::GameObject* c = s.panel("C", 40, 0, 10, 10);
  vh::GameObject* o = s.engine.createObject("Tint");
  o->setActive(false);
  auto* tint = o->addComponent<ColorEditScript>();
  // An empty entry is skipped; C has no colour of its own (the shorter list wins).
  tint->GameObj = {vh::ObjectRef{"", a}, vh::ObjectRef{}, vh::ObjectRef{"", b}, vh::ObjectRef{"", c}};
  // Colours pair with objects by index, and the empty entry uses up its own: A takes red, green
  // goes to nobody, B takes blue at index 2, and C at index 3 keeps the default colour.
  tint->GameObjColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  o->setActive(true);
  s.frames(1);
  EXPECT_EQ(a->getComponent<vh::UiImage>()->color, (vh::Color{1, 0, 0, 1}));
  EXPECT_EQ(b->getComponent<vh::UiImage>()->color, (vh::Color{0, 0, 1, 1}));
  EXPECT_EQ(c->getComponent<vh::UiImage>()->color, (vh::Color{}));
  // Nothing after the first frame.
  a->getComponent<vh::UiImage>()->color = {0.5f, 0.5f, 0.5f, 1};
  s.frames(3);
  EXPECT_EQ(a->getComponent<vh::UiImage>()->color, (vh::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
