/*
 * Runs one business row: it loads the row's record, counts down its cycle, pays the profit, and
 * prices and sells further units. onActivate settles the row's code, registers the listeners and
 * runs OnSetupGenerators; after that bus messages change the state, onFrame counts the cycle and a
 * routine keeps the pending buy priced. Button taps go out over the bus, and the row's own
 * listeners carry them out with the figures of the last pricing. tempTime holds the full cycle
 * length, basicTime the seconds left, and timeleftOffline the copy meant for the record. Listener
 * names and record keys contain the code, so it must be settled before the row listens or saves.
 */
#include "economy/GeneratorScript.h"

#include "economy/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "economy/EconomyHooks.h"
#include "economy/EventCodes.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "economy/RowRules.h"
#include "economy/TimerSingleton.h"
#include "economy/UnitPricing.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(GeneratorScript);

// The row's buttons name these in the scene ("../..:GeneratorScript.OnBuy").
[[maybe_unused]] static const bool generatorActions = [] {
  // The registrations sit in the initialiser of a static bool, so they run at static
  // initialisation without a call from elsewhere. The static_cast checks nothing at run time:
  // these action names may only be bound to a GeneratorScript.
  vh::registerUiAction("GeneratorScript.OnBuy",
                       [](vh::Component& c, const std::string&) { static_cast<GeneratorScript&>(c).OnBuy(); });
  vh::registerUiAction("GeneratorScript.OnUpgradeEarningCyle", [](vh::Component& c, const std::string&) {
    static_cast<GeneratorScript&>(c).OnUpgradeEarningCyle();
  });
  vh::registerUiAction("GeneratorScript.OnUnlockItem",
                       [](vh::Component& c, const std::string&) { static_cast<GeneratorScript&>(c).OnUnlockItem(); });
  return true;
}();

void GeneratorScript::fields(vh::Fields<GeneratorScript>& f) {
  using G = GeneratorScript;
  f("mainGen", &G::mainGen)("num_generator", &G::num_generator)("getNumLevels", &G::getNumLevels)(
      "getMoneyUnit", &G::getMoneyUnit)("basicCost", &G::basicCost)("percentIncrease", &G::percentIncrease)(
      "upgradeAmount", &G::upgradeAmount)("basicTime", &G::basicTime)("levelItem", &G::levelItem)(
      "isActiveGen", &G::isActiveGen)("nameString", &G::nameString);
  f("colorAvail", &G::colorAvail)("OnDisableCardColor", &G::OnDisableCardColor)("iconColor", &G::iconColor)(
      "iconColor_Buying", &G::iconColor_Buying)("readycolorBuy", &G::readycolorBuy)("upBtnColor", &G::upBtnColor);
  f("fillbar", &G::fillbar)("fillbarPort", &G::fillbarPort)("fillBarAnim", &G::fillBarAnim)(
      "fillBarAnimPort", &G::fillBarAnimPort)("fillLevel", &G::fillLevel)("fillLevelPort", &G::fillLevelPort)(
      "lockObj", &G::lockObj)("lockObjPort", &G::lockObjPort)("upBtn", &G::upBtn)("upBtnPort", &G::upBtnPort)(
      "buyBtn", &G::buyBtn)("buyBtnPort", &G::buyBtnPort)("IconnBg", &G::IconnBg)("IconnBgPort", &G::IconnBgPort)(
      "textMultiplier", &G::textMultiplier)("textMultiplierPort", &G::textMultiplierPort)("textTime", &G::textTime)(
      "textTimePort", &G::textTimePort)("startAmountText", &G::startAmountText)(
      "startAmountTextPort", &G::startAmountTextPort)("itemAmountText", &G::itemAmountText)(
      "itemAmountTextPort", &G::itemAmountTextPort)("levelText", &G::levelText)("levelTextPort", &G::levelTextPort)(
      "upTextAmount", &G::upTextAmount)("upTextAmountPort", &G::upTextAmountPort)("card_nameLand", &G::card_nameLand)(
      "card_nameLandPort", &G::card_nameLandPort)("gen_titleNameLand", &G::gen_titleNameLand)(
      "gen_titleNamePort", &G::gen_titleNamePort);
  // Run-time state, readable by the driver and other components.
  f("timerStart", &G::timerStart)("OnSuspend", &G::OnSuspend)("OnStartGame", &G::OnStartGame)(
      "timeleftOffline", &G::timeleftOffline)("tempTime", &G::tempTime)("hasManagerGen", &G::hasManagerGen)(
      "hasAccountantGen", &G::hasAccountantGen)("unlockMultiplierOfProft", &G::unlockMultiplierOfProft)(
      "adMultipliers", &G::adMultipliers)("permanentMultiplier", &G::permanentMultiplier)(
      "explorationMultiplier", &G::explorationMultiplier)("earningsPerCycle", &G::earningsPerCycle)(
      "TotalMultiplierAdditive", &G::TotalMultiplierAdditive)("xTimesAmount", &G::xTimesAmount)(
      "mainMultiplier", &G::mainMultiplier)("upgrade_AmountBuy", &G::upgrade_AmountBuy)(
      "levelTemp_LeveUp", &G::levelTemp_LeveUp);
}

// Built from nameString at the time of the call, so a key asked for before onActivate has settled
// the code would point into a different record.
std::string GeneratorScript::recordKey(const char* tag) const { return vh::SaveStore::tagKey(record(), tag); }

// Without a wallet there is nothing to format the number, and the text is a bare "$".
std::string GeneratorScript::money(double v) const {
  return "$" + (getMoneyUnit ? getMoneyUnit->GetStringForValue(v) : std::string());
}

// For example 12.3456 becomes 12345.6, rounds to 12346 and returns as 12.346.
float GeneratorScript::roundedToMillisecond(float t) const { return std::round(t * 1000.0f) / 1000.0f; }

// ---- the two layout copies

