/*
 * Shows, hides and repaints the buy-all buttons in answer to messages, for both upgrade lists and
 * all their layout copies. Activation subscribes first and then takes the visibility from the
 * save; afterwards the show and reset messages change the save and the buttons together. The two
 * status messages share one painting method and differ only in the buttons they pass to it.
 */
#include "upgrades/QuickBuyManager.h"

#include "economy/MoneyManager.h"
#include "platform/culture.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_write.h"

VH_COMPONENT(QuickBuyManager);

void QuickBuyManager::fields(vh::Fields<QuickBuyManager>& f) {
  using Q = QuickBuyManager;
  f("quickBuyBtn", &Q::quickBuyBtn)("quickBuyBtn_Angle", &Q::quickBuyBtn_Angle)("ColorAvail", &Q::ColorAvail)(
      "ColorNotAvail", &Q::ColorNotAvail)("mainMoney", &Q::mainMoney);
}

// The world name keeps the flag separate per world; without a money manager the key is the bare
// prefix.
std::string QuickBuyManager::key() const {
  return "OnShowQuickBuyUpgrades_" + (mainMoney ? mainMoney->worldName : std::string());
}

void QuickBuyManager::onActivate() {
  listen("OnShowQuickBuyUpgrades", [this](const vh::Message&) { OnShowQuickBuyUpgrades(); });
  listen("OnResetQuickBuyUpgrades", [this](const vh::Message&) { OnResetQuickBuyUpgrades(); });
  listenFor<std::vector<double>>("OnChangeStatusBuy", [this](const std::vector<double>& s) { OnChangeStatusBuy(s); });
  listenFor<std::vector<double>>("OnChangeStatusBuy_Angle",
                                 [this](const std::vector<double>& s) { OnChangeStatusBuy_Angle(s); });
  // Messages sent while the component was inactive were not heard, so the state is taken from the
  // save. Only the key's existence counts, not its value.
  OnActiveQuickBuy(save().exists(key()));
}

void QuickBuyManager::onDeactivate() {
  stopListening("OnShowQuickBuyUpgrades");
  stopListening("OnResetQuickBuyUpgrades");
  stopListening("OnChangeStatusBuy");
  stopListening("OnChangeStatusBuy_Angle");
}

void QuickBuyManager::OnActiveQuickBuy(bool shown) {
  for (const auto* copies : {&quickBuyBtn, &quickBuyBtn_Angle}) {
    for (const vh::ObjectRef& b : *copies) vh::ui::setShown(b, shown);
  }
}

void QuickBuyManager::OnShowQuickBuyUpgrades() {
  vh::logLine("On Active Quick Buy");
  save().setInt(key(), 1);
  OnActiveQuickBuy(true);
}

void QuickBuyManager::OnResetQuickBuyUpgrades() {
  OnActiveQuickBuy(false);
  if (save().exists(key())) save().remove(key());
}

void QuickBuyManager::status(const std::vector<vh::ObjectRef>& copies, const std::vector<double>& s) {
  // s[0] is the affordable flag and s[1] the total price. A short list or another flag value
  // leaves the buttons as they were.
  if (s.size() < 2 || (s[0] != 1 && s[0] != 0)) return;
  const bool on = s[0] == 1;
  // {1, 2500} shows 2500 as formatted text on a tappable button; {0, 2500} shows "0" on a disabled
  // one.
  const std::string amount = on ? (mainMoney ? mainMoney->GetStringForValueNumbers(s[1]) : culture().toText(s[1])) : "0";
  for (const vh::ObjectRef& copy : copies) {
    if (!copy) continue;
    vh::ui::setText(copy->findChild("Black/amount"), amount);
    vh::ui::setColor(copy->findChild("BuyBtn/Base"), on ? ColorAvail : ColorNotAvail);
    vh::ui::setInteractable(copy->findChild("BuyBtn"), on);
  }
}

void QuickBuyManager::OnChangeStatusBuy(const std::vector<double>& s) { status(quickBuyBtn, s); }
void QuickBuyManager::OnChangeStatusBuy_Angle(const std::vector<double>& s) { status(quickBuyBtn_Angle, s); }
