// A stand-alone price check for one buy button, which a scene may carry; nothing
// else refers to it. At its first frame it keeps its money, amount and
// percentage as set in the scene and turns its button off; then, every frame
// while `OnStart` is set, it puts those back, prices the chosen multiplier, turns
// the button on when the money covers the price, logs "can buy" or "cant buy",
// and shows "$" and the price in its MoneyUnitHandler's format. The price of n
// units is amount + amount × percentage + ... + amount × percentage^(n−1): each
// unit costs the percentage times the one before, as `OnReduce` shows.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class MoneyUnitHandler;

class UpgradeCalutulator : public vh::Component {
 public:
  // ---- set in the scene
  double money = 0;       // what the player has
  double amount = 0;      // the price of the next unit
  double percentage = 1;  // the factor from one unit's price to the next
  int multiplier = 1;     // the units priced (none below 1)
  bool OnStart = false;
  vh::ObjectRef buyBtn, priceText;
  vh::Ref<MoneyUnitHandler> moneyUnitHandler;  // on the same object when not set

  // ---- run-time state
  double price = 0;

  static void fields(vh::Fields<UpgradeCalutulator>& f);

  void onFirstFrame() override;
  void onFrame() override;

  // A buy: the price leaves the money, and the next unit costs the percentage more.
  void OnReduce();
  // The price of `multiplier` units from `amount`.
  double priceOfMultiplier() const;

 private:
  double origMoney_ = 0, origAmount_ = 0, origPercentage_ = 1;
};