std::vector<vh::Ref<GeneratorScript>> GeneratorScript::worldRows(vh::Engine& engine) {
  std::vector<vh::Ref<GeneratorScript>> rows;
  if (vh::GameObject* land = engine.find("Generators/LandScape")) {
    // Looks at direct children and skips those without the component, so an index into the result
    // can differ from the child's index under the parent.
    for (const auto& child : land->children()) {
      if (GeneratorScript* g = child->getComponent<GeneratorScript>()) rows.push_back({child->path(), g});
    }
  }
  return rows;
}

void GeneratorScript::showTimer(float seconds) {
  const std::string t = culture().cycleTimerText(seconds);
  vh::ui::setText({textTime, textTimePort}, t);
}

void GeneratorScript::showLevel() {
  vh::ui::setText({levelText, levelTextPort}, std::to_string(levelItem));
}

// Answers false when the manager object or its component is missing, so callers then fall back to
// the landscape button.
bool GeneratorScript::portraitShowing() const {
  vh::GameObject* o = find("Managers/GameScreenManager");
  const GameManager* gm = o ? o->getComponent<GameManager>() : nullptr;
  return gm && gm->portraitcheck;
}

EconomyHooks::Ladder GeneratorScript::ladder() const { return EconomyHooks::ladderOf(getNumLevels.get()); }

// ---- activation

void GeneratorScript::onActivate() {
  const std::string containerCode =
      mainGen && num_generator >= 0 && static_cast<std::size_t>(num_generator) < mainGen->genNames_Code.size()
          ? mainGen->genNames_Code[static_cast<std::size_t>(num_generator)]
          : nameString;
  // onActivate overwrites nameString with the derived code, so the scene's value is put aside the
  // first time. A later activation starts from that value again and does not derive a code from a
  // code.
  if (!codeSet_) sceneNameString_ = nameString;
  nameString = EventCodes::rowCode(engine(), sceneNameString_, containerCode);
  codeSet_ = true;

  // Looked up once here because priceThePendingBuy recolours both images at each pricing of a
  // locked row.
  lockGray_[0] = vh::ui::childImage(lockObj, "Gray");
  lockGray_[1] = vh::ui::childImage(lockObjPort, "Gray");
  // The lock buttons stay off until OnSetupGenerators has found out whether the row is locked.
  vh::ui::setButtonOn({lockObj, lockObjPort}, false);
  OnStartCheck = true;

  if (mainGen) {
    // A negative num_generator turns into a huge unsigned value here, so the size checks below
    // reject it along with indexes past the end.
    const auto k = static_cast<std::size_t>(num_generator);
    if (k < mainGen->genIcons.size()) {
      vh::ui::setSprite({vh::ui::childImage(buyBtn, "Icon_Anim"), vh::ui::childImage(buyBtnPort, "Icon_Anim")},
                        mainGen->genIcons[k]);
    }
    if (k < mainGen->genNamesString.size()) {
      const std::string& name = mainGen->genNamesString[k];
      vh::ui::setText({card_nameLand, card_nameLandPort, gen_titleNameLand, gen_titleNamePort}, name);
    }
  }
  vh::ui::setColor({IconnBg, IconnBgPort}, iconColor);

  // The scene values, to which a prestige reset returns.
  Orig_Level = levelItem;
  // These copies have to be taken before OnSetupGenerators runs, since that loads saved values
  // over the level, the profit per unit and the cycle time.
  Orig_basicTime = basicTime;
  Orig_basicCost = basicCost;
  Orig_percentIncrease = percentIncrease;
  Orig_upgradeAmount = upgradeAmount;
  Orig_isActiveGen = isActiveGen;
  // Three times with separate jobs start out equal: basicTime counts down, tempTime is the length
  // of the current cycle, and origTime is the base from which onUpdateSpeed derives shorter
  // cycles.
  tempTime = origTime = basicTime;
  timeleftOffline = 0;
  vh::ui::setFill({fillbar, fillbarPort}, 0);
  vh::ui::setShown({fillBarAnim, fillBarAnimPort}, false);

  // Comes after the code is settled, because the message names are put together from it, and
  // before the set-up, so the row already listens when its set-up starts sending.
  addListeners();
  OnSetupGenerators();
  // The ladder check goes out after 2.5 seconds and refreshBarLater waits 3, so the bar is redrawn
  // once the check has been sent.
  bus().send("On" + nameString + "CheckLevel", 0, 2.5f, this);
  startRoutine(refreshBarLater());
}

vh::Routine GeneratorScript::refreshBarLater() {
  co_await vh::waitSeconds(3.0f);
  OnCheckUnlock_Small_Fill();
}

