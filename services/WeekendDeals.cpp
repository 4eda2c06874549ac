/*
 * Displays the deal that the service object holds and sends the buy press to the store. The
 * service is looked up by name at each use, so no pointer to it is kept between calls.
 * OnUpdateData pulls goods, price and button state from it, while onFrame reads only the time
 * left, and only while OnOpenWeekendDeal is set. Showing and closing the panel switch that flag.
 */
#include "services/WeekendDeals.h"

#include "economy/NumberWords.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "services/WeekendDealRules.h"
#include "services/WeekendDealsHandler.h"

VH_COMPONENT(WeekendDeals);

namespace {

// The constant exists for its initializer, which registers the three actions during static
// initialization. The casts are unchecked, so these names must be invoked only on a WeekendDeals
// component.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("WeekendDeals.OnShowWeekendDeal",
                       [](vh::Component& c, const std::string&) { static_cast<WeekendDeals&>(c).OnShowWeekendDeal(); });
  vh::registerUiAction("WeekendDeals.OnCloseWeekendDeal",
                       [](vh::Component& c, const std::string&) { static_cast<WeekendDeals&>(c).OnCloseWeekendDeal(); });
  vh::registerUiAction("WeekendDeals.OnBuyDeal",
                       [](vh::Component& c, const std::string&) { static_cast<WeekendDeals&>(c).OnBuyDeal(); });
  return true;
}();

}  // namespace

void WeekendDeals::fields(vh::Fields<WeekendDeals>& f) {
  f("WeekendPanels", &WeekendDeals::WeekendPanels);
  f("WeekendBtns", &WeekendDeals::WeekendBtns);
  f("itemDealsLandscape", &WeekendDeals::itemDealsLandscape);
  f("itemDealsPortrait", &WeekendDeals::itemDealsPortrait);
  f("timerText", &WeekendDeals::timerText);
  f("timerTextPort", &WeekendDeals::timerTextPort);
  f("IapPricesAmount", &WeekendDeals::IapPricesAmount);
  f("OnOpenWeekendDeal", &WeekendDeals::OnOpenWeekendDeal);
  f("prefix", &WeekendDeals::prefix);
}

void WeekendDeals::onCreate() {
  // The same 103 words as the wallet's, unless the scene gives its own.
  if (prefix.empty()) prefix.assign(NumberWords::kPowerWords.begin(), NumberWords::kPowerWords.end());
}

void WeekendDeals::onFirstFrame() {
  // The flag is also a scene field, so it is reset in case the scene stores it as true. Panels and
  // buttons are hidden before OnUpdateData, which may show the buttons again for a running deal.
  OnOpenWeekendDeal = false;
  for (const vh::ObjectRef& p : WeekendPanels) vh::ui::setShown(p, false);
  OnHideButtons();
  if (WeekendDealsHandler* s = service(); s && s->hasData) OnUpdateData();
}

WeekendDealsHandler* WeekendDeals::service() const {
  vh::GameObject* o = find("WeekendDealsHandler");
  // Null when either the object or its component is absent; each caller tests for it.
  return o ? o->getComponent<WeekendDealsHandler>() : nullptr;
}

std::string WeekendDeals::GEtNumberNoDecimal(double value) const {
  return WeekendDealRules::cashText(culture(), prefix, value);
}

void WeekendDeals::fillItem(const vh::ObjectRef& item, std::size_t index) {
  const WeekendDealsHandler* s = service();
  // The amounts decide whether an item is filled at all. A missing name becomes empty text, and a
  // missing icon leaves the present sprite in place.
  if (!s || index >= s->DealsAmounts.size()) return;
  const double v = s->DealsAmounts[index];
  const std::string name = index < s->DealsNames.size() ? s->DealsNames[index] : std::string();
  const WeekendDealRules::ItemTexts texts =
      WeekendDealRules::itemTexts(culture(), prefix, static_cast<int>(index), v, name);
  vh::GameObject* icon = vh::ui::childAt(item, 1);
  vh::ui::setLabelIn(icon, texts.iconLabel);
  if (icon && index < s->IconScript.size()) vh::ui::setSprite(icon, s->IconScript[index]);
  vh::ui::setLabelIn(vh::ui::childAt(item, 2), texts.label);
  // An item is never shown again here: a fresh scene starts from its designed state.
  if (v == 0) vh::ui::setShown(item, false);
}

void WeekendDeals::OnUpdateData() {
  for (std::size_t i = 0; i < itemDealsLandscape.size(); ++i) {
    fillItem(itemDealsLandscape[i], i);
    // Portrait items are filled inside the landscape loop, so a portrait item beyond the landscape
    // list's length is not filled.
    if (i < itemDealsPortrait.size()) fillItem(itemDealsPortrait[i], i);
  }
  const WeekendDealsHandler* s = service();
  if (s) {
    const std::string price = vh::Store::of(engine()).priceText(s->bundleId);
    for (const vh::ObjectRef& label : IapPricesAmount) vh::ui::setLabelIn(label, price);
  }
  // The buttons show only while a deal runs.
  const bool running = s && s->StartTime;
  for (const vh::ObjectRef& b : WeekendBtns) vh::ui::setShown(b, running);
}

void WeekendDeals::OnShowWeekendDeal() {
  for (const vh::ObjectRef& p : WeekendPanels) vh::ui::setShown(p, true);
  OnHideButtons();
  const WeekendDealsHandler* s = service();
  // Opened with no deal running, the panel still shows, but the flag stays false and onFrame
  // leaves the countdown labels untouched.
  OnOpenWeekendDeal = s && s->StartTime;
}

void WeekendDeals::OnCloseWeekendDeal() {
  for (const vh::ObjectRef& p : WeekendPanels) vh::ui::setShown(p, false);
  for (const vh::ObjectRef& b : WeekendBtns) vh::ui::setShown(b, true);
  OnOpenWeekendDeal = false;
}

void WeekendDeals::OnHideButtons() {
  for (const vh::ObjectRef& b : WeekendBtns) vh::ui::setShown(b, false);
}

void WeekendDeals::onFrame() {
  if (!OnOpenWeekendDeal) return;
  const WeekendDealsHandler* s = service();
  if (!s) return;
  const std::string left = culture().countdownText(s->timerWeekend);
  vh::ui::setText({timerText, timerTextPort}, left);
}

void WeekendDeals::OnBuyDeal() {
  const WeekendDealsHandler* s = service();
  // The state is read again at the press, because the deal may have ended since the panel was
  // opened.
  if (!s || !s->StartTime) {
    vh::logLine("WeekendDeals: no deal runs; nothing to buy");
    return;
  }
  // The price labels use this same bundleId in OnUpdateData, so the price and the purchase must
  // keep naming one offer.
  vh::Store::of(engine()).purchase(s->bundleId, "OnSuccessBuyDeals");
}
