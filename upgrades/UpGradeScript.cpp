/*
 * Runs the list of cash upgrades: it pairs catalogue rows with their cards, restores which are
 * bought, and sells the rest. Activation builds the rows and sends "OnRestUpgradesCash", whose
 * handler lists the rows to show and starts a poll that compares the wallet with their prices.
 * Single, one-tap and bulk buying all pass through OnUpProfit, which records the purchase, adds
 * its factor to GenMultipliers and tells the business rows. Cards, prices, targets, factors and
 * bought flags share one row index.
 */
#include "upgrades/UpGradeScript.h"

#include <algorithm>
#include <cmath>

#include "economy/EconomyHooks.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "platform/ui_write.h"
#include "upgrades/UpgradeMasterScript.h"

VH_COMPONENT(UpGradeScript);

namespace {
[[maybe_unused]] const bool kActions = [] {
  // Both casts are unchecked, so these actions may be bound only to an UpGradeScript component.
  vh::registerUiAction("UpGradeScript.OnBuyNumberToUpgrade",
                       [](vh::Component& c, const std::string&) { static_cast<UpGradeScript&>(c).OnBuyNumberToUpgrade(); });
  vh::registerUiAction("UpGradeScript.OnEzBuyNumberToUpgrade", [](vh::Component& c, const std::string&) {
    static_cast<UpGradeScript&>(c).OnEzBuyNumberToUpgrade();
  });
  return true;
}();
// codes() returns a reference, so without mainGen it needs an empty list that outlives the call; a
// temporary would dangle.
const std::vector<std::string> kNoCodes;
}  // namespace

void UpGradeScript::fields(vh::Fields<UpGradeScript>& f) {
  using U = UpGradeScript;
  f("upgradeCost", &U::upgradeCost)("nameString", &U::nameString)("numProfit_1", &U::numProfit_1)(
      "nameUpgrade_1", &U::nameUpgrade_1)("nameUpgradeString_2", &U::nameUpgradeString_2)(
      "CashUpgradeObject", &U::CashUpgradeObject)("CashUpgradeObjectPort", &U::CashUpgradeObjectPort)(
      "rowPrefab", &U::rowPrefab)("rowParent", &U::rowParent)("rowParentPort", &U::rowParentPort)(
      "btnIcon", &U::btnIcon)("availToBuy", &U::availToBuy)("availToBuyBoarder", &U::availToBuyBoarder)(
      "notAvailToBuy", &U::notAvailToBuy)("notAvailToBuyBoarder", &U::notAvailToBuyBoarder)(
      "MoneyManagerObj", &U::MoneyManagerObj)("mainGen", &U::mainGen)(
      "numUpgrade", &U::numUpgrade)("GenMultipliers", &U::GenMultipliers)("ArrayTocheck", &U::ArrayTocheck)("tempNumToQuickBuy", &U::tempNumToQuickBuy)(
      "EzNumGetNumber", &U::EzNumGetNumber)("OnEzUpgradeTool", &U::OnEzUpgradeTool)(
      "OnQuickUpgrade", &U::OnQuickUpgrade)("OnStarChecking", &U::OnStarChecking)(
      "hasAvailableToBuy", &U::hasAvailableToBuy);
}

std::string UpGradeScript::world() const { return world_; }
// Every saved value of this list is keyed by world, so world_ has to be set before the first read
// or write.
std::string UpGradeScript::key(const char* prefix) const { return prefix + world_; }
const std::vector<std::string>& UpGradeScript::codes() const { return mainGen ? mainGen->genNames_Code : kNoCodes; }

// The code a business row answers to (in "BirthdayDashEvent" it carries the
// event's occurrence code), so "OnUpgradeMultiplier" + code reaches the row.
std::string UpGradeScript::messageCode(int k) const {
  return mainGen ? mainGen->codeOf(k) : std::string();
}

// Gives the index of a target in GenMultipliers, which has ten entries, hence the limit of 10. The
// first match wins, and -1 means that the target is not a business of this world.
int UpGradeScript::positionOf(const std::string& target) const {
  const auto& c = codes();
  for (std::size_t k = 0; k < c.size() && k < 10; ++k) {
    if (c[k] == target) return static_cast<int>(k);
  }
  return -1;
}

