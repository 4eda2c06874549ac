/*
 * Sells permanent upgrades for programmers, whose balance is read from the save. Activation fills
 * the catalogue and cards, loads the bought flags, adds their factors into GenMultipliers and
 * binds the buy buttons. It then sends "OnRestUpgradesAngel", which this component also hears: the
 * handler rebuilds ArrayTocheck and starts a poll that recolours the cards about once a second. A
 * buy button stores its row in NumToUpgrade and opens a confirmation, and accepting it saves the
 * purchase and announces charge and effect on the bus. One row index runs through the catalogue,
 * StatusList, land_ and port_.
 */
#include "upgrades/AngelUpGradeScript.h"

#include <algorithm>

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

VH_COMPONENT(AngelUpGradeScript);

namespace {
[[maybe_unused]] const bool kActions = [] {
  vh::registerUiAction("AngelUpGradeScript.OnAcceptSpendProgrammer", [](vh::Component& c, const std::string&) {
    static_cast<AngelUpGradeScript&>(c).OnAcceptSpendProgrammer();
  });
  vh::registerUiAction("AngelUpGradeScript.OnCancelSpendProgrammer", [](vh::Component& c, const std::string&) {
    static_cast<AngelUpGradeScript&>(c).OnCancelSpendProgrammer();
  });
  vh::registerUiAction("AngelUpGradeScript.OnBuyNumberToUpgrade", [](vh::Component& c, const std::string&) {
    static_cast<AngelUpGradeScript&>(c).OnBuyNumberToUpgrade();
  });
  return true;
}();
// codes() returns a reference, so the case without a main generator needs a list that outlives the
// call.
const std::vector<std::string> kNoCodes;
}  // namespace

void AngelUpGradeScript::fields(vh::Fields<AngelUpGradeScript>& f) {
  using A = AngelUpGradeScript;
  f("upgradeCost", &A::upgradeCost)("nameString", &A::nameString)("numProfit", &A::numProfit)(
      "nameUpgradeString", &A::nameUpgradeString)("nameUpgradeStringDiscript", &A::nameUpgradeStringDiscript)(
      "AngelUpgradeObject", &A::AngelUpgradeObject)("AngelUpgradeObjectPort", &A::AngelUpgradeObjectPort)(
      "rowPrefab", &A::rowPrefab)("rowParent", &A::rowParent)("rowParentPort", &A::rowParentPort)(
      "angelSpenTpopUp", &A::angelSpenTpopUp)("Text_TotalAngel", &A::Text_TotalAngel)("btnIcon", &A::btnIcon)(
      "availToBuy", &A::availToBuy)("availToBuyBoarder", &A::availToBuyBoarder)("notAvailToBuy", &A::notAvailToBuy)(
      "notAvailToBuyBoarder", &A::notAvailToBuyBoarder)("MoneyManagerObj", &A::MoneyManagerObj)(
      "mainGen", &A::mainGen)("numUpgrade", &A::numUpgrade)("GenMultipliers", &A::GenMultipliers)(
      "ArrayTocheck", &A::ArrayTocheck)("tempNumToQuickBuy", &A::tempNumToQuickBuy)(
      "NumToUpgrade", &A::NumToUpgrade)("OnQuickUpgrade", &A::OnQuickUpgrade)("OnStarChecking", &A::OnStarChecking);
}

const std::vector<std::string>& AngelUpGradeScript::codes() const {
  return mainGen ? mainGen->genNames_Code : kNoCodes;
}
std::string AngelUpGradeScript::messageCode(int k) const { return mainGen ? mainGen->codeOf(k) : std::string(); }

int AngelUpGradeScript::positionOf(const std::string& target) const {
  const auto& c = codes();
  // The cap of 10 matches the length of GenMultipliers, which the result indexes. A name that is
  // no code gives -1.
  for (std::size_t k = 0; k < c.size() && k < 10; ++k) {
    if (c[k] == target) return static_cast<int>(k);
  }
  return -1;
}

