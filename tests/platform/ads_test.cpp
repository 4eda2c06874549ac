// The ad layer: the fake network's told fill and outcome, its events handed over
// from a thread of their own, the local network's load delay, countdown overlay,
// early close without reward, and the engine's ad services with their fakes.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/ads.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/local_ad_network.h"
#include "platform/ui.h"
#include "platform/ui_text.h"
#include "platform/worker_thread_ad_network.h"

namespace vh {
namespace {

// Everything a network told, in order, as words.
struct EventLog {
  // Held by add and all, because a network may append from its own thread while a test reads.
  std::mutex mutex;
  std::vector<std::string> seen;
  void add(std::string s) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(s));
  }
  // Returns a copy taken under the lock, so a caller can go through it while further events are
  // being added.
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return seen;
  }
  // The callbacks keep a pointer to this log, so it has to be alive for as long as a network may
  // still fire them. The reason texts that come with failures are dropped; only the kind of event
  // and the placement are compared.
  AdEvents events() {
    AdEvents e;
    e.initialised = [this](bool ok, const std::string&) { add(ok ? "initialised" : "initialise failed"); };
    e.loaded = [this](const std::string& p) { add("loaded " + p); };
    e.loadFailed = [this](const std::string& p, const std::string&) { add("load failed " + p); };
    e.opened = [this](const std::string& p) { add("opened " + p); };
    e.rewarded = [this](const std::string& p) { add("rewarded " + p); };
    e.showFailed = [this](const std::string& p, const std::string&) { add("show failed " + p); };
    e.closed = [this](const std::string& p, AdCompletion how) {
      add("closed " + p + " " + std::string(adCompletionName(how)));
    };
    return e;
  }
};

using Fill = FakeAdNetwork::Fill;
using Outcome = FakeAdNetwork::Outcome;