// checkBuy recognises a grey card by comparing its base colour with notAvailToBuy, so this look
// has to go on using that colour.
UpgradeRows::Look UpGradeScript::grey() const { return {notAvailToBuy, notAvailToBuyBoarder, {0.5f, 0.5f, 0.5f, 1}}; }
UpgradeRows::Look UpGradeScript::lit() const { return {availToBuy, availToBuyBoarder, {1, 1, 1, 1}}; }

void UpGradeScript::loadCatalogue() {
  // Prices given by the scene, or loaded by an earlier activation, are kept as they are.
  if (!upgradeCost.empty()) return;
  // The rows of the world's cash catalogue, derived as its component derives them.
  std::string error;
  auto world = UpgradeMasterScript::worldCatalogue(engine(), UpgradeCatalogue::List::Cash, mainGen.get(), &error);
  if (!world) {
    // Without a catalogue the arrays stay empty, which leaves the list with no rows.
    if (!error.empty()) vh::logLine("UpGradeScript: " + error);
    return;
  }
  // The catalogue object is local to this call, so its arrays can be moved out instead of copied.
  auto& d = world->arrays;
  upgradeCost = std::move(d.CostUpgrade);
  numProfit_1 = std::move(d.profitAddSingle);
  nameString = std::move(d.profitStringAdd);
  nameUpgradeString_2 = std::move(d.profitStringAddDiscription);
  nameUpgrade_1 = std::move(d.UpgradeNames);
}

void UpGradeScript::onActivate() {
  // The keys take the world name the wallet has now (event worlds set theirs at creation).
  world_ = MoneyManagerObj ? MoneyManagerObj->worldName : "";
  loadCatalogue();
  // The number of cards asked for is the number of prices, so the catalogue must be loaded before
  // this.
  CashUpgradeObject = UpgradeRows::cardsFor(engine(), CashUpgradeObject, rowPrefab, rowParent, upgradeCost.size());
  CashUpgradeObjectPort =
      UpgradeRows::cardsFor(engine(), CashUpgradeObjectPort, rowPrefab, rowParentPort, upgradeCost.size());
  // Every array holds one entry a row; a scene that gives fewer shows fewer rows.
  std::size_t n = std::min({CashUpgradeObject.size(), upgradeCost.size(), nameString.size(), numProfit_1.size()});
  // With 12 cards, 10 prices, 10 targets and 9 factors, n is 9. Names and descriptions do not
  // limit the count: they are padded with empty text below, and never cut.
  CashUpgradeObject.resize(n);
  nameUpgrade_1.resize(std::max(nameUpgrade_1.size(), n));
  nameUpgradeString_2.resize(std::max(nameUpgradeString_2.size(), n));
  land_.clear();
  port_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    land_.push_back(UpgradeRows::cardOf(CashUpgradeObject[i].get()));
    // A row without a portrait card gets a card made from null, so port_ stays as long as land_
    // and one index serves both.
    port_.push_back(UpgradeRows::cardOf(i < CashUpgradeObjectPort.size() ? CashUpgradeObjectPort[i].get() : nullptr));
  }

  listen("OnRestUpgradesCash", [this](const vh::Message&) { OnRestUpgrades(); });
  listen("OnResetAllData", [this](const vh::Message&) { OnResetAllData(); });
  std::vector<std::string> targets(nameString.begin(), nameString.begin() + static_cast<std::ptrdiff_t>(n));
  // The flags must be in place before OnLoadMultipliers, which adds up the bought rows only.
  StatusList = UpgradeRows::loadBoughtFlags(save(), key("UpgradeList_"), "CashUpgrades_", targets, world_);
  OnLoadMultipliers();
  OnStartSetup();
  // The listener registered above answers this and starts the poll, so the subscription has to
  // come first.
  bus().send("OnRestUpgradesCash", 0, 0, this);
}

