// The one-tap button: buys the next cash upgrade and shows its icon and factor.
// A view fed by the cash list's poll; shown only while "OnShowEzBuyUpgrades_" +
// world exists (bought per world in the hire panel).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MoneyManager;

class EzBuyUpgradeScript : public vh::Component {
 public:
  std::vector<vh::ObjectRef> EzBuyBtn;  // one copy a layout
  vh::Color ColorAvail{0.25f, 0.75f, 0.4f, 1};
  vh::Color ColorNotAvail{0.5f, 0.5f, 0.5f, 1};
  vh::Color availToBuyBoarder{0.15f, 0.5f, 0.25f, 1};
  vh::Color notAvailToBuyBoarder{0.35f, 0.35f, 0.35f, 1};
  vh::Ref<MoneyManager> mainMoney;

  static void fields(vh::Fields<EzBuyUpgradeScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnShowEzBuyUpgrades();
  void OnResetEzBuyUpgrades();
  void OnChangeStatusEzBuy(const std::vector<double>& status);
  void OnChangeIconEzBuy(const vh::SpriteRef& sprite);
  void OnActiveQuickBuy(bool shown);

 private:
  std::string key() const;
};
