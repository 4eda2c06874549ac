/*
 * Weighs five kinds of next step against the cash or chips at hand and turns the chosen one into a
 * bus message. OnShowTip stores one result per kind in results_, copies a single proposal into
 * typeUpgrade, genStringToUpgrade and numberOfUpgrade, and opens the tip popup. The later
 * "OnShowAdvisor" message opens the single or the multiple panel, and its button reaches
 * perform(), which works from those stored values. evaluate() changes no state, so AdviserChecker
 * can poll through OnCheckCanAdvise between these steps without replacing the advice on show.
 */
#include "upgrades/AdvisorScript.h"

#include <algorithm>

#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/ManagerBtnScript.h"
#include "economy/MoneyManager.h"
#include "economy/UnitPricing.h"
#include "platform/engine.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "upgrades/AdviserChecker.h"
#include "upgrades/GoldUpGradeScript.h"
#include "upgrades/UnlockSript.h"

VH_COMPONENT(AdvisorScript);

namespace {
// Registers the button actions during static initialisation; the returned value only gives the
// lambda a variable to initialise. The cast requires that each action is called on an
// AdvisorScript component.
const bool kActions = [] {
  auto bind = [](const char* name, void (AdvisorScript::*fn)()) {
    vh::registerUiAction(name, [fn](vh::Component& c, const std::string&) { (static_cast<AdvisorScript&>(c).*fn)(); });
  };
  bind("AdvisorScript.OnShowTip", &AdvisorScript::OnShowTip);
  bind("AdvisorScript.OnUpgrade", &AdvisorScript::OnUpgrade);
  bind("AdvisorScript.OnCloseAdviser", &AdvisorScript::OnCloseAdviser);
  bind("AdvisorScript.OnCloseNoAdviserAvailable", &AdvisorScript::OnCloseNoAdviserAvailable);
  bind("AdvisorScript.OnCloseTipPopup", &AdvisorScript::OnCloseTipPopup);
  return true;
}();

// Shared by the offer in evaluate() and the charge in perform(), so the price shown and the price
// taken stay equal.
constexpr double kOfflineBoostChips = 10;

// The result also indexes results_, so the order of kKinds is the order of the stored advice. An
// unknown or empty kind gives -1, which callers must test before indexing.
int kindIndex(const std::string& kind) {
  for (int i = 0; i < 5; ++i) {
    if (kind == AdvisorScript::kKinds[i]) return i;
  }
  return -1;
}
}  // namespace

void AdvisorScript::fields(vh::Fields<AdvisorScript>& f) {
  using A = AdvisorScript;
  f("mainGen", &A::mainGen)("MoneyManager", &A::MoneyManager)("GoldUpgrade", &A::GoldUpgrade)(
      "genUnlocks_Levels", &A::genUnlocks_Levels)("tipPop", &A::tipPop)("NoAdVisorAvailble", &A::NoAdVisorAvailble)(
      "landScapeAdvisor", &A::landScapeAdvisor)("textMessage", &A::textMessage)(
      "multiplierAdvise", &A::multiplierAdvise)("adviseOkaybtn", &A::adviseOkaybtn)(
      "adviseOkaybtn_Port", &A::adviseOkaybtn_Port)("ActiveMultiplerAdvise", &A::ActiveMultiplerAdvise);
}

// ---- activation