void UpGradeScript::onDeactivate() {
  // Clearing the flag ends the poll: its loop tests it after each wait.
  OnStarChecking = false;
  stopListening("OnRestUpgradesCash");
  stopListening("OnResetAllData");
}

void UpGradeScript::OnLoadMultipliers() {
  // Factors are added, not multiplied: a bought row of 3 for one business and a bought "All" row
  // of 3 raise that business's entry by 6. An "Investor" row matches no business code and leaves
  // the sums alone.
  const std::size_t codeCount = std::min<std::size_t>(codes().size(), 10);
  for (std::size_t i = 0; i < StatusList.size() && i < rowCount(); ++i) {
    if (!StatusList[i]) continue;
    if (nameString[i] == "All") {
      for (std::size_t k = 0; k < codeCount; ++k) GenMultipliers[k] += numProfit_1[i];
    } else if (int k = positionOf(nameString[i]); k >= 0) {
      GenMultipliers[static_cast<std::size_t>(k)] += numProfit_1[i];
    }
  }
}

void UpGradeScript::OnStartSetup() {
  // One binding a button, however often the set-up runs (a reset, a second activation).
  for (auto& [button, id] : bindings_) button->removeListener(id);
  bindings_.clear();
  if (save().exists(key("TotalUpgrades_"))) {
    numUpgrade = save().getInt(key("TotalUpgrades_"));
  } else {
    numUpgrade = 0;
    save().setInt(key("TotalUpgrades_"), 0);
  }
  const MoneyManager* wallet = MoneyManagerObj.get();
  for (std::size_t i = 0; i < rowCount(); ++i) {
    const std::string& target = nameString[i];
    const vh::SpriteRef* icon = nullptr;
    // A business row takes the icon at its own position, while "Investor" and "All" share entry
    // 10, so btnIcon needs 11 entries for them. Without a match the card keeps its sprite.
    if (int k = positionOf(target); k >= 0 && static_cast<std::size_t>(k) < btnIcon.size()) {
      icon = &btnIcon[static_cast<std::size_t>(k)];
    } else if ((target == "Investor" || target == "All") && btnIcon.size() > 10) {
      icon = &btnIcon[10];
    }
    // The wallet's own number format is preferred; the plain culture text serves when no wallet is
    // set.
    const std::string price = wallet ? wallet->GetStringForValue(upgradeCost[i]) : culture().toText(upgradeCost[i]);
    const int row = static_cast<int>(i);
    for (UpgradeRows::Card* c : {&land_[i], &port_[i]}) {
      if (!c->object) continue;
      if (icon) vh::ui::setSprite(c->icon, *icon);
      // The landscape card keeps the icon's proportions (a layout setting, set once).
      if (c == &land_[i] && c->icon) c->icon->preserveAspect = true;
      // The row number is captured by value, so the landscape and portrait buttons buy the same
      // row. The returned id is kept because it is needed to remove the binding again.
      if (c->buy) bindings_.emplace_back(c->buy, c->buy->addListener([this, row] { OnUpProfit(row); }));
      vh::ui::setText(c->title, nameUpgrade_1[i]);
      vh::ui::setText(c->text02, nameUpgradeString_2[i] + " $" + price);
      // Cards start out grey, and checkBuy takes the step from grey to affordable as the moment to
      // light the menu dot.
      UpgradeRows::setLook(*c, grey());
    }
  }
}

void UpGradeScript::OnRestUpgrades() {
  // ArrayTocheck holds row indexes, not flags: its position s is a place in the visible list, its
  // value the row to use with the other arrays.
  ArrayTocheck = UpgradeRows::slotsOf(StatusList);
  UpgradeRows::showOnly(land_, port_, ArrayTocheck);
  OnStarChecking = true;
  // One poll a list: a refresh replaces the running one.
  if (poll_) stopRoutine(poll_);
  poll_ = startRoutine(OnCheckBuy());
}

vh::Routine UpGradeScript::OnCheckBuy() {
  while (OnStarChecking) {
    co_await vh::waitSeconds(0.8f);
    // A deactivation or reset may clear the flag during the wait, so it is tested again before the
    // wallet is looked at.
    if (!OnStarChecking) break;
    checkBuy();
    co_await vh::nextFrame();
  }
}

