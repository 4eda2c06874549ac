#include "services/AdController.h"

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"

VH_COMPONENT(AdController);

namespace {
// The first network serves one placement under this name.
const std::string kRewardedVideo = "rewardedVideo";
}  // namespace

// Written by the networks' events (any thread), read by the per-frame step.
struct AdController::Shared {
  std::atomic<bool> firstReady{false};
  std::atomic<bool> secondReady{false};
  std::atomic<bool> firstReload{false};   // a reward came: ask for the next ad
  std::atomic<bool> secondReload{false};
  std::atomic<bool> secondRewarded{false};  // the ad on screen has earned its reward
  std::atomic<bool> endedWithoutReward{false};
};

void AdController::fields(vh::Fields<AdController>& f) {
  f("adNameUsed", &AdController::adNameUsed)("playingAds", &AdController::playingAds)(
      "gameIdAndroid", &AdController::gameIdAndroid)("rewardedAdUnitAndroid", &AdController::rewardedAdUnitAndroid);
}

void AdController::onActivate() {
  // "GameTimer" lives for the whole run; a copy met in a later scene goes with
  // its object and plays no part in any ad.
  if (!engine().claimSingleton(this)) return;
  owner_ = true;
  playingAds = false;
  listen("OnPickAdToShow", [this](const vh::Message& m) {
    if (const auto* name = std::get_if<std::string>(&m.payload)) onPickAdToShow(*name);
  });
  listen("OnAdDoneShow", [this](const vh::Message&) { OnAdDoneShow(); });
  if (!shared_) setUpNetworks();
}

void AdController::onDeactivate() {
  if (!owner_) return;
  stopListening("OnPickAdToShow");
  stopListening("OnAdDoneShow");
}

void AdController::setUpNetworks() {
  shared_ = std::make_shared<Shared>();
  vh::Ads& ads = vh::Ads::of(engine());
  vh::Bus* bus = &engine().bus();
  std::shared_ptr<Shared> s = shared_;

  // The first network: initialise, then ask for its one placement.
  vh::AdNetwork& first = ads.network(0);
  vh::AdEvents a;
  a.initialised = [s](bool ok, const std::string& error) {
    if (!ok) {
      vh::logLine("Ad network initialisation failed: " + error);
      return;
    }
    s->firstReload = true;  // the load request itself is made on the main thread
  };
  a.loaded = [s](const std::string& placement) {
    if (placement == kRewardedVideo) s->firstReady = true;
  };
  a.rewarded = [s, bus](const std::string&) {
    bus->post("OnAdDoneShow", 0, 0.2f);
    s->firstReload = true;
  };
  a.showFailed = [s](const std::string&, const std::string&) { s->endedWithoutReward = true; };
  a.closed = [s](const std::string&, vh::AdCompletion how) {
    if (how != vh::AdCompletion::Completed) s->endedWithoutReward = true;
  };
  first.setEvents(std::move(a));

  // The second network: one rewarded ad object for the unit, reloaded in place.
  vh::AdNetwork& second = ads.network(1);
  vh::AdEvents b;
  b.loaded = [s](const std::string&) { s->secondReady = true; };
  b.opened = [](const std::string&) { vh::logLine("Rewarded ad opened"); };
  b.rewarded = [s, bus](const std::string&) {
    s->secondRewarded = true;
    bus->post("OnAdDoneShow", 0, 0.2f);
    s->secondReload = true;
  };
  b.showFailed = [s](const std::string&, const std::string&) { s->endedWithoutReward = true; };
  b.closed = [s](const std::string&, vh::AdCompletion) {
    if (!s->secondRewarded.exchange(false)) s->endedWithoutReward = true;
  };
  second.setEvents(std::move(b));

  first.initialise(gameIdAndroid, /*testMode=*/true);
  second.initialise(rewardedAdUnitAndroid, /*testMode=*/true);
  second.load(rewardedAdUnitAndroid);
}

void AdController::onFrame() {
  if (!owner_ || !shared_) return;
  vh::Ads& ads = vh::Ads::of(engine());
  if (shared_->firstReload.exchange(false)) ads.network(0).load(kRewardedVideo);
  if (shared_->secondReload.exchange(false)) ads.network(1).load(rewardedAdUnitAndroid);
  if (shared_->endedWithoutReward.exchange(false)) endedWithoutReward();
}

bool AdController::isFirstAdReady() const { return shared_ && shared_->firstReady.load(); }
bool AdController::isSecondAdReady() const { return shared_ && shared_->secondReady.load(); }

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
  onShowAds();
}

void AdController::onShowAds() {
  if (nameAdAvailable_ == Pick::None) return;
  bus().send("OnMusicSuspend", 0);
  vh::Ads& ads = vh::Ads::of(engine());
  if (nameAdAvailable_ == Pick::First) {
    shared_->firstReady = false;
    ads.network(0).show(kRewardedVideo);
  } else {
    shared_->secondReady = false;
    ads.network(1).show(rewardedAdUnitAndroid);
  }
  nameAdAvailable_ = Pick::None;
}

void AdController::endedWithoutReward() {
  playingAds = false;
  bus().send("OnMusicSuspend", 2, 1.5f);
}

void AdController::OnAdDoneShow() {
  vh::logLine(adNameUsed);
  const std::string& n = adNameUsed;
  if (n == "offline") {
    bus().send("OnDoubleScreen", 0, 1.0f);
  } else if (n == "freeReward") {
    bus().send("OnShowReward", 0, 1.0f);
  } else if (n == "proTip") {
    bus().send("OnShowAdvisor", 1, 1.5f);
  } else if (n == "LauchAds") {
    bus().send("OnLaunchAds", 0, 1.0f);
  } else if (n == "WatchSpin") {
    bus().send("OnWatchAndSpin", 0, 1.0f);
    bus().send("OnShowTutorial", 11, 0.5f);
  } else if (n == "BoostExploration") {
    bus().send("OnDoneWatchingBoost", 0, 1.0f);
  } else if (n == "WatchSpecialUfoOffer" || n == "WatchSpinAddtime" || n == "WatchAdsForGenTimer") {
    // Watched for nothing but the record.
  } else {
    // Every other name is the profit boost; the boost ad also uses up one of
    // today's boost ads, at the moment it pays out.
    if (n == "admultiplier") bus().send("OnUseAdsLimit", 0);
    bus().send("OnStartAdMultiplierTime", 0, 1.0f);
  }
  playingAds = false;
  bus().send("OnMusicSuspend", 2, 1.5f);
}
