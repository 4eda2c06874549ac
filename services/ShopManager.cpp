/*
 * Turns shop taps and bus requests into one pending sale, then pays it out when the player
 * confirms. Each quote method clears buyname, sets goldtoSpent, checks it against the wallet's
 * balance and names the sale only if it is affordable. OnConfirmBuyWarp reads those shared fields
 * back, so a quote must come before a confirmation and a later quote replaces an earlier one. The
 * deal's time warp bypasses this state and pays directly. Separately, a routine refreshes the
 * chips labels from the save and onFrame refreshes the income labels.
 */
#include "services/ShopManager.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "economy/MoneyManager.h"
#include "economy/TimeWarp.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/save_store.h"
#include "platform/store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(ShopManager);

namespace {

using IntAction = void (ShopManager::*)(int);

// The button's text argument becomes an int through atoi, which gives 0 for text without a leading
// number. That 0 is a real value to the handlers: the first option for buytimeWarp and Yes for
// OnConfirmBuyWarp.
void registerIntAction(const char* name, IntAction action) {
  vh::registerUiAction(std::string("ShopManager.") + name, [action](vh::Component& c, const std::string& arg) {
    (static_cast<ShopManager&>(c).*action)(std::atoi(arg.c_str()));
  });
}

// The initializer of this constant does the registering, so the action names are bound during
// static initialization without an explicit call.
[[maybe_unused]] const bool kActions = [] {
  registerIntAction("buytimeWarp", &ShopManager::buytimeWarp);
  registerIntAction("OnBuyAdd_AdMultiplier", &ShopManager::OnBuyAdd_AdMultiplier);
  registerIntAction("OnBoostGold", &ShopManager::OnBoostGold);
  registerIntAction("OnConfirmBuyWarp", &ShopManager::OnConfirmBuyWarp);
  vh::registerUiAction("ShopManager.OnOpenShop",
                       [](vh::Component& c, const std::string&) { static_cast<ShopManager&>(c).OnOpenShop(); });
  vh::registerUiAction("ShopManager.OnCloseShop",
                       [](vh::Component& c, const std::string&) { static_cast<ShopManager&>(c).OnCloseShop(); });
  return true;
}();

// A payload that carries a number, as int or as double.
bool numberIn(const vh::Payload& p, double& out) {
  // The comma expression stores the value and then returns true. When no alternative matches, out
  // keeps what the caller put in it.
  if (const int* i = std::get_if<int>(&p)) return out = *i, true;
  if (const double* d = std::get_if<double>(&p)) return out = *d, true;
  if (const float* f = std::get_if<float>(&p)) return out = *f, true;
  return false;
}

}  // namespace

void ShopManager::fields(vh::Fields<ShopManager>& f) {
  using S = ShopManager;
  f("generatorsObj", &S::generatorsObj);
  f("MoneyManagerObj", &S::MoneyManagerObj);
  f("goldNumberText", &S::goldNumberText);
  f("goldNumberTextPort", &S::goldNumberTextPort);
  f("TestTextPreMinute", &S::TestTextPreMinute);
  f("onConfimationPopup", &S::onConfimationPopup);
  f("onConfimationPopupLand", &S::onConfimationPopupLand);
  f("numberEarnText", &S::numberEarnText);
  f("numberEarnTextLand", &S::numberEarnTextLand);
  f("OnDonthaveGold", &S::OnDonthaveGold);
  f("OnDonthaveGoldLand", &S::OnDonthaveGoldLand);
  f("iapBtns", &S::iapBtns);
  f("iapBtnsPort", &S::iapBtnsPort);
  f("specialBtn", &S::specialBtn);
  f("shopScreen", &S::shopScreen);
  f("giftEntry", &S::giftEntry);
  f("timeWarpGold", &S::timeWarpGold);
  f("multiplier_Num", &S::multiplier_Num);
  f("buyname", &S::buyname);
  f("goldtoSpent", &S::goldtoSpent);
  f("timewarpEarned", &S::timewarpEarned);
  f("goldNumTotal", &S::goldNumTotal);
}

