/*
 * Drives the copies of the quick-buy button, one a layout, from messages. Whether they are shown
 * hangs on a saved key for each world, while look, factor and icon come with the status and icon
 * messages. It decides nothing about price or balance; it draws what it is told.
 */
#include "upgrades/EzBuyUpgradeScript.h"

#include "economy/MoneyManager.h"
#include "platform/culture.h"
#include "platform/save_store.h"
#include "platform/ui_write.h"

VH_COMPONENT(EzBuyUpgradeScript);

void EzBuyUpgradeScript::fields(vh::Fields<EzBuyUpgradeScript>& f) {
  using E = EzBuyUpgradeScript;
  f("EzBuyBtn", &E::EzBuyBtn)("ColorAvail", &E::ColorAvail)("ColorNotAvail", &E::ColorNotAvail)(
      "availToBuyBoarder", &E::availToBuyBoarder)("notAvailToBuyBoarder", &E::notAvailToBuyBoarder)(
      "mainMoney", &E::mainMoney);
}

// The world name keeps the unlock of one world apart from the others. Without mainMoney the key is
// the bare prefix, so the reference has to be set before activation reads it.
std::string EzBuyUpgradeScript::key() const {
  return "OnShowEzBuyUpgrades_" + (mainMoney ? mainMoney->worldName : std::string());
}

void EzBuyUpgradeScript::onActivate() {
  listen("OnShowEzBuyUpgrades", [this](const vh::Message&) { OnShowEzBuyUpgrades(); });
  listen("OnResetEzBuyUpgrades", [this](const vh::Message&) { OnResetEzBuyUpgrades(); });
  listenFor<std::vector<double>>("OnChangeStatusEzBuy",
                                 [this](const std::vector<double>& s) { OnChangeStatusEzBuy(s); });
  listenFor<vh::SpriteRef>("OnChangeIconEzBuy", [this](const vh::SpriteRef& s) { OnChangeIconEzBuy(s); });
  // Only the key's existence counts, not its value, which is why a reset removes the key instead
  // of storing 0.
  OnActiveQuickBuy(save().exists(key()));
}

void EzBuyUpgradeScript::onDeactivate() {
  stopListening("OnShowEzBuyUpgrades");
  stopListening("OnResetEzBuyUpgrades");
  stopListening("OnChangeStatusEzBuy");
  stopListening("OnChangeIconEzBuy");
}

void EzBuyUpgradeScript::OnActiveQuickBuy(bool shown) {
  for (const vh::ObjectRef& b : EzBuyBtn) vh::ui::setShown(b, shown);
}

void EzBuyUpgradeScript::OnShowEzBuyUpgrades() {
  save().setInt(key(), 1);
  OnActiveQuickBuy(true);
}

void EzBuyUpgradeScript::OnResetEzBuyUpgrades() {
  OnActiveQuickBuy(false);
  if (save().exists(key())) save().remove(key());
}

void EzBuyUpgradeScript::OnChangeStatusEzBuy(const std::vector<double>& s) {
  // The status is {available, factor}, with 1 or 0 first. Anything shorter or with another first
  // value is dropped and the buttons keep their last state. For example, {1, 3} writes "x3" and
  // makes the button lit and tappable.
  if (s.size() < 2 || (s[0] != 1 && s[0] != 0)) return;
  const bool on = s[0] == 1;
  const std::string factor = "x" + culture().toText(s[1]);
  for (const vh::ObjectRef& copy : EzBuyBtn) {
    // A layout may have no copy; the empty reference is skipped before its children are looked up.
    if (!copy) continue;
    vh::ui::setText(copy->findChild("Name/xMultiplier"), factor);
    vh::ui::setColor(copy->findChild("buyBTn"), on ? ColorAvail : ColorNotAvail);
    vh::ui::setColor(copy->findChild("buyBTn/Image"), on ? availToBuyBoarder : notAvailToBuyBoarder);
    vh::ui::setInteractable(copy->findChild("buyBTn"), on);
  }
}

void EzBuyUpgradeScript::OnChangeIconEzBuy(const vh::SpriteRef& sprite) {
  for (const vh::ObjectRef& copy : EzBuyBtn) {
    if (copy) vh::ui::setSprite(copy->findChild("IconBg/Icon"), sprite);
  }
}