// The names are joined with the code once, at activation. Changing nameString later would leave
// the row listening under the old names while it sends and saves under the new ones.
void GeneratorScript::addListeners() {
  const std::string& code = nameString;
  listenFor<double>("OnUpdateMultiplier", [this](double x) {
    if (!buyAmountUsable("OnUpdateMultiplier", x)) return;
    // mainMultiplier remembers the player's choice and xTimesAmount is the amount being priced. An
    // adviser changes the second one alone, so the first can restore it afterwards.
    mainMultiplier = xTimesAmount = x;
  });
  // Sent by ManagerBtnScript's hire cards ("OnHireManager" + code, "OnHireAccountant" + code).
  listen("OnHireManager" + code, [this](const vh::Message&) { onHireManager(); });
  listen("OnHireAccountant" + code, [this](const vh::Message&) { onHireAccountant(); });
  // Sent by the milestone ladders, UnlockSript and UnlockGoldScript ("On_UpdateSpeed" + code).
  listen("On_UpdateSpeed" + code, [this](const vh::Message&) { onUpdateSpeed(); });
  // Sent by UnlockSript and UnlockGoldScript ("On_UnlockedMultiplier_" + code).
  listenFor<double>("On_UnlockedMultiplier_" + code, [this](double m) {
    // Factors build up by multiplication: 2 and then 3 leave 6. The product is saved at once
    // because OnLoadDatas reads it back at the next set-up.
    unlockMultiplierOfProft *= m;
    save().setDouble(recordKey("UnlockedprofitMultiplier"), unlockMultiplierOfProft);
    OnEarningFunction("");
  });
  listenFor<double>("OnResetAllGenerator", [this](double v) { onResetAllGenerator(v); });
  listenFor<double>("OnSetAdMultiplier", [this](double a) {
    // Replaces the former ad factor, unlike the unlock factor above, and is not written to the
    // record.
    adMultipliers = a;
    OnEarningFunction("");
  });
  listenFor<double>("OnSetExplorationMultiplier", [this](double x) {
    explorationMultiplier = x;
    OnEarningFunction("");
  });
  // Sent by the cash list, UpGradeScript ("OnUpgradeMultiplier" + code), and the
  // programmer list, AngelUpGradeScript ("OnAngelMultiplier" + code).
  listen("OnUpgradeMultiplier" + code, [this](const vh::Message&) { OnEarningFunction(""); });
  listen("OnAngelMultiplier" + code, [this](const vh::Message&) { OnEarningFunction(""); });
  listenFor<double>("OnPermanentMultiplier", [this](double p) {
    // The factor is kept for good, so one that is not a positive number would
    // turn every later profit negative or void.
    if (!(p > 0) || !std::isfinite(p)) {
      // The test is written as !(p > 0) so that NaN is caught too; p <= 0 would be false for NaN
      // and let it through.
      vh::logLine("GeneratorScript " + nameString + ": OnPermanentMultiplier refused the factor " +
                  culture().toText(p) + " (a factor is a positive number)");
      return;
    }
    // A multiplier of exactly 1 means none, so it counts as 0 in the sum.
    permanentMultiplier = p + (permanentMultiplier == 1.0 ? 0.0 : permanentMultiplier);
    // Factors add up here: starting from 1, a factor of 2 gives 2, and a further 3 gives 5, not 6.
    save().setDouble(recordKey("PermanentMultiplier"), permanentMultiplier);
    OnEarningFunction("");
  });
  // Sent by the programmer list, AngelUpGradeScript ("OnLevelUpgrade_" + code + "_Level").
  listenFor<double>("OnLevelUpgrade_" + code + "_Level", [this](double n) {
    // Free levels are never negative, and the level stays one the pricing takes.
    if (!(n >= 0)) {
      vh::logLine("GeneratorScript " + nameString + ": OnLevelUpgrade refused " + culture().toText(n) +
                  " free levels (a count of free levels is 0 or more)");
      return;
    }
    // A fraction is dropped, so 2.9 gives 2 levels, and the result is capped at the room left
    // below kMaxLevel. The cap is applied while the number is still a double, so a huge or
    // infinite n cannot overflow the cast to int. Should the level already be above the maximum,
    // the cap is negative and the next line turns it into 0.
    const double free = std::min(std::trunc(n), static_cast<double>(UnitPricing::kMaxLevel - levelItem));
    levelItem += static_cast<int>(std::max(free, 0.0));
    save().setInt(recordKey("Level"), levelItem);
    showLevel();
    OnEarningFunction("");
  });
  listen("OnRefreshGeneratorMoney", [this](const vh::Message&) { OnEarningFunction(""); });
  // Sent by this row: OnUnlockItem, OnUpgradeEarningCyle and OnBuy, and onAdviser
  // late ("OnUnlocked_Button_", "OnUpgrade_Button_", "OnBuy_Button_" + code).
  listen("OnUnlocked_Button_" + code, [this](const vh::Message&) { onUnlockButton(); });
  listen("OnUpgrade_Button_" + code, [this](const vh::Message&) { onUpgradeButton(); });
  listen("OnBuy_Button_" + code, [this](const vh::Message&) {
    // Ignored while a cycle counts and while the row is locked.
    if (timerStart || !isActiveGen) return;
    bus().send("PopButton", 6, 0, this);
    // basicTime needs no reset here: onFrame put it back to tempTime when the last cycle ended, so
    // setting timerStart is enough to begin the countdown.
    vh::ui::setFill({fillbar, fillbarPort}, 0);
    vh::ui::setShown({fillBarAnim, fillBarAnimPort}, false);
    timerStart = true;
    vh::ui::setButtonOn({buyBtn, buyBtnPort}, false);
    vh::ui::setColor({IconnBg, IconnBgPort}, iconColor_Buying);
    bus().send("OnCloseTutorial", 0, 0, this);
  });
  // Sent by AdvisorScript ("OnAdvisorUpgrade" + code, "OnAdvisorUnlock" + code).
  listenFor<double>("OnAdvisorUpgrade" + code, [this](double n) {
    onAdviser("OnAdvisorUpgrade", n, "OnUpgrade_Button_");
  });
  listenFor<double>("OnAdvisorUnlock" + code, [this](double n) {
    onAdviser("OnAdvisorUnlock", n, "OnUnlocked_Button_");
  });
  listen("OnSpinnerUpdate_", [this](const vh::Message&) { OnEarningFunction(""); });
}

// Negative amounts, fractions below 1 and NaN fail both comparisons and are refused, so
// xTimesAmount keeps its former value.
bool GeneratorScript::buyAmountUsable(const char* message, double amount) const {
  // 0 stands for MAX; any other amount is a count of units, 1 or more.
  if (amount == 0 || amount >= 1) return true;
  vh::logLine("GeneratorScript " + nameString + ": " + message + " refused the buy amount " + culture().toText(amount) +
              " (a buy amount is 0 for MAX or a count of 1 or more)");
  return false;
}

void GeneratorScript::onDeactivate() {
  OnStartCheck = false;
  // OnCheckTotalMoney clears this flag on its last line, which it does not reach when it is cut
  // off. Left true, the flag would keep the next OnSetupGenerators from starting a new pricing
  // routine.
  pricing_ = false;  // the routines of the row end with its activation
  stopListeningAll();
}

// ---- record and set-up

