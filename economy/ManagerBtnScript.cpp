/*
 * Sells managers for cash and accountants for programmers, on cards that exist once per layout.
 * Setup runs half a second after activation: it fills in the row codes, wires the buttons, writes
 * the cards and then starts the routine that recolours them twice a second or so. A purchase
 * compares the price with the wallet or the pool, hides both copies of the card and sends the
 * payment and the hire as messages. Whether a card is already used up is read from the save, not
 * kept here.
 */
#include "economy/ManagerBtnScript.h"

#include "economy/GameManager.h"
#include "economy/InvestorManager.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "platform/ui_write.h"

VH_COMPONENT(ManagerBtnScript);

namespace {

// An empty card gives an empty reference, so callers can pass a card slot without testing it
// first.
vh::ObjectRef childOf(const vh::ObjectRef& card, const char* path) {
  return vh::ObjectRef{"", card ? card->findChild(path) : nullptr};
}

// Reads past the end as a default value: an empty text, an empty reference or a price of 0. This
// lets card, text and price lists differ in length. The default is static so that the returned
// reference outlives the call; for the same reason v must not be a temporary.
template <class T>
const T& at(const std::vector<T>& v, std::size_t i) {
  static const T none{};
  return i < v.size() ? v[i] : none;
}

// The colours count as equal when their squared difference is below the
// engine's tolerance for colours.
bool sameColour(const vh::Color& a, const vh::Color& b) {
  // No square root is taken, so the limit applies to the squared distance. One channel off by
  // 0.00001 gives 1e-10 and counts as different; off by 0.000002 it gives 4e-12 and counts as
  // equal.
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

void writeCard(const vh::ObjectRef& card, const vh::SpriteRef& icon, const std::string& title,
               const std::string& price, const std::string& description) {
  vh::ui::setSprite(childOf(card, "Icon/Icon"), icon);
  vh::ui::setText(childOf(card, "Black/Text01"), title);
  vh::ui::setText(childOf(card, "Black/Text02"), price);
  vh::ui::setText(childOf(card, "Black/Text03"), description);
}

}  // namespace

void ManagerBtnScript::fields(vh::Fields<ManagerBtnScript>& f) {
  f("mainGen", &ManagerBtnScript::mainGen)("MoneyManagerObj", &ManagerBtnScript::MoneyManagerObj)(
      "investorManagerObj", &ManagerBtnScript::investorManagerObj)("mangerIcon", &ManagerBtnScript::mangerIcon)(
      "nameString", &ManagerBtnScript::nameString)("nameManagerString", &ManagerBtnScript::nameManagerString)(
      "nameManagerStringDiscript", &ManagerBtnScript::nameManagerStringDiscript)(
      "AmountManager", &ManagerBtnScript::AmountManager)("ManagerObj", &ManagerBtnScript::ManagerObj)(
      "ManagerObjAngel", &ManagerBtnScript::ManagerObjAngel)("ManagerObjPort", &ManagerBtnScript::ManagerObjPort)(
      "ManagerObjPortAngel", &ManagerBtnScript::ManagerObjPortAngel)("nameStringAngel", &ManagerBtnScript::nameStringAngel)(
      "nameManagerStringAngel", &ManagerBtnScript::nameManagerStringAngel)(
      "AmountManagerAngel3", &ManagerBtnScript::AmountManagerAngel3)(
      "nameManagerStringDiscriptAngel", &ManagerBtnScript::nameManagerStringDiscriptAngel)(
      "availColor", &ManagerBtnScript::availColor)("notavailColor", &ManagerBtnScript::notavailColor)(
      "availToBuyBoarder", &ManagerBtnScript::availToBuyBoarder)(
      "notAvailToBuyBoarder", &ManagerBtnScript::notAvailToBuyBoarder);
}

std::string ManagerBtnScript::world() const { return MoneyManagerObj ? MoneyManagerObj->worldName : ""; }

// The listeners come and go with each activation, and the setup routine starts over, so the cards
// are written afresh whenever the screen opens.
void ManagerBtnScript::onActivate() {
  listen("OnResetTotalMoney", [this](const vh::Message&) { OnResetMoney(); });
  listenFor<int>("OnHiremanagerFromAdvisor", [this](int i) { OnHiremanagerFromAdvisor(i); });
  startRoutine(OnDelaySetup());
}

void ManagerBtnScript::onDeactivate() {
  stopListening("OnResetTotalMoney");
  stopListening("OnHiremanagerFromAdvisor");
}

vh::Routine ManagerBtnScript::OnDelaySetup() {
  co_await vh::waitSeconds(0.5f);
  const MainGeneratorScript* rows = mainGen.get();
  // Replaces the codes set in the scene. It has to precede OnSetupManager() and CheckBuyManager(),
  // since managerHired() builds its save key from these codes.
  if (rows) nameString = rows->genNames_Code;
  for (std::size_t i = 0; i < ManagerObj.size(); ++i) {
    // Captured by value, so each button keeps its own card number after the loop has moved on.
    const int card = static_cast<int>(i);
    vh::ui::onClick(childOf(ManagerObj[i], "HireBtn"), [this, card] { OnBuyManager(card); });
    vh::ui::onClick(childOf(at(ManagerObjPort, i), "HireBtn"), [this, card] { OnBuyManager(card); });
    if (rows && i < rows->genNamesString.size()) {
      // Grows the list when it is too short and leaves existing entries alone; the line below then
      // replaces entry i.
      if (nameManagerStringDiscript.size() <= i) nameManagerStringDiscript.resize(i + 1);
      nameManagerStringDiscript[i] = "Manage " + rows->genNamesString[i];
    }
  }
  const std::string w = world();
  for (std::size_t j = 0; j < ManagerObjAngel.size(); ++j) {
    const int card = static_cast<int>(j);
    vh::ui::onClick(childOf(ManagerObjAngel[j], "HireBtn"), [this, card] { OnBuyManageraAngel(card); });
    vh::ui::onClick(childOf(at(ManagerObjPortAngel, j), "HireBtn"), [this, card] { OnBuyManageraAngel(card); });
    // In these worlds card 0 hires for the tenth business and card 9 for the first.
    if ((w == "Palvex" || w == "Resort") && rows && j < 10 && 9 - j < rows->genNames_Code.size()) {
      if (nameStringAngel.size() <= j) nameStringAngel.resize(j + 1);
      // Card 2 takes the code at index 7. The tests above keep 9 - j inside the list.
      nameStringAngel[j] = rows->genNames_Code[9 - j];
    }
  }
  // Has to wait until the codes and descriptions above are filled in, because it writes both to
  // the cards and looks up the hire flags by code.
  OnSetupManager();
  startRoutine(CheckBuyManager());
}

// Reads the flag in the row's own save record. This class does not write it: a purchase sends the
// hire message and hides the card directly.
bool ManagerBtnScript::managerHired(std::size_t i) const {
  return save().getBool(vh::SaveStore::tagKey("btnName_" + at(nameString, i), "HasManager"), false);
}

// The source depends on the scene. "MainScene" reads a flag in the row's record, while "Resort"
// asks for cards 0 and 1 whether a key exists, whatever value it holds. In other cases the card
// counts as still on offer.
bool ManagerBtnScript::angelTaken(std::size_t j) const {
  const std::string& scene = engine().sceneName();
  if (scene == "MainScene") {
    return save().getBool(vh::SaveStore::tagKey("btnName_" + at(nameStringAngel, j), "HasAccountant"), false);
  }
  if (scene == "Resort") {
    if (j == 0) return save().exists("OnShowEzBuyUpgrades_" + world());
    if (j == 1) return save().exists("OnShowQuickBuyUpgrades_" + world());
  }
  return false;
}

// Recomputes the visibility and text of all cards in both layouts from the save, so it can be
// called again after a reset without undoing anything first.
void ManagerBtnScript::OnSetupManager() {
  const MoneyManager* wallet = MoneyManagerObj.get();
  for (std::size_t i = 0; i < ManagerObj.size(); ++i) {
    const bool hired = managerHired(i);
    // Without a wallet there is no number format, and the price shrinks to a bare "$".
    const std::string price = "$" + (wallet ? wallet->GetStringForValue(at(AmountManager, i)) : std::string());
    for (const vh::ObjectRef* card : {&at(ManagerObj, i), &at(ManagerObjPort, i)}) {
      vh::ui::setShown(*card, !hired);
      writeCard(*card, at(mangerIcon, i), at(nameManagerString, i), price, at(nameManagerStringDiscript, i));
    }
  }
  const bool hideAll = engine().sceneName() == "Banker" || (wallet && wallet->isEventRoom);
  for (std::size_t j = 0; j < ManagerObjAngel.size(); ++j) {
    const bool taken = angelTaken(j);
    const std::string& code = at(nameStringAngel, j);
    // The accountant icons follow the first ten entries of the shared icon list. The code is
    // tested before the position: "Investor" or "All" takes entry 10 on whichever card it stands,
    // "QuickBuy" takes 12, and another code on card 1 takes 10 + 1 = 11.
    const std::size_t iconAt = code == "Investor" || code == "All" ? 10 : code == "QuickBuy" ? 12 : 10 + j;
    const std::string price =
        (wallet ? wallet->GetStringForValueNumbers(at(AmountManagerAngel3, j)) : std::string()) + " Programmers";
    for (const vh::ObjectRef* card : {&at(ManagerObjAngel, j), &at(ManagerObjPortAngel, j)}) {
      vh::ui::setShown(*card, !taken && !hideAll);
      writeCard(*card, at(mangerIcon, iconAt), at(nameManagerStringAngel, j), price,
                at(nameManagerStringDiscriptAngel, j));
    }
  }
}

// A missing object or component counts as landscape.
bool ManagerBtnScript::portraitShowing() const {
  vh::GameObject* o = find("Managers/GameScreenManager");
  const GameManager* gm = o ? o->getComponent<GameManager>() : nullptr;
  return gm && gm->portraitcheck;
}

// Cash equal to the price is enough. The refusal comes before anything is hidden or sent, so a
// failed purchase leaves the cards and the wallet alone.
void ManagerBtnScript::OnBuyManager(int card) {
  const std::size_t i = static_cast<std::size_t>(card);
  const double price = at(AmountManager, i);
  if (!MoneyManagerObj || MoneyManagerObj->totalMoney < price) {
    bus().send("PopButton", 2);
    return;
  }
  bus().send("PopButton", 1);
  // The paper effect needs the position of the copy the player is looking at.
  const vh::ObjectRef& shown = portraitShowing() ? at(ManagerObjPort, i) : at(ManagerObj, i);
  bus().send("OnParticlePaper", vh::ui::positionOf(childOf(shown, "HireBtn/Border")));
  // Both copies go, or turning the screen would offer the sold card again.
  vh::ui::setShown({at(ManagerObj, i), at(ManagerObjPort, i)}, false);
  if (i == 0) bus().send("OnShowTutorial", 8);
  bus().send("OnDicrementMoney", price);
  // The code is part of the message name, which is how one row is addressed; it must equal the
  // code that row listens with.
  bus().send("OnHireManager" + at(nameString, i), std::string("HireManager"));
}

// Pays from the programmer pool. InvestorManager handles "OnDicrementAngel" by lowering TotalAngel
// and raising the spent total: a price of 30 turns a pool of 100 into 70.
void ManagerBtnScript::OnBuyManageraAngel(int card) {
  const std::size_t j = static_cast<std::size_t>(card);
  const double price = at(AmountManagerAngel3, j);
  if (!investorManagerObj || investorManagerObj->TotalAngel < price) {
    bus().send("PopButton", 2);
    return;
  }
  bus().send("PopButton", 1);
  const vh::ObjectRef& shown = portraitShowing() ? at(ManagerObjPortAngel, j) : at(ManagerObjAngel, j);
  bus().send("OnParticlePaper", vh::ui::positionOf(shown));
  vh::ui::setShown({at(ManagerObjAngel, j), at(ManagerObjPortAngel, j)}, false);
  bus().send("OnDicrementAngel", price);
  const std::string& code = at(nameStringAngel, j);
  // These two codes stand for purchase features, not for rows, so each has a fixed message without
  // a code at its end.
  if (code == "QuickBuy") {
    bus().send("OnShowQuickBuyUpgrades", 0);
  } else if (code == "EzBuy") {
    bus().send("OnShowEzBuyUpgrades", 0);
  } else {
    bus().send("OnHireAccountant" + code, std::string("HireManager"));
  }
}

// Takes the same path as the card's button, including the cash check and the payment.
void ManagerBtnScript::OnHiremanagerFromAdvisor(int i) { OnBuyManager(i); }

void ManagerBtnScript::OnShowTutorial() { bus().send("OnShowTutorial", 3); }

// Reached by "OnResetTotalMoney", which InvestorManager sends late in a resetting claim. It drops
// this world's per-card records, one key for each card index.
void ManagerBtnScript::OnResetMoney() {
  const std::string w = world();
  for (std::size_t i = 0; i < ManagerObj.size(); ++i) {
    save().remove("ManagerHire_Manager_upNum_" + w + "_" + std::to_string(i));
  }
  for (std::size_t j = 0; j < ManagerObjAngel.size(); ++j) {
    save().remove("ManagerHire_Angle_upNum_" + w + "_" + std::to_string(j));
  }
  if (engine().sceneName() == "Resort") {
    bus().send("OnResetEzBuyUpgrades", 0);
    bus().send("OnResetQuickBuyUpgrades", 0);
  }
  // Last, because the cards are drawn from the save and should reflect what was removed above.
  OnSetupManager();
}

// Returns true when the card has just become affordable. The landscape button's present colour
// serves as the memory of the previous pass: still notavailColor means it was out of reach until
// now. A landscape card that is switched off reports nothing.
bool ManagerBtnScript::colourCard(const vh::ObjectRef& land, const vh::ObjectRef& port, bool affordable) {
  bool switchedOn = false;
  if (affordable) {
    const vh::ObjectRef base = childOf(land, "HireBtn/Base");
    const vh::UiImage* img = base ? base->getComponent<vh::UiImage>() : nullptr;
    switchedOn = img && sameColour(img->color, notavailColor) && land && land->activeSelf();
  }
  // Painting has to follow the check above; done first, it would erase the old colour and no card
  // would be reported as newly affordable.
  for (const vh::ObjectRef* card : {&land, &port}) {
    vh::ui::setColor(childOf(*card, "HireBtn/Base"), affordable ? availColor : notavailColor);
    vh::ui::setColor(childOf(*card, "HireBtn/Border"), affordable ? availToBuyBoarder : notAvailToBuyBoarder);
    vh::ui::setTextColor(childOf(*card, "HireBtn/Text01"),
                         affordable ? vh::Color{1, 1, 1, 1} : vh::Color{0.5f, 0.5f, 0.5f, 1});
  }
  return switchedOn;
}

// Repaints the cards on each pass but lights menu dot 1 just when a card changes to affordable, so
// the message is not repeated while the cash stays sufficient.
vh::Routine ManagerBtnScript::CheckBuyManager() {
  while (true) {
    co_await vh::waitSeconds(0.5f);
    bool available = false;
    const double cash = MoneyManagerObj ? MoneyManagerObj->totalMoney : 0;
    for (std::size_t i = 0; i < ManagerObj.size(); ++i) {
      // A hired manager's card counts as out of reach however much cash there is, so it cannot
      // hold the menu dot on.
      const bool affordable = cash >= at(AmountManager, i) && !managerHired(i);
      if (colourCard(ManagerObj[i], at(ManagerObjPort, i), affordable)) bus().send("OnTriggerMenuNotifyOn", 1);
      if (affordable) {
        bus().send("OnShowTutorial", 3);
        available = true;
      }
    }
    // Event rooms hide the accountant cards, so those cards are neither painted nor allowed to
    // keep the dot lit.
    if (!(MoneyManagerObj && MoneyManagerObj->isEventRoom)) {
      const double pool = investorManagerObj ? investorManagerObj->TotalAngel : 0;
      for (std::size_t j = 0; j < ManagerObjAngel.size(); ++j) {
        const bool affordable = pool >= at(AmountManagerAngel3, j) && !angelTaken(j);
        if (colourCard(ManagerObjAngel[j], at(ManagerObjPortAngel, j), affordable)) {
          bus().send("OnTriggerMenuNotifyOn", 1);
        }
        if (affordable) available = true;
      }
    }
    // Sent when neither list has an affordable card left; one such card in either of them is
    // enough to keep the dot.
    if (!available) bus().send("OnTriggerMenuNotifyOff", 1);
    co_await vh::nextFrame();
  }
}
