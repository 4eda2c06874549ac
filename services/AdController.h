// The rewarded-ad controller on the persistent object "GameTimer": sets the two
// ad networks up once per run, keeps which of them has an ad loaded, shows the
// picked ad, and turns a watched ad into the reward message its ad name asks for
// (the reward dispatch, OnAdDoneShow; the names are in services/AdRewardRules).
//
// Threads: the networks' events may arrive on threads of their own (the second
// network's always do). An event only records its outcome in the atomics of its
// network or posts "OnAdDoneShow" (Bus::post is safe from anywhere); the per-frame
// step picks the outcomes up on the main thread, which is where every reaction
// happens: new ad requests, the playing mark, the music, the end without reward.
//
// One show at a time per network: a show carries a "reward earned" mark, set by
// the reward event before the close is told, so a close after the reward never
// counts as an ad ended without reward, and a second reward in one show, a reward
// or close with no show under way, events for another placement, and events that
// arrive once the controller is gone grant nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/routine.h"

class AdController : public vh::Component {
 public:
  // The ad name of the ad being shown; the reward follows from it.
  std::string adNameUsed;
  // An ad has been picked and has not ended yet.
  bool playingAds = false;
  std::string gameIdAndroid = "varnholt-local-game";
  std::string rewardedAdUnitAndroid = "varnholt-local-rewarded";
  // The second item of the analytics pair of "WatchAdsForGenTimer".
  std::string adNameGenUsed;
  // A network whose load failed asks again after this long, so one empty answer
  // does not end its ads for the run.
  float loadRetrySeconds = 30;

  static void fields(vh::Fields<AdController>& f);

  void onActivate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onDestroy() override;

  // True when a network has an ad ready; remembers which (the first before the second).
  bool OnCheckAds();
  bool isFirstAdReady() const;
  bool isSecondAdReady() const;

  // The reward dispatch, on "OnAdDoneShow".
  void OnAdDoneShow();

 private:
  enum class Pick { None, First, Second };
  struct Shared;

  void setUpNetworks();
  void onPickAdToShow(const std::string& adName);
  void OnUnityShowAds();
  void endedWithoutReward();
  vh::Routine askAgainLater(int network);

  Pick nameAdAvailable_ = Pick::None;
  bool owner_ = false;
  bool retrying_[2] = {false, false};
  std::shared_ptr<Shared> shared_;
};
