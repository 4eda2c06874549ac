// Rewarded ads from the entry point to the reward: the connectivity and
// readiness checks with their popups, the order of the networks, one ad at a
// time, an ad that ends without reward, events from another thread, and the
// reward message each ad name asks for, with its payload and delay.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/net.h"
#include "platform/ui.h"
#include "platform/ui_text.h"
#include "services/AdController.h"
#include "services/AdManagerScript.h"
#include "services/NetWorkCheck.h"

namespace {

using Fill = vh::FakeAdNetwork::Fill;
using Outcome = vh::FakeAdNetwork::Outcome;

std::string payloadText(const vh::Payload& p) {
  if (const int* i = std::get_if<int>(&p)) return std::to_string(*i);
  if (const std::string* s = std::get_if<std::string>(&p)) return *s;
  if (const auto* v = std::get_if<std::vector<std::string>>(&p)) {
    std::string out;
    for (const auto& s : *v) out += (out.empty() ? "" : "|") + s;
    return out;
  }
  return std::string(vh::payloadKind(p));
}

class RewardedAds : public ::testing::Test {
 protected:
  // The connectivity is the fake, told by each test (online unless it says otherwise).
  RewardedAds() : engine(services()) {
    vh::installAddOns(engine);
    vh::Net::of(engine).useFakeConnectivity();
  }
  static vh::EngineServices services() {
    vh::EngineServices s;
    s.assets = std::string(VARNHOLT_TEST_DIR) + "/data";
    return s;
  }
  void SetUp() override {
    for (const char* name : {"OnDoubleScreen", "OnShowAdvisor", "OnStartAdMultiplierTime", "OnUseAdsLimit",
                             "OnShowReward", "OnLaunchAds", "OnWatchAndSpin", "OnShowTutorial", "OnDoneWatchingBoost",
                             "OnCloseTutorial", "OnMusicSuspend", "PopButton", "OnAdDoneShow"}) {
      engine.bus().listen(name, [this](const vh::Message& m) {
        heard.push_back(m.name + "(" + payloadText(m.payload) + ")");
        when[m.name] = engine.time().time;
      });
    }
    ASSERT_TRUE(engine.loadSceneNow("AdsWorld")) << engine.loadError();
    frames(1);  // the monitor's first probe
    entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
    controller = engine.singleton<AdController>();
    ASSERT_NE(controller, nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
  vh::FakeAdNetwork& net(int i) { return *vh::Ads::of(engine).fake(i); }
  std::string text(const char* path) { return engine.findAny(path)->getComponent<vh::UiText>()->text; }
  bool shown(const char* path) { return engine.findAny(path)->activeSelf(); }
  bool heardOf(const std::string& entryText) const {
    return std::find(heard.begin(), heard.end(), entryText) != heard.end();
  }

  vh::Engine engine;
  AdManagerScript* entry = nullptr;
  AdController* controller = nullptr;
  std::vector<std::string> heard;
  std::map<std::string, double> when;
};

TEST_F(RewardedAds, WithoutNetworkOrWithoutAnAdThePopupSaysWhyAndNoRewardFollows) {
  struct Case {
    bool online;
    Fill fill;
    std::string title, message;
  };
  const std::vector<Case> cases = {
      {true, Fill::None, "No Ads Available!", "Sorry No Ads Available right now..Try again later"},
      {true, Fill::Fails, "No Ads Available!", "Sorry No Ads Available right now..Try again later"},
      // Last, as the ad it loads stays loaded: offline, a ready ad is not offered either.
      {false, Fill::Ready, "Not Connected", "Capitalism runs more smoothly when connected to the world wide web!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
    entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
    vh::Net::of(engine).useFakeConnectivity().setOnline(c.online);
    net(0).setFill(c.fill);
    frames(1);
    heard.clear();
    EXPECT_FALSE(shown("Canvas/LandScape/NoAds"));
    entry->OnWatchAd("admultiplier");
    for (const char* t : {"Canvas/LandScape/NoAds/Title", "Canvas/Portrait/NoAds/Title"}) EXPECT_EQ(text(t), c.title);
    for (const char* m : {"Canvas/LandScape/NoAds/Message", "Canvas/Portrait/NoAds/Message"}) EXPECT_EQ(text(m), c.message);
    EXPECT_TRUE(shown("Canvas/LandScape/NoAds"));
    EXPECT_TRUE(shown("Canvas/Portrait/NoAds"));
    EXPECT_EQ(heard, (std::vector<std::string>{"OnCloseTutorial(10)", "PopButton(1)"}));
    run(3);
    EXPECT_FALSE(heardOf("OnStartAdMultiplierTime(0)"));
    EXPECT_EQ(net(0).shows(), 0);
    // The close button hides both copies with a click.
    auto* close = engine.find("Canvas/LandScape/NoAds/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(vh::UiSystem::of(engine).tap(*close).clicked);
    EXPECT_FALSE(shown("Canvas/LandScape/NoAds"));
    EXPECT_FALSE(shown("Canvas/Portrait/NoAds"));
    vh::Net::of(engine).useFakeConnectivity().setOnline(true);
  }
}

TEST_F(RewardedAds, RightAfterTheWorldStartsTheMonitorHasNotAnsweredAndThePlayerIsNotConnected) {
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
  net(0).setFill(Fill::Ready);
  entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
  entry->OnWatchAd("offline");
  EXPECT_EQ(text("Canvas/LandScape/NoAds/Title"), "Not Connected");
}

TEST_F(RewardedAds, EachAdNameSendsItsRewardWithItsPayloadAndDelay) {
  struct Case {
    std::string adName;
    std::string reward;  // "" when nothing is granted
    double delay;
  };
  const std::vector<Case> cases = {
      {"offline", "OnDoubleScreen(0)", 1.0},
      {"proTip", "OnShowAdvisor(1)", 1.5},
      {"freeReward", "OnShowReward(0)", 1.0},
      {"LauchAds", "OnLaunchAds(0)", 1.0},
      {"BoostExploration", "OnDoneWatchingBoost(0)", 1.0},
      {"WatchSpin", "OnWatchAndSpin(0)", 1.0},
      {"admultiplier", "OnStartAdMultiplierTime(0)", 1.0},
      {"", "OnStartAdMultiplierTime(0)", 1.0},
      {"AdMultiplier", "OnStartAdMultiplierTime(0)", 1.0},
      {"WatchSpinAddtime", "", 0},
      {"WatchAdsForGenTimer", "", 0},
  };
  net(0).setFill(Fill::Ready);
  frames(2);  // initialised, then the placement asked for and loaded
  for (const Case& c : cases) {
    SCOPED_TRACE("ad name \"" + c.adName + "\"");
    heard.clear();
    when.clear();
    ASSERT_TRUE(controller->isFirstAdReady());
    entry->OnWatchAd(c.adName);
    EXPECT_FALSE(controller->playingAds) << "the pick waits 0.5 s";
    run(0.55);
    EXPECT_TRUE(heardOf("OnMusicSuspend(0)"));
    run(0.25);
    ASSERT_TRUE(heardOf("OnAdDoneShow(0)"));
    const double done = when["OnAdDoneShow"];
    EXPECT_FALSE(controller->playingAds) << "the dispatch ends the playing state at once";
    EXPECT_EQ(heardOf("OnUseAdsLimit(0)"), c.adName == "admultiplier");
    run(2);
    if (c.reward.empty()) {
      for (const std::string& h : heard) {
        EXPECT_TRUE(h.rfind("OnStartAdMultiplierTime", 0) != 0 && h.rfind("OnDoubleScreen", 0) != 0) << h;
      }
    } else {
      ASSERT_TRUE(heardOf(c.reward));
      const std::string name = c.reward.substr(0, c.reward.find('('));
      EXPECT_NEAR(when[name] - done, c.delay, 1.5 / 60);
    }
    if (c.adName == "WatchSpin") {
      ASSERT_TRUE(heardOf("OnShowTutorial(11)"));
      EXPECT_NEAR(when["OnShowTutorial"] - done, 0.5, 1.5 / 60);
    }
    EXPECT_NEAR(when["OnMusicSuspend"] - done, 1.5, 1.5 / 60) << "the music comes back 1.5 s later";
    EXPECT_TRUE(controller->isFirstAdReady()) << "a reward asks for the next ad";
  }
}

TEST_F(RewardedAds, TheFirstNetworkIsPreferredAndOnlyOneAdPlaysAtATime) {
  net(0).setFill(Fill::Ready);
  net(1).setFill(Fill::Ready);
  frames(2);
  entry->OnWatchAd("offline");
  entry->OnWatchAd("proTip");  // within the 0.5 s: both pass, the second pick is ignored
  run(0.6);
  EXPECT_EQ(net(0).shows(), 1);
  EXPECT_EQ(net(1).shows(), 0);
  EXPECT_TRUE(controller->isSecondAdReady()) << "the second keeps its ad for later";
  EXPECT_EQ(controller->adNameUsed, "offline");
  run(2.5);
  EXPECT_TRUE(heardOf("OnDoubleScreen(0)"));
  EXPECT_FALSE(heardOf("OnShowAdvisor(1)"));
}

TEST_F(RewardedAds, ATapWhileAnAdPlaysOnlyClosesTheTutorialStep) {
  net(0).setFill(Fill::Ready);
  net(0).setOutcome(Outcome::Skipped);
  frames(2);
  controller->playingAds = true;
  heard.clear();
  entry->OnWatchAd("offline");
  EXPECT_EQ(heard, (std::vector<std::string>{"OnCloseTutorial(10)"}));
  run(1);
  EXPECT_EQ(net(0).shows(), 0);
  EXPECT_FALSE(shown("Canvas/LandScape/NoAds"));
}

// Each outcome on a fresh run: the controller and its networks live for the run.
class EndedWithoutReward : public RewardedAds, public ::testing::WithParamInterface<Outcome> {};

TEST_P(EndedWithoutReward, GrantsNothingAsksForNoNewAdAndResumesTheMusic) {
  net(0).setFill(Fill::Ready);
  net(0).setOutcome(GetParam());
  frames(2);
  heard.clear();
  entry->OnWatchAd("admultiplier");
  run(0.6);
  EXPECT_EQ(net(0).shows(), 1);
  EXPECT_FALSE(controller->playingAds);
  run(2);
  EXPECT_TRUE(heardOf("OnMusicSuspend(2)"));
  EXPECT_FALSE(heardOf("OnAdDoneShow(0)"));
  EXPECT_FALSE(heardOf("OnStartAdMultiplierTime(0)"));
  EXPECT_FALSE(heardOf("OnUseAdsLimit(0)"));
  EXPECT_FALSE(controller->isFirstAdReady()) << "no new ad is asked for";
  entry->OnWatchAd("admultiplier");
  EXPECT_EQ(text("Canvas/LandScape/NoAds/Title"), "No Ads Available!");
}

INSTANTIATE_TEST_SUITE_P(SkippedOrFailed, EndedWithoutReward, ::testing::Values(Outcome::Skipped, Outcome::Fails),
                         [](const auto& info) { return std::string(vh::FakeAdNetwork::outcomeName(info.param)); });

// The second network calls back on a thread of its own.
TEST_F(RewardedAds, TheSecondNetworksEventsFromItsOwnThreadStillPayOnTheMainThread) {
  std::vector<std::thread> threads;
  net(1).deliver = [&](std::function<void()> e) { threads.emplace_back(std::move(e)); };
  net(1).setFill(Fill::Ready);  // completes the load the controller asked for at set-up
  for (auto& t : threads) t.join();
  threads.clear();
  ASSERT_TRUE(controller->isSecondAdReady());
  entry->OnWatchAd("offline");
  run(0.6);
  for (auto& t : threads) t.join();
  threads.clear();
  run(1.5);
  for (auto& t : threads) t.join();
  EXPECT_TRUE(heardOf("OnDoubleScreen(0)"));
  EXPECT_EQ(net(1).loads(), 2) << "a reward asks the same ad object for the next ad";
}

TEST_F(RewardedAds, ACopyOfTheControllerInALaterSceneTakesNoPart) {
  AdController* first = controller;
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
  frames(2);
  EXPECT_EQ(engine.singleton<AdController>(), first);
  EXPECT_EQ(net(0).initialisations(), 1) << "the networks are set up once per run";
}

}  // namespace