void AdvisorScript::onActivate() {
  // Without a main generator the name lists keep what they held; evaluate() then puts an empty
  // name in its texts for a row they do not cover.
  if (mainGen) {
    nameGen = mainGen->genNames_Code;
    nameGenString = mainGen->genNamesString;
  }
  showAll(landScapeAdvisor, false);
  showAll(NoAdVisorAvailble, false);
  if (ActiveMultiplerAdvise) {
    showAll(multiplierAdvise, false);
    for (auto* rows : {&adviseOkaybtn, &adviseOkaybtn_Port}) showAll(*rows, false);
    // wired_ limits the binding to one activation of this component; later activations hide the
    // panels again but bind nothing more.
    if (!wired_) {
      for (auto* rows : {&adviseOkaybtn, &adviseOkaybtn_Port}) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
          vh::GameObject* button = (*rows)[i] ? (*rows)[i]->findChild("HireBtn") : nullptr;
          if (!button) continue;
          // A row past the fifth gets an empty kind. perform() finds no index for it and sends
          // nothing, so its button only closes the panel. The click handler holds its own copy
          // because this variable ends with the loop pass.
          const std::string kind = i < 5 ? kKinds[i] : "";
          vh::ui::onClick(button, [this, kind] { OnUpgradeMultipler(kind); });
        }
      }
      wired_ = true;
    }
  }
  // The panel is chosen when the message arrives, from the count the last OnShowTip left. With 3
  // pieces of advice the multiple panel opens; with 1 the single panel opens even in multiple
  // mode, and OnShowTip has filled it for that case.
  listen("OnShowAdvisor", [this](const vh::Message&) {
    const bool multiple = ActiveMultiplerAdvise && numAdvice > 1;
    showAll(multiple ? multiplierAdvise : landScapeAdvisor, true);
  });
}

void AdvisorScript::onDeactivate() { stopListening("OnShowAdvisor"); }

// ---- evaluation

double AdvisorScript::cash() const { return MoneyManager ? MoneyManager->totalMoney : 0; }
double AdvisorScript::chips() const { return MoneyManager ? MoneyManager->TotalGold : 0; }
std::string AdvisorScript::money(double v) const { return MoneyManager ? MoneyManager->GetStringForValue(v) : ""; }

