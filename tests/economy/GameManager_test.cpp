// The main-screen controller: the layout chosen at the first frame and followed
// afterwards, the screens and the dots they clear, the upgrade dots with their
// tabs, the badge, screen 8 without ads left, and the buy-amount toggle.
#include "economy/GameManager.h"

#include "economy/TimeManager.h"
#include "economy/WorldFixture.h"
#include "platform/ui_image.h"
#include "shell/TutorialManager.h"
#include "upgrades/UpGradeScript.h"

namespace {

// Runs the main world and records chosen messages in heard, in the order they arrive, as texts
// such as "PopButton(1)". Tests clear heard just before the action they check, so that earlier
// messages don't count.
class MainScreen : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    listenAll();
    run(1);
  }
  void listenAll() {
    for (const char* name : {"PopButton", "OnUpdateMultiplier", "OnTriggerMenuNotifyOff", "OnShowTutorial",
                             "OnCloseTutorial"}) {
      // An int or a double is written between the brackets; any other payload leaves them empty.
      // The shortest text of a double drops needless decimals, so 10.0 is recorded as "10".
      bus().listen(name, [this](const vh::Message& m) {
        std::string p;
        if (const int* i = std::get_if<int>(&m.payload)) p = std::to_string(*i);
        if (const double* d = std::get_if<double>(&m.payload)) p = vh::shortestText(*d);
        heard.push_back(m.name + "(" + p + ")");
      });
    }
  }
  GameManager& gm() { return *component<GameManager>("Managers/GameScreenManager"); }
  // Reads the object's own flag, not whether its parents are active too. This lets a test check
  // the screens of both layouts although only one layout is showing. The path must exist, since
  // the result isn't checked.
  bool shown(const std::string& path) { return engine().findAny(path)->activeSelf(); }
  int count(const std::string& entry) const { return static_cast<int>(std::count(heard.begin(), heard.end(), entry)); }
  std::vector<std::string> heard;
};

// A clear reading decides by itself; lying flat or unknown, the screen's shape does: 720 by 1280
// gives portrait.
TEST_F(MainScreen, TheFirstFrameChoosesTheLayoutByReadingOrByShape) {
  struct Case {
    vh::DeviceOrientation reading;
    int width, height;
    bool portrait;
  };
  const Case cases[] = {
      {vh::DeviceOrientation::LandscapeRight, 1280, 720, false},
      {vh::DeviceOrientation::PortraitUpsideDown, 720, 1280, true},
      {vh::DeviceOrientation::FaceUp, 1280, 720, false},  // flat: wider than high
      {vh::DeviceOrientation::FaceDown, 720, 1280, true},
      {vh::DeviceOrientation::Unknown, 720, 1280, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(vh::orientationName(c.reading)));
    // The layout is chosen once at the first frame, so each case needs a new launch, with the
    // device set before any frame runs.
    relaunch();
    engine().device().orientation = c.reading;
    engine().device().screenWidth = c.width;
    engine().device().screenHeight = c.height;
    frames(2);
    EXPECT_EQ(gm().portraitcheck, c.portrait);
    EXPECT_EQ(gm().landscapecheck, !c.portrait);
    EXPECT_EQ(shown("Screens/Portrait"), c.portrait);
    EXPECT_EQ(shown("Screens/LandScape"), !c.portrait);
    // Laid flat later: the layout stays.
    engine().device().orientation = vh::DeviceOrientation::FaceUp;
    frames(2);
    EXPECT_EQ(gm().portraitcheck, c.portrait);
  }
}