void GeneratorScript::OnLoadEasySaveData() {
  // Writes the row's present members into the record. It runs on the first visit of a world and
  // after a prestige reset, so the members must already hold the wanted starting values.
  vh::SaveStore& s = save();
  s.setBool(recordKey("Status"), isActiveGen);
  s.setBool(recordKey("HasManager"), hasManagerGen);
  s.setBool(recordKey("HasAccountant"), hasAccountantGen);
  s.setInt(recordKey("Level"), levelItem);
  s.setDouble(recordKey("Amount"), basicCost);
  s.setDouble(recordKey("AmountUpgrade"), upgradeAmount);
  s.setDouble(recordKey("percentIncrease"), percentIncrease);
  s.setFloat(recordKey("progressTime"), basicTime);
  s.setFloat(recordKey("time_GenLeft"), timeleftOffline);
  // Speed-ups and milestones start from zero. The two entries must also exist: onUpdateSpeed and
  // OnCheckUnlock_Small_Fill return early while their tag is missing.
  s.setInt(recordKey("UpgradeLevel"), 0);
  s.setInt(recordKey("Unlocked"), 0);
  s.setDouble(recordKey("UpgradeprofitMultiplier"), upgradeMultipliers);
  s.setDouble(recordKey("UnlockedprofitMultiplier"), unlockMultiplierOfProft);
  s.setDouble(recordKey("angelMultiplier"), angelMultiplier);
  s.setDouble(recordKey("PermanentMultiplier"), permanentMultiplier);
}

// A tag that is missing leaves its member as it was, so an older or partial record still loads.
// The unit price and its increase are not read back, so pricing goes on with the values the
// members hold. The cash and programmer factors are not read either, because OnEarningFunction
// works them out anew.
void GeneratorScript::OnLoadDatas() {
  vh::SaveStore& s = save();
  if (s.exists(recordKey("Status"))) isActiveGen = s.getBool(recordKey("Status"), isActiveGen);
  // An unlocked row hides both lock overlays.
  if (isActiveGen) vh::ui::setShown({lockObj, lockObjPort}, false);
  if (s.exists(recordKey("Level"))) {
    const int saved = s.getInt(recordKey("Level"), levelItem);
    // A saved -3 becomes 0 and a value above the maximum becomes the maximum, so the pricing does
    // not start from a level outside its range.
    levelItem = std::clamp(saved, 0, UnitPricing::kMaxLevel);
    if (levelItem != saved) {
      vh::logLine("GeneratorScript: the saved " + recordKey("Level") + " " + std::to_string(saved) +
                  " is outside 0.." + std::to_string(UnitPricing::kMaxLevel) + "; loaded as " +
                  std::to_string(levelItem));
    }
  }
  if (s.exists(recordKey("Amount"))) basicCost = s.getDouble(recordKey("Amount"), basicCost);
  if (s.exists(recordKey("HasManager"))) hasManagerGen = s.getBool(recordKey("HasManager"), hasManagerGen);
  if (s.exists(recordKey("HasAccountant"))) {
    hasAccountantGen = s.getBool(recordKey("HasAccountant"), hasAccountantGen);
  }
  if (s.exists(recordKey("UnlockedprofitMultiplier"))) {
    unlockMultiplierOfProft = s.getDouble(recordKey("UnlockedprofitMultiplier"), unlockMultiplierOfProft);
  }
  if (s.exists(recordKey("PermanentMultiplier"))) {
    permanentMultiplier = s.getDouble(recordKey("PermanentMultiplier"), permanentMultiplier);
  }
}

void GeneratorScript::OnSetupGenerators() {
  // Runs at activation, on resume and after a reset, so it must cope with a row that is already
  // set up. A row with a record ends up locked, run by a manager, continuing a cycle, or idle; a
  // row without one gets a new record.
  vh::SaveStore& s = save();
  showTimer(basicTime);
  if (s.exists(record())) {
    OnLoadDatas();
    if (s.exists(recordKey("time_GenLeft"))) timeleftOffline = s.getFloat(recordKey("time_GenLeft"), 0);
    // The clock may be absent. The seconds left then count as 0, which ends a cycle that was under
    // way.
    TimerSingleton* clock = TimerSingleton::instance(engine());
    if (!isActiveGen) {
      s.setBool(recordKey("Status"), false);
      timerStart = false;
      vh::ui::setShown({lockObj, lockObjPort}, true);
      vh::ui::setButtonOn({lockObj, lockObjPort}, true);
      basicTime = tempTime;
    } else if (hasManagerGen) {
      // The cycles a manager ran meanwhile are paid by the offline earnings.
      vh::ui::setButtonOn({buyBtn, buyBtnPort}, false);
      // With 0 seconds left, the next counted frame takes basicTime below zero and onFrame closes
      // the cycle.
      basicTime = clock ? clock->getTimeManager(nameString) : 0.0f;
      timerStart = true;
    } else {
      vh::ui::setShown({lockObj, lockObjPort}, false);
      // Both numbers decide the case. With 40 seconds saved and 25 from the clock, the cycle goes
      // on at 25; with 40 saved and 0 from the clock, it has ended and pays; with 0 saved, the row
      // stays idle whatever the clock answers.
      const float t = clock ? clock->getTimeLeft(nameString) : 0.0f;
      timerStart = false;
      // A row that was idle when the app left (no seconds saved) stays idle, even
      // when the device clock was set back meanwhile and the clock's answer grew.
      if (t != 0 && timeleftOffline != 0) {
        // The cycle started before leaving is still running.
        vh::ui::setButtonOn({buyBtn, buyBtnPort}, false);
        vh::ui::setColor({IconnBg, IconnBgPort}, iconColor_Buying);
        basicTime = t;
        timerStart = true;
      } else {
        basicTime = tempTime;
        if (timeleftOffline != 0) {
          // It was running when the app left and has ended since: it pays once.
          OnEarningFunction("earning");
          // Cleared in memory and in the record, otherwise the next set-up would take the same
          // cycle for unpaid and pay it again.
          timeleftOffline = 0;
          s.setFloat(recordKey("time_GenLeft"), 0);
        }
        vh::ui::setColor({IconnBg, IconnBgPort}, iconColor);
        vh::ui::setButtonOn({buyBtn, buyBtnPort}, true);
        vh::ui::setFill({fillbar, fillbarPort}, 0);
        // progressTime is the full cycle length after speed-ups, not the seconds left, so the next
        // tap starts a cycle of the right length.
        if (s.exists(recordKey("progressTime"))) basicTime = s.getFloat(recordKey("progressTime"), basicTime);
      }
    }
  } else {
    // First visit of the world.
    timerStart = false;
    vh::ui::setShown({lockObj, lockObjPort}, !isActiveGen);
    vh::ui::setButtonOn({lockObj, lockObjPort}, true);
    vh::ui::setButtonOn({buyBtn, buyBtnPort}, true);
    vh::ui::setShown({fillBarAnim, fillBarAnimPort}, false);
    vh::ui::setFill({fillbar, fillbarPort}, 0);
    // The record is written first and then read back, because OnLoadDatas takes only tags that
    // exist. This also sends a level set in the scene through the same clamp as a saved one.
    OnLoadEasySaveData();
    OnLoadDatas();
  }
  showLevel();
  // A stopgap until the first pricing, which replaces it with the count of units it arrived at.
  const std::string count = "x" + culture().toText(xTimesAmount);
  vh::ui::setText({textMultiplier, textMultiplierPort}, count);
  // Resume and reset come through here as well. Without the flag each would add another pricing
  // routine beside the one already running.
  if (!pricing_) startRoutine(OnCheckTotalMoney());
  OnEarningFunction("");
  // Marks the row as set up. onPause clears the flag, and a resume notice that finds it still true
  // is ignored.
  OnStartGame = true;
  // From here on the bar, the timer text and the restart of a cycle use the saved, possibly
  // shortened length and not the one from the scene.
  if (s.exists(recordKey("progressTime"))) tempTime = s.getFloat(recordKey("progressTime"), tempTime);
  OnCheckUnlock_Small_Fill();
}

