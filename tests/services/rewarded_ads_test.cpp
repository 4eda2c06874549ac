// Rewarded ads from the entry point to the reward: the connectivity and
// readiness checks with their popups, the order of the networks, one ad at a
// time, an ad that ends without reward, events from another thread or out of
// turn, and the reward message each ad name asks for, with its payload and delay.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/ads.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/net.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/ui_text.h"
#include "platform/worker_thread_ad_network.h"
#include "services/AdController.h"
#include "services/AdManagerScript.h"
#include "services/AdRewardRules.h"
#include "services/NetWorkCheck.h"

namespace {

using Fill = vh::FakeAdNetwork::Fill;
using Outcome = vh::FakeAdNetwork::Outcome;

constexpr double kFrame = 1.0 / 60;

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

std::size_t linesWith(const vh::LogCapture& log, std::string_view fragment) {
  const std::vector<std::string> lines = log.lines();
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

// A network whose every event a test fires by hand, in any order, on the main thread.
class HandNetwork final : public vh::AdNetwork {
 public:
  std::string_view kind() const override { return "hand"; }
  void initialise(const std::string&, bool) override {
    emitInitialised(!initialiseFails, initialiseFails ? "NOT_INITIALIZED: no game identifier" : "");
  }
  void load(const std::string& placement) override { loads.push_back(placement); }
  bool ready(const std::string&) const override { return true; }
  void show(const std::string& placement) override { shows.push_back(placement); }

  using vh::AdNetwork::emitClosed;
  using vh::AdNetwork::emitLoaded;
  using vh::AdNetwork::emitRewarded;
  using vh::AdNetwork::emitShowFailed;

  bool initialiseFails = false;
  std::vector<std::string> loads, shows;
};

class RewardedAds : public ::testing::Test {
 protected:
  // The connectivity is the fake, told by each test (online unless it says otherwise).
  RewardedAds() : engine(services()), mainThread(std::this_thread::get_id()) {
    vh::installAddOns(engine);
    vh::Net::of(engine).useFakeConnectivity();
  }
  static vh::EngineServices services() {
    vh::EngineServices s;
    s.assets = std::string(VARNHOLT_TEST_DIR) + "/data";
    return s;
  }
  // Before the scene: a test may put other networks in the slots.
  virtual void prepareNetworks() {}
  void SetUp() override {
    prepareNetworks();
    for (const char* name :
         {"OnDoubleScreen", "OnShowAdvisor", "OnStartAdMultiplierTime", "OnUseAdsLimit", "OnShowReward", "OnLaunchAds",
          "OnWatchAndSpin", "OnShowTutorial", "OnDoneWatchingBoost", "OnCloseTutorial", "OnMusicSuspend", "PopButton",
          "OnAdDoneShow", "OnSendAnalytics_Unity"}) {
      engine.bus().listen(
          name,
          [this](const vh::Message& m) {
            if (std::this_thread::get_id() != mainThread) offMainThread = true;
            heard.push_back(m.name + "(" + payloadText(m.payload) + ")");
            when[m.name] = engine.time().time;
            ++count[heard.back()];
          },
          this);
    }
    ASSERT_TRUE(engine.loadSceneNow("AdsWorld")) << engine.loadError();
    frames(1);  // the monitor's first probe
    entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
    controller = engine.singleton<AdController>();
    ASSERT_NE(controller, nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
  vh::FakeAdNetwork& net(int i) { return *vh::Ads::of(engine).fake(i); }
  std::string text(const char* path) { return engine.findAny(path)->getComponent<vh::UiText>()->text; }
  bool shown(const char* path) { return engine.findAny(path)->activeSelf(); }
  bool heardOf(const std::string& entryText) const {
    return std::find(heard.begin(), heard.end(), entryText) != heard.end();
  }
  bool heardAny(const std::string& name) const {
    return std::any_of(heard.begin(), heard.end(), [&](const std::string& h) { return h.rfind(name + "(", 0) == 0; });
  }

  vh::Engine engine;
  const std::thread::id mainThread;
  std::atomic<bool> offMainThread{false};
  AdManagerScript* entry = nullptr;
  AdController* controller = nullptr;
  std::vector<std::string> heard;
  std::map<std::string, double> when;
  std::map<std::string, int> count;
};

// The refusals: each row checks both copies' title and message and the button
// sound, or that nothing is shown at all; no row shows an ad or grants anything.
TEST_F(RewardedAds, ARequestThatCannotBeServedSaysWhyOrStaysSilent) {
  const std::string notConnected = "Not Connected";
  const std::string notConnectedText = "Capitalism runs more smoothly when connected to the world wide web!";
  const std::string noAds = "No Ads Available!";
  const std::string noAdsText = "Sorry No Ads Available right now..Try again later";
  struct Case {
    std::string what;
    bool withOptions, online, firstReady, playing;
    std::string title, message;  // empty: nothing is shown
  };
  // First the row without an ad: a loaded ad stays loaded for the rows after it,
  // which refuse even with an ad ready.
  const std::vector<Case> cases = {
      {"online, neither network ready", true, true, false, false, noAds, noAdsText},
      {"no Options object", false, true, true, false, notConnected, notConnectedText},
      {"offline", true, false, true, false, notConnected, notConnectedText},
      {"already playing", true, true, true, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
    entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
    if (!c.withOptions) engine.destroy(engine.find("Options"));
    vh::Net::of(engine).useFakeConnectivity().setOnline(c.online);
    net(0).setFill(c.firstReady ? Fill::Ready : Fill::None);
    frames(2);
    ASSERT_EQ(engine.find("Options") != nullptr, c.withOptions);
    ASSERT_EQ(controller->isFirstAdReady(), c.firstReady);
    controller->playingAds = c.playing;
    const int showsBefore = net(0).shows() + net(1).shows();
    heard.clear();
    EXPECT_FALSE(shown("Canvas/LandScape/NoAds"));
    entry->OnWatchAd("admultiplier");
    if (c.title.empty()) {
      EXPECT_EQ(heard, (std::vector<std::string>{"OnCloseTutorial(10)"}));
      EXPECT_FALSE(shown("Canvas/LandScape/NoAds"));
      EXPECT_FALSE(shown("Canvas/Portrait/NoAds"));
    } else {
      for (const char* t : {"Canvas/LandScape/NoAds/Title", "Canvas/Portrait/NoAds/Title"}) EXPECT_EQ(text(t), c.title);
      for (const char* m : {"Canvas/LandScape/NoAds/Message", "Canvas/Portrait/NoAds/Message"}) {
        EXPECT_EQ(text(m), c.message);
      }
      EXPECT_TRUE(shown("Canvas/LandScape/NoAds"));
      EXPECT_TRUE(shown("Canvas/Portrait/NoAds"));
      EXPECT_EQ(heard, (std::vector<std::string>{"OnCloseTutorial(10)", "PopButton(1)"}));
    }
    run(3);
    EXPECT_FALSE(heardAny("OnStartAdMultiplierTime"));
    EXPECT_FALSE(heardAny("OnMusicSuspend"));
    EXPECT_EQ(net(0).shows() + net(1).shows(), showsBefore);
    if (!c.title.empty()) {
      // The close button hides both copies with a click.
      auto* close = engine.find("Canvas/LandScape/NoAds/Close");
      ASSERT_NE(close, nullptr);
      EXPECT_TRUE(vh::UiSystem::of(engine).tap(*close).clicked);
      EXPECT_FALSE(shown("Canvas/LandScape/NoAds"));
      EXPECT_FALSE(shown("Canvas/Portrait/NoAds"));
    }
    controller->playingAds = false;
    vh::Net::of(engine).useFakeConnectivity().setOnline(true);
  }
}

TEST_F(RewardedAds, ALoadThatFailsIsRefusedLikeNoAdAtAll) {
  net(0).setFill(Fill::Fails);
  frames(2);
  entry->OnWatchAd("admultiplier");
  EXPECT_EQ(text("Canvas/Portrait/NoAds/Title"), "No Ads Available!");
}

TEST_F(RewardedAds, RightAfterTheWorldStartsTheMonitorHasNotAnsweredAndThePlayerIsNotConnected) {
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
  net(0).setFill(Fill::Ready);
  entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
  entry->OnWatchAd("offline");
  EXPECT_EQ(text("Canvas/LandScape/NoAds/Title"), "Not Connected");
}

// The reward dispatch: every row of the ad-name table, and names outside it.
TEST_F(RewardedAds, EachAdNameSendsItsRewardItsAnalyticsPairAndResumesTheMusic) {
  const std::string longName(65, 'x');
  struct Case {
    std::string adName;
    std::string reward;  // "" when nothing is granted
    double delay;
    std::string analytics;
  };
  const std::vector<Case> cases = {
      {"offline", "OnDoubleScreen(0)", 1.0, "OnDoneWatching|Double Earining Offline"},
      {"freeReward", "OnShowReward(0)", 1.0, "OnDoneWatching|Free Reward"},
      {"proTip", "OnShowAdvisor(1)", 1.5, "OnDoneWatching|Adviser"},
      {"LauchAds", "OnLaunchAds(0)", 1.0, "OnDoneWatching|Business Time Reduce"},
      {"WatchSpin", "OnWatchAndSpin(0)", 1.0, "OnDoneWatching|Watch and Spin"},
      {"BoostExploration", "OnDoneWatchingBoost(0)", 1.0, "OnDoneWatching|Watch Boost Eploration"},
      {"WatchSpecialUfoOffer", "", 0, "OnDoneWatching|WatchSpecialUfoOffer"},
      {"WatchSpinAddtime", "", 0, "OnDoneWatching|Watch Add spin Time"},
      // The setting adNameGenUsed is empty: the pair's second item is too.
      {"WatchAdsForGenTimer", "", 0, "OnDoneWatchAdsforGen|"},
      {"admultiplier", "OnStartAdMultiplierTime(0)", 1.0, "OnDoneWatching|Double Multiplier"},
      // Names outside the table are the profit boost.
      {"", "OnStartAdMultiplierTime(0)", 1.0, "OnDoneWatching|Double Multiplier"},
      {"ADMULTIPLIER", "OnStartAdMultiplierTime(0)", 1.0, "OnDoneWatching|Double Multiplier"},
      {"AdMultiplier", "OnStartAdMultiplierTime(0)", 1.0, "OnDoneWatching|Double Multiplier"},
      {longName, "OnStartAdMultiplierTime(0)", 1.0, "OnDoneWatching|Double Multiplier"},
  };
  const std::vector<std::string> rewards = {"OnDoubleScreen", "OnShowReward", "OnShowAdvisor", "OnLaunchAds",
                                            "OnWatchAndSpin", "OnDoneWatchingBoost", "OnStartAdMultiplierTime"};
  net(0).setFill(Fill::Ready);
  frames(2);  // initialised, then the placement asked for and loaded
  for (const Case& c : cases) {
    SCOPED_TRACE("ad name \"" + c.adName + "\"");
    vh::LogCapture log;
    heard.clear();
    when.clear();
    ASSERT_TRUE(controller->isFirstAdReady());
    entry->OnWatchAd(c.adName);
    EXPECT_FALSE(controller->playingAds) << "the pick waits 0.5 s";
    run(0.55);
    EXPECT_TRUE(heardOf("OnMusicSuspend(0)"));
    EXPECT_FALSE(heardAny("OnUseAdsLimit")) << "the show itself uses up no boost ad";
    run(0.25);
    ASSERT_TRUE(heardOf("OnAdDoneShow(0)"));
    const double done = when["OnAdDoneShow"];
    EXPECT_FALSE(controller->playingAds) << "the dispatch ends the playing state at once";
    // The analytics pair goes with the dispatch itself, before any reward.
    ASSERT_TRUE(heardOf("OnSendAnalytics_Unity(" + c.analytics + ")"));
    EXPECT_NEAR(when["OnSendAnalytics_Unity"], done, kFrame / 2);
    // "admultiplier" uses up one of today's boost ads when it pays out.
    EXPECT_EQ(heardOf("OnUseAdsLimit(0)"), c.adName == "admultiplier");
    if (c.adName == "admultiplier") {
      EXPECT_NEAR(when["OnUseAdsLimit"], done, kFrame / 2);
    }
    run(2);
    for (const std::string& r : rewards) {
      const bool expected = !c.reward.empty() && c.reward.rfind(r + "(", 0) == 0;
      EXPECT_EQ(heardAny(r), expected) << r;
    }
    if (!c.reward.empty()) {
      ASSERT_TRUE(heardOf(c.reward));
      const std::string name = c.reward.substr(0, c.reward.find('('));
      EXPECT_NEAR(when[name] - done, c.delay, kFrame * 1.5);
    }
    EXPECT_EQ(heardOf("OnShowTutorial(11)"), c.adName == "WatchSpin");
    if (c.adName == "WatchSpin") {
      EXPECT_NEAR(when["OnShowTutorial"] - done, 0.5, kFrame * 1.5);
      const auto tutorial = std::find(heard.begin(), heard.end(), "OnShowTutorial(11)");
      const auto spin = std::find(heard.begin(), heard.end(), "OnWatchAndSpin(0)");
      EXPECT_LT(tutorial, spin) << "the tutorial step arrives before the spin";
    }
    EXPECT_TRUE(heardOf("OnMusicSuspend(2)"));
    EXPECT_NEAR(when["OnMusicSuspend"] - done, 1.5, kFrame * 1.5) << "the music comes back 1.5 s later";
    EXPECT_TRUE(controller->isFirstAdReady()) << "a reward asks for the next ad";
    // The log names the ad; a name too long for it is cut.
    const std::string logged = "Ad watched: " + adNameForLog(c.adName);
    EXPECT_TRUE(log.contains(logged)) << logged;
    if (c.adName == longName) {
      EXPECT_FALSE(log.contains(longName));
    }
  }
  EXPECT_FALSE(offMainThread);
}

TEST_F(RewardedAds, TheGeneratorTimerAdReportsTheSettingAfterItsName) {
  controller->adNameGenUsed = "Miner";
  net(0).setFill(Fill::Ready);
  frames(2);
  entry->OnWatchAd("WatchAdsForGenTimer");
  run(1);
  EXPECT_TRUE(heardOf("OnSendAnalytics_Unity(OnDoneWatchAdsforGen|Miner)"));
}

// A reward goes to whatever scene listens when it arrives; with nobody
// listening it is dropped with the bus's log line.
TEST_F(RewardedAds, ARewardNobodyListensToIsDroppedWithALogLine) {
  net(0).setFill(Fill::Ready);
  frames(2);
  entry->OnWatchAd("proTip");
  run(0.8);
  ASSERT_TRUE(heardOf("OnAdDoneShow(0)"));
  engine.bus().removeOwner(this);
  vh::LogCapture log;
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));  // a new scene, and no adviser in it
  run(1.6);
  EXPECT_TRUE(log.contains("OnShowAdvisor")) << "the dropped reward is named in the log";
  EXPECT_FALSE(controller->playingAds);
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

TEST_P(EndedWithoutReward, GrantsNothingResumesTheMusicAndAsksForTheNextAdAtOnce) {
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
  EXPECT_FALSE(heardOf("OnUseAdsLimit(0)")) << "a boost ad that did not pay out uses up nothing";
  EXPECT_EQ(net(0).loads(), 2) << "the network asks for its next ad at once";
  EXPECT_TRUE(controller->isFirstAdReady());
  net(0).setOutcome(Outcome::Rewarded);
  entry->OnWatchAd("admultiplier");
  run(2);
  EXPECT_TRUE(heardOf("OnStartAdMultiplierTime(0)"));
}

INSTANTIATE_TEST_SUITE_P(SkippedOrFailed, EndedWithoutReward, ::testing::Values(Outcome::Skipped, Outcome::Fails),
                         [](const auto& info) { return std::string(vh::FakeAdNetwork::outcomeName(info.param)); });

TEST_F(RewardedAds, ASkippedAdOnTheFirstNetworkLeavesTheNextRequestToTheSecond) {
  net(0).setFill(Fill::Ready);
  net(1).setFill(Fill::Ready);
  net(0).setOutcome(Outcome::Skipped);
  frames(2);
  net(0).setFill(Fill::None);  // the next loads wait
  net(1).setFill(Fill::None);
  entry->OnWatchAd("offline");
  run(2.5);
  EXPECT_FALSE(heardAny("OnDoubleScreen"));
  EXPECT_FALSE(controller->isFirstAdReady());
  entry->OnWatchAd("offline");
  run(2.5);
  EXPECT_EQ(net(1).shows(), 1);
  EXPECT_TRUE(heardOf("OnDoubleScreen(0)"));
  entry->OnWatchAd("offline");
  EXPECT_EQ(text("Canvas/LandScape/NoAds/Title"), "No Ads Available!") << "neither is ready now";
}

TEST_F(RewardedAds, AFailedLoadAsksAgainAfterThirtySeconds) {
  net(0).setFill(Fill::Fails);
  frames(2);
  EXPECT_EQ(net(0).loads(), 1);
  run(29.5);
  EXPECT_EQ(net(0).loads(), 1);
  net(0).setFill(Fill::Ready);
  run(1);
  EXPECT_EQ(net(0).loads(), 2);
  EXPECT_TRUE(controller->isFirstAdReady());
}

TEST_F(RewardedAds, AShowWithNoChosenNetworkEndsThePlayingState) {
  net(0).setFill(Fill::Ready);
  frames(2);
  vh::LogCapture log;
  engine.bus().send("OnPickAdToShow", std::string("offline"));  // no availability check came first
  EXPECT_FALSE(controller->playingAds);
  EXPECT_TRUE(log.contains("No ad network was chosen"));
  EXPECT_EQ(net(0).shows(), 0);
  entry->OnWatchAd("offline");
  run(2.5);
  EXPECT_TRUE(heardOf("OnDoubleScreen(0)")) << "later ads are not refused";
}

TEST_F(RewardedAds, APickWhosePayloadIsNotAStringIsDropped) {
  net(0).setFill(Fill::Ready);
  frames(2);
  ASSERT_TRUE(controller->OnCheckAds());
  vh::LogCapture log;
  engine.bus().send("OnPickAdToShow", 7);
  EXPECT_FALSE(controller->playingAds);
  EXPECT_EQ(net(0).shows(), 0);
  EXPECT_TRUE(log.contains("OnPickAdToShow"));
}

// The second network calls back on a thread of its own: one "OnAdDoneShow" per
// rewarded show, the end without reward only for the others, and every reaction
// on the main thread.
TEST_F(RewardedAds, TheSecondNetworksEventsFromItsOwnThreadAreAnsweredOnTheMainThread) {
  std::vector<std::thread> threads;
  net(1).deliver = [&](std::function<void()> e) {
    // The network is only ever called on the main thread (a load, a show).
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
    threads.emplace_back(std::move(e));
  };
  auto joinAll = [&] {
    for (auto& t : threads) t.join();
    threads.clear();
  };
  // Frames go on until `done`, for at most ten seconds of real time: the
  // network's thread answers when the system lets it, however fast frames run.
  auto runUntil = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine.frame(0.05);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
  };
  // Every thread is joined before the test ends, whatever it asserts.
  struct JoinAtEnd {
    std::function<void()> join;
    ~JoinAtEnd() { join(); }
  } joinAtEnd{joinAll};
  vh::LogCapture log;
  net(1).setFill(Fill::Ready);  // completes the load the controller asked for at set-up
  ASSERT_TRUE(runUntil([&] { return controller->isSecondAdReady(); }));
  constexpr int kShows = 1000;
  int rewardedShows = 0, endsWithoutReward = 0;
  for (int i = 0; i < 2 * kShows; ++i) {
    const bool rewarded = i % 2 == 0;
    net(1).setOutcome(rewarded ? Outcome::Rewarded : Outcome::Skipped);
    const int doneBefore = count["OnAdDoneShow(0)"];
    ASSERT_TRUE(controller->OnCheckAds());
    engine.bus().send("OnPickAdToShow", std::string("admultiplier"));
    ASSERT_TRUE(controller->playingAds);
    ASSERT_TRUE(runUntil([&] {
      return !controller->playingAds && controller->isSecondAdReady() &&
             (!rewarded || count["OnAdDoneShow(0)"] > doneBefore);
    })) << "show " << i << " playing " << controller->playingAds << " ready " << controller->isSecondAdReady()
        << " rewards " << count["OnAdDoneShow(0)"] << " loads " << net(1).loads();
    rewardedShows += rewarded;
    joinAll();
    ASSERT_EQ(count["OnAdDoneShow(0)"], rewardedShows) << "show " << i;
    endsWithoutReward += static_cast<int>(linesWith(log, "ended without a reward"));
    log.clear();
    ASSERT_EQ(endsWithoutReward, i + 1 - rewardedShows) << "show " << i;
  }
  engine.frame(2);  // whatever is still on its way arrives
  joinAll();
  EXPECT_EQ(count["OnAdDoneShow(0)"], kShows);
  EXPECT_EQ(count["OnStartAdMultiplierTime(0)"], kShows);
  EXPECT_EQ(count["OnUseAdsLimit(0)"], kShows);
  EXPECT_EQ(count["OnMusicSuspend(0)"], 2 * kShows);
  EXPECT_EQ(count["OnMusicSuspend(2)"], 2 * kShows);
  EXPECT_EQ(endsWithoutReward + static_cast<int>(linesWith(log, "ended without a reward")), kShows);
  EXPECT_EQ(net(1).shows(), 2 * kShows);
  EXPECT_EQ(net(1).loads(), 1 + 2 * kShows) << "the set-up's ad, then the same ad object asked again after every show";
  EXPECT_FALSE(offMainThread) << "a reaction ran off the main thread";
}

// The same road the window takes: the wrapper hands the fake's events to its worker.
TEST_F(RewardedAds, TheWorkerThreadWrapperDeliversTheRewardInOrder) {
  auto fake = std::make_unique<vh::FakeAdNetwork>();
  vh::FakeAdNetwork* inner = fake.get();
  vh::Ads::of(engine).setNetworks(nullptr, std::make_unique<vh::WorkerThreadAdNetwork>(std::move(fake)));
  ASSERT_EQ(vh::Ads::of(engine).fake(1), inner);
  // A new run on these networks: the controller sets them up when it first wakes.
  engine.destroy(engine.find("GameTimer"));
  frames(1);
  ASSERT_EQ(engine.singleton<AdController>(), nullptr);
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
  controller = engine.singleton<AdController>();
  entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
  ASSERT_NE(controller, nullptr);
  inner->setFill(Fill::Ready);
  for (int i = 0; i < 600 && !controller->isSecondAdReady(); ++i) frames(1);
  ASSERT_TRUE(controller->isSecondAdReady());
  frames(1);
  entry->OnWatchAd("offline");
  for (int i = 0; i < 600 && !heardOf("OnDoubleScreen(0)"); ++i) frames(1);
  EXPECT_TRUE(heardOf("OnDoubleScreen(0)"));
  EXPECT_FALSE(offMainThread);
}

TEST_F(RewardedAds, ACopyOfTheControllerInALaterSceneTakesNoPart) {
  AdController* first = controller;
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
  frames(2);
  EXPECT_EQ(engine.singleton<AdController>(), first);
  EXPECT_EQ(net(0).initialisations(), 1) << "the networks are set up once per run";
}

// Events out of turn, told by hand.
class AdEventsOutOfTurn : public RewardedAds {
 protected:
  void prepareNetworks() override {
    auto a = std::make_unique<HandNetwork>();
    auto b = std::make_unique<HandNetwork>();
    first = a.get();
    second = b.get();
    first->initialiseFails = initialiseFirstFails;
    vh::Ads::of(engine).setNetworks(std::move(a), std::move(b));
  }
  void showOnSecond() {
    second->emitLoaded(controller->rewardedAdUnitAndroid);
    ASSERT_TRUE(controller->isSecondAdReady());
    entry->OnWatchAd("offline");
    run(0.6);
    ASSERT_EQ(second->shows.size(), 1u);
  }
  bool initialiseFirstFails = false;
  HandNetwork* first = nullptr;
  HandNetwork* second = nullptr;
};

TEST_F(AdEventsOutOfTurn, GrantNothing) {
  const std::string unit = controller->rewardedAdUnitAndroid;
  struct Case {
    std::string what;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"a reward with no show under way", [&] { second->emitRewarded(unit); }},
      {"a close with no show under way", [&] { second->emitClosed(unit, vh::AdCompletion::Skipped); }},
      {"a failed show with no show under way", [&] { second->emitShowFailed(unit, "gone"); }},
      {"the first network's completed close with no show",
       [&] { first->emitClosed("rewardedVideo", vh::AdCompletion::Completed); }},
      {"a load of another placement", [&] { first->emitLoaded("interstitial"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    c.act();
    run(2);
    EXPECT_FALSE(heardAny("OnAdDoneShow"));
    EXPECT_FALSE(heardAny("OnMusicSuspend"));
    EXPECT_FALSE(controller->isFirstAdReady());
  }
}

TEST_F(AdEventsOutOfTurn, ASecondRewardOrAnotherPlacementsRewardInOneShowPostsNothing) {
  const std::string unit = controller->rewardedAdUnitAndroid;
  showOnSecond();
  vh::LogCapture log;
  second->emitRewarded("some-other-unit");
  second->emitRewarded(unit);
  second->emitRewarded(unit);
  second->emitClosed(unit, vh::AdCompletion::Completed);
  second->emitRewarded(unit);  // after its show ended
  run(2);
  EXPECT_EQ(count["OnAdDoneShow(0)"], 1);
  EXPECT_EQ(count["OnDoubleScreen(0)"], 1);
  EXPECT_FALSE(log.contains("ended without a reward")) << "a close after the reward is no end without reward";
  EXPECT_TRUE(log.contains("second reward"));
  EXPECT_EQ(second->loads.size(), 2u) << "one new ad for the one reward";
}

TEST_F(AdEventsOutOfTurn, EventsAfterTheControllerIsGoneAreIgnored) {
  const std::string unit = controller->rewardedAdUnitAndroid;
  showOnSecond();
  engine.destroy(engine.find("GameTimer"));
  frames(1);
  EXPECT_EQ(engine.singleton<AdController>(), nullptr);
  heard.clear();
  second->emitRewarded(unit);
  second->emitClosed(unit, vh::AdCompletion::Completed);
  second->emitLoaded(unit);
  run(2);
  EXPECT_FALSE(heardAny("OnAdDoneShow"));
  EXPECT_FALSE(heardAny("OnDoubleScreen"));
  entry->OnWatchAd("offline");  // no controller: nothing to offer
  EXPECT_EQ(text("Canvas/LandScape/NoAds/Title"), "No Ads Available!");
}

class AFailedInitialisation : public AdEventsOutOfTurn {
 protected:
  void prepareNetworks() override {
    initialiseFirstFails = true;
    AdEventsOutOfTurn::prepareNetworks();
  }
};

TEST_F(AFailedInitialisation, IsOneLogLineAndTheOtherNetworkStillServes) {
  // The set-up ran in SetUp; its log is gone, so a new run tells it again.
  vh::LogCapture log;
  engine.destroy(engine.find("GameTimer"));
  frames(1);
  ASSERT_TRUE(engine.loadSceneNow("AdsWorld"));
  frames(1);
  controller = engine.singleton<AdController>();
  entry = engine.find("Managers/AdManager")->getComponent<AdManagerScript>();
  EXPECT_EQ(linesWith(log, "The first ad network failed to initialise: NOT_INITIALIZED: no game identifier"), 1u);
  EXPECT_TRUE(first->loads.empty()) << "the first network never asks for an ad";
  showOnSecond();
  second->emitRewarded(controller->rewardedAdUnitAndroid);
  second->emitClosed(controller->rewardedAdUnitAndroid, vh::AdCompletion::Completed);
  run(1.5);
  EXPECT_TRUE(heardOf("OnDoubleScreen(0)"));
}

// A misspelt ad name in a scene would silently grant the profit boost: every
// name a shipped scene or prefab passes to the entry point has a row of its own,
// or is the boost's own name.
TEST(AdNamesOfTheScenes, AreAllInTheRewardTable) {
  const std::filesystem::path data = std::filesystem::path(VARNHOLT_TEST_DIR) / ".." / "data";
  const std::regex call(R"(AdManagerScript\.OnWatchAd\(([^)]*)\))");
  int found = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(data / folder)) {
      if (file.path().extension() != ".json") continue;
      std::ifstream in(file.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (auto m = std::sregex_iterator(text.begin(), text.end(), call); m != std::sregex_iterator(); ++m) {
        const std::string name = (*m)[1];
        ++found;
        EXPECT_TRUE(isNamedAdReward(name) || name == "admultiplier")
            << file.path().filename() << " passes the ad name \"" << name << "\"";
      }
    }
  }
  EXPECT_GT(found, 0) << "no ad button found: the pattern no longer matches the scene data";
}

TEST(AdRewardRules, NamesCompareExactlyAndTheLastRowTakesTheRest) {
  EXPECT_EQ(adRewardFor("proTip").message, "OnShowAdvisor");
  EXPECT_EQ(adRewardFor("protip").message, "OnStartAdMultiplierTime");
  EXPECT_EQ(&adRewardFor("admultiplier"), &adRewardTable().back());
  EXPECT_FALSE(isNamedAdReward("admultiplier"));
  EXPECT_EQ(adNameForLog(std::string(64, 'a')), std::string(64, 'a'));
  EXPECT_EQ(adNameForLog(std::string(65, 'a')), std::string(64, 'a') + "...");
}

}  // namespace
