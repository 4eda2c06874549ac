#include "services/AdController.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/AdRewardRules.h"

VH_COMPONENT(AdController);

namespace {

// The first network serves one placement under this name.
const std::string kRewardedVideo = "rewardedVideo";

const char* const kNetworkName[2] = {"first", "second"};

}  // namespace

// Written by the networks' events (any thread), read by the main thread.
struct AdController::Shared {
  struct Network {
    std::atomic<bool> ready{false};
    std::atomic<bool> showing{false};       // a show of this network is under way
    std::atomic<bool> rewardEarned{false};  // ... and it has earned its reward
    std::atomic<bool> askForAd{false};      // the main thread asks for the next ad
    std::atomic<bool> loadFailed{false};    // the main thread asks again later
    std::atomic<int> endedWithoutReward{0};
  };
  Network networks[2];

  // The bus while the controller lives; events that come later post nothing.
  std::mutex mutex;
  vh::Bus* bus = nullptr;

  bool postAdDoneShow() {
    std::lock_guard lock(mutex);
    if (!bus) return false;
    bus->post("OnAdDoneShow", 0, 0.2f);
    return true;
  }
  void forgetBus() {
    std::lock_guard lock(mutex);
    bus = nullptr;
  }

  // The show of network i reports its reward (any thread).
  void rewarded(int i) {
    Network& n = networks[i];
    if (!n.showing.load()) {
      vh::logLine(std::string("A reward from the ") + kNetworkName[i] +
                  " ad network with no show under way is ignored");
      return;
    }
    if (n.rewardEarned.exchange(true)) {
      vh::logLine(std::string("A second reward in one show of the ") + kNetworkName[i] + " ad network is ignored");
      return;
    }
    if (!postAdDoneShow()) {
      vh::logLine("An ad reward came after the ad controller was gone; it is ignored");
      return;
    }
    n.askForAd = true;
  }

  // The show of network i is over, closed or failed (any thread).
  void ended(int i, const std::string& how) {
    Network& n = networks[i];
    if (!n.showing.exchange(false)) {
      vh::logLine(std::string("The ") + kNetworkName[i] + " ad network told of an ad " + how +
                  " with no show under way; ignored");
      return;
    }
    if (n.rewardEarned.load()) return;  // paid out already: its reward asked for the next ad
    // An ad that ended without a reward asks for the next one at once, so one
    // skipped ad does not end this network's ads for the run.
    n.askForAd = true;
    ++n.endedWithoutReward;
  }
};

void AdController::fields(vh::Fields<AdController>& f) {
  f("adNameUsed", &AdController::adNameUsed)
   ("playingAds", &AdController::playingAds)
   ("gameIdAndroid", &AdController::gameIdAndroid)
   ("rewardedAdUnitAndroid", &AdController::rewardedAdUnitAndroid)
   ("adNameGenUsed", &AdController::adNameGenUsed)
   ("loadRetrySeconds", &AdController::loadRetrySeconds);
}

void AdController::onActivate() {
  // "GameTimer" lives for the whole run; a copy met in a later scene goes with
  // its object and plays no part in any ad.
  if (!engine().claimSingleton(this)) return;
  owner_ = true;
  playingAds = false;
  listenFor<std::string>("OnPickAdToShow", [this](const std::string& adName) { onPickAdToShow(adName); });
  listen("OnAdDoneShow", [this](const vh::Message&) { OnAdDoneShow(); });
  listen("OnUnityShowAds", [this](const vh::Message&) { OnUnityShowAds(); });
  if (!shared_) setUpNetworks();
}

void AdController::onDeactivate() {
  if (!owner_) return;
  stopListening("OnPickAdToShow");
  stopListening("OnAdDoneShow");
  stopListening("OnUnityShowAds");
  // A retry's wait ends with the routines; the next activation waits again.
  for (int i = 0; i < 2; ++i) {
    if (retrying_[i]) shared_->networks[i].loadFailed = true;
    retrying_[i] = false;
  }
}

void AdController::onDestroy() {
  if (!owner_) return;
  shared_->forgetBus();
  if (engine().singleton<AdController>() == this) engine().setSingleton<AdController>(nullptr);
}