// ---- pause, resume, quit

void GeneratorScript::onPause(bool paused) {
  if (paused) {
    // OnSuspend works the other way round from its name: false holds the countdown in onFrame and
    // true lets it run.
    if (timerStart) OnSuspend = false;
    OnStartGame = false;
    // The set-up at the next resume or launch compares this figure with the clock to tell a
    // running cycle, an ended one and an idle row apart.
    save().setFloat(recordKey("time_GenLeft"), roundedToMillisecond(timeleftOffline));
    return;
  }
  // The resume notice the platform gives at launch comes with no pause before it.
  if (OnStartGame) return;
  OnSuspend = true;
  // The countdown stood still during the pause, so a running cycle is worked out again from the
  // clock. An idle row without a manager has nothing to catch up on and is left alone.
  if (timerStart || (save().exists(record()) && isActiveGen && hasManagerGen)) OnSetupGenerators();
}

// While a cycle counts, onFrame keeps the seconds left in memory only. Without this save a quit
// would leave an older figure in the record.
void GeneratorScript::onQuit() { save().setFloat(recordKey("time_GenLeft"), roundedToMillisecond(timeleftOffline)); }

// ---- prestige reset

void GeneratorScript::onResetAllGenerator(double v) {
  vh::ui::setColor({IconnBg, IconnBgPort}, iconColor);
  // Stops the countdown first, so that the old cycle does not go on into the new game.
  timerStart = false;
  hasManagerGen = false;
  hasAccountantGen = false;
  levelItem = Orig_Level;
  // Every claim applies its bonus to the scene's profit per unit.
  basicCost = Orig_basicCost * (1 + v);
  vh::SaveStore& s = save();
  // The bonus starts from the scene value and so does not compound: with 2 per unit, v = 0.5 gives
  // 3, and a later v = 0.8 gives 3.6 and not 5.4.
  s.setDouble(recordKey("Amount"), basicCost);
  s.setBool(recordKey("HasManager"), false);
  s.setBool(recordKey("HasAccountant"), false);
  basicTime = Orig_basicTime;
  s.setFloat(recordKey("progressTime"), Orig_basicTime);
  s.setInt(recordKey("Level"), levelItem);
  vh::ui::setButtonOn({buyBtn, buyBtnPort}, true);
  timeleftOffline = 0;
  vh::ui::setShown({fillBarAnim, fillBarAnimPort}, false);
  vh::ui::setFill({fillbar, fillbarPort}, 0);
  tempTime = Orig_basicTime;
  vh::ui::setColor({IconnBg, IconnBgPort}, iconColor);
  unlockMultiplierOfProft = 1;
  upgradeMultipliers = 1;
  angelMultiplier = 1;
  percentIncrease = Orig_percentIncrease;
  upgradeAmount = Orig_upgradeAmount;
  // After a reset the row with index 0 is the one that starts unlocked, whatever the scene had set
  // for the others.
  isActiveGen = Orig_isActiveGen = num_generator == 0;
  // The record starts afresh; the permanent multiplier goes into the new one.
  s.remove(record());
  // Saves the members as they stand, so everything that goes back to its start must be reset above
  // this call. permanentMultiplier is left alone above and thereby survives.
  OnLoadEasySaveData();
  // Brings lock, buttons, texts and bar in line with the new record. With timeleftOffline at 0 it
  // cannot take the reset row for one with an unpaid cycle.
  OnSetupGenerators();
}

// ---- production cycle

