// The chips shop of a world, as far as the chips upgrade list needs it: it quotes
// a time warp ("OnTimeWarpGoldUpgrade") or a permanent profit multiplier
// ("OnAddPermanentMultiplierShop") or a x2 step of the ad boost (OnBoostGold),
// asks for a confirmation in a popup and, on
// Yes, pays out and takes the chips. The chips are checked again at Yes, and a
// quote pays once: a second Yes on the same popup does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MoneyManager;
class MainGeneratorScript;

class ShopManager : public vh::Component {
 public:
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::Ref<MainGeneratorScript> mainGen;
  // One copy a layout: the confirmation popups with their question label, and
  // the popups that say the chips fall short.
  std::vector<vh::ObjectRef> confirmPopUp;
  std::vector<vh::ObjectRef> confirmText;
  std::vector<vh::ObjectRef> notEnoughPopUp;
  // The three time-warp offers: price in chips and days of earnings.
  std::vector<double> timeWarpPrice{10, 25, 40};
  std::vector<double> timeWarpDays{1, 7, 14};

  static void fields(vh::Fields<ShopManager>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnTimeWarpGoldUpgrade(double offer);
  void OnAddPermanentMultiplierShop(const std::vector<double>& factorAndPrice);
  void OnBoostGold(int numberGold);
  void OnConfirm();
  void OnCancel();
  void OnCloseNotEnough();

  // Cash a time warp of `days` earns: every managed row's profit per second,
  // times the seconds of those days.
  double timeWarpEarnings(double days) const;

 private:
  enum class Pending { None, TimeWarp, Multiplier, AdBoost };
  void ask(const std::string& question);
  void showAll(const std::vector<vh::ObjectRef>& objects, bool shown);
  double chips() const;

  Pending pending_ = Pending::None;
  double price_ = 0;
  double amount_ = 0;  // the cash of a time warp, the factor of a multiplier
};