std::string AngelUpGradeScript::formatted(double v) const {
  return MoneyManagerObj ? MoneyManagerObj->GetStringForValueNumbers(v) : culture().toText(v);
}

// Read from the save on each call, so a charge shows up only once the receiver of
// "OnDicrementAngel" has written it. The quick buy relies on this between two purchases.
double AngelUpGradeScript::balance() const { return save().getDouble(key("TotalAngel_"), 0.0); }

UpgradeRows::Look AngelUpGradeScript::grey() const {
  // The base colour doubles as a marker: checkBuy compares against notAvailToBuy to tell that a
  // card was not affordable until now.
  return {notAvailToBuy, notAvailToBuyBoarder, {0.5f, 0.5f, 0.5f, 1}};
}
UpgradeRows::Look AngelUpGradeScript::lit() const { return {availToBuy, availToBuyBoarder, {1, 1, 1, 1}}; }

void AngelUpGradeScript::loadCatalogue() {
  // Costs already present, from the scene or an earlier activation, are kept; the world's
  // catalogue is only a source for an empty list.
  if (!upgradeCost.empty()) return;
  // The rows of the world's programmer catalogue, derived as its component
  // (AngelUpgradeList) derives them.
  std::string error;
  auto world =
      UpgradeMasterScript::worldCatalogue(engine(), UpgradeCatalogue::List::Programmer, mainGen.get(), &error);
  if (!world) {
    // A missing catalogue without an error text is passed over silently, and the component then
    // runs with no rows.
    if (!error.empty()) vh::logLine("AngelUpGradeScript: " + error);
    return;
  }
  auto& d = world->arrays;
  upgradeCost = std::move(d.CostUpgrade);
  numProfit = std::move(d.profitAdd);
  nameString = std::move(d.profitStringAdd);
  nameUpgradeStringDiscript = std::move(d.profitStringAddDiscription);
  nameUpgradeString = std::move(d.UpgradeNames);
}

void AngelUpGradeScript::showPopups(bool shown) {
  for (const vh::ObjectRef& p : angelSpenTpopUp) vh::ui::setShown(p, shown);
}

void AngelUpGradeScript::onActivate() {
  world_ = MoneyManagerObj ? MoneyManagerObj->worldName : "";
  loadCatalogue();
  // The number of cards follows the number of costs, so the catalogue has to be loaded first.
  AngelUpgradeObject = UpgradeRows::cardsFor(engine(), AngelUpgradeObject, rowPrefab, rowParent, upgradeCost.size());
  AngelUpgradeObjectPort =
      UpgradeRows::cardsFor(engine(), AngelUpgradeObjectPort, rowPrefab, rowParentPort, upgradeCost.size());
  // A row needs a landscape card, a cost, a target and a factor, so the shortest list decides.
  // With 12 cards, 10 costs, 10 targets and 9 factors, 9 rows remain.
  const std::size_t n = std::min({AngelUpgradeObject.size(), upgradeCost.size(), nameString.size(), numProfit.size()});
  AngelUpgradeObject.resize(n);
  // Titles and descriptions do not limit the rows; missing ones are padded with empty text so that
  // indexing by row stays valid.
  nameUpgradeString.resize(std::max(nameUpgradeString.size(), n));
  nameUpgradeStringDiscript.resize(std::max(nameUpgradeStringDiscript.size(), n));
  land_.clear();
  port_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    land_.push_back(UpgradeRows::cardOf(AngelUpgradeObject[i].get()));
    // A row without a portrait card still gets an entry, which keeps port_ aligned with land_. Its
    // null object is what later code tests.
    port_.push_back(UpgradeRows::cardOf(i < AngelUpgradeObjectPort.size() ? AngelUpgradeObjectPort[i].get() : nullptr));
  }

  // Both listeners are in place before the message at the end of activation, which has to reach
  // OnRestUpgrades to show the cards and start the poll.
  listen("OnRestUpgradesAngel", [this](const vh::Message&) { OnRestUpgrades(); });
  listen("OnResetAllDataAngle", [this](const vh::Message&) { OnResetAllDataAngle(); });
  std::vector<std::string> targets(nameString.begin(), nameString.begin() + static_cast<std::ptrdiff_t>(n));
  StatusList = UpgradeRows::loadBoughtFlags(save(), key("AngelUpgradeList_"), "AngleUpgrades_", targets, world_);
  showPopups(false);
  OnLoadMultipliers();
  OnStartSetup();
  bus().send("OnRestUpgradesAngel", 0, 0, this);
}