void GeneratorScript::onFrame() {
  // A cycle counts only while it is started, the row is unlocked and the game is not paused.
  if (!timerStart || !isActiveGen || !OnSuspend) return;
  basicTime -= time().dt();
  // Kept equal to the countdown on each counted frame, so a pause or quit has the current seconds
  // at hand to save.
  timeleftOffline = basicTime;
  const float f = RowRules::cycleFraction(tempTime, basicTime);
  if (tempTime <= 0.125f) {
    // Too short to watch: the bar stays full for the whole cycle.
    vh::ui::setFill({fillbar, fillbarPort}, 1);
    vh::ui::setShown({fillBarAnim, fillBarAnimPort}, true);
  } else {
    // tempScaler lifts the start of the bar: at 0 the bar shows f itself, while at 0.25 an f of
    // 0.5 gives 0.25 + 0.5 * 0.75 = 0.625. onUpdateSpeed sets it in the middle of a cycle, and the
    // end of the cycle returns it to 0.
    vh::ui::setFill({fillbar, fillbarPort}, tempScaler + f * (1 - tempScaler));
  }
  if (basicTime < 0) {
    // The part of the frame beyond the end is dropped.
    timeleftOffline = 0;
    tempScaler = 0;
    basicTime = tempTime;
    // A record that still held seconds would look like an interrupted cycle at the next launch and
    // be paid a second time.
    save().setFloat(recordKey("time_GenLeft"), 0);
    showTimer(tempTime);
    // Holds the countdown until OnEndFill has paid and, with a manager, sets the flag again. Left
    // true, the next cycle would begin without waiting for the manager check.
    timerStart = false;
    startRoutine(OnEndFill());
  } else {
    showTimer(basicTime);
  }
}

vh::Routine GeneratorScript::OnEndFill() {
  // The payment stands before the wait, so the profit does not depend on the row staying active
  // for the remaining tenth of a second.
  OnEarningFunction("earning");
  co_await vh::waitSeconds(0.1f);
  // Read after the wait, so a manager hired or a speed-up gained in that tenth of a second already
  // counts.
  const bool fullBar = tempTime <= 0.125f && hasManagerGen;
  vh::ui::setFill({fillbar, fillbarPort}, fullBar ? 1 : 0);
  vh::ui::setShown({fillBarAnim, fillBarAnimPort}, fullBar);
  if (hasManagerGen) {
    timerStart = true;
    vh::ui::setButtonOn({buyBtn, buyBtnPort}, false);
    vh::ui::setColor({IconnBg, IconnBgPort}, iconColor_Buying);
  } else {
    vh::ui::setColor({IconnBg, IconnBgPort}, iconColor);
    vh::ui::setButtonOn({buyBtn, buyBtnPort}, true);
  }
  showTimer(tempTime);
}

// The tap is only announced here. The row's listener for this message decides, and drops it while
// a cycle counts or the row is locked.
void GeneratorScript::OnBuy() { bus().send("OnBuy_Button_" + nameString, 0, 0, this); }

// Gathers the factors, lets RowRules::profitOfCycle combine them, and stores and shows the result.
// With a callName other than "earning" it merely refreshes, so it can be called after any change
// without paying.
void GeneratorScript::OnEarningFunction(const std::string& callName) {
  RowRules::ProfitInputs in;
  // The wheel multiplier of "SpinHandler", looked up at each computation; 0
  // while the world has none.
  in.wheel = EconomyHooks::wheelMultiplier(engine());
  in.ad = adMultipliers;
  in.permanent = permanentMultiplier;
  in.exploration = explorationMultiplier;
  // The cash and programmer upgrade lists' sums for this row, read at every
  // computation; a world without the lists counts both as a factor of 1.
  const EconomyHooks::UpgradeSums sums = EconomyHooks::upgradeSums(engine(), num_generator);
  in.cashSum = sums.cash;
  in.angelSum = sums.angel;
  in.unlockMultiplier = unlockMultiplierOfProft;
  in.basicCost = basicCost;
  in.level = levelItem;
  const RowRules::Profit p = RowRules::profitOfCycle(in);
  // Kept in members so that OnLoadEasySaveData can write them; the next computation does not take
  // them as input.
  upgradeMultipliers = p.upgradeMultiplier;
  angelMultiplier = p.angelMultiplier;
  TotalMultiplierAdditive = p.additive;
  vh::ui::setText({itemAmountText, itemAmountTextPort}, money(p.profit));
  // A locked row shows the profit it would make but counts 0 here, so a reader of this field does
  // not include income the row does not earn.
  earningsPerCycle = isActiveGen ? p.profit : 0;
  if (callName == "earning") bus().send("OnIncrementMoney", p.profit, 0, this);
}

void GeneratorScript::onHireManager() {
  // Set and saved before the lock check, so a manager hired for a locked row is still there when
  // onUnlockButton looks for one.
  hasManagerGen = true;
  save().setBool(recordKey("HasManager"), true);
  // A locked row starts its first cycle at the unlock.
  if (!isActiveGen) return;
  vh::ui::setButtonOn({buyBtn, buyBtnPort}, false);
  vh::ui::setColor({IconnBg, IconnBgPort}, iconColor_Buying);
  // A cycle already running is left to finish, and OnEndFill then finds the manager and restarts
  // it. Only an idle row needs a start here.
  if (!timerStart) {
    timerStart = true;
    if (tempTime <= 0.125f) {
      vh::ui::setFill({fillbar, fillbarPort}, 1);
      vh::ui::setShown({fillBarAnim, fillBarAnimPort}, true);
    }
  }
}