void ShopManager::onActivate() {
  goldtoSpent = 0;
  listen("OnTimeWarpGoldUpgrade", [this](const vh::Message& m) {
    double option = 0;
    // Finiteness is tested before the clamp because std::clamp lets NaN through, and casting NaN
    // to int is undefined.
    if (!numberIn(m.payload, option) || !std::isfinite(option)) {
      vh::logLine("ShopManager: \"OnTimeWarpGoldUpgrade\" without a number; no time warp is quoted");
      return;
    }
    // Clamping first keeps the cast within int's range while bad options stay bad: -3 becomes -1,
    // which buytimeWarp refuses, and 1e9 becomes 1e6, far past the three default options. A
    // fraction is cut, so 1.9 asks for option 1.
    buytimeWarp(static_cast<int>(std::trunc(std::clamp(option, -1.0, 1e6))));
  });
  listenFor<std::vector<double>>("OnAddPermanentMultiplierShop", [this](const std::vector<double>& v) {
    if (v.size() < 2 || !std::isfinite(v[0]) || !std::isfinite(v[1])) {
      vh::logLine("ShopManager: \"OnAddPermanentMultiplierShop\" needs {factor, price}; nothing is quoted");
      return;
    }
    // The factor must be stored before the quote, because the question's text reads
    // multiplier_Num.
    multiplier_Num = v[0];
    OnBuyAdd_AdMultiplier(static_cast<int>(std::trunc(std::clamp(v[1], -1e9, 1e9))));
  });
  listen("OnDealsTimeWarp", [this](const vh::Message& m) {
    double days = 0;
    // Only the payload's type is checked here; onDealsTimeWarp itself turns a non-finite number of
    // days into 0 cash.
    if (!numberIn(m.payload, days)) {
      vh::logLine("ShopManager: \"OnDealsTimeWarp\" without a number of days; it pays nothing");
      return;
    }
    onDealsTimeWarp(days);
  });
  showPopups(false, false);
  // The store's price text on the offers' labels.
  const std::string price = vh::Store::of(engine()).priceText("chips");
  for (const auto* labels : {&iapBtns, &iapBtnsPort, &specialBtn}) {
    for (const vh::ObjectRef& label : *labels) vh::ui::setText(label, price);
  }
  startRoutine(chipsLabels());
}

// These names mirror the listeners added in onActivate; one added there needs its line here too.
void ShopManager::onDeactivate() {
  stopListening("OnTimeWarpGoldUpgrade");
  stopListening("OnAddPermanentMultiplierShop");
  stopListening("OnDealsTimeWarp");
}

// Loops without end, waiting 0.3 s and then one more frame in each round. The balance shown is the
// saved "TotalGold", while prices are checked against the wallet through chips(), so goldNumTotal
// is for display only.
vh::Routine ShopManager::chipsLabels() {
  while (true) {
    co_await vh::waitSeconds(0.3f);
    goldNumTotal = save().getDouble("TotalGold", 0);
    vh::ui::setText({goldNumberText, goldNumberTextPort}, number(goldNumTotal));
    co_await vh::nextFrame();
  }
}

void ShopManager::onFrame() {
  const double perMinute = TimeWarp::incomePerSecond(TimeWarp::rowsUnder(generatorsObj.get())) * 60;
  for (const vh::ObjectRef& label : TestTextPreMinute) vh::ui::setText(label, "$" + cash(perMinute) + " Per Minute");
  // The gift's entry stands on the shop screen of its layout while that is open.
  for (std::size_t i = 0; i < giftEntry.size() && i < shopScreen.size(); ++i) {
    // activeInHierarchy also needs the screen's parents to be active, so an open screen inside a
    // hidden layout does not show its gift entry. Entries and screens pair by index, and extras in
    // the longer list are left alone.
    vh::ui::setShown(giftEntry[i], shopScreen[i] && shopScreen[i]->activeInHierarchy());
  }
}

void ShopManager::OnOpenShop() {
  bus().send("PopButton", 1, 0, this);
  for (const vh::ObjectRef& screen : shopScreen) vh::ui::setShown(screen, true);
}

void ShopManager::OnCloseShop() {
  bus().send("PopButton", 1, 0, this);
  for (const vh::ObjectRef& screen : shopScreen) vh::ui::setShown(screen, false);
}

// Without a wallet the balance counts as 0, so every price above 0 is refused.
double ShopManager::chips() const { return MoneyManagerObj ? MoneyManagerObj->TotalGold : 0; }

std::string ShopManager::number(double value) const { return culture().toText(value); }

std::string ShopManager::cash(double value) const {
  return MoneyManagerObj ? MoneyManagerObj->GetStringForValue(value) : culture().toText(value);
}