void AdController::setUpNetworks() {
  shared_ = std::make_shared<Shared>();
  shared_->bus = &engine().bus();
  vh::Ads& ads = vh::Ads::of(engine());
  std::shared_ptr<Shared> s = shared_;

  // The first network: initialise, then ask for its one placement. A show that
  // ends completed is the reward; any other end is an ad without reward.
  vh::AdNetwork& first = ads.network(0);
  vh::AdEvents a;
  a.initialised = [s](bool ok, const std::string& error) {
    if (!ok) {
      vh::logLine("The first ad network failed to initialise: " + error);
      return;
    }
    s->networks[0].askForAd = true;  // the request itself is made on the main thread
  };
  a.loaded = [s](const std::string& placement) {
    if (placement == kRewardedVideo) s->networks[0].ready = true;
  };
  a.loadFailed = [s](const std::string& placement, const std::string& error) {
    if (placement != kRewardedVideo) return;
    vh::logLine("The first ad network has no ad: " + error);
    s->networks[0].loadFailed = true;
  };
  a.showFailed = [s](const std::string& placement, const std::string& error) {
    if (placement != kRewardedVideo) return;
    vh::logLine("The first ad network could not show its ad: " + error);
    s->ended(0, "failing");
  };
  a.closed = [s](const std::string& placement, vh::AdCompletion how) {
    if (placement != kRewardedVideo) return;
    // A close with no show under way is told once, by the end alone.
    if (how == vh::AdCompletion::Completed && s->networks[0].showing) s->rewarded(0);
    s->ended(0, "closing");
  };
  first.setEvents(std::move(a));

  // The second network: one rewarded ad object for the unit, reloaded in place.
  vh::AdNetwork& second = ads.network(1);
  const std::string unit = rewardedAdUnitAndroid;
  vh::AdEvents b;
  b.initialised = [](bool ok, const std::string& error) {
    if (!ok) vh::logLine("The second ad network failed to initialise: " + error);
  };
  b.loaded = [s, unit](const std::string& placement) {
    if (placement == unit) s->networks[1].ready = true;
  };
  b.loadFailed = [s, unit](const std::string& placement, const std::string& error) {
    if (placement != unit) return;
    vh::logLine("The second ad network has no ad: " + error);
    s->networks[1].loadFailed = true;
  };
  b.opened = [](const std::string&) { vh::logLine("Rewarded ad opened"); };
  b.rewarded = [s, unit](const std::string& placement) {
    if (placement == unit) s->rewarded(1);
  };
  b.showFailed = [s, unit](const std::string& placement, const std::string& error) {
    if (placement != unit) return;
    vh::logLine("The second ad network could not show its ad: " + error);
    s->ended(1, "failing");
  };
  b.closed = [s, unit](const std::string& placement, vh::AdCompletion) {
    if (placement == unit) s->ended(1, "closing");
  };
  second.setEvents(std::move(b));

  first.initialise(gameIdAndroid, /*testMode=*/true);
  second.initialise(rewardedAdUnitAndroid, /*testMode=*/true);
  second.load(rewardedAdUnitAndroid);
}

void AdController::onFrame() {
  if (!owner_ || !shared_) return;
  vh::Ads& ads = vh::Ads::of(engine());
  for (int i = 0; i < 2; ++i) {
    Shared::Network& n = shared_->networks[i];
    if (n.askForAd.exchange(false)) ads.network(i).load(i == 0 ? kRewardedVideo : rewardedAdUnitAndroid);
    if (n.loadFailed.exchange(false) && !retrying_[i]) {
      retrying_[i] = true;
      startRoutine(askAgainLater(i));
    }
    for (int ended = n.endedWithoutReward.exchange(0); ended > 0; --ended) endedWithoutReward();
  }
}

vh::Routine AdController::askAgainLater(int network) {
  co_await vh::waitSeconds(loadRetrySeconds);
  retrying_[network] = false;
  vh::Ads::of(engine()).network(network).load(network == 0 ? kRewardedVideo : rewardedAdUnitAndroid);
}

bool AdController::isFirstAdReady() const { return shared_ && shared_->networks[0].ready.load(); }
bool AdController::isSecondAdReady() const { return shared_ && shared_->networks[1].ready.load(); }

bool AdController::OnCheckAds() {
  nameAdAvailable_ = Pick::None;
  if (isFirstAdReady()) {
    nameAdAvailable_ = Pick::First;
  } else if (isSecondAdReady()) {
    nameAdAvailable_ = Pick::Second;
  } else {
    return false;
  }
  return true;
}

void AdController::onPickAdToShow(const std::string& adName) {
  if (playingAds) return;  // only one ad at a time
  playingAds = true;
  adNameUsed = adName;
  bus().send("OnUnityShowAds", 0);
}

void AdController::OnUnityShowAds() {
  if (nameAdAvailable_ == Pick::None) {
    // Nothing will end this ad, so it must not stay "playing" and refuse every later one.
    vh::logLine("No ad network was chosen for the ad " + adNameForLog(adNameUsed) + "; nothing is shown");
    playingAds = false;
    return;
  }
  bus().send("OnMusicSuspend", 0);
  const int i = nameAdAvailable_ == Pick::First ? 0 : 1;
  nameAdAvailable_ = Pick::None;
  vh::logLine("Showing the ad " + adNameForLog(adNameUsed) + " on the " + kNetworkName[i] + " ad network");
  Shared::Network& n = shared_->networks[i];
  n.ready = false;
  n.rewardEarned = false;
  n.showing = true;  // before the show: its events may come inside the call
  vh::Ads::of(engine()).network(i).show(i == 0 ? kRewardedVideo : rewardedAdUnitAndroid);
}

void AdController::endedWithoutReward() {
  vh::logLine("The ad " + adNameForLog(adNameUsed) + " ended without a reward");
  playingAds = false;
  bus().send("OnMusicSuspend", 2, 1.5f);
}

void AdController::OnAdDoneShow() {
  vh::logLine("Ad watched: " + adNameForLog(adNameUsed));
  const AdReward& reward = adRewardFor(adNameUsed);
  // The boost ad uses up one of today's boost ads when it pays out, so a skipped
  // one costs nothing.
  if (adNameUsed == "admultiplier") bus().send("OnUseAdsLimit", 0);
  if (!reward.message.empty()) bus().send(reward.message, reward.payload, reward.delaySeconds);
  // The wheel's tutorial step comes before the spin it allows.
  if (adNameUsed == "WatchSpin") bus().send("OnShowTutorial", 11, 0.5f);
  playingAds = false;
  bus().send("OnMusicSuspend", 2, 1.5f);
  const std::string second = reward.analyticsSecond.empty() ? adNameGenUsed : std::string(reward.analyticsSecond);
  bus().send("OnSendAnalytics_Unity", std::vector<std::string>{std::string(reward.analyticsFirst), second});
}