void GeneratorScript::onUpdateSpeed() {
  vh::SaveStore& s = save();
  if (!s.exists(recordKey("UpgradeLevel"))) return;
  const int u = s.getInt(recordKey("UpgradeLevel"), 0) + 1;
  s.setInt(recordKey("UpgradeLevel"), u);
  // Works from the base length and the number of speed-ups, not from the current length: with
  // origTime 8, the third speed-up gives 8 / 2^3 = 1 second.
  const float d = origTime / std::pow(2.0f, static_cast<float>(u));
  if (timerStart) {
    const float e = tempTime - basicTime;  // seconds done
    timerStart = false;
    // With an old length of 8 and 2 seconds left, 6 are done; the new length is 4, so the cycle is
    // already over. With 6 seconds left, 2 are done, and the other branch leaves 4 - 4 * (2 / 8) =
    // 3 seconds, a quarter done as before.
    if (e <= 0 || e >= d) {
      // The running cycle pays at once.
      basicTime = d;
      vh::ui::setFill({fillbar, fillbarPort}, 0);
      tempScaler = 0;
      startRoutine(OnEndFill());
    } else {
      // Keep the fraction done; the bar goes on from where it stood.
      basicTime = d - d * (e / tempTime);
      timerStart = true;
      tempScaler = 1 - basicTime / tempTime;
      const float g = std::clamp(basicTime / tempTime, 0.0f, 1.0f);
      vh::ui::setFill({fillbar, fillbarPort}, tempScaler + g * (1 - tempScaler));
    }
  } else {
    basicTime = d;
    showTimer(d);
  }
  s.setFloat(recordKey("progressTime"), d);
  // Stays last because the branches above need the old length, both for the seconds done and for
  // the fraction of the cycle.
  tempTime = d;
}

// ---- unit prices and buying

void GeneratorScript::OnUpgradeEarningCyle() {
  // Puts the player's own amount back in force in case an adviser had changed it. The buy itself
  // uses the figures stored by the last pricing.
  xTimesAmount = mainMultiplier;
  bus().send("OnUpgrade_Button_" + nameString, 0, 0, this);
}

void GeneratorScript::OnUnlockItem() {
  xTimesAmount = mainMultiplier;
  bus().send("PopButton", 8, 0, this);
  bus().send("OnUnlocked_Button_" + nameString, 0, 0, this);
}

vh::Routine GeneratorScript::OnCheckTotalMoney() {
  pricing_ = true;
  // The two waits in the loop give one pricing in every second frame. The loop ends when
  // onDeactivate clears OnStartCheck.
  while (OnStartCheck) {
    co_await vh::nextFrame();
    if (save().exists(record())) priceThePendingBuy();
    co_await vh::nextFrame();
  }
  pricing_ = false;
}

void GeneratorScript::priceThePendingBuy() {
  // A missing wallet counts as no money, so a unit with a price above 0 then shows as not
  // affordable.
  const double cash = getMoneyUnit ? getMoneyUnit->totalMoney : 0;
  const double first = UnitPricing::firstUnitPrice(upgradeAmount, hasAccountantGen);
  const UnitPricing::PendingBuy buy = UnitPricing::pricePending(first, percentIncrease, levelItem, xTimesAmount, cash);
  int target = buy.target;
  const bool affordable = cash >= buy.price;
  // The tutorial's requests come with every pricing, thirty times a second; while
  // no tutorial listens they would only fill the log with dropped messages.
  const bool tutorialListens = bus().listenerCount("OnShowTutorial") > 0;
  if (affordable) {
    if (tutorialListens) bus().send("OnShowTutorial", 1, 0, this);
    vh::ui::setColor({upBtn, upBtnPort}, readycolorBuy);
  } else {
    const vh::Color off = getMoneyUnit && getMoneyUnit->isEventRoom ? upBtnColor : vh::Color{0.5f, 0.5f, 0.5f, 1};
    vh::ui::setColor({upBtn, upBtnPort}, off);
  }
  vh::ui::setInteractable({upBtn, upBtnPort}, affordable);
  const std::string price = money(buy.price);
  if (!isActiveGen) {
    // A locked row stores the count of units here, where an unlocked row stores the level to
    // reach.
    target = buy.count;
    if (affordable && tutorialListens) bus().send("OnShowTutorial", 2, 0, this);
    vh::ui::setInteractable({lockObj, lockObjPort}, affordable);
    vh::ui::setColor({lockGray_[0], lockGray_[1]}, affordable ? colorAvail : OnDisableCardColor);
    vh::ui::setText({startAmountText, startAmountTextPort}, price);
  }
  const std::string count = "x" + std::to_string(buy.count);
  vh::ui::setText({textMultiplier, textMultiplierPort}, count);
  vh::ui::setText({upTextAmount, upTextAmountPort}, price);
  // These four figures belong together. The buy and unlock handlers charge and deliver from them
  // without pricing again, so storing some without the others would mix two different offers.
  upgrade_AmountBuy = buy.price;
  levelTemp_LeveUp = target;
  pricedLevel_ = levelItem;
  pricedCount_ = buy.count;
}

void GeneratorScript::onUpgradeButton() {
  // The wallet is read again because the stored price dates from an earlier frame and the money
  // may have been spent since.
  const double cash = getMoneyUnit ? getMoneyUnit->totalMoney : 0;
  // A count below 1 buys nothing.
  if (pricedCount_ >= 1 && save().exists(recordKey("Level")) && cash - upgrade_AmountBuy >= 0) {
    // The effect has to start from the button of the layout on screen, so this is one place where
    // only one of the two copies is used.
    const vh::Ref<vh::UiButton>& at = portraitShowing() ? buyBtnPort : buyBtn;
    bus().send("OnParticleCoin", vh::ui::positionOf(at), 0, this);
    bus().send("PopButton", 6, 0, this);
    // The buy adds to the level it finds: free levels that came since the
    // pricing stay.
    levelItem = boughtLevel(levelTemp_LeveUp);
    save().setInt(recordKey("Level"), levelItem);
    // The wallet is charged the stored price, the same figure that was checked against the cash
    // above and shown on the button.
    bus().send("OnDicrementMoney", upgrade_AmountBuy, 0, this);
    bus().send("OnCloseTutorial", 1, 0, this);
    showLevel();
    OnEarningFunction("");
    // Sent after the new level is in the member and in the record, so the ladder check does not
    // meet the old level.
    bus().send("On" + nameString + "CheckLevel", 0, 0, this);
    OnCheckUnlock_Small_Fill();
    // The adviser's amount was meant for one buy. Afterwards the pricing returns to the amount the
    // player had chosen.
    if (AdvisortUpgrade) {
      xTimesAmount = mainMultiplier;
      AdvisortUpgrade = false;
    }
  }
  // Sent even when nothing was bought, since it stands outside the condition.
  bus().send("OnUpdateTickerData", 0, 0, this);
}