// Days become hours for TimeWarp: 7 days ask for the cash of 168 hours, at the income of the rows
// as they stand at the call.
double ShopManager::timeWarpEarnings(double days) const {
  return TimeWarp::cashForHours(TimeWarp::rowsUnder(generatorsObj.get()), days * 24);
}

void ShopManager::showPopups(bool confirmation, bool notEnough) {
  vh::ui::setShown({onConfimationPopup, onConfimationPopupLand}, confirmation);
  vh::ui::setShown({OnDonthaveGold, OnDonthaveGoldLand}, notEnough);
}

void ShopManager::ask(const std::string& question) {
  vh::ui::setText({numberEarnText, numberEarnTextLand}, question);
  showPopups(true, false);
}

void ShopManager::buytimeWarp(int numGold) {
  bus().send("PopButton", 1, 0, this);
  // The old sale is emptied before the option is checked, so a refused request leaves nothing for
  // a later Yes to pay.
  timewarpEarned = 0;
  buyname.clear();
  const std::size_t k = static_cast<std::size_t>(numGold);
  // An option needs both a price and a number of days. Scenes can set the prices but not the days,
  // so a fourth price alone is refused until timeWarpNumDays grows too.
  if (numGold < 0 || k >= timeWarpGold.size() || k >= timeWarpNumDays.size()) {
    vh::logLine("ShopManager: no time-warp option " + std::to_string(numGold) + "; nothing is quoted");
    return;
  }
  goldtoSpent = timeWarpGold[k];
  // A balance equal to the price is enough: 25 chips buy option 1 at its default price of 25.
  if (goldtoSpent > chips()) {
    showPopups(false, true);
    return;
  }
  buyname = "TimeWarp";
  // The cash is fixed at the quote, so Yes pays the amount the player read even if income has
  // changed since.
  timewarpEarned = timeWarpEarnings(timeWarpNumDays[k]);
  ask("Are you ready to spend " + number(goldtoSpent) + " Chips and gain $" + cash(timewarpEarned) + "?");
}

// The price comes from the caller and the factor from multiplier_Num, which a bus request sets
// just before calling this.
void ShopManager::OnBuyAdd_AdMultiplier(int numberGold) {
  bus().send("PopButton", 1, 0, this);
  goldtoSpent = numberGold;
  buyname.clear();
  if (goldtoSpent > chips()) {
    showPopups(false, true);
    return;
  }
  buyname = "add_adMultiplier";
  ask("Are you ready to spend " + number(goldtoSpent) + " Chips and to add x" + number(multiplier_Num) +
      " to all profit?");
}

void ShopManager::OnBoostGold(int numberGold) {
  bus().send("PopButton", 1, 0, this);
  goldtoSpent = numberGold;
  buyname.clear();
  if (goldtoSpent > chips()) {
    showPopups(false, true);
    return;
  }
  buyname = "Ad_Boost";
  ask("Are you ready to spend " + number(goldtoSpent) + " Chips to add x2 to your ad Boost to all Business?");
}

void ShopManager::OnConfirmBuyWarp(int num) {
  bus().send("PopButton", 1, 0, this);
  showPopups(false, false);
  if (num != 0 || buyname.empty()) return;
  // A confirmation pays its quote once.
  const std::string sale = std::exchange(buyname, std::string());
  // The chips may have gone elsewhere since the quote.
  if (goldtoSpent > chips()) {
    // The sale has been emptied by now, so the player needs a new quote after getting more chips.
    showPopups(false, true);
    return;
  }
  // These names must match the ones the quote methods store. A name without a branch here would
  // pay nothing yet still reach the charge below.
  if (sale == "TimeWarp") {
    bus().send("OnIncrementMoney", timewarpEarned, 0, this);
  } else if (sale == "add_adMultiplier") {
    bus().send("OnPermanentMultiplier", multiplier_Num, 0, this);
  } else if (sale == "Ad_Boost") {
    bus().send("OnBoostWithGold", 2.0, 0, this);
  }
  // One charge serves all three sales, using the price from the quote.
  bus().send("OnDicrementGold", goldtoSpent, 0, this);
}

// Takes no chips and opens no popup; days that are not finite send 0 cash.
void ShopManager::onDealsTimeWarp(double days) {
  // Worked out afresh: a pending quote stays as it is.
  const double earned = std::isfinite(days) ? timeWarpEarnings(days) : 0;
  bus().send("OnIncrementMoney", earned, 0, this);
}
