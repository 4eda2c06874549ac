/*
 * Runs the chip shop, whose rows are fixed by index: title, description, price, card and factor of
 * a row share one number. Creation fills in the missing texts, and the first frame collects the
 * cards, wires their buttons and sends the reset message that writes the labels and starts the
 * price poll. The poll lights the rows the saved chips can pay for. A purchase checks the balance
 * again, counts itself and hands the effect on as a message chosen by the row's kind.
 */
#include "upgrades/GoldUpGradeScript.h"

#include <fstream>
#include <sstream>

#include "economy/MoneyManager.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "platform/ui_write.h"

VH_COMPONENT(GoldUpGradeScript);

namespace {
// No-break spaces around "Money" and "Tycoon Investors", as the texts always had.
#define NBSP "\u00A0"
// An empty title marks a row whose texts loadItemTexts may fill in. The index has to match
// kDescriptions and kPrices: row 4 is "x27 Multiplier" and costs 100 chips.
const char* const kTitles[19] = {"",
                                 "",
                                 "x3 Multiplier",
                                 "x12 Multiplier",
                                 "x27 Multiplier",
                                 "x99 Multiplier",
                                 "x501 Multiplier",
                                 "Tycoon Claim",
                                 "1 Day Time Warp",
                                 "7 Day Time Warp",
                                 "14 Day Time Warp",
                                 "", "", "", "", "", "", "", ""};
const char* const kDescriptions[19] = {
    "",
    "",
    "Applies a permanent 3x profit multiplier to the planet you are on",
    "Applies a permanent 12x profit multiplier to the planet you are on",
    "Applies a permanent 27x profit multiplier to the planet you are on",
    "Applies a permanent 99x profit multiplier to the planet you are on",
    "Applies a permanent 501x profit multiplier to the planet you are on",
    "Immediately claim your pending Tycoon Investors without having to reset.",
    "Immediately earn" NBSP "Money" NBSP "and" NBSP "Tycoon Investors" NBSP "as if you'd idled for one day.",
    "Immediately earn" NBSP "Money" NBSP "and" NBSP "Tycoon Investors" NBSP "as if you'd idled for one week.",
    "Immediately earn" NBSP "Money" NBSP "and" NBSP "Tycoon Investors" NBSP "as if you'd idled for two weeks.",
    "", "", "", "", "", "", "", ""};
#undef NBSP
const double kPrices[19] = {10, 45, 20, 50, 100, 300, 1200, 20, 10, 25, 40, 40, 80, 40, 50, 140, 240, 50, 200};
}  // namespace

void GoldUpGradeScript::fields(vh::Fields<GoldUpGradeScript>& f) {
  using G = GoldUpGradeScript;
  f("MoneyManagerObj", &G::MoneyManagerObj)("GoldUpgradeObject", &G::GoldUpgradeObject)(
      "GoldUpgradeObjectPort", &G::GoldUpgradeObjectPort)("nameString", &G::nameString)("numProfit", &G::numProfit)(
      "btnIcon", &G::btnIcon)("availToBuy", &G::availToBuy)("availToBuyBoarder", &G::availToBuyBoarder)(
      "notAvailToBuy", &G::notAvailToBuy)("notAvailToBuyBoarder", &G::notAvailToBuyBoarder)(
      "OnStarChecking", &G::OnStarChecking)("numUpgrade", &G::numUpgrade);
}

// Each instance gets its own copies of the tables, so filling in texts leaves the constants alone.
GoldUpGradeScript::GoldUpGradeScript()
    : nameUpgradeString(std::begin(kTitles), std::end(kTitles)),
      nameUpgradeStringDiscript(std::begin(kDescriptions), std::end(kDescriptions)),
      upgradeCost(std::begin(kPrices), std::end(kPrices)) {}