// Each price is compared with the whole wallet on its own. With 100 in cash and prices 60, 50 and
// 200, count is 2 and total 110, though the cash does not cover both; OnUpProfit decides again for
// each purchase.
void UpGradeScript::checkBuy() {
  const double cash = MoneyManagerObj ? MoneyManagerObj->totalMoney : 0;
  int count = 0;
  double total = 0;
  for (std::size_t s = 0; s < ArrayTocheck.size(); ++s) {
    const int r = ArrayTocheck[s];
    const std::size_t i = static_cast<std::size_t>(r);
    // The one-tap target is the first visible row, and it is held while OnEzUpgradeTool is set. A
    // purchase, a reset or a price out of reach clears the flag, and the next check then picks
    // again.
    if (s == 0 && !OnEzUpgradeTool) {
      EzNumGetNumber = r;
      EzSpriteGet = land_[i].icon ? land_[i].icon->sprite : vh::SpriteRef{};
    }
    if (cash >= upgradeCost[i]) {
      ++count;
      if (r == EzNumGetNumber) OnEzUpgradeTool = true;
      bus().send("OnShowTutorial", 12, 0, this);
      // A row that was grey until now lights the cash list's dot of the main menu.
      if (land_[i].base && land_[i].base->color == notAvailToBuy && land_[i].object->activeSelf())
        bus().send("OnTriggerMenuNotifyOn", 11, 0, this);
      // The main screen asks for tutorial step 13 when the upgrades screen opens
      // with something to buy while step 12 is still open; never cleared here.
      if (!hasAvailableToBuy && engine().sceneName() == "MainScene" && EconomyHooks::tutorialStepDone(engine(), 12) == false)
        hasAvailableToBuy = true;
      UpgradeRows::setLook(land_[i], lit());
      UpgradeRows::setLook(port_[i], lit());
      total += upgradeCost[i];
    } else {
      if (r == EzNumGetNumber) OnEzUpgradeTool = false;
      UpgradeRows::setLook(land_[i], grey());
      UpgradeRows::setLook(port_[i], grey());
    }
  }
  tempNumToQuickBuy = count;
  // Either status is sent only if its key exists in the save. This one carries 1 or 0 for
  // affordable and then the target's factor, with 0 for a target outside the rows.
  if (save().exists(key("OnShowEzBuyUpgrades_"))) {
    const std::size_t ez = static_cast<std::size_t>(EzNumGetNumber);
    bus().send("OnChangeIconEzBuy", EzSpriteGet, 0, this);
    bus().send("OnChangeStatusEzBuy",
               std::vector<double>{OnEzUpgradeTool ? 1.0 : 0.0, ez < rowCount() ? static_cast<double>(numProfit_1[ez]) : 0.0},
               0, this);
  }
  if (save().exists(key("OnShowQuickBuyUpgrades_")))
    bus().send("OnChangeStatusBuy", std::vector<double>{count > 0 ? 1.0 : 0.0, total}, 0, this);
  // This also covers an empty list, so the dot goes out once the last row is bought.
  if (count == 0) bus().send("OnTriggerMenuNotifyOff", 11, 0, this);
}

