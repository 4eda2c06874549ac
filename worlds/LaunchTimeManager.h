// The opening-time ads of the main world: while a bought side business still
// counts down and ads are left, the watch button shows; each rewarded
// "LauchAds" ad cuts 3 hours from every opening countdown. Five ads, refilled
// after a whole day counted from the last pause, quit or refill (the moment is
// saved as the device culture's date text under "Launchbutton"), and when the
// banker is bought.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class LaunchTimeManager : public vh::Component {
 public:
  std::vector<vh::ObjectRef> launchbtnMain;
  std::vector<vh::ObjectRef> launchPopup;
  int numLunchAds = 5;

  // The cut of one ad, and the day's ads at a refill.
  static constexpr float kCutSeconds = 10800;
  static constexpr int kAdsPerDay = 5;

  static void fields(vh::Fields<LaunchTimeManager>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnShowLaunchPopup();
  void OnCloseLaunchPopup();

 private:
  void buttonCheck();
  void dayCheck();
  void refill();
  void onAdWatched();
};
