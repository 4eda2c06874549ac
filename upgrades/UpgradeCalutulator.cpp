/*
 * Works out whether a budget covers a run of units and shows the answer on one button and one
 * price label. The first frame sets the scene's values aside, and while the switch is on every
 * frame starts again from those copies, so changes made to the working values in between do not
 * add up.
 */
#include "upgrades/UpgradeCalutulator.h"

#include "economy/MoneyUnitHandler.h"
#include "economy/UnitPricing.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(UpgradeCalutulator);

namespace {
[[maybe_unused]] const bool kActions = [] {
  vh::registerUiAction("UpgradeCalutulator.OnReduce",
                       [](vh::Component& c, const std::string&) { static_cast<UpgradeCalutulator&>(c).OnReduce(); });
  return true;
}();
}  // namespace

void UpgradeCalutulator::fields(vh::Fields<UpgradeCalutulator>& f) {
  using U = UpgradeCalutulator;
  f("money", &U::money);
  f("amount", &U::amount);
  f("percentage", &U::percentage);
  f("multiplier", &U::multiplier);
  f("OnStart", &U::OnStart);
  f("buyBtn", &U::buyBtn);
  f("priceText", &U::priceText);
  f("moneyUnitHandler", &U::moneyUnitHandler);
  f("price", &U::price);
}

void UpgradeCalutulator::onFirstFrame() {
  origMoney_ = money;
  origAmount_ = amount;
  origPercentage_ = percentage;
  vh::ui::setInteractable(buyBtn, false);
}

// With amount 100, percentage 1.1 and multiplier 3, the rate passed on is 0.1 and the price is 100
// + 110 + 121 = 331.
double UpgradeCalutulator::priceOfMultiplier() const {
  // The units' prices grow by the percentage as a row's grow by its rate.
  return UnitPricing::sumOfUnits(amount, percentage - 1, 0, multiplier);
}

void UpgradeCalutulator::onFrame() {
  if (!OnStart) return;
  // The scene's settings count every frame; a buy shows only until the next one.
  money = origMoney_;
  amount = origAmount_;
  percentage = origPercentage_;
  price = priceOfMultiplier();
  const bool covers = money >= price;
  vh::ui::setInteractable(buyBtn, covers);
  vh::logLine(covers ? "can buy" : "cant buy");
  const MoneyUnitHandler* units = moneyUnitHandler ? moneyUnitHandler.get() : gameObject().getComponent<MoneyUnitHandler>();
  vh::ui::setText(priceText, "$" + (units ? units->GetStringForValue(price) : culture().formatN(price, 2)));
}

void UpgradeCalutulator::OnReduce() {
  // The old price has to be paid before it grows: money 80, price 50 and percentage 1.2 leave 30
  // and a next price of 60.
  money -= price;
  price *= percentage;
}
