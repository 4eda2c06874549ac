// The starter pack in the main world, played through the scene: the reveal by
// the upgrades screen once the tutorial is over, the countdown on its buttons,
// the grant through the store's popup (once, only while it runs), and the time
// left carried across a pause and a relaunch.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/WorldFixture.h"
#include "platform/store.h"
#include "services/StartPackScript.h"
#include "worlds/WeekendDealCall.h"

namespace {

class StarterPack : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    listenAll();
    frames(2);
  }
  // Listeners go with the engine's bus across relaunches only if added again.
  void listenAll() {
    for (const char* name : {"OnIncrementMoney", "OnShowExplorationBtn"}) {
      bus().listen(name, [this, name](const vh::Message& m) { heard.emplace_back(name, m.payload); });
    }
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& [what, payload] : heard) n += what == name;
    return n;
  }
  StartPackScript& pack() { return *component<StartPackScript>("StarterPackManager"); }
  bool shown(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    return o && o->activeInHierarchy();
  }
  void openUpgrades() {
    tap("Screens/LandScape/MenuBtn");
    tap("Screens/Menu/Upgrades");
  }
  // Saved state, then a relaunch that starts from it.
  void relaunchWith(bool tutorialDone, bool revealed) {
    save().setBoolArray("TotalTutorial", std::vector<bool>(14, tutorialDone));
    if (revealed) save().setInt("ShowStarterPackFirstTime", 1);
    relaunch();
    listenAll();
    frames(2);
    heard.clear();
  }
  // The offer running in the main world, as after its reveal.
  void reveal() {
    relaunchWith(true, false);
    openUpgrades();
    tap("Screens/LandScape/S3/Close");
    ASSERT_TRUE(pack().startEventTime);
    // The reveal's announcement of the exploration, 0.5 s later.
    run(1);
    heard.clear();
  }

  std::vector<std::pair<std::string, vh::Payload>> heard;
};

TEST_F(StarterPack, TheUpgradesScreenRevealsItOnceTheTutorialIsOver) {
  struct Case {
    bool tutorialDone, revealedBefore;
    bool runsAtStart, revealedByUpgrades;
  };
  for (const Case& c : std::vector<Case>{{false, false, false, false},
                                         {true, false, false, true},
                                         {false, true, true, false},
                                         {true, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "tutorial done " << c.tutorialDone << ", revealed before " << c.revealedBefore);
    save().remove("ShowStarterPackFirstTime");
    relaunchWith(c.tutorialDone, c.revealedBefore);
    EXPECT_EQ(pack().startEventTime, c.runsAtStart);
    EXPECT_EQ(shown("StarterPackManager/Land/Button"), c.runsAtStart);
    run(1);
    EXPECT_EQ(count("OnShowExplorationBtn"), c.runsAtStart ? 1 : 0);
    heard.clear();
    openUpgrades();
    run(1);
    EXPECT_EQ(count("OnShowExplorationBtn"), c.revealedByUpgrades ? 1 : 0);
    EXPECT_EQ(pack().startEventTime, c.runsAtStart || c.revealedByUpgrades);
    EXPECT_EQ(shown("StarterPackManager/Land/Button"), c.runsAtStart || c.revealedByUpgrades);
    EXPECT_EQ(save().exists("ShowStarterPackFirstTime"), c.revealedBefore || c.revealedByUpgrades);
  }
}

TEST_F(StarterPack, TheCountdownShowsWholeHoursMinutesAndSeconds) {
  const std::vector<std::pair<float, std::string>> cases = {
      {90061, "25:01:01"}, {0, "00:00:00"}, {59.9f, "00:00:59"}, {360000, "100:00:00"},
      {-5, "00:00:00"},    {NAN, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StartPackScript::countdownText(seconds), text) << seconds;
  reveal();
  pack().timeEventHolder = 90061.5f;
  frames(1);
  EXPECT_EQ(text("StarterPackManager/Land/Button/Timer"), "25:01:01");
  EXPECT_EQ(text("StarterPackPopup/Land/Popup/Box/Timer"), "25:01:01");
  EXPECT_EQ(text("StarterPackManager/Port/Button/Timer"), "25:01:01");
}

TEST_F(StarterPack, TheGrantPaysABillionOnceAndEndsTheOfferAtTheNextFrame) {
  reveal();
  tap("StarterPackManager/Land/Button");
  EXPECT_TRUE(shown("StarterPackPopup/Land/Popup"));
  EXPECT_EQ(text("StarterPackPopup/Land/Popup/Box/Buy/Price"), "TEST");
  tap("StarterPackPopup/Land/Popup/Box/Buy");
  frames(1);
  ASSERT_TRUE(vh::Store::of(engine()).open());
  tap("StorePopup/Land/Box/Buy");
  // A second completion in the same frame, as a store that answers twice.
  bus().send("OnSuccessBuyStarterPack", 0);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, vh::Payload>>{{"OnIncrementMoney", 1e9}}));
  // Over in the save at once: a quit now could not sell it again.
  EXPECT_EQ(save().getInt("DoneStarterPackBitcoin"), 1);
  EXPECT_EQ(save().getFloat("DoneStarterPackTime_1Bitcoin"), 0);
  frames(1);
  EXPECT_FALSE(pack().startEventTime);
  EXPECT_FALSE(shown("StarterPackManager/Land/Button"));
  EXPECT_FALSE(shown("StarterPackPopup/Land/Popup"));
  run(1);
  EXPECT_EQ(count("OnShowExplorationBtn"), 1);
  // Over for good: no more pay, and the next start keeps it hidden.
  bus().send("OnSuccessBuyStarterPack", 0);
  EXPECT_EQ(count("OnIncrementMoney"), 1);
  relaunch();
  frames(2);
  EXPECT_FALSE(pack().startEventTime);
  EXPECT_FALSE(shown("StarterPackManager/Land/Button"));
}

