/*
 * Turns the lifetime earnings copied from MoneyManager into a claimable count and carries a claim
 * from the button press to its end. Buttons arrive through the registered UI actions; the popups
 * lead to claim(), where noresetClaim tells a chip claim from a resetting one. The pool and the
 * claimed total change in message handlers that save at once, and claim() goes through the bus to
 * reach them. nameWorld has to be set before the save is read, because key() appends it to each
 * key.
 */
#include "economy/InvestorManager.h"

#include <cmath>

#include "economy/MoneyManager.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(InvestorManager);

namespace {

// The lambda runs during static initialisation to register the button actions; the bool merely
// gives it a place to run. The component handed to an action must be an InvestorManager, since the
// handler casts to it.
[[maybe_unused]] const bool actionsRegistered = [] {
  auto bind = [](const char* name, void (InvestorManager::*fn)()) {
    vh::registerUiAction(std::string("InvestorManager.") + name,
                         [fn](vh::Component& c, const std::string&) { (static_cast<InvestorManager&>(c).*fn)(); });
  };
  bind("OnClaimInvestors", &InvestorManager::OnClaimInvestors);
  bind("OnCheckIfcanbuy", &InvestorManager::OnCheckIfcanbuy);
  bind("OnOpenClaimPopup", &InvestorManager::OnOpenClaimPopup);
  bind("OnClaimPopupNoReset_Chips", &InvestorManager::OnClaimPopupNoReset_Chips);
  bind("OnCloseClaimPopup", &InvestorManager::OnCloseClaimPopup);
  bind("OnCloseClaimWithChipsPopup", &InvestorManager::OnCloseClaimWithChipsPopup);
  bind("OnOpenClaimWithChipsPopup", &InvestorManager::OnOpenClaimWithChipsPopup);
  // Registered apart from the others because bind drops the action's string argument, and this
  // action needs it to tell "yes" from "no".
  vh::registerUiAction("InvestorManager.OnClaimInvestorsConfirmation", [](vh::Component& c, const std::string& a) {
    static_cast<InvestorManager&>(c).OnClaimInvestorsConfirmation(a);
  });
  return true;
}();

void showAll(const std::vector<vh::ObjectRef>& copies, bool shown) {
  for (const auto& c : copies) vh::ui::setShown(c, shown);
}

}  // namespace

void InvestorManager::fields(vh::Fields<InvestorManager>& f) {
  f("MoneyManagerObj", &InvestorManager::MoneyManagerObj)("TotalAngelText", &InvestorManager::TotalAngelText)(
      "TotalAngelTextPort", &InvestorManager::TotalAngelTextPort)(
      "TotalAngelToClaimText", &InvestorManager::TotalAngelToClaimText)(
      "TotalAngelToClaimTextPort", &InvestorManager::TotalAngelToClaimTextPort)(
      "TotalAngelbonusPercent", &InvestorManager::TotalAngelbonusPercent)(
      "TotalAngelbonusPercentPort", &InvestorManager::TotalAngelbonusPercentPort)(
      "popNoInvestor", &InvestorManager::popNoInvestor)("popNoInvestorPort", &InvestorManager::popNoInvestorPort)(
      "ClaimChipsPopup", &InvestorManager::ClaimChipsPopup)("ClaimWithChipsPopup", &InvestorManager::ClaimWithChipsPopup)(
      "OnShowNotEnoughGold", &InvestorManager::OnShowNotEnoughGold)("numAngelInvestor", &InvestorManager::numAngelInvestor)(
      "TotalAngel", &InvestorManager::TotalAngel)("TotalAngelSacrifice", &InvestorManager::TotalAngelSacrifice)(
      "TotalReset", &InvestorManager::TotalReset)(
      "numAngelInvestorEffectiveness", &InvestorManager::numAngelInvestorEffectiveness)(
      "seasonEarnings", &InvestorManager::seasonEarnings)("lifeTimeEarnings", &InvestorManager::lifeTimeEarnings)(
      "totalclaimAngle", &InvestorManager::totalclaimAngle)("tempInvestorNum", &InvestorManager::tempInvestorNum)(
      "noresetClaim", &InvestorManager::noresetClaim)("noresetGoldAmount", &InvestorManager::noresetGoldAmount)(
      "nameWorld", &InvestorManager::nameWorld);
}

// With lifetime earnings of 4e15 and 100 already claimed, the default k gives 2 x 150 - 100 = 200,
// and "Resort" gives 2 x 650 - 100 = 1200. The result is negative when more was claimed than the
// earnings yield, so callers treat zero and below as nothing to claim.
double InvestorManager::claimableNow() const {
  const std::string& scene = engine().sceneName();
  double k = 150;
  if (scene == "Resort") {
    k = 650;
  } else if (scene == "Banker") {
    k = 300;
  }
  return std::floor(std::sqrt(lifeTimeEarnings / 1e15) * k - totalclaimAngle);
}