void AngelUpGradeScript::onDeactivate() {
  // Ends the poll: OnCheckBuy tests this flag after its wait and leaves before touching a card.
  OnStarChecking = false;
  stopListening("OnRestUpgradesAngel");
  stopListening("OnResetAllDataAngle");
}

void AngelUpGradeScript::OnLoadMultipliers() {
  const std::size_t codeCount = std::min<std::size_t>(codes().size(), 10);
  for (std::size_t i = 0; i < StatusList.size() && i < rowCount(); ++i) {
    if (!StatusList[i]) continue;
    // Factors of bought rows are added, not multiplied: 3 and 5 for the same code contribute 8. A
    // target that is neither "All" nor a code is passed over here.
    const float factor = static_cast<float>(numProfit[i]);
    if (nameString[i] == "All") {
      for (std::size_t k = 0; k < codeCount; ++k) GenMultipliers[k] += factor;
    } else if (int k = positionOf(nameString[i]); k >= 0) {
      GenMultipliers[static_cast<std::size_t>(k)] += factor;
    }
  }
}

void AngelUpGradeScript::OnStartSetup() {
  // One binding a button, however often the set-up runs (a reset, a second activation).
  for (auto& [button, id] : bindings_) button->removeListener(id);
  bindings_.clear();
  // Writes a zero when the key is absent, so the count exists in the save from the first set-up
  // on.
  if (save().exists(key("TotalAngelUnlock_"))) {
    numUpgrade = save().getInt(key("TotalAngelUnlock_"));
  } else {
    numUpgrade = 0;
    save().setInt(key("TotalAngelUnlock_"), 0);
  }
  for (std::size_t i = 0; i < rowCount(); ++i) {
    const std::string text =
        nameUpgradeStringDiscript[i] + " <#fff200>" + formatted(upgradeCost[i]) + "</color> Programmers";
    // The click handler needs its own copy of the row number, as the loop variable has moved on by
    // the time of a tap.
    const int row = static_cast<int>(i);
    for (UpgradeRows::Card* c : {&land_[i], &port_[i]}) {
      if (!c->object) continue;
      // The icon at index 10 is used, so the list must hold at least 11 entries; a shorter one
      // leaves the card's icon as it is.
      if (btnIcon.size() > 10) vh::ui::setSprite(c->icon, btnIcon[10]);
      // The id is kept with its button because removing the listener later needs both.
      if (c->buy) bindings_.emplace_back(c->buy, c->buy->addListener([this, row] { OnUpProfit(row); }));
      vh::ui::setText(c->title, nameUpgradeString[i]);
      vh::ui::setText(c->text02, text);
      // Cards start grey, so the first check that finds one affordable counts as a change and can
      // raise the notification.
      UpgradeRows::setLook(*c, grey());
    }
  }
}

void AngelUpGradeScript::OnRestUpgrades() {
  // The slots are recomputed from the bought flags, so StatusList must be up to date before
  // "OnRestUpgradesAngel" is sent.
  ArrayTocheck = UpgradeRows::slotsOf(StatusList);
  UpgradeRows::showOnly(land_, port_, ArrayTocheck);
  // Has to be true before the routine starts, since its loop tests the flag on entry.
  OnStarChecking = true;
  // Each purchase comes through here again; without stopping the running poll, several would work
  // side by side.
  if (poll_) stopRoutine(poll_);
  poll_ = startRoutine(OnCheckBuy());
}

