// The buy-all buttons of the cash and the programmer upgrade lists. A view: the
// lists' polls send what is affordable and its total price, and a tap runs the
// list's own buy-all. Shown only while "OnShowQuickBuyUpgrades_" + world exists,
// which the hire panel creates when the player buys the aid with programmers.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MoneyManager;

class QuickBuyManager : public vh::Component {
 public:
  std::vector<vh::ObjectRef> quickBuyBtn;        // cash list, one copy a layout
  std::vector<vh::ObjectRef> quickBuyBtn_Angle;  // programmer list
  vh::Color ColorAvail{0.25f, 0.75f, 0.4f, 1};
  vh::Color ColorNotAvail{0.5f, 0.5f, 0.5f, 1};
  vh::Ref<MoneyManager> mainMoney;

  static void fields(vh::Fields<QuickBuyManager>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnShowQuickBuyUpgrades();
  void OnResetQuickBuyUpgrades();
  void OnChangeStatusBuy(const std::vector<double>& status);
  void OnChangeStatusBuy_Angle(const std::vector<double>& status);
  void OnActiveQuickBuy(bool shown);

 private:
  std::string key() const;
  void status(const std::vector<vh::ObjectRef>& copies, const std::vector<double>& s);
};