TEST(FakeAdNetwork, FillAndOutcomeDecideWhatALoadAndAShowReport) {
  struct Case {
    Fill fill;
    Outcome outcome;
    bool readyAfterLoad;
    std::vector<std::string> events;  // after load and show
  };
  // The outcome matters only once an ad is loaded: the last two rows ask for Rewarded and still
  // end in "show failed". With Fill::None the load stays open and logs nothing, so the failed show
  // is the only event.
  const std::vector<Case> cases = {
      {Fill::Ready, Outcome::Rewarded, true,
       {"loaded rewardedVideo", "opened rewardedVideo", "rewarded rewardedVideo", "closed rewardedVideo completed"}},
      {Fill::Ready, Outcome::Skipped, true,
       {"loaded rewardedVideo", "opened rewardedVideo", "closed rewardedVideo skipped"}},
      {Fill::Ready, Outcome::Fails, true, {"loaded rewardedVideo", "show failed rewardedVideo"}},
      {Fill::None, Outcome::Rewarded, false, {"show failed rewardedVideo"}},
      {Fill::Fails, Outcome::Rewarded, false, {"load failed rewardedVideo", "show failed rewardedVideo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FakeAdNetwork::fillName(c.fill)) + " / " +
                 std::string(FakeAdNetwork::outcomeName(c.outcome)));
    FakeAdNetwork net;
    EventLog log;
    net.setEvents(log.events());
    net.setFill(c.fill);
    net.setOutcome(c.outcome);
    // No deliver hook is set here, so the events have already arrived when load and show return,
    // and the log can be compared without waiting.
    net.load("rewardedVideo");
    EXPECT_EQ(net.ready("rewardedVideo"), c.readyAfterLoad);
    EXPECT_FALSE(net.ready("other")) << "readiness is per placement";
    net.show("rewardedVideo");
    EXPECT_FALSE(net.ready("rewardedVideo")) << "a shown ad is used up";
    EXPECT_EQ(log.all(), c.events);
  }
}

TEST(FakeAdNetwork, ALoadWaitingForFillCompletesWhenFillArrives) {
  FakeAdNetwork net;
  EventLog log;
  net.setEvents(log.events());
  // No fill was chosen, so the load is neither completed nor failed; it stays pending until
  // setFill decides it.
  net.load("rewardedVideo");
  EXPECT_FALSE(net.ready("rewardedVideo"));
  EXPECT_TRUE(log.all().empty());
  net.setFill(Fill::Ready);
  EXPECT_TRUE(net.ready("rewardedVideo"));
  EXPECT_EQ(log.all(), (std::vector<std::string>{"loaded rewardedVideo"}));
  net.setFill(Fill::Ready);
  EXPECT_EQ(log.all().size(), 1u) << "a completed load is not reported again";
}

TEST(FakeAdNetwork, ALoadWaitingForFillFailsWhenTheFillTurnsToFailing) {
  FakeAdNetwork net;
  EventLog log;
  net.setEvents(log.events());
  net.load("rewardedVideo");
  net.setFill(Fill::Fails);
  EXPECT_EQ(log.all(), (std::vector<std::string>{"load failed rewardedVideo"}));
  EXPECT_FALSE(net.hasLoadedAd());
}

// The wrapper hands every event to one worker thread, in the order they came;
// ending it runs what is still queued first.
TEST(WorkerThreadAdNetwork, EventsComeOnOneWorkerThreadInOrder) {
  // Guards the set of thread ids; the log has a lock of its own.
  std::mutex mutex;
  std::set<std::thread::id> threads;
  // Declared outside the block below, like the set and its mutex, because the wrapper still runs
  // queued callbacks into them while it is being destroyed.
  EventLog log;
  {
    auto fake = std::make_unique<FakeAdNetwork>();
    // Ownership moves into the wrapper on the next line, so this pointer is good only inside the
    // block. It is kept to set the fill on the inner network.
    FakeAdNetwork* inner = fake.get();
    WorkerThreadAdNetwork net(std::move(fake));
    AdEvents e = log.events();
    auto onThread = [&] {
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    };
    // The init capture copies the log's callback before e.loaded is overwritten, so the new
    // callback notes the thread and then calls the old one instead of itself.
    e.loaded = [&, loaded = e.loaded](const std::string& p) { onThread(); loaded(p); };
    e.closed = [&, closed = e.closed](const std::string& p, AdCompletion how) { onThread(); closed(p, how); };
    net.setEvents(std::move(e));
    inner->setFill(Fill::Ready);
    for (int i = 0; i < 50; ++i) {
      net.load("rewardedVideo");
      // Asked straight after load, when the loaded event may still be queued: readiness does not
      // wait for the event to be handed over.
      EXPECT_TRUE(net.ready("rewardedVideo"));
      net.show("rewardedVideo");
    }
    EXPECT_EQ(net.kind(), "fake");
  }
  const std::vector<std::string> seen = log.all();
  // 50 rounds of loaded, opened, rewarded and closed make 200 events. They are counted after the
  // block because the wrapper's end is what empties the queue.
  ASSERT_EQ(seen.size(), 200u) << "nothing is lost when the wrapper ends";
  for (std::size_t i = 0; i < seen.size(); i += 4) {
    EXPECT_EQ(std::vector<std::string>(seen.begin() + i, seen.begin() + i + 4),
              (std::vector<std::string>{"loaded rewardedVideo", "opened rewardedVideo", "rewarded rewardedVideo",
                                        "closed rewardedVideo completed"}));
  }
  // Must be an ASSERT, since the next line dereferences the first element.
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST(FakeAdNetwork, InitialisationCanBeRefused) {
  for (bool fails : {false, true}) {
    FakeAdNetwork net;
    EventLog log;
    net.setEvents(log.events());
    net.setInitialiseFails(fails);
    net.initialise("game-id", true);
    // The app id is kept even when initialisation is refused.
    EXPECT_EQ(net.appId(), "game-id");
    EXPECT_EQ(log.all(), (std::vector<std::string>{fails ? "initialise failed" : "initialised"}));
  }
}

// The second network of the game calls back on a thread of its own: the receiver
// only records, and the main thread picks the result up through a posted message
// or a flag.
TEST(FakeAdNetwork, EventsFromAnotherThreadReachTheMainThreadThroughPostAndAFlag) {
  Engine engine;
  installAddOns(engine);
  FakeAdNetwork net;
  std::vector<std::thread> threads;
  // Puts each delivered event on a new thread, which the test joins before it looks at the
  // results.
  net.deliver = [&](std::function<void()> event) { threads.emplace_back(std::move(event)); };
  std::atomic<bool> loadedFlag{false};
  std::atomic<std::thread::id> rewardThread{};
  AdEvents e;
  e.loaded = [&](const std::string&) { loadedFlag = true; };
  e.rewarded = [&](const std::string&) {
    rewardThread = std::this_thread::get_id();
    // Posted with a delay rather than sent, so the listener runs later inside engine.frame on the
    // main thread and not here on the event's thread.
    engine.bus().post("OnAdDoneShow", 0, 0.2f);
  };
  net.setEvents(e);
  std::vector<std::thread::id> deliveredOn;
  engine.bus().listen("OnAdDoneShow", [&](const Message&) { deliveredOn.push_back(std::this_thread::get_id()); });

  net.setFill(Fill::Ready);
  net.load("unit");
  for (auto& t : threads) t.join();
  // Joined threads must leave the vector before show adds more, because joining one a second time
  // throws.
  threads.clear();
  EXPECT_TRUE(loadedFlag.load());
  net.show("unit");
  for (auto& t : threads) t.join();
  EXPECT_NE(rewardThread.load(), std::this_thread::get_id());
  // 11 frames are 0.183 s, just short of the 0.2 s delay; the three further ones below make 14
  // frames, or 0.233 s.
  for (int i = 0; i < 11; ++i) engine.frame(1.0 / 60);
  EXPECT_TRUE(deliveredOn.empty()) << "0.2 s have not passed";
  for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
  ASSERT_EQ(deliveredOn.size(), 1u);
  EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
}

class LocalAds : public ::testing::Test {
 protected:
  void SetUp() override {
    installAddOns(engine);
    auto net = std::make_unique<LocalAdNetwork>(engine, LocalAdNetwork::Timing{1.5, 5});
    // Taken before the network is moved into Ads, which owns it from then on.
    local = net.get();
    Ads::of(engine).setNetworks(std::move(net), nullptr);
    local->setEvents(log.events());
  }
  void run(double seconds) {
    // Rounds to the nearest whole frame, since a product such as 1.4 * 60 can land just under 84
    // and a plain cast would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) engine.frame(1.0 / 60);
  }

  Engine engine;
  EventLog log;
  LocalAdNetwork* local = nullptr;
};

TEST_F(LocalAds, InitialisesAtTheNextFrameAndLoadsAfterItsDelay) {
  local->initialise("id", true);
  local->load("rewardedVideo");
  EXPECT_TRUE(log.all().empty());
  // 1.4 s is short of the 1.5 s load delay, and the 0.2 s run below brings the total to 1.6 s.
  run(1.4);
  EXPECT_EQ(log.all(), (std::vector<std::string>{"initialised"}));
  EXPECT_FALSE(local->ready("rewardedVideo"));
  run(0.2);
  EXPECT_TRUE(local->ready("rewardedVideo"));
  EXPECT_EQ(log.all().back(), "loaded rewardedVideo");
}

TEST_F(LocalAds, PlaysAnOverlayWithACountdownAndRewardsAtItsEnd) {
  local->load("rewardedVideo");
  run(2);
  local->show("rewardedVideo");
  // Looked up before another frame runs: the overlay exists as soon as show returns.
  GameObject* overlay = engine.find("AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(local->playing());
  EXPECT_FALSE(local->ready("rewardedVideo"));
  auto* countdown = engine.find("AdOverlay/Countdown")->getComponent<UiText>();
  EXPECT_EQ(countdown->text, "Reward in 5 s");
  run(1.5);
  // 3.5 s are left of the 5, and the countdown rounds up, so it reads 4.
  EXPECT_EQ(countdown->text, "Reward in 4 s");
  EXPECT_EQ(log.all().back(), "opened rewardedVideo");
  // Brings the playing time to 5.1 s, just past the end. The countdown pointer is not used after
  // this, as the overlay it belongs to is gone.
  run(3.6);
  EXPECT_FALSE(local->playing());
  EXPECT_EQ(engine.find("AdOverlay"), nullptr);
  const auto all = log.all();
  ASSERT_GE(all.size(), 2u);
  // The reward is told before the close, so a receiver that acts on closed already knows whether
  // it was earned.
  EXPECT_EQ(all[all.size() - 2], "rewarded rewardedVideo");
  EXPECT_EQ(all.back(), "closed rewardedVideo completed");
}

TEST_F(LocalAds, TheCloseButtonEndsTheAdEarlyWithoutReward) {
  local->load("rewardedVideo");
  run(2);
  local->show("rewardedVideo");
  run(1);
  GameObject* close = engine.find("AdOverlay/Close");
  ASSERT_NE(close, nullptr);
  const TapResult tap = UiSystem::of(engine).tap(*close);
  EXPECT_TRUE(tap.clicked) << tap.error;
  run(0.1);
  EXPECT_EQ(engine.find("AdOverlay"), nullptr);
  EXPECT_EQ(log.all().back(), "closed rewardedVideo skipped");
  // Runs well past the 5 s at which the ad would have ended, so a countdown still going after the
  // close would show up as a reward.
  run(6);
  // rfind with position 0 matches only at the start of the text, so this checks that no event
  // begins with "rewarded ".
  for (const std::string& s : log.all()) EXPECT_NE(s.rfind("rewarded ", 0), 0u) << s;
}

TEST_F(LocalAds, ShowingWithoutALoadedAdFails) {
  local->show("rewardedVideo");
  EXPECT_EQ(log.all(), (std::vector<std::string>{"show failed rewardedVideo"}));
  EXPECT_EQ(engine.find("AdOverlay"), nullptr);
}

TEST(AdsService, StartsWithFakesThatNeverFill) {
  Engine engine;
  installAddOns(engine);
  Ads& ads = Ads::of(engine);
  EXPECT_EQ(&ads, Ads::find(&engine));
  ASSERT_NE(ads.fake(0), nullptr);
  ASSERT_NE(ads.fake(1), nullptr);
  // The two networks are separate objects, so setting the fill of one leaves the other alone.
  EXPECT_NE(ads.fake(0), ads.fake(1));
  EXPECT_EQ(ads.fake(0)->fill(), Fill::None);
}

}  // namespace
}  // namespace vh