TEST_F(MainScreen, OpeningAScreenClosesTheOthersAndClearsItsDot) {
  struct Case {
    int screen, dot;
  };
  // Screen and dot numbers don't follow each other: screen 3 clears dot 0 and screen 4 clears dot
  // 5.
  const Case cases[] = {{1, 1}, {3, 0}, {4, 5}, {5, 4}, {7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    bus().send("OnTriggerMenuNotifyOn", c.dot);
    EXPECT_TRUE(gm().dotLit(static_cast<std::size_t>(c.dot)));
    // Opens another screen first, so that there is one to be closed by the screen under test.
    gm().OnShowScreen(9);
    // Drops what screen 9 sent, so the count of one below belongs to the tested opening alone.
    heard.clear();
    gm().OnShowScreen(c.screen);
    EXPECT_TRUE(gm().GameScreens[static_cast<std::size_t>(c.screen)]->activeSelf());
    EXPECT_TRUE(gm().GameScreensPort[static_cast<std::size_t>(c.screen)]->activeSelf());
    EXPECT_FALSE(shown("Screens/LandScape/S9"));
    EXPECT_FALSE(gm().dotLit(static_cast<std::size_t>(c.dot)));
    EXPECT_EQ(count("OnTriggerMenuNotifyOff(" + std::to_string(c.dot) + ")"), 1);
    EXPECT_EQ(heard.back(), "PopButton(1)");
  }
  EXPECT_TRUE(shown("Screens/LandScape/S0")) << "screen 0 is never hidden";
}

// Message 12 lights dot 0 and brings up Page1. An off message for 11 leaves the dot lit, because
// it was 12 that lit it; the off for 12 clears it.
TEST_F(MainScreen, AnUpgradeDotSwitchesItsTabAndOnlyItsOwnListClearsIt) {
  heard.clear();
  bus().send("OnTriggerMenuNotifyOn", 12);
  EXPECT_EQ(count("PopButton(1)"), 1) << "the tab switch clicks, screen closed or not";
  EXPECT_TRUE(shown("Screens/LandScape/S3/Page1"));
  EXPECT_FALSE(shown("Screens/LandScape/S3/Page0"));
  EXPECT_TRUE(gm().dotLit(0));
  bus().send("OnTriggerMenuNotifyOff", 11);
  EXPECT_TRUE(gm().dotLit(0));
  bus().send("OnTriggerMenuNotifyOff", 12);
  EXPECT_FALSE(gm().dotLit(0));
}

TEST_F(MainScreen, TheMenuStopsTheBlinkAndClosingItHidesTheBadge) {
  // Dot 5: the hire panel clears dot 1 at every poll that finds nothing affordable.
  bus().send("OnTriggerMenuNotifyOn", 5);
  run(0.5);
  EXPECT_TRUE(gm().menuNotify);
  EXPECT_TRUE(shown("Screens/MenuBadge"));
  // Opening the menu only stops the blinking and leaves the badge transparent, with alpha 0;
  // closing the menu is what deactivates the badge. Neither touches dot 5, which waits for its own
  // screen.
  gm().OnShowMenu();
  frames(1);
  EXPECT_FALSE(gm().menuNotify);
  EXPECT_EQ(component<vh::UiImage>("Screens/MenuBadge")->color.a, 0);
  EXPECT_TRUE(gm().dotLit(5));
  gm().OnCloseMenu();
  EXPECT_FALSE(shown("Screens/MenuBadge"));
  EXPECT_TRUE(gm().dotLit(5));
}

TEST_F(MainScreen, ScreenEightWithNoBoostAdsLeftOpensScreenNine) {
  // Six uses exhaust the boost ads, after which a request for screen 8 is answered with screen 9.
  for (int i = 0; i < 6; ++i) bus().send("OnUseAdsLimit", 0);
  gm().OnShowScreen(8);
  EXPECT_FALSE(shown("Screens/LandScape/S8"));
  EXPECT_TRUE(shown("Screens/LandScape/S9"));
}

TEST_F(MainScreen, FourTapsOnTheToggleGoAround) {
  struct Step {
    std::string label, sent;
  };
  // The steps build on each other: the toggle starts at x1 and each tap moves on from the one
  // before, so the fourth is back at x1. MAX is sent as 0. The tap is on the landscape button, yet
  // both labels have to change.
  const Step steps[] = {{"x10", "10"}, {"x100", "100"}, {"MAX", "0"}, {"x1", "1"}};
  for (const Step& s : steps) {
    heard.clear();
    tap("Screens/LandScape/BuyAmount");
    EXPECT_EQ(text("Screens/LandScape/BuyAmount/Label"), s.label);
    EXPECT_EQ(text("Screens/Portrait/BuyAmount/Label"), s.label);
    EXPECT_EQ(count("OnUpdateMultiplier(" + s.sent + ")"), 1);
    EXPECT_EQ(heard.back(), "OnCloseTutorial(8)");
  }
}

// Dot 3 isn't lit beforehand; the loop still checks that all six are dark afterwards.
TEST_F(MainScreen, APrestigeClaimClearsEveryDot) {
  for (int dot : {0, 1, 2, 4, 5}) bus().send("OnTriggerMenuNotifyOn", dot);
  bus().send("OnRestMenuTriggers", 0);
  for (std::size_t dot = 0; dot < 6; ++dot) EXPECT_FALSE(gm().dotLit(dot)) << dot;
}

}  // namespace

namespace {

TEST_F(MainScreen, TheUpgradeScreenSettlesTutorialStepsTwelveAndThirteen) {
  struct Case {
    bool available, stepTwelveDone;
    std::vector<std::string> tutorial;
  };
  // With nothing to buy, an open step 12 is closed together with 13. With something to buy, 12 is
  // closed in any case; then 13 is shown if 12 was already done, otherwise the closing pair
  // follows, which is why 12 appears twice. With 12 done and nothing to buy, no tutorial message
  // is sent.
  const Case cases[] = {
      {false, false, {"OnCloseTutorial(12)", "OnCloseTutorial(13)"}},
      {true, false, {"OnCloseTutorial(12)", "OnCloseTutorial(12)", "OnCloseTutorial(13)"}},
      {true, true, {"OnCloseTutorial(12)", "OnShowTutorial(13)"}},
      {false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.available) + " " + std::to_string(c.stepTwelveDone));
    // Both inputs are set directly for each case, and no frame runs before the screen opens, so
    // neither an earlier case nor a poll can change them.
    component<TutorialManager>("Managers/TutorialManager")->tutorialStats[12] = c.stepTwelveDone;
    component<UpGradeScript>("Upgrades/CashUpgradeManager")->hasAvailableToBuy = c.available;
    heard.clear();
    gm().OnShowScreen(3);
    std::vector<std::string> tutorial;
    // Keeps the tutorial messages in their order and drops clicks and dot messages. What counts is
    // what was sent, whether or not the tutorial acts on it.
    for (const std::string& h : heard) {
      if (h.find("Tutorial") != std::string::npos) tutorial.push_back(h);
    }
    EXPECT_EQ(tutorial, c.tutorial);
  }
}

}  // namespace