void UpGradeScript::OnUpProfit(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rowCount()) return;
  const std::size_t i = static_cast<std::size_t>(row);
  const double price = upgradeCost[i];
  const double cash = MoneyManagerObj ? MoneyManagerObj->totalMoney : 0;
  // Cash equal to the price is enough: 50 - 50 is not below 0. A refusal sends its own sound and
  // changes nothing else.
  if (cash - price < 0) {
    bus().send("PopButton", 2, 0, this);
    return;
  }
  bus().send("OnDicrementMoney", price, 0, this);
  vh::ui::setShown({land_[i].object, port_[i].object}, false);
  // The flag must be set before the refresh below, because OnRestUpgrades rebuilds the visible
  // list from StatusList.
  if (i < StatusList.size()) StatusList[i] = true;
  save().setBoolList(key("UpgradeList_"), StatusList);
  bus().send("OnCloseTutorial", 13, 0, this);
  ++numUpgrade;
  // During a bulk purchase the sound, the refresh and the effect are skipped for each row;
  // OnBuyNumberToUpgrade sends one sound and one refresh for the whole walk.
  if (!OnQuickUpgrade) {
    bus().send("PopButton", 1, 0, this);
    bus().send("OnRestUpgradesCash", 0, 0, this);
    bus().send("OnParticlePaper", UpgradeRows::particleAt(engine(), land_[i], port_[i]), 0, this);
  }
  OnEzUpgradeTool = false;
  save().setInt(key("TotalUpgrades_"), numUpgrade);

  const std::string& target = nameString[i];
  // A factor of 2.5 adds the full 2.5 to the sums, while the message to the row carries 2.
  const float factor = numProfit_1[i];
  // The rows take their sums from GenMultipliers; the payload is only the factor's whole part.
  const int whole = static_cast<int>(std::trunc(factor));
  // "OnUpgradeMultiplier" + code: heard by the row of that code (GeneratorScript).
  if (target == "All") {
    const std::size_t codeCount = std::min<std::size_t>(codes().size(), 10);
    for (std::size_t k = 0; k < codeCount; ++k) {
      // The sum is raised before the message goes out, so a row that answers by reading
      // GenMultipliers finds the new value.
      GenMultipliers[k] += factor;
      bus().send("OnUpgradeMultiplier" + messageCode(static_cast<int>(k)), whole, 0, this);
    }
  } else if (target == "Investor") {
    // This bonus is not kept in GenMultipliers, so the message carries the whole factor, fraction
    // included.
    bus().send("OnUpgradePerBonus", static_cast<double>(factor), 0, this);
  } else {
    const int k = positionOf(target);
    // A target that is no business of this world changes no sum, and the message goes out under
    // the target's own text.
    if (k >= 0) GenMultipliers[static_cast<std::size_t>(k)] += factor;
    bus().send("OnUpgradeMultiplier" + (k >= 0 ? messageCode(k) : target), whole, 0, this);
  }
}

void UpGradeScript::OnBuyNumberToUpgrade() {
  OnQuickUpgrade = true;
  bus().send("PopButton", 1, 0, this);
  // The slots as they were at the tap: buys during the walk do not refresh.
  const std::vector<int> walk = ArrayTocheck;
  // tempNumToQuickBuy dates from the last check and the wallet may have changed since, so
  // OnUpProfit tests each price again and refuses what no longer fits.
  for (int j = 0; j < tempNumToQuickBuy && static_cast<std::size_t>(j) < walk.size(); ++j) OnUpProfit(walk[static_cast<std::size_t>(j)]);
  OnQuickUpgrade = false;
  bus().send("OnRestUpgradesCash", 0, 0, this);
}

void UpGradeScript::OnEzBuyNumberToUpgrade() {
  // The flag is set only after a check found the target affordable, and a purchase clears it, so a
  // second quick tap does nothing until the next check.
  if (OnEzUpgradeTool) OnUpProfit(EzNumGetNumber);
}

void UpGradeScript::OnResetAllData() {
  numUpgrade = 0;
  OnStarChecking = false;
  // An absent counter is not created here; OnStartSetup does that further down.
  if (save().exists(key("TotalUpgrades_"))) save().setInt(key("TotalUpgrades_"), 0);
  // The flags are cleared before they are saved and before the multipliers are summed, so the save
  // holds no bought row and OnLoadMultipliers adds nothing.
  std::fill(StatusList.begin(), StatusList.end(), false);
  for (auto& [button, id] : bindings_) button->removeListener(id);
  bindings_.clear();
  save().setBoolList(key("UpgradeList_"), StatusList);
  // OnLoadMultipliers adds to whatever is there, so the ten sums must be back at zero first.
  GenMultipliers.assign(10, 0.0f);
  OnLoadMultipliers();
  OnStartSetup();
  // The one-tap target is picked afresh from the first row shown after the reset;
  // an old target could be a row the new list does not show for a long while.
  OnEzUpgradeTool = false;
  bus().send("OnRestUpgradesCash", 0, 0, this);
}