// Returns the best candidate of one kind, or an Advice of cost 0. The index i is shared by the
// children of "Generators/LandScape", genUnlocks_Levels, nameGenString and the manager lists, so
// all of them must keep the same order.
AdvisorScript::Advice AdvisorScript::evaluate(const std::string& kind) const {
  Advice best;
  const vh::GameObject* rowsParent = engine().find("Generators/LandScape");
  std::vector<GeneratorScript*> rows;
  if (rowsParent) {
    for (std::size_t i = 0; i < rowsParent->childCount(); ++i) {
      // A child without a GeneratorScript is kept as a null entry; dropping it would shift the
      // later rows against the other lists. counted() filters it out.
      rows.push_back(rowsParent->child(i)->getComponent<GeneratorScript>());
    }
  }
  auto name = [this](std::size_t i) { return i < nameGenString.size() ? nameGenString[i] : std::string(); };
  auto counted = [this](const GeneratorScript* row) { return row && save().exists(row->record()); };
  // The two chips kinds are weighed against chips, the other kinds against cash. A price equal to
  // the balance is still affordable.
  const double balance = kind == "UpgradeOffline" || kind == "UpgradeChips" ? chips() : cash();
  auto affordable = [balance](double cost) { return balance - cost >= 0; };

  if (kind == "Upgrade") {
    int bestToGo = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const GeneratorScript* row = rows[i];
      const UnlockSript* ladder = i < genUnlocks_Levels.size() ? genUnlocks_Levels[i].get() : nullptr;
      if (!counted(row) || !ladder || ladder->OnDoneUnlock) continue;
      // The number of milestones already reached, which is also the index of the next one in
      // numLevels.
      const int m = save().getInt(row->recordKey("Unlocked"), 0);
      // A count at or past the ladder's end has no next milestone to advise.
      if (m < 0 || m >= static_cast<int>(ladder->numLevels.size())) continue;
      const int L = row->levelItem;
      const int T = ladder->numLevels[static_cast<std::size_t>(m)];
      // Only a business that is already unlocked and still below its milestone qualifies. At level
      // 10 with a milestone at 25, the price asked for below covers 15 levels.
      if (L < 1 || T <= L) continue;
      const double first = UnitPricing::firstUnitPrice(row->upgradeAmount, row->hasAccountantGen);
      const double cost = UnitPricing::sumOfUnits(first, row->percentIncrease, L, T - L);
      // A price of 0 is skipped because Advice uses cost 0 to say that nothing was found.
      if (!affordable(cost) || cost == 0) continue;
      // Here the fewest levels to go win, not the lowest price. With 15 and 8 to go the second row
      // is taken, and on a tie the earlier row stays.
      if (best.found() && T - L >= bestToGo) continue;
      bestToGo = T - L;
      const std::string message =
          static_cast<std::size_t>(m) < ladder->unlockMessage.size() ? ladder->unlockMessage[static_cast<std::size_t>(m)] : "";
      // The values fill Advice by position: cost, code, amount, message, action, text01 to text03,
      // button. Reordering the struct's text fields would still compile and put texts on the wrong
      // labels.
      best = Advice{cost, row->nameString, static_cast<double>(T - L),
                    "Upgrade your " + name(i) + " to Level " + std::to_string(T) + " and you get " + message,
                    "UPGRADE", "Upgrade " + name(i) + " to Level " + std::to_string(T), "$" + money(cost), message,
                    "UPGRADE"};
    }
  } else if (kind == "Unlock") {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const GeneratorScript* row = rows[i];
      if (!counted(row) || row->levelItem != 0) continue;
      const double cost = UnitPricing::firstUnitPrice(row->upgradeAmount, row->hasAccountantGen);
      if (!affordable(cost) || cost == 0) continue;
      // The cheapest locked business wins, and equal prices keep the earlier row.
      if (best.found() && cost >= best.cost) continue;
      const std::string message = "Unlock " + name(i) + " and earn more";
      best = Advice{cost, row->nameString, 1, message, "UPGRADE", message, "$" + money(cost), "", "UPGRADE"};
    }
  } else if (kind == "HireManager") {
    const vh::GameObject* o = engine().find("Managers/HireManager");
    const ManagerBtnScript* hire = o ? o->getComponent<ManagerBtnScript>() : nullptr;
    if (!hire) return best;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const GeneratorScript* row = rows[i];
      // A manager is proposed only for an unlocked business that has none yet and for which the
      // hire list holds a price.
      if (!counted(row) || row->levelItem < 1 || row->hasManagerGen || i >= hire->AmountManager.size()) continue;
      const double cost = hire->AmountManager[i];
      if (!affordable(cost) || cost == 0) continue;
      if (best.found() && cost >= best.cost) continue;
      const std::string manager = i < hire->nameManagerString.size() ? hire->nameManagerString[i] : "";
      // The amount is the row index here, not a quantity; perform() sends it on to tell which
      // manager to hire.
      best = Advice{cost, row->nameString, static_cast<double>(i), "Hire " + manager + " to manage " + name(i), "HIRE",
                    name(i), "$" + money(cost), "Hire " + manager, "HIRE"};
    }
  } else if (kind == "UpgradeOffline") {
    if (affordable(kOfflineBoostChips)) {
      const std::string chipsText = vh::shortestText(kOfflineBoostChips);
      best = Advice{kOfflineBoostChips, "", 0,
                    "Would you like to increase your offline multiplier to x5 for " + chipsText + " Chips?",
                    chipsText + " Chips", "Increase your offline multiplier to x5", chipsText + " Chips", "",
                    chipsText + " Chips"};
    }
  } else if (kind == "UpgradeChips") {
    if (!GoldUpgrade) return best;
    const GoldUpGradeScript& list = *GoldUpgrade;
    for (std::size_t j = 0; j < list.nameString.size() && j < list.upgradeCost.size(); ++j) {
      // Only these two names are ever proposed from the chips list, whatever the other entries
      // cost.
      if (list.nameString[j] != "Multiplier" && list.nameString[j] != "TimeWarp") continue;
      const double cost = list.upgradeCost[j];
      if (!affordable(cost) || cost == 0) continue;
      if (best.found() && cost >= best.cost) continue;
      const std::string title = j < list.nameUpgradeString.size() ? list.nameUpgradeString[j] : "";
      const std::string description = j < list.nameUpgradeStringDiscript.size() ? list.nameUpgradeStringDiscript[j] : "";
      const std::string price = vh::shortestText(cost) + " Chips";
      // The amount is the entry's position in the whole list, counting the skipped names, because
      // the receiver gets it as an index.
      best = Advice{cost, "", static_cast<double>(j), "Upgrade " + title + ", " + description, price, title, price,
                    description, price};
    }
  }
  return best;
}