vh::Routine AngelUpGradeScript::OnCheckBuy() {
  while (OnStarChecking) {
    co_await vh::waitSeconds(1.0f);
    // The flag may have been cleared during the wait, by a deactivation or a reset, so it is
    // tested again before the cards are touched.
    if (!OnStarChecking) break;
    checkBuy();
    co_await vh::nextFrame();
  }
}

void AngelUpGradeScript::checkBuy() {
  // Read once, so the label and all rows are judged against the same balance.
  const double b = balance();
  for (const vh::ObjectRef& label : Text_TotalAngel) vh::ui::setText(label, "Total Programmers " + formatted(b));
  int count = 0;
  double total = 0;
  for (const int r : ArrayTocheck) {
    const std::size_t i = static_cast<std::size_t>(r);
    // Each row is compared with the full balance, not with what earlier rows would leave. With 100
    // programmers and costs of 60 and 70, both light up, count is 2 and total is 130.
    if (b >= upgradeCost[i]) {
      ++count;
      // Notifies only on the change from grey to lit and only for a card that is switched on. The
      // test must come before setLook, which overwrites the colour it reads.
      if (land_[i].base && land_[i].base->color == notAvailToBuy && land_[i].object->activeSelf())
        bus().send("OnTriggerMenuNotifyOn", 12, 0, this);
      UpgradeRows::setLook(land_[i], lit());
      UpgradeRows::setLook(port_[i], lit());
      total += upgradeCost[i];
    } else {
      UpgradeRows::setLook(land_[i], grey());
      UpgradeRows::setLook(port_[i], grey());
    }
  }
  // OnBuyNumberToUpgrade takes this many rows from the front of ArrayTocheck.
  tempNumToQuickBuy = count;
  // The quick-buy state is sent only once this key exists. It carries 1 or 0 for whether a row is
  // affordable, then the summed price of the affordable rows.
  if (save().exists(key("OnShowQuickBuyUpgrades_")))
    bus().send("OnChangeStatusBuy_Angle", std::vector<double>{count > 0 ? 1.0 : 0.0, total}, 0, this);
  if (count == 0) bus().send("OnTriggerMenuNotifyOff", 12, 0, this);
}

void AngelUpGradeScript::OnUpProfit(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rowCount()) return;
  // Marks a single purchase, for which OnAcceptSpendProgrammer sends no particle message.
  OnQuickUpgrade = false;
  const double price = upgradeCost[static_cast<std::size_t>(row)];
  // A price equal to the balance passes. A refusal leaves the popup closed and NumToUpgrade
  // unchanged.
  if (balance() - price < 0) {
    bus().send("PopButton", 2, 0, this);
    return;
  }
  bus().send("PopButton", 1, 0, this);
  // The popup's accept action carries no row, so the choice waits here until it is confirmed.
  NumToUpgrade = row;
  const std::string text =
      " Are you sure you want to spend <#fff200>" + formatted(price) + "</color> programmers for this upgrade?";
  for (const vh::ObjectRef& p : angelSpenTpopUp) {
    vh::ui::setShown(p, true);
    if (p) vh::ui::setText(p->findChild("InvestorsYesNoBg/Text03"), text);
  }
}

