/*
 * Shows the price, level and earnings of one business on a card of its own. Activation settles the
 * level from the save, and a level above 0 starts a routine that keeps rewriting the price. The
 * amount button only changes the multiplier; the running routine picks it up at its next pass.
 */
#include "upgrades/CalculatorScript.h"

#include "economy/NumberWords.h"
#include "economy/UnitPricing.h"
#include "platform/culture.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(CalculatorScript);

namespace {
// Exists for its initializer, which registers both button actions at program start. The casts rely
// on each action being called with a CalculatorScript.
[[maybe_unused]] const bool kActions = [] {
  vh::registerUiAction("CalculatorScript.OnChangeMultiplier",
                       [](vh::Component& c, const std::string&) { static_cast<CalculatorScript&>(c).OnChangeMultiplier(); });
  vh::registerUiAction("CalculatorScript.updateEarning",
                       [](vh::Component& c, const std::string&) { static_cast<CalculatorScript&>(c).updateEarning(); });
  return true;
}();
}  // namespace

void CalculatorScript::fields(vh::Fields<CalculatorScript>& f) {
  using C = CalculatorScript;
  f("level", &C::level);
  f("upgrade_Amount", &C::upgrade_Amount);
  f("rate_percentage", &C::rate_percentage);
  f("basicCost", &C::basicCost);
  f("maxUnits", &C::maxUnits);
  f("levelText", &C::levelText);
  f("priceText", &C::priceText);
  f("amountText", &C::amountText);
  f("earningText", &C::earningText);
  f("lockObj", &C::lockObj);
  f("multiplier", &C::multiplier);
}

void CalculatorScript::onActivate() {
  // The scene's level is saved only when no level is stored yet; from then on the saved one
  // overrides it.
  if (!save().exists("text_Level")) save().setInt("text_Level", level);
  level = save().getInt("text_Level", level);
  vh::ui::setText(levelText, std::to_string(level));
  vh::ui::setShown(lockObj, level == 0);
  if (level > 0) startRoutine(showPrices());
}

vh::Routine CalculatorScript::showPrices() {
  while (level > 0) {
    vh::ui::setText(priceText, NumberWords::withWords(culture(), NumberWords::kPowerWords, price()));
    co_await vh::waitSeconds(0.3f);
  }
}

double CalculatorScript::price() const {
  // 0 stands for "MAX" and is swapped for maxUnits here, so 0 never reaches the sum as a unit
  // count.
  const int units = multiplier == 0 ? maxUnits : multiplier;
  return UnitPricing::sumOfUnits(upgrade_Amount, rate_percentage, level, units);
}

void CalculatorScript::OnChangeMultiplier() {
  // Any other stored amount starts the round again at x1.
  const int next = multiplier == 1 ? 10 : multiplier == 10 ? 100 : multiplier == 100 ? 0 : 1;
  multiplier = next;
  vh::ui::setText(amountText, next == 0 ? "MAX" : "x" + std::to_string(next));
}

void CalculatorScript::updateEarning() {
  // Written only when the action runs, unlike the price: a level of 25 and a basicCost of 4 give
  // 100.
  vh::ui::setText(earningText, NumberWords::withWords(culture(), NumberWords::kPowerWords, basicCost * level));
}