// Reads lines of index, title and description parted by tabs. If the file can't be opened, the
// loop never runs and the blank texts stay blank.
void GoldUpGradeScript::loadItemTexts(const std::filesystem::path& assets, std::vector<std::string>& titles,
                                      std::vector<std::string>& descriptions) {
  std::ifstream in(assets / "upgrades" / "chips_items.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cols(line);
    std::string index, title, description;
    // The last column is read to the end of the line, so a description may itself hold tabs. Lines
    // with fewer than three columns are skipped.
    if (!std::getline(cols, index, '\t') || !std::getline(cols, title, '\t') || !std::getline(cols, description))
      continue;
    int i = -1;
    // stoi throws on text that isn't a number or doesn't fit an int; such a line is passed over
    // and reading goes on.
    try {
      i = std::stoi(index);
    } catch (...) {
      continue;
    }
    // Index 4 is refused because its title is already set, while 11 is blank and gets filled. Once
    // filled with a non-empty title, a later line for the same index is ignored too, so the first
    // one wins.
    if (i < 0 || static_cast<std::size_t>(i) >= titles.size() || !titles[static_cast<std::size_t>(i)].empty())
      continue;  // the quoted texts of the code stay as they are
    titles[static_cast<std::size_t>(i)] = title;
    descriptions[static_cast<std::size_t>(i)] = description;
  }
}

void GoldUpGradeScript::onCreate() { loadItemTexts(engine().assets(), nameUpgradeString, nameUpgradeStringDiscript); }

// checkPrices recognises a grey row by comparing its base colour with notAvailToBuy, so this look
// has to keep that colour for the base.
UpgradeRows::Look GoldUpGradeScript::grey() const {
  return {notAvailToBuy, notAvailToBuyBoarder, {0.5f, 0.5f, 0.5f, 1}};
}
UpgradeRows::Look GoldUpGradeScript::lit() const { return {availToBuy, availToBuyBoarder, {1, 1, 1, 1}}; }

// Set up at the first frame only; becoming active again adds nothing back.
void GoldUpGradeScript::onFirstFrame() {
  // Must be set before the reset message below, as the poll that message starts runs only while
  // this is true.
  OnStarChecking = true;
  listen("OnRestUpgradesGold", [this](const vh::Message&) { OnRestUpgrades(); });
  listenFor<int>("OnUpgradeAdviser", [this](int row) { OnUpProfit(row); });
  // The text and price tables have 19 entries, so surplus cards are cut off before anything is
  // indexed by row.
  if (GoldUpgradeObject.size() > 19) GoldUpgradeObject.resize(19);
  land_.clear();
  port_.clear();
  priceLand_.clear();
  pricePort_.clear();
  for (std::size_t i = 0; i < rowCount(); ++i) {
    land_.push_back(UpgradeRows::cardOf(GoldUpgradeObject[i].get()));
    // A missing portrait card still gets an entry, which keeps port_ as long as land_ and lets
    // both be indexed by the same row.
    port_.push_back(UpgradeRows::cardOf(i < GoldUpgradeObjectPort.size() ? GoldUpgradeObjectPort[i].get() : nullptr));
    auto priceOf = [](const UpgradeRows::Card& c) -> vh::UiText* {
      vh::GameObject* t = c.object ? c.object->findChild("BuyBtn/Text02") : nullptr;
      return t ? t->getComponent<vh::UiText>() : nullptr;
    };
    priceLand_.push_back(priceOf(land_[i]));
    pricePort_.push_back(priceOf(port_[i]));
    const std::string kind = kindOf(i);
    // Picks the icon by kind: 1 for the claim, 2 for a time warp, 0 for multipliers and whatever
    // else kindOf returns.
    const std::size_t icon = kind == "ClaimWithnoReset" ? 1 : kind == "TimeWarp" ? 2 : 0;
    const int row = static_cast<int>(i);
    for (UpgradeRows::Card* c : {&land_[i], &port_[i]}) {
      if (icon < btnIcon.size()) vh::ui::setSprite(c->icon, btnIcon[icon]);
      // The row number is captured by value, so the cards of both layouts buy the same row.
      if (c->buy) c->buy->addListener([this, row] { OnUpProfit(row); });
    }
  }
  // Sent last because its handler walks land_, port_ and the price labels, which must be filled by
  // then.
  bus().send("OnRestUpgradesGold", 0, 0, this);
}

void GoldUpGradeScript::onDeactivate() {
  OnStarChecking = false;
  stopListening("OnRestUpgradesGold");
  stopListening("OnUpgradeAdviser");
}

