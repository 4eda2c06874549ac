#include "services/ShopManager.h"

#include <cmath>
#include <cstdlib>

#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/culture.h"
#include "platform/log.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(ShopManager);

namespace {
[[maybe_unused]] const bool kActions = [] {
  vh::registerUiAction("ShopManager.OnConfirm",
                       [](vh::Component& c, const std::string&) { static_cast<ShopManager&>(c).OnConfirm(); });
  vh::registerUiAction("ShopManager.OnBoostGold", [](vh::Component& c, const std::string& price) {
    static_cast<ShopManager&>(c).OnBoostGold(std::atoi(price.c_str()));
  });
  vh::registerUiAction("ShopManager.OnCancel",
                       [](vh::Component& c, const std::string&) { static_cast<ShopManager&>(c).OnCancel(); });
  vh::registerUiAction("ShopManager.OnCloseNotEnough",
                       [](vh::Component& c, const std::string&) { static_cast<ShopManager&>(c).OnCloseNotEnough(); });
  return true;
}();
}  // namespace

void ShopManager::fields(vh::Fields<ShopManager>& f) {
  using S = ShopManager;
  f("MoneyManagerObj", &S::MoneyManagerObj)("mainGen", &S::mainGen)("confirmPopUp", &S::confirmPopUp)(
      "confirmText", &S::confirmText)("notEnoughPopUp", &S::notEnoughPopUp)("timeWarpPrice", &S::timeWarpPrice)(
      "timeWarpDays", &S::timeWarpDays);
}

void ShopManager::onActivate() {
  listenFor<double>("OnTimeWarpGoldUpgrade", [this](double offer) { OnTimeWarpGoldUpgrade(offer); });
  listenFor<std::vector<double>>("OnAddPermanentMultiplierShop",
                                 [this](const std::vector<double>& v) { OnAddPermanentMultiplierShop(v); });
}

void ShopManager::onDeactivate() {
  stopListening("OnTimeWarpGoldUpgrade");
  stopListening("OnAddPermanentMultiplierShop");
}

double ShopManager::chips() const { return MoneyManagerObj ? MoneyManagerObj->TotalGold : 0; }

void ShopManager::showAll(const std::vector<vh::ObjectRef>& objects, bool shown) {
  for (const vh::ObjectRef& o : objects) vh::ui::setShown(o, shown);
}

void ShopManager::ask(const std::string& question) {
  for (const vh::ObjectRef& label : confirmText) vh::ui::setText(label, question);
  showAll(confirmPopUp, true);
}

double ShopManager::timeWarpEarnings(double days) const {
  double perSecond = 0;
  if (mainGen) {
    for (const GeneratorScript* row : mainGen->rows()) {
      if (row->hasManagerGen && row->tempTime > 0) perSecond += row->earningsPerCycle / row->tempTime;
    }
  }
  return perSecond * 3600 * (days * 24);
}

void ShopManager::OnTimeWarpGoldUpgrade(double offer) {
  bus().send("PopButton", 1, 0, this);
  const long index = std::lround(std::trunc(offer));
  if (index < 0 || static_cast<std::size_t>(index) >= timeWarpPrice.size() ||
      static_cast<std::size_t>(index) >= timeWarpDays.size()) {
    vh::logLine("ShopManager: no time warp offer " + culture().toText(offer));
    return;
  }
  const double price = timeWarpPrice[static_cast<std::size_t>(index)];
  if (price > chips()) {
    showAll(notEnoughPopUp, true);
    return;
  }
  const double earnings = timeWarpEarnings(timeWarpDays[static_cast<std::size_t>(index)]);
  pending_ = Pending::TimeWarp;
  price_ = price;
  amount_ = earnings;
  const std::string cash = MoneyManagerObj ? MoneyManagerObj->GetStringForValue(earnings) : culture().toText(earnings);
  ask("Are you ready to spend " + culture().toText(price) + " Chips and gain $" + cash + "?");
}

void ShopManager::OnAddPermanentMultiplierShop(const std::vector<double>& v) {
  bus().send("PopButton", 1, 0, this);
  if (v.size() < 2) return;
  const double factor = v[0];
  const double price = std::trunc(v[1]);
  if (price > chips()) {
    showAll(notEnoughPopUp, true);
    return;
  }
  pending_ = Pending::Multiplier;
  price_ = price;
  amount_ = factor;
  ask("Are you ready to spend " + culture().toText(price) + " Chips and to add x" + culture().toText(factor) +
      " to all profit?");
}

void ShopManager::OnBoostGold(int numberGold) {
  bus().send("PopButton", 1, 0, this);
  const double price = numberGold;
  pending_ = Pending::None;
  if (price > chips()) {
    showAll(notEnoughPopUp, true);
    return;
  }
  pending_ = Pending::AdBoost;
  price_ = price;
  ask("Are you ready to spend " + culture().toText(price) + " Chips to add x2 to your ad Boost to all Business?");
}

void ShopManager::OnConfirm() {
  const Pending what = pending_;
  pending_ = Pending::None;
  showAll(confirmPopUp, false);
  if (what == Pending::None) return;
  // The chips may have gone elsewhere since the quote.
  if (price_ > chips()) {
    bus().send("PopButton", 2, 0, this);
    showAll(notEnoughPopUp, true);
    return;
  }
  bus().send("PopButton", 1, 0, this);
  if (what == Pending::TimeWarp) {
    bus().send("OnIncrementMoney", amount_, 0, this);
  } else if (what == Pending::AdBoost) {
    bus().send("OnBoostWithGold", 2.0, 0, this);
  } else {
    bus().send("OnPermanentMultiplier", amount_, 0, this);
  }
  bus().send("OnDicrementGold", price_, 0, this);
}

void ShopManager::OnCancel() {
  pending_ = Pending::None;
  bus().send("PopButton", 1, 0, this);
  showAll(confirmPopUp, false);
}

void ShopManager::OnCloseNotEnough() {
  bus().send("PopButton", 1, 0, this);
  showAll(notEnoughPopUp, false);
}
