// The chips shop of a world, on "Shop": for chips it sells a time warp (the cash
// the world's managed businesses earn in 1, 7 or 14 days, paid at once), a
// permanent profit multiplier for every business and a x2 step of the ad
// profit boost. Every sale is quoted in one confirmation popup; a price above
// the chips balance opens the not-enough-chips popup instead. The shop also
// shows the chips balance and the managed income per minute, takes the chips
// upgrade list's time-warp and multiplier requests, and pays the weekend deal's
// time warp ("OnDealsTimeWarp", days).
//
// - A quote is confirmed once: Yes empties the pending sale, so a second Yes
//   pays nothing. The chips are checked again at Yes: spent elsewhere since the
//   quote, the not-enough popup answers and nothing is paid.
// - It pays only through the wallet's, the rows' and the ad boost's messages.
// - Its listeners live while it is active; every world holds an active shop,
//   so the deal's time warp always finds one.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MoneyManager;

class ShopManager final : public vh::Component {
 public:
  vh::ObjectRef generatorsObj;  // the rows' container ("Generators/LandScape")
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::ObjectRef goldNumberText, goldNumberTextPort;   // the chips balance
  std::vector<vh::ObjectRef> TestTextPreMinute;       // managed income per minute, one per layout
  vh::ObjectRef onConfimationPopup, onConfimationPopupLand;
  vh::ObjectRef numberEarnText, numberEarnTextLand;   // the confirmation's question
  vh::ObjectRef OnDonthaveGold, OnDonthaveGoldLand;   // not enough chips
  std::vector<vh::ObjectRef> iapBtns, iapBtnsPort, specialBtn;  // offer price labels
  // The shop's screen of each layout and the free gift's entry shown on it while
  // that screen is open (the entry belongs to the gift, "RewardManager").
  std::vector<vh::ObjectRef> shopScreen;
  std::vector<vh::ObjectRef> giftEntry;
  std::vector<double> timeWarpGold{10, 25, 40};  // chips price of time-warp option 0, 1, 2

  // Days of time-warp option 0, 1, 2.
  std::vector<double> timeWarpNumDays{1, 7, 14};  // built in, not a scene setting
  double multiplier_Num = 2;  // the permanent multiplier on offer
  std::string buyname;        // the pending sale: "TimeWarp", "add_adMultiplier", "Ad_Boost" or none
  double goldtoSpent = 0;     // chips price of the pending sale
  double timewarpEarned = 0;  // cash quoted for the pending time warp
  double goldNumTotal = 0;    // the chips balance last shown

  static void fields(vh::Fields<ShopManager>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  void buytimeWarp(int numGold);
  void OnBuyAdd_AdMultiplier(int numberGold);
  void OnBoostGold(int numberGold);
  // The shop's screen, both layouts (bound to its open and close buttons).
  void OnOpenShop();
  void OnCloseShop();
  // 0 confirms the pending sale, anything else declines it; both close the popups.
  void OnConfirmBuyWarp(int num);

  // The cash `days` of the world's managed income make.
  double timeWarpEarnings(double days) const;

 private:
  vh::Routine chipsLabels();
  double chips() const;
  void showPopups(bool confirmation, bool notEnough);
  void ask(const std::string& question);
  void onDealsTimeWarp(double days);
  std::string number(double value) const;
  std::string cash(double value) const;
};