bool AdvisorScript::OnCheckCanAdvise() const {
  // Stops at the first kind with a candidate and writes nothing to results_, so the advice stored
  // for an open panel survives the check.
  for (const char* kind : kKinds) {
    if (evaluate(kind).found()) return true;
  }
  return false;
}

const AdvisorScript::Advice& AdvisorScript::lastAdvice(const std::string& kind) const {
  // The reference must outlive the call, so an unknown kind gets this shared empty advice. For a
  // known kind it points into results_, which the next OnShowTip overwrites.
  static const Advice none;
  const int i = kindIndex(kind);
  return i < 0 ? none : results_[i];
}

// ---- the tip

void AdvisorScript::OnShowTip() {
  bus().send("PopButton", 1, 0, this);
  // The pulse stops where it stands until the next check.
  if (auto* checker = gameObject().getComponent<AdviserChecker>()) checker->hasAdvise = false;
  numAdvice = 0;
  // All five kinds are evaluated before anything is filled in, so the rows, the count and the
  // proposal come from one set of results.
  for (int i = 0; i < 5; ++i) results_[i] = evaluate(kKinds[i]);
  int proposed = -1;
  if (ActiveMultiplerAdvise) {
    // Holds the last kind found, so it identifies the advice only when numAdvice ends at 1.
    int only = -1;
    for (int i = 0; i < 5; ++i) {
      const bool found = results_[i].found();
      if (found) {
        fillRow(static_cast<std::size_t>(i), results_[i]);
        ++numAdvice;
        only = i;
      }
      // Rows are hidden as well as shown here, so a kind that was advised last time and is not now
      // disappears.
      for (auto* rows : {&adviseOkaybtn, &adviseOkaybtn_Port}) {
        if (static_cast<std::size_t>(i) < rows->size()) vh::ui::setShown((*rows)[static_cast<std::size_t>(i)], found);
      }
    }
    if (numAdvice == 1) proposed = only;
  } else {
    // Of the cash steps the dearest one the cash covers: the biggest move the
    // player can make now (on equal prices the earlier kind).
    for (int i = 0; i < 3; ++i) {
      // With costs of 500, 1200 and 1200 the second kind, "Unlock", is proposed, since only a
      // strictly higher cost replaces it.
      if (results_[i].found() && (proposed < 0 || results_[i].cost > results_[proposed].cost)) proposed = i;
    }
    // Chips steps are considered only when no cash step exists, because the two currencies cannot
    // be compared by amount.
    if (proposed < 0) {
      const bool offline = results_[3].found(), chipsUpgrade = results_[4].found();
      if (offline && chipsUpgrade) {
        // Between the chips steps the cheaper one wins, the reverse of the cash rule. A chips
        // upgrade at 15 loses to the boost at 10; at 10 each, the upgrade is taken.
        proposed = results_[3].cost < results_[4].cost ? 3 : 4;
      } else if (offline) {
        proposed = 3;
      } else if (chipsUpgrade) {
        proposed = 4;
      }
    }
  }
  if (proposed >= 0) {
    typeUpgrade = kKinds[proposed];
    genStringToUpgrade = results_[proposed].code;
    numberOfUpgrade = results_[proposed].amount;
    fillSingle(results_[proposed]);
  }
  bool any = false;
  for (const auto& r : results_) any = any || r.found();
  if (!any) {
    // The tip popup stays closed in this case, and this notice takes its place.
    showAll(NoAdVisorAvailble, true);
    return;
  }
  showAll(tipPop, true);
}

