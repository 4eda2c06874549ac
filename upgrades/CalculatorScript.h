// A stand-alone price card for one business, which a scene may carry; nothing
// else refers to it or reads it. It shows the business's level (kept under the
// key "text_Level"), covers itself with its lock while the level is 0, and
// otherwise shows every 0.3 s the price of the chosen amount of units in the
// cash format ("1.25 Million"): the sum of the unit prices
// upgrade_Amount × (1 + rate_percentage)^k for the next units from the level.
// "x1" prices one unit, "x10" ten, "x100" a hundred and "MAX" `maxUnits`.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/fields.h"

class CalculatorScript : public vh::Component {
 public:
  // ---- set in the scene
  int level = 0;  // saved under "text_Level" the first time; the saved one counts after
  double upgrade_Amount = 0;   // price of the unit bought at level 0
  double rate_percentage = 0;  // price growth per unit
  double basicCost = 0;        // profit of one unit
  int maxUnits = 1000;         // the units "MAX" prices
  vh::ObjectRef levelText, priceText, amountText, earningText;
  vh::ObjectRef lockObj;

  // ---- run-time state
  int multiplier = 1;  // the chosen amount: 1, 10, 100, or 0 for "MAX"

  static void fields(vh::Fields<CalculatorScript>& f);

  void onActivate() override;

  // The amount steps x1 → x10 → x100 → MAX → x1 (its label follows).
  void OnChangeMultiplier();
  // The earning label shows basicCost × level.
  void updateEarning();
  // The price the card shows for the chosen amount.
  double price() const;

 private:
  vh::Routine showPrices();
};
