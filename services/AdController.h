// The rewarded-ad controller on the persistent object "GameTimer": sets the two
// ad networks up once per run, keeps which of them has an ad loaded, shows the
// picked ad, and turns a watched ad into the reward message its ad name asks for.
//
// Threads: the networks' events may arrive on threads of their own. They only
// write the atomic flags below or post "OnAdDoneShow" (Bus::post is safe from
// anywhere); the per-frame step picks the flags up on the main thread, which is
// where every reaction (new ad requests, the playing mark, the music) happens.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/fields.h"

class AdController : public vh::Component {
 public:
  // The ad name of the ad being shown; the reward follows from it.
  std::string adNameUsed;
  // An ad has been picked and has not ended yet.
  bool playingAds = false;
  std::string gameIdAndroid = "varnholt-local-game";
  std::string rewardedAdUnitAndroid = "varnholt-local-rewarded";

  static void fields(vh::Fields<AdController>& f);

  void onActivate() override;
  void onFrame() override;
  void onDeactivate() override;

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
  void onShowAds();
  void endedWithoutReward();

  Pick nameAdAvailable_ = Pick::None;
  bool owner_ = false;
  std::shared_ptr<Shared> shared_;
};