void AdvisorScript::fillSingle(const Advice& a) {
  for (auto& label : textMessage) vh::ui::setText(label, a.message);
  for (auto& panel : landScapeAdvisor) {
    // The action label is looked up inside each panel, so both orientations need a child at this
    // path.
    if (panel) vh::ui::setLabelIn(panel->findChild("Advisor/okaybtn"), a.action);
  }
}

void AdvisorScript::fillRow(std::size_t i, const Advice& a) {
  for (auto* rows : {&adviseOkaybtn, &adviseOkaybtn_Port}) {
    // The two orientations may have lists of different lengths or gaps; a missing row is passed
    // over without affecting the other.
    if (i >= rows->size() || !(*rows)[i]) continue;
    vh::GameObject* row = (*rows)[i].get();
    vh::ui::setText(row->findChild("Black/Text01"), a.text01);
    vh::ui::setText(row->findChild("Black/Text02"), a.text02);
    vh::ui::setText(row->findChild("Black/Text03"), a.text03);
    vh::ui::setText(row->findChild("HireBtn/Text01"), a.button);
  }
}

// ---- performing

void AdvisorScript::perform(const std::string& kind) {
  const int i = kindIndex(kind);
  if (i < 0) return;
  // In single mode the proposal copied by OnShowTip is used; in multiple mode the stored result of
  // the tapped kind is. Nothing is evaluated again, so the step performed is the one that was
  // shown.
  const std::string& code = kind == typeUpgrade && !ActiveMultiplerAdvise ? genStringToUpgrade : results_[i].code;
  const double amount = kind == typeUpgrade && !ActiveMultiplerAdvise ? numberOfUpgrade : results_[i].amount;
  if (kind == "Upgrade") {
    // "OnAdvisorUpgrade" + code and "OnAdvisorUnlock" + code: heard by the row of that code (GeneratorScript).
    bus().send("OnAdvisorUpgrade" + code, amount, 0, this);
  } else if (kind == "Unlock") {
    bus().send("OnAdvisorUnlock" + code, 1.0, 0, this);
  } else if (kind == "HireManager") {
    bus().send("OnHiremanagerFromAdvisor", static_cast<int>(amount), 0, this);
  } else if (kind == "UpgradeOffline") {
    // The chips may have gone since the advice was given: asked again before
    // anything is charged, so a step that is no longer covered costs nothing.
    if (chips() - kOfflineBoostChips < 0) {
      bus().send("PopButton", 2, 0, this);
      return;
    }
    // The factor 5.0 must agree with the "x5" in the texts of evaluate(). This is the one kind for
    // which a charge message is sent from here as well.
    bus().send("OnBoostWithGold", 5.0, 0, this);
    bus().send("OnDicrementGold", kOfflineBoostChips, 0, this);
  } else if (kind == "UpgradeChips") {
    bus().send("OnUpgradeAdviser", static_cast<int>(amount), 0, this);
  }
}

void AdvisorScript::OnUpgrade() {
  perform(typeUpgrade);
  OnCloseAdviser();
}

void AdvisorScript::OnUpgradeMultipler(const std::string& kind) {
  bus().send("PopButton", 1, 0, this);
  // Records the tapped kind; perform() still reads code and amount from results_ while the
  // multiple mode is on.
  typeUpgrade = kind;
  perform(kind);
  OnCloseAdviser();
}

void AdvisorScript::OnCloseAdviser() {
  bus().send("PopButton", 1, 0, this);
  showAll(landScapeAdvisor, false);
  // The multiple panel is touched only in its own mode, as in onActivate.
  if (ActiveMultiplerAdvise) showAll(multiplierAdvise, false);
}

void AdvisorScript::OnCloseNoAdviserAvailable() {
  bus().send("PopButton", 1, 0, this);
  showAll(NoAdVisorAvailble, false);
}

void AdvisorScript::OnCloseTipPopup() { showAll(tipPop, false); }

void AdvisorScript::showAll(const std::vector<vh::ObjectRef>& objects, bool shown) {
  for (const auto& o : objects) vh::ui::setShown(o, shown);
}
