// The event bundle of an event world: 15 chips and 100 million cash, once per
// occurrence, sold through the store (its confirmation sends
// "OnDonePurchaseEventIAP"). One second after the world starts it shows the buttons that
// open its popup, or opens the popup itself while the "DodgeCoin" row (the
// third) is still locked; once taken it is offered no more in that occurrence,
// also after a relaunch. The occurrence is the world's own, taken at its start
// as its wallet's is, and keys the markers the end of the event reads
// ("OnPurchase" + code). A completing message after the bundle was paid is
// logged and pays nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class EventIAPScript : public vh::Component {
 public:
  std::vector<vh::ObjectRef> IAPEvent;
  std::vector<vh::ObjectRef> btnIAp;

  static void fields(vh::Fields<EventIAPScript>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

  void OnOpenIAPEvent();
  void OnCloseEventIap();
  // The popup's buy button: asks the store, whose confirmation completes it.
  void OnBuyEventIAP();

  bool taken() const { return IsPurchaseEventStarter; }
  const std::string& code() const { return code_; }

 private:
  vh::Routine delayedShow();
  void grant();
  void showButtons(bool shown);
  std::string title() const;
  // The store's price of the bundle: what follows "FOR ONLY " and the buttons' price labels.
  std::string priceText() const;

  bool IsPurchaseEventStarter = false;
  std::string code_;
};