void GeneratorScript::onUnlockButton() {
  // Only a locked row unlocks, so a late adviser unlock never adds its units twice.
  if (isActiveGen) return;
  const double cash = getMoneyUnit ? getMoneyUnit->totalMoney : 0;
  // The stored price is checked against the wallet as it is now, and nothing has been changed yet,
  // so leaving here has no side effects.
  if (pricedCount_ < 1 || !save().exists(recordKey("Level")) || cash - upgrade_AmountBuy < 0) return;
  const vh::Ref<vh::UiButton>& at = portraitShowing() ? lockObjPort : lockObj;
  bus().send("OnParticleUnlock", vh::ui::positionOf(at), 0, this);
  if (engine().sceneName() == "Resort") {
    // One counter shared by the rows of this scene: the first unlock sets it to 1 and later ones
    // add 1.
    save().setInt("Resort_UnlockGen", save().exists("Resort_UnlockGen") ? save().getInt("Resort_UnlockGen", 0) + 1 : 1);
  }
  // The wheel's check (SpinHandler.OnCheckingIfCanActive) sees the unlock before
  // this row counts itself unlocked.
  EconomyHooks::rowUnlocking(engine());
  const std::string name = mainGen && static_cast<std::size_t>(num_generator) < mainGen->genNamesString.size()
                               ? mainGen->genNamesString[static_cast<std::size_t>(num_generator)]
                               : nameString;
  bus().send("OnSendAnalyticsEvent", std::vector<std::string>{"Unlocked", name}, 0, this);
  // With a buy amount of 1 the stored figure is a count, so the priced level is added: priced at
  // level 0 with one unit, the row arrives at 1. boughtLevel then adds levels gained since the
  // pricing.
  levelItem = boughtLevel(xTimesAmount == 1 ? pricedLevel_ + levelTemp_LeveUp : levelTemp_LeveUp);
  save().setInt(recordKey("Level"), levelItem);
  bus().send("OnCloseTutorial", 2, 0, this);
  bus().send("OnDicrementMoney", upgrade_AmountBuy, 0, this);
  vh::ui::setShown({lockObj, lockObjPort}, false);
  // Must come before OnEarningFunction below, which reports earningsPerCycle as 0 for a row that
  // is still locked.
  isActiveGen = true;
  showLevel();
  save().setBool(recordKey("Status"), true);
  // Makes up for the start that onHireManager left out when the manager was hired before the
  // unlock.
  if (hasManagerGen) {
    timerStart = true;
    vh::ui::setButtonOn({buyBtn, buyBtnPort}, false);
    vh::ui::setColor({IconnBg, IconnBgPort}, iconColor_Buying);
  }
  OnEarningFunction("");
  bus().send("On" + nameString + "CheckLevel", 0, 0, this);
  OnCheckUnlock_Small_Fill();
  if (AdvisortUpgrade) {
    xTimesAmount = mainMultiplier;
    AdvisortUpgrade = false;
  }
}

void GeneratorScript::onHireAccountant() {
  // The lower price needs no step here: the next pricing passes this flag to firstUnitPrice.
  hasAccountantGen = true;
  save().setBool(recordKey("HasAccountant"), true);
  OnEarningFunction("");
}

int GeneratorScript::boughtLevel(int pricedTarget) const {
  // Priced at level 10 for a target of 20, with 3 free levels since, the row stands at 13; 3 have
  // arrived and the result is 23. The sum is made in long long so that it cannot overflow before
  // the clamp brings it into int range.
  const long long arrived = static_cast<long long>(levelItem) - pricedLevel_;
  return static_cast<int>(std::clamp<long long>(pricedTarget + arrived, 0, INT_MAX));
}

void GeneratorScript::onAdviser(const char* message, double n, const char* then) {
  if (!buyAmountUsable(message, n)) return;
  // Tells the buy or unlock handler to restore the player's amount afterwards. mainMultiplier is
  // left untouched for that purpose.
  AdvisortUpgrade = true;
  xTimesAmount = n;
  // Late enough for the pricing routine to price n units first.
  bus().send(then + nameString, 0, 0.3f, this);
}

// ---- milestone bar

void GeneratorScript::OnCheckUnlock_Small_Fill() {
  if (!save().exists(recordKey("Unlocked"))) return;
  const EconomyHooks::Ladder l = ladder();
  const std::vector<int>& levels = l.levels;
  if (levels.empty()) return;  // no ladder: the bar keeps its state
  const int reached = save().getInt(recordKey("Unlocked"), 0);
  // The bar depends on the saved count of milestones reached as well as on the level, so it has to
  // be refreshed when either one changes.
  const float fraction = RowRules::milestoneFraction(reached, levelItem, levels);
  vh::ui::setFill({fillLevel, fillLevelPort}, fraction);
  // Clearing the flag first disarms an OnBackFill still waiting from an earlier refresh, unless a
  // branch below sets it again.
  hasLevelUp = false;
  if (fraction == 0) {
    // A milestone was just passed: full for a second, then empty.
    vh::ui::setFill({fillLevel, fillLevelPort}, 1);
    hasLevelUp = true;
    startRoutine(OnBackFill());
  }
  if (fraction >= 1 && !l.done) {
    hasLevelUp = true;
    startRoutine(OnBackFill());
  }
  // Comes last so that a finished ladder shows a full bar whatever fraction was worked out above.
  if (l.done) {
    vh::ui::setFill({fillLevel, fillLevelPort}, 1);
  }
}

vh::Routine GeneratorScript::OnBackFill() {
  co_await vh::waitSeconds(1.0f);
  // Asked again after the wait: if a unit bought in the meantime has put a new fraction on the
  // bar, the flag is false and that fraction stays.
  if (hasLevelUp) {
    vh::ui::setFill({fillLevel, fillLevelPort}, 0);
  }
}
