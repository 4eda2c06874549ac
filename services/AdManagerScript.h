// The entry of every rewarded ad, on "Managers/AdManager" of a world scene: a
// button passes the ad name of its reward to OnWatchAd. Without a network or
// without an ad ready it shows the no-ads popup ("Not Connected" or "No Ads
// Available!") in both layouts, and no reward follows.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class AdManagerScript : public vh::Component {
 public:
  vh::ObjectRef NoAdsAvailable_LandScape, NoAdsAvailable_PorTrait;
  std::vector<vh::ObjectRef> Tittle_text;   // the popup title, one per layout
  std::vector<vh::ObjectRef> Message_text;  // the popup message, one per layout

  static void fields(vh::Fields<AdManagerScript>& f);

  void onActivate() override;

  void OnWatchAd(const std::string& adName);
  void OnCloseNoAdsAvail();

 private:
  void showPopup(const std::string& title, const std::string& message);
};