TEST_F(StarterPack, AGrantWhileItDoesNotRunPaysNothing) {
  bus().send("OnSuccessBuyStarterPack", 0);
  EXPECT_EQ(count("OnIncrementMoney"), 0);
  EXPECT_FALSE(save().exists("DoneStarterPackBitcoin"));
}

TEST_F(StarterPack, TheTimeLeftCatchesUpAcrossRelaunchesAndPauses) {
  reveal();
  pack().timeEventHolder = 7200;
  relaunch(3600);
  frames(1);
  EXPECT_NEAR(pack().timeEventHolder, 3600, 1);
  EXPECT_TRUE(pack().startEventTime);
  pause();
  away(600);
  resume();
  frames(1);
  EXPECT_NEAR(pack().timeEventHolder, 3000, 1);
  // Away longer than the time left: it ends at the next frame.
  relaunch(9000);
  frames(2);
  EXPECT_FALSE(pack().startEventTime);
  EXPECT_EQ(pack().timeEventHolder, 0);
  EXPECT_EQ(save().getInt("DoneStarterPackBitcoin"), 1);
  EXPECT_FALSE(shown("StarterPackManager/Land/Button"));
}

TEST_F(StarterPack, ABadSavedTimeLeftEndsTheOffer) {
  reveal();
  pause();
  save().setFloat("DoneStarterPackTime_1Bitcoin", -30);
  resume();
  frames(2);
  EXPECT_FALSE(pack().startEventTime);
  EXPECT_EQ(save().getInt("DoneStarterPackBitcoin"), 1);
}

TEST_F(StarterPack, OnceOverEveryActivationAndReturnStartsAWeekendDealCheck) {
  reveal();
  int asked = 0;
  WeekendDealCall::Starter before = WeekendDealCall::setStarter([&](vh::GameObject&) { ++asked; });
  engine().createObject("WeekendDealsHandler");
  vh::GameObject* packObject = engine().findAny("StarterPackManager");
  // While it runs, neither a new activation nor a return asks.
  packObject->setActive(false);
  packObject->setActive(true);
  pause();
  resume();
  EXPECT_EQ(asked, 0);
  bus().send("OnSuccessBuyStarterPack", 0);
  frames(1);
  EXPECT_EQ(asked, 1);
  packObject->setActive(false);
  packObject->setActive(true);
  EXPECT_EQ(asked, 2);
  pause();
  resume();
  EXPECT_EQ(asked, 3);
  WeekendDealCall::setStarter(std::move(before));
}

}  // namespace