void InvestorManager::onFirstFrame() {
  MoneyManager* wallet = MoneyManagerObj.get();
  // Comes first because key() builds the save keys below from this name. Without a wallet the name
  // is empty and the keys are the bare prefixes.
  nameWorld = wallet ? wallet->worldName : "";
  vh::ui::setShown({popNoInvestor, popNoInvestorPort}, false);
  showAll(ClaimChipsPopup, false);
  showAll(ClaimWithChipsPopup, false);
  showAll(OnShowNotEnoughGold, false);
  if (wallet) seasonEarnings = wallet->seasonEarnings;

  vh::SaveStore& s = save();
  // Writes the default when the key is missing, so the record exists in the save from the first
  // visit on.
  auto doubleOrCreate = [&s](const std::string& k, double fallback) {
    if (s.exists(k)) return s.getDouble(k, fallback);
    s.setDouble(k, fallback);
    return fallback;
  };
  totalclaimAngle = s.getDouble(key("TotalAngelClaim_"), 0);  // written only by a claim
  TotalAngel = doubleOrCreate(key("TotalAngel_"), 0);
  TotalAngelSacrifice = doubleOrCreate(key("TotalAngelSacrifice_"), 0);
  if (s.exists(key("TotalReset"))) {
    TotalReset = s.getInt(key("TotalReset"), 0);
  } else {
    TotalReset = 0;
    s.setInt(key("TotalReset"), 0);
  }
  // Starts at 2 percent, the same figure claim() returns to after a reset.
  numAngelInvestorEffectiveness = doubleOrCreate(key("BonusPerAngel"), 2);
  // claimableNow() reads this field and totalclaimAngle, so both have to be loaded before the
  // count is taken.
  if (wallet) lifeTimeEarnings = wallet->lifeTimeEarnings;

  // At the first frame any positive count shows, whatever was claimed before.
  const double c = claimableNow();
  numAngelInvestor = c > 0 ? c : 0;
  drawClaimable();

  // Added at the first frame, as the game has always done, and removed when the
  // object goes inactive: a panel made active again stays deaf until the scene
  // is loaded anew.
  listen("OnCheckInvestors", [this](const vh::Message&) { onCheckInvestors(); });
  listenFor<double>("OnIncrementAngel", [this](double x) { onIncrementAngel(x); });
  listenFor<double>("OnDicrementAngel", [this](double x) { onDicrementAngel(x); });
  listenFor<double>("OnUpgradePerBonus", [this](double x) { onUpgradePerBonus(x); });
  listenFor<double>("OnClaimWithNoReset", [this](double price) { onClaimWithNoReset(price); });
  // Lets onDeactivate() skip the removal when the object goes inactive before its first frame or a
  // second time.
  listening_ = true;
  startRoutine(OnUpdatePoolLabels());
  drawBonus();
}

void InvestorManager::onDeactivate() {
  if (!listening_) return;
  listening_ = false;
  stopListening("OnCheckInvestors");
  stopListening("OnIncrementAngel");
  stopListening("OnDicrementAngel");
  stopListening("OnUpgradePerBonus");
  stopListening("OnClaimWithNoReset");
}

// Polls instead of being told: tempInvestorNum holds the pool value last written, so the handlers
// that change TotalAngel need not draw it themselves. A change reaches the labels after about half
// a second.
vh::Routine InvestorManager::OnUpdatePoolLabels() {
  while (true) {
    co_await vh::waitSeconds(0.5f);
    if (tempInvestorNum != TotalAngel && MoneyManagerObj) {
      const std::string pool = MoneyManagerObj->GetStringForValueNumbers(TotalAngel);
      vh::ui::setText({TotalAngelText, TotalAngelTextPort}, pool);
      tempInvestorNum = TotalAngel;
    }
    co_await vh::nextFrame();
  }
}

// The wallet supplies the number format, so without one the labels keep their text.
void InvestorManager::drawClaimable() {
  if (!MoneyManagerObj) return;
  const std::string shown = MoneyManagerObj->GetStringForValueTemp(numAngelInvestor);
  vh::ui::setText({TotalAngelToClaimText, TotalAngelToClaimTextPort}, shown);
}

void InvestorManager::drawBonus() {
  const std::string shown = culture().toText(numAngelInvestorEffectiveness) + "%";
  vh::ui::setText({TotalAngelbonusPercent, TotalAngelbonusPercentPort}, shown);
}