// Restores the purchase count, or starts it at 0, and rewrites the rows. They all start grey; the
// poll lights the payable ones about a second later.
void GoldUpGradeScript::OnRestUpgrades() {
  if (save().exists("TotalGoldUnlock")) {
    numUpgrade = save().getInt("TotalGoldUnlock");
  } else {
    numUpgrade = 0;
    save().setInt("TotalGoldUnlock", 0);
  }
  for (std::size_t i = 0; i < rowCount() && i < upgradeCost.size(); ++i) {
    const std::string price = " <#fff200>" + culture().formatN(upgradeCost[i], 0) + "</color> Chips";
    for (UpgradeRows::Card* c : {&land_[i], &port_[i]}) {
      vh::ui::setText(c->title, nameUpgradeString[i]);
      vh::ui::setText(c->text02, nameUpgradeStringDiscript[i]);
      UpgradeRows::setLook(*c, grey());
    }
    vh::ui::setText({priceLand_[i], pricePort_[i]}, price);
  }
  // Each refresh adds one more poll; they all end when OnStarChecking is cleared.
  startRoutine(OnCheckPrices());
}

vh::Routine GoldUpGradeScript::OnCheckPrices() {
  while (OnStarChecking) {
    co_await vh::waitSeconds(1.0f);
    // Asked again after the wait, since the component may have been deactivated during that
    // second.
    if (!OnStarChecking) break;
    checkPrices();
    co_await vh::nextFrame();
  }
}

// Sets only the look of the rows, from the saved balance. The sale itself is decided in OnUpProfit
// by MoneyManagerObj's balance.
void GoldUpGradeScript::checkPrices() {
  const double chips = save().getDouble("TotalGold", 0.0);
  bool any = false;
  for (std::size_t i = 0; i < rowCount() && i < upgradeCost.size(); ++i) {
    if (chips >= upgradeCost[i]) {
      any = true;
      // Must run before setLook, which wipes out the old colour: the notice goes out only when a
      // row turns from grey to lit, not at every poll. Going from 15 to 20 chips lights rows 2 and
      // 7, with one notice for each active card. Only the landscape card is asked, so a row isn't
      // announced twice.
      if (land_[i].base && land_[i].base->color == notAvailToBuy && land_[i].object && land_[i].object->activeSelf())
        bus().send("OnTriggerMenuNotifyOn", 13, 0, this);
      UpgradeRows::setLook(land_[i], lit());
      UpgradeRows::setLook(port_[i], lit());
    } else {
      UpgradeRows::setLook(land_[i], grey());
      UpgradeRows::setLook(port_[i], grey());
    }
  }
  // Reached when not even the cheapest row can be paid, and repeated at each poll while that
  // lasts.
  if (!any) bus().send("OnTriggerMenuNotifyOff", 13, 0, this);
}

void GoldUpGradeScript::OnUpProfit(int row) {
  // The row can also arrive with the "OnUpgradeAdviser" message, not just from a button, so it is
  // checked against both the cards and the prices.
  if (row < 0 || static_cast<std::size_t>(row) >= rowCount() || static_cast<std::size_t>(row) >= upgradeCost.size())
    return;
  const std::size_t i = static_cast<std::size_t>(row);
  const double price = upgradeCost[i];
  const double chips = MoneyManagerObj ? MoneyManagerObj->TotalGold : 0;
  // An exact balance is enough: 20 chips buy a row priced 20, and 19 get the refusal popup.
  // Without a MoneyManagerObj the balance counts as 0.
  if (chips - price < 0) {
    bus().send("PopButton", 2, 0, this);
    return;
  }
  bus().send("PopButton", 1, 0, this);
  ++numUpgrade;
  save().setInt("TotalGoldUnlock", numUpgrade);
  const std::string kind = kindOf(i);
  const double factor = i < numProfit.size() ? numProfit[i] : 0;
  // Each kind has its own payload, which the listener's type must match: the time warp sends its
  // factor, the claim its price, and a multiplier both as {factor, price}. Row 2 with a numProfit
  // of 3 would send {3, 20}.
  if (kind == "TimeWarp") {
    bus().send("OnTimeWarpGoldUpgrade", factor, 0, this);
  } else if (kind == "ClaimWithnoReset") {
    bus().send("OnClaimWithNoReset", price, 0, this);
  } else if (kind == "Multiplier") {
    bus().send("OnAddPermanentMultiplierShop", std::vector<double>{factor, price}, 0, this);
  }
}
