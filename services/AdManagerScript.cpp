/*
 * Turns a button's ad name into either a delayed "OnPickAdToShow" message, which AdController
 * answers by showing the ad, or a popup that says why there is none. Both registered actions
 * forward to the component they are given.
 */
#include "services/AdManagerScript.h"

#include "platform/engine.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "services/AdController.h"
#include "services/NetWorkCheck.h"

VH_COMPONENT(AdManagerScript);

namespace {
// Initialising this constant runs the lambda once during static initialisation, which registers
// the actions; the value itself is not read.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("AdManagerScript.OnWatchAd", [](vh::Component& c, const std::string& adName) {
    static_cast<AdManagerScript&>(c).OnWatchAd(adName);
  });
  vh::registerUiAction("AdManagerScript.OnCloseNoAdsAvail",
                       [](vh::Component& c, const std::string&) { static_cast<AdManagerScript&>(c).OnCloseNoAdsAvail(); });
  return true;
}();

}  // namespace

void AdManagerScript::fields(vh::Fields<AdManagerScript>& f) {
  f("NoAdsAvailable_LandScape", &AdManagerScript::NoAdsAvailable_LandScape)(
      "NoAdsAvailable_PorTrait", &AdManagerScript::NoAdsAvailable_PorTrait)("Tittle_text", &AdManagerScript::Tittle_text)(
      "Message_text", &AdManagerScript::Message_text);
}

void AdManagerScript::onActivate() {
  vh::ui::setShown({NoAdsAvailable_LandScape, NoAdsAvailable_PorTrait}, false);
}

void AdManagerScript::OnWatchAd(const std::string& adName) {
  bus().send("OnCloseTutorial", 10);
  AdController* controller = engine().singleton<AdController>();
  // A press while an ad is playing ends here without a popup. AdController tests the same mark
  // again when the delayed message arrives.
  if (controller && controller->playingAds) return;
  vh::GameObject* options = find("Options");
  NetWorkCheck* network = options ? options->getComponent<NetWorkCheck>() : nullptr;
  // A missing "Options" object or a missing NetWorkCheck counts as not connected.
  if (network && network->networkState) {
    // OnCheckAds also stores which network was picked, and the show needs that choice, so it has
    // to run before the message goes out.
    if (controller && controller->OnCheckAds()) {
      bus().send("OnPickAdToShow", adName, 0.5f);
      return;
    }
    showPopup("No Ads Available!", "Sorry No Ads Available right now..Try again later");
    return;
  }
  showPopup("Not Connected", "Capitalism runs more smoothly when connected to the world wide web!");
}

void AdManagerScript::showPopup(const std::string& title, const std::string& message) {
  for (const auto& t : Tittle_text) vh::ui::setText(t, title);
  for (const auto& m : Message_text) vh::ui::setText(m, message);
  vh::ui::setShown({NoAdsAvailable_LandScape, NoAdsAvailable_PorTrait}, true);
  bus().send("PopButton", 1);
}

void AdManagerScript::OnCloseNoAdsAvail() {
  bus().send("PopButton", 1);
  vh::ui::setShown({NoAdsAvailable_LandScape, NoAdsAvailable_PorTrait}, false);
}