void InvestorManager::onCheckInvestors() {
  if (MoneyManagerObj) {
    seasonEarnings = MoneyManagerObj->seasonEarnings;
    lifeTimeEarnings = MoneyManagerObj->lifeTimeEarnings;
  }
  // The current value is the fallback, so a missing record does not wipe the spent total.
  TotalAngelSacrifice = save().getDouble(key("TotalAngelSacrifice_"), TotalAngelSacrifice);
  const double c = claimableNow();
  // A positive count that fails either test below leaves the old figure standing. With 500 claimed
  // and 0 showing, a count of 300 changes nothing, while 501 is shown and sends the notification.
  if (c <= 0) {
    numAngelInvestor = 0;
  } else if (c > std::floor(totalclaimAngle) && c > numAngelInvestor) {
    // During play a count shows only once it beats what was claimed already,
    // and the programmers dot lights at every growth.
    numAngelInvestor = c;
    bus().send("OnTriggerMenuNotifyOn", 2);
  }
  drawClaimable();
}

// Builds the claimed total on the saved value, not on the field. With 200 saved, a claim of 50
// stores 250, and the pool rises by the same 50.
void InvestorManager::onIncrementAngel(double x) {
  totalclaimAngle = save().getDouble(key("TotalAngelClaim_"), 0) + x;
  save().setDouble(key("TotalAngelClaim_"), totalclaimAngle);
  TotalAngel += x;
  save().setDouble(key("TotalAngel_"), TotalAngel);
}

void InvestorManager::onDicrementAngel(double x) {
  // Spending more than the pool leaves it empty; the spent total takes all of it.
  TotalAngel = TotalAngel - x > 0 ? TotalAngel - x : 0;
  save().setDouble(key("TotalAngel_"), TotalAngel);
  TotalAngelSacrifice += x;
  save().setDouble(key("TotalAngelSacrifice_"), TotalAngelSacrifice);
}

// Adds to the percentage instead of multiplying it: 2 raised by 1 gives 3, drawn as "3%".
void InvestorManager::onUpgradePerBonus(double x) {
  numAngelInvestorEffectiveness += x;
  save().setDouble(key("BonusPerAngel"), numAngelInvestorEffectiveness);
  drawBonus();
}

// Clears the flag first, so a visit from this button starts as a resetting claim whatever an
// earlier chip popup left behind.
void InvestorManager::OnClaimInvestors() {
  noresetClaim = false;
  OnCheckIfcanbuy();
}

void InvestorManager::OnCheckIfcanbuy() {
  if (std::floor(numAngelInvestor) > 0) {
    OnOpenClaimPopup();
    bus().send("PopButton", 1);
    return;
  }
  bus().send("PopButton", 2);
  vh::ui::setShown({popNoInvestor, popNoInvestorPort}, true);
}

void InvestorManager::OnOpenClaimPopup() {
  bus().send("PopButton", 1);
  const std::string count = MoneyManagerObj ? MoneyManagerObj->GetStringForValueTemp(numAngelInvestor) : "0";
  const std::string message = "You have " + count +
                              " Programmers waiting to join and boost your profits!To hire them you will need to reset "
                              "your progress or use your chips. Choose wisely!";
  for (const auto& popup : ClaimChipsPopup) {
    vh::ui::setShown(popup, true);
    // An empty entry in the list has no child to look up, so the label is reached only past this
    // test.
    if (popup) {
      vh::ObjectRef label{"", popup->findChild("Info/InfoWhite/Gray/EnjoyText")};
      vh::ui::setText(label, message);
    }
  }
}

// Goes over the bus to onClaimWithNoReset(). The price is sent as a double, the type that listener
// asks for.
void InvestorManager::OnClaimPopupNoReset_Chips() { bus().send("OnClaimWithNoReset", 20.0); }

// Charges nothing itself: it checks the claim, notes the price and opens the second popup, and the
// chips go in claim() after a "yes". At a price of 20, 25 chips open that popup and 15 bring up
// the OnShowNotEnoughGold objects instead. Both refusals close the chip popup, which also clears
// noresetClaim.
void InvestorManager::onClaimWithNoReset(double price) {
  const double chips = MoneyManagerObj ? MoneyManagerObj->TotalGold : 0;
  // Mended: the chips are tested against the claim's own price, and a claim
  // with nothing to claim is refused before anything can be charged.
  if (std::floor(numAngelInvestor) <= 0) {
    bus().send("PopButton", 2);
    vh::ui::setShown({popNoInvestor, popNoInvestorPort}, true);
    OnCloseClaimWithChipsPopup();
    return;
  }
  if (chips >= price) {
    noresetClaim = true;
    noresetGoldAmount = price;
    OnOpenClaimWithChipsPopup();
    bus().send("PopButton", 1);
    return;
  }
  bus().send("PopButton", 2);
  showAll(OnShowNotEnoughGold, true);
  OnCloseClaimWithChipsPopup();
}