void AngelUpGradeScript::OnAcceptSpendProgrammer() {
  // Completes the purchase of the row in NumToUpgrade. The price is not compared with the balance
  // here; OnUpProfit and OnBuyNumberToUpgrade do that before.
  if (NumToUpgrade < 0 || static_cast<std::size_t>(NumToUpgrade) >= rowCount()) return;
  const std::size_t i = static_cast<std::size_t>(NumToUpgrade);
  if (OnQuickUpgrade) {
    // The position is taken while the cards have not yet been hidden by the next step.
    bus().send("OnParticlePaper", UpgradeRows::particleAt(engine(), land_[i], port_[i]), 0, this);
  }
  vh::ui::setShown({land_[i].object, port_[i].object}, false);
  // The flag is set before "OnRestUpgradesAngel" goes out, because the handler derives the
  // remaining rows from it; otherwise the bought card would be listed again.
  if (i < StatusList.size()) StatusList[i] = true;
  save().setBoolList(key("AngelUpgradeList_"), StatusList);
  ++numUpgrade;
  bus().send("OnRestUpgradesAngel", 0, 0, this);
  save().setInt(key("TotalAngelUnlock_"), numUpgrade);
  const double price = upgradeCost[i];
  bus().send("OnDicrementAngel", price, 0, this);

  const std::string& target = nameString[i];
  const double factor = numProfit[i];
  const std::size_t codeCount = std::min<std::size_t>(codes().size(), 10);
  bool levelRow = false;
  // "OnAngelMultiplier" + code and "OnLevelUpgrade_" + code + "_Level": heard by the row of that code (GeneratorScript).
  if (target == "All") {
    for (std::size_t k = 0; k < codeCount; ++k) {
      // The same addition as in OnLoadMultipliers, so the running totals match what the saved
      // flags give when they are loaded.
      GenMultipliers[k] += static_cast<float>(factor);
      bus().send("OnAngelMultiplier" + messageCode(static_cast<int>(k)), factor, 0, this);
    }
  } else if (target == "Investor") {
    // This target has its own message and leaves GenMultipliers alone.
    bus().send("OnUpgradePerBonus", factor, 0, this);
  } else {
    for (std::size_t k = 0; k < codeCount; ++k) {
      // A code "abc" is matched by the target "abc_Level". Such a row sends a level message and
      // adds nothing to GenMultipliers.
      if (target == codes()[k] + "_Level") {
        bus().send("OnLevelUpgrade_" + messageCode(static_cast<int>(k)) + "_Level", factor, 0, this);
        levelRow = true;
        break;
      }
    }
    if (!levelRow) {
      const int k = positionOf(target);
      if (k >= 0) GenMultipliers[static_cast<std::size_t>(k)] += static_cast<float>(factor);
      // A target that is no known code is sent under its own name, without an entry in
      // GenMultipliers.
      bus().send("OnAngelMultiplier" + (k >= 0 ? messageCode(k) : target), factor, 0, this);
    }
  }
  showPopups(false);
}

void AngelUpGradeScript::OnCancelSpendProgrammer() { showPopups(false); }

void AngelUpGradeScript::OnBuyNumberToUpgrade() {
  OnQuickUpgrade = true;
  bus().send("PopButton", 1, 0, this);
  // Works on a copy, because each purchase sends "OnRestUpgradesAngel", whose handler replaces
  // ArrayTocheck. The count dates from the last poll, so it is capped: 3 counted with 2 rows left
  // gives 2.
  const std::vector<int> walk(ArrayTocheck.begin(),
                              ArrayTocheck.begin() + std::min<std::ptrdiff_t>(tempNumToQuickBuy,
                                                                              static_cast<std::ptrdiff_t>(ArrayTocheck.size())));
  for (const int r : walk) {
    NumToUpgrade = r;
    // The walk ends silently at the first row the pool no longer covers.
    if (upgradeCost[static_cast<std::size_t>(r)] > balance()) break;
    OnAcceptSpendProgrammer();
  }
}

void AngelUpGradeScript::OnResetAllDataAngle() {
  numUpgrade = 0;
  OnStarChecking = false;
  // Zeroed in the save before OnStartSetup runs, which reads numUpgrade back from this key and
  // would otherwise restore the old count.
  if (save().exists(key("TotalAngelUnlock_"))) save().setInt(key("TotalAngelUnlock_"), 0);
  // With all flags cleared, OnLoadMultipliers below adds nothing, and the zeroed GenMultipliers
  // stay at zero.
  std::fill(StatusList.begin(), StatusList.end(), false);
  for (auto& [button, id] : bindings_) button->removeListener(id);
  bindings_.clear();
  save().setBoolList(key("AngelUpgradeList_"), StatusList);
  GenMultipliers.assign(10, 0.0f);
  OnLoadMultipliers();
  OnStartSetup();
  // Brings all rows back on show and, through OnRestUpgrades, switches on again the poll that was
  // stopped above.
  bus().send("OnRestUpgradesAngel", 0, 0, this);
}