// Answers other than "yes" and "no" are ignored. Both popups share this handler; which kind of
// claim follows depends on noresetClaim alone.
void InvestorManager::OnClaimInvestorsConfirmation(const std::string& answer) {
  if (answer == "yes") {
    claim();
  } else if (answer == "no") {
    bus().send("PopButton", 1);
    OnCloseClaimPopup();
    OnCloseClaimWithChipsPopup();
    vh::ui::setShown({popNoInvestor, popNoInvestorPort}, false);
  }
}

void InvestorManager::OnCloseClaimPopup() {
  bus().send("PopButton", 1);
  showAll(ClaimChipsPopup, false);
}

// More than a visual change: clearing the flag turns a later "yes" into a resetting claim, so code
// that still needs the flag must copy it before calling this.
void InvestorManager::OnCloseClaimWithChipsPopup() {
  bus().send("PopButton", 1);
  noresetClaim = false;
  showAll(ClaimWithChipsPopup, false);
}

void InvestorManager::OnOpenClaimWithChipsPopup() {
  bus().send("PopButton", 1);
  showAll(ClaimWithChipsPopup, true);
}

// Every message goes without delay, so each step's listeners are done before
// the next step: the order is the rule.
void InvestorManager::claim() {
  // Copied before the popups close, because OnCloseClaimWithChipsPopup() clears noresetClaim and a
  // paid claim would then run on into the reset.
  const bool withChips = noresetClaim;
  const double N = numAngelInvestor;
  if (withChips && std::floor(N) <= 0) {
    // Mended: nothing to claim, nothing charged.
    OnCloseClaimPopup();
    OnCloseClaimWithChipsPopup();
    return;
  }
  // The chips are checked again at Yes, as the chips shop does: they may have
  // gone elsewhere since the popup opened. Short of them, nothing is claimed
  // and nothing charged.
  if (withChips && (MoneyManagerObj ? MoneyManagerObj->TotalGold : 0) < noresetGoldAmount) {
    bus().send("PopButton", 2);
    OnCloseClaimPopup();
    OnCloseClaimWithChipsPopup();
    showAll(OnShowNotEnoughGold, true);
    return;
  }
  bus().send("PopButton", 1);
  // Counts up from the saved number, not from the field, and stores it before the messages go out.
  TotalReset = save().getInt(key("TotalReset"), 0) + 1;
  save().setInt(key("TotalReset"), TotalReset);
  OnCloseClaimPopup();
  OnCloseClaimWithChipsPopup();
  // Taken before "OnIncrementAngel", whose handler adds N to TotalAngel; read afterwards, T would
  // already contain N and the sum below would count it twice.
  const double T = TotalAngel, S = TotalAngelSacrifice, E = numAngelInvestorEffectiveness;
  bus().send("OnIncrementAngel", N);
  numAngelInvestor = 0;
  // Makes the remembered value differ from a pool that is not empty, so the next pass of
  // OnUpdatePoolLabels() writes the pool labels again.
  tempInvestorNum = 0;
  noresetClaim = false;
  drawClaimable();
  if (withChips) {
    // A chip claim ends here with its price sent off; the world, the unlocks and the bonus
    // percentage stay as they are.
    bus().send("OnDicrementGold", noresetGoldAmount);
    return;
  }
  const double P = N + T - S > 0 ? N + T - S : N + T;
  // Whole programmers times the percentage, as a fraction: 150 at 2 percent give 3.
  const double v = std::floor(P) * E / 100;
  bus().send("OnResetAllGenerator", v);
  bus().send("OnResetAllDataAngle", 0);
  bus().send("OnResetAllData", 0);
  bus().send("OnRestMenuTriggers", 0);
  // ManagerBtnScript answers this by redrawing its hire cards from the save, so the row reset has
  // to be sent earlier for its changes to show there.
  bus().send("OnResetTotalMoney", 0);
  // The saved unlocks are zeroed before "OnGoldUnlockReset" goes out, so a listener that reads
  // them finds the cleared values.
  save().setInt(key("GoldUnlock_"), 0);
  save().setInt(key("GoldUnlock_DoubleSpeed_"), 0);
  save().setInt(key("GoldUnlock_Multiplier_"), 0);
  bus().send("OnGoldUnlockReset", 0);
  // Follows the use of E above: the reset message carries the bonus bought before the claim, and
  // purchases after it start from 2 again.
  numAngelInvestorEffectiveness = 2;
  save().setDouble(key("BonusPerAngel"), 2);
  drawBonus();
}
