#include "economy/GeneratorScript.h"

#include "economy/GameManager.h"

#include <cmath>

#include "economy/EventCodes.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "economy/RowRules.h"
#include "economy/TimerSingleton.h"
#include "economy/UiTouch.h"
#include "economy/UnitPricing.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "upgrades/AngelUpGradeScript.h"
#include "upgrades/UpGradeScript.h"
#include "upgrades/UnlockSript.h"

VH_COMPONENT(GeneratorScript);

// The row's buttons name these in the scene ("../..:GeneratorScript.OnBuy").
[[maybe_unused]] static const bool generatorActions = [] {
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

std::string GeneratorScript::recordKey(const char* tag) const { return vh::SaveStore::tagKey(record(), tag); }

std::string GeneratorScript::money(double v) const {
  return "$" + (getMoneyUnit ? getMoneyUnit->GetStringForValue(v) : std::string());
}

float GeneratorScript::roundedToMillisecond(float t) const { return std::round(t * 1000.0f) / 1000.0f; }

// ---- the two layout copies

void GeneratorScript::showTimer(float seconds) {
  const std::string t = culture().cycleTimerText(seconds);
  UiTouch::setText(textTime, t);
  UiTouch::setText(textTimePort, t);
}

void GeneratorScript::showLevel() {
  UiTouch::setText(levelText, std::to_string(levelItem));
  UiTouch::setText(levelTextPort, std::to_string(levelItem));
}

void GeneratorScript::setBars(float fill) {
  UiTouch::setFill(fillbar, fill);
  UiTouch::setFill(fillbarPort, fill);
}

void GeneratorScript::setAnimBars(bool shown) {
  UiTouch::setShown(fillBarAnim, shown);
  UiTouch::setShown(fillBarAnimPort, shown);
}

void GeneratorScript::setBuyButtons(bool on) {
  UiTouch::setButtonOn(buyBtn, on);
  UiTouch::setButtonOn(buyBtnPort, on);
}

void GeneratorScript::setIconBackgrounds(const vh::Color& c) {
  UiTouch::setColor(IconnBg, c);
  UiTouch::setColor(IconnBgPort, c);
}

void GeneratorScript::setLockOverlays(bool shown) {
  UiTouch::setShown(lockObj, shown);
  UiTouch::setShown(lockObjPort, shown);
}

void GeneratorScript::setLockButtons(bool on) {
  UiTouch::setButtonOn(lockObj, on);
  UiTouch::setButtonOn(lockObjPort, on);
}

bool GeneratorScript::portraitShowing() const {
  vh::GameObject* o = find("Managers/GameScreenManager");
  const GameManager* gm = o ? o->getComponent<GameManager>() : nullptr;
  return gm && gm->portraitcheck;
}

std::vector<int> GeneratorScript::ladderLevels() const {
  // UnlockSript.numLevels of getNumLevels.
  const UnlockSript* ladder = getNumLevels ? getNumLevels->getComponent<UnlockSript>() : nullptr;
  return ladder ? ladder->numLevels : std::vector<int>{};
}

bool GeneratorScript::ladderDone() const {
  const UnlockSript* ladder = getNumLevels ? getNumLevels->getComponent<UnlockSript>() : nullptr;
  return ladder && ladder->OnDoneUnlock;
}

// ---- activation

void GeneratorScript::onActivate() {
  const std::string containerCode =
      mainGen && num_generator >= 0 && static_cast<std::size_t>(num_generator) < mainGen->genNames_Code.size()
          ? mainGen->genNames_Code[static_cast<std::size_t>(num_generator)]
          : nameString;
  if (!codeSet_) sceneNameString_ = nameString;
  nameString = EventCodes::rowCode(engine(), sceneNameString_, containerCode);
  codeSet_ = true;

  lockGray_[0] = UiTouch::childImage(lockObj, "Gray");
  lockGray_[1] = UiTouch::childImage(lockObjPort, "Gray");
  setLockButtons(false);
  OnStartCheck = true;

  if (mainGen) {
    const auto k = static_cast<std::size_t>(num_generator);
    if (k < mainGen->genIcons.size()) {
      UiTouch::setSprite(UiTouch::childImage(buyBtn, "Icon_Anim"), mainGen->genIcons[k]);
      UiTouch::setSprite(UiTouch::childImage(buyBtnPort, "Icon_Anim"), mainGen->genIcons[k]);
    }
    if (k < mainGen->genNamesString.size()) {
      const std::string& name = mainGen->genNamesString[k];
      for (const vh::Ref<vh::UiText>* l : {&card_nameLand, &card_nameLandPort, &gen_titleNameLand, &gen_titleNamePort}) {
        UiTouch::setText(*l, name);
      }
    }
  }
  setIconBackgrounds(iconColor);

  // The scene values, to which a prestige reset returns.
  Orig_Level = levelItem;
  Orig_basicTime = basicTime;
  Orig_basicCost = basicCost;
  Orig_percentIncrease = percentIncrease;
  Orig_upgradeAmount = upgradeAmount;
  Orig_isActiveGen = isActiveGen;
  tempTime = origTime = basicTime;
  timeleftOffline = 0;
  setBars(0);
  setAnimBars(false);

  addListeners();
  OnSetupGenerators();
  bus().send("On" + nameString + "CheckLevel", 0, 2.5f, this);
  startRoutine(refreshBarLater());
}

vh::Routine GeneratorScript::refreshBarLater() {
  co_await vh::waitSeconds(3.0f);
  OnCheckUnlock_Small_Fill();
}

void GeneratorScript::addListeners() {
  const std::string& code = nameString;
  listenFor<double>("OnUpdateMultiplier", [this](double x) { mainMultiplier = xTimesAmount = x; });
  listen("OnHireManager" + code, [this](const vh::Message&) { onHireManager(); });
  listen("OnHireAccountant" + code, [this](const vh::Message&) { onHireAccountant(); });
  listen("On_UpdateSpeed" + code, [this](const vh::Message&) { onUpdateSpeed(); });
  listenFor<double>("On_UnlockedMultiplier_" + code, [this](double m) {
    unlockMultiplierOfProft *= m;
    save().setDouble(recordKey("UnlockedprofitMultiplier"), unlockMultiplierOfProft);
    OnEarningFunction("");
  });
  listenFor<double>("OnResetAllGenerator", [this](double v) { onResetAllGenerator(v); });
  listenFor<double>("OnSetAdMultiplier", [this](double a) {
    adMultipliers = a;
    OnEarningFunction("");
  });
  listenFor<double>("OnSetExplorationMultiplier", [this](double x) {
    explorationMultiplier = x;
    OnEarningFunction("");
  });
  listen("OnUpgradeMultiplier" + code, [this](const vh::Message&) { OnEarningFunction(""); });
  listen("OnAngelMultiplier" + code, [this](const vh::Message&) { OnEarningFunction(""); });
  listenFor<double>("OnPermanentMultiplier", [this](double p) {
    // A multiplier of exactly 1 means none, so it counts as 0 in the sum.
    permanentMultiplier = p + (permanentMultiplier == 1.0 ? 0.0 : permanentMultiplier);
    save().setDouble(recordKey("PermanentMultiplier"), permanentMultiplier);
    OnEarningFunction("");
  });
  listenFor<double>("OnLevelUpgrade_" + code + "_Level", [this](double n) {
    levelItem += static_cast<int>(std::trunc(n));
    save().setInt(recordKey("Level"), levelItem);
    showLevel();
    OnEarningFunction("");
  });
  listen("OnRefreshGeneratorMoney", [this](const vh::Message&) { OnEarningFunction(""); });
  listen("OnUnlocked_Button_" + code, [this](const vh::Message&) { onUnlockButton(); });
  listen("OnUpgrade_Button_" + code, [this](const vh::Message&) { onUpgradeButton(); });
  listen("OnBuy_Button_" + code, [this](const vh::Message&) {
    // Ignored while a cycle counts and while the row is locked.
    if (timerStart || !isActiveGen) return;
    bus().send("PopButton", 6, 0, this);
    setBars(0);
    setAnimBars(false);
    timerStart = true;
    setBuyButtons(false);
    setIconBackgrounds(iconColor_Buying);
    bus().send("OnCloseTutorial", 0, 0, this);
  });
  listenFor<double>("OnAdvisorUpgrade" + code, [this](double n) { onAdviser(n, "OnUpgrade_Button_"); });
  listenFor<double>("OnAdvisorUnlock" + code, [this](double n) { onAdviser(n, "OnUnlocked_Button_"); });
  listen("OnSpinnerUpdate_", [this](const vh::Message&) { OnEarningFunction(""); });
}

void GeneratorScript::onDeactivate() {
  OnStartCheck = false;
  pricing_ = false;  // the routines of the row end with its activation
  stopListeningAll();
}

// ---- record and set-up

void GeneratorScript::OnLoadEasySaveData() {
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
  s.setInt(recordKey("UpgradeLevel"), 0);
  s.setInt(recordKey("Unlocked"), 0);
  s.setDouble(recordKey("UpgradeprofitMultiplier"), upgradeMultipliers);
  s.setDouble(recordKey("UnlockedprofitMultiplier"), unlockMultiplierOfProft);
  s.setDouble(recordKey("angelMultiplier"), angelMultiplier);
  s.setDouble(recordKey("PermanentMultiplier"), permanentMultiplier);
}

void GeneratorScript::OnLoadDatas() {
  vh::SaveStore& s = save();
  if (s.exists(recordKey("Status"))) isActiveGen = s.getBool(recordKey("Status"), isActiveGen);
  // An unlocked row hides both lock overlays.
  if (isActiveGen) setLockOverlays(false);
  if (s.exists(recordKey("Level"))) levelItem = s.getInt(recordKey("Level"), levelItem);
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
  vh::SaveStore& s = save();
  showTimer(basicTime);
  if (s.exists(record())) {
    OnLoadDatas();
    if (s.exists(recordKey("time_GenLeft"))) timeleftOffline = s.getFloat(recordKey("time_GenLeft"), 0);
    TimerSingleton* clock = TimerSingleton::instance(engine());
    if (!isActiveGen) {
      s.setBool(recordKey("Status"), false);
      timerStart = false;
      setLockOverlays(true);
      setLockButtons(true);
      basicTime = tempTime;
    } else if (hasManagerGen) {
      // The cycles a manager ran meanwhile are paid by the offline earnings.
      setBuyButtons(false);
      basicTime = clock ? clock->getTimeManager(nameString) : 0.0f;
      timerStart = true;
    } else {
      setLockOverlays(false);
      const float t = clock ? clock->getTimeLeft(nameString) : 0.0f;
      timerStart = false;
      // A row that was idle when the app left (no seconds saved) stays idle, even
      // when the device clock was set back meanwhile and the clock's answer grew.
      if (t != 0 && timeleftOffline != 0) {
        // The cycle started before leaving is still running.
        setBuyButtons(false);
        setIconBackgrounds(iconColor_Buying);
        basicTime = t;
        timerStart = true;
      } else {
        basicTime = tempTime;
        if (timeleftOffline != 0) {
          // It was running when the app left and has ended since: it pays once.
          OnEarningFunction("earning");
          timeleftOffline = 0;
          s.setFloat(recordKey("time_GenLeft"), 0);
        }
        setIconBackgrounds(iconColor);
        setBuyButtons(true);
        setBars(0);
        if (s.exists(recordKey("progressTime"))) basicTime = s.getFloat(recordKey("progressTime"), basicTime);
      }
    }
  } else {
    // First visit of the world.
    timerStart = false;
    setLockOverlays(!isActiveGen);
    setLockButtons(true);
    setBuyButtons(true);
    setAnimBars(false);
    setBars(0);
    OnLoadEasySaveData();
    OnLoadDatas();
  }
  showLevel();
  const std::string count = "x" + culture().toText(xTimesAmount);
  UiTouch::setText(textMultiplier, count);
  UiTouch::setText(textMultiplierPort, count);
  if (!pricing_) startRoutine(OnCheckTotalMoney());
  OnEarningFunction("");
  OnStartGame = true;
  if (s.exists(recordKey("progressTime"))) tempTime = s.getFloat(recordKey("progressTime"), tempTime);
  OnCheckUnlock_Small_Fill();
}

// ---- pause, resume, quit

void GeneratorScript::onPause(bool paused) {
  if (paused) {
    if (timerStart) OnSuspend = false;
    OnStartGame = false;
    save().setFloat(recordKey("time_GenLeft"), roundedToMillisecond(timeleftOffline));
    return;
  }
  // The resume notice the platform gives at launch comes with no pause before it.
  if (OnStartGame) return;
  OnSuspend = true;
  if (timerStart || (save().exists(record()) && isActiveGen && hasManagerGen)) OnSetupGenerators();
}

void GeneratorScript::onQuit() { save().setFloat(recordKey("time_GenLeft"), roundedToMillisecond(timeleftOffline)); }

// ---- prestige reset

void GeneratorScript::onResetAllGenerator(double v) {
  setIconBackgrounds(iconColor);
  timerStart = false;
  hasManagerGen = false;
  hasAccountantGen = false;
  levelItem = Orig_Level;
  // Every claim applies its bonus to the scene's profit per unit.
  basicCost = Orig_basicCost * (1 + v);
  vh::SaveStore& s = save();
  s.setDouble(recordKey("Amount"), basicCost);
  s.setBool(recordKey("HasManager"), false);
  s.setBool(recordKey("HasAccountant"), false);
  basicTime = Orig_basicTime;
  s.setFloat(recordKey("progressTime"), Orig_basicTime);
  s.setInt(recordKey("Level"), levelItem);
  setBuyButtons(true);
  timeleftOffline = 0;
  setAnimBars(false);
  setBars(0);
  tempTime = Orig_basicTime;
  setIconBackgrounds(iconColor);
  unlockMultiplierOfProft = 1;
  upgradeMultipliers = 1;
  angelMultiplier = 1;
  percentIncrease = Orig_percentIncrease;
  upgradeAmount = Orig_upgradeAmount;
  isActiveGen = Orig_isActiveGen = num_generator == 0;
  // The record starts afresh; the permanent multiplier goes into the new one.
  s.remove(record());
  OnLoadEasySaveData();
  OnSetupGenerators();
}

// ---- production cycle

void GeneratorScript::onFrame() {
  if (!timerStart || !isActiveGen || !OnSuspend) return;
  basicTime -= time().dt();
  timeleftOffline = basicTime;
  const float f = RowRules::cycleFraction(tempTime, basicTime);
  if (tempTime <= 0.125f) {
    // Too short to watch: the bar stays full for the whole cycle.
    setBars(1);
    setAnimBars(true);
  } else {
    setBars(tempScaler + f * (1 - tempScaler));
  }
  if (basicTime < 0) {
    // The part of the frame beyond the end is dropped.
    timeleftOffline = 0;
    tempScaler = 0;
    basicTime = tempTime;
    save().setFloat(recordKey("time_GenLeft"), 0);
    showTimer(tempTime);
    timerStart = false;
    startRoutine(OnEndFill());
  } else {
    showTimer(basicTime);
  }
}

vh::Routine GeneratorScript::OnEndFill() {
  OnEarningFunction("earning");
  co_await vh::waitSeconds(0.1f);
  const bool fullBar = tempTime <= 0.125f && hasManagerGen;
  setBars(fullBar ? 1 : 0);
  setAnimBars(fullBar);
  if (hasManagerGen) {
    timerStart = true;
    setBuyButtons(false);
    setIconBackgrounds(iconColor_Buying);
  } else {
    setIconBackgrounds(iconColor);
    setBuyButtons(true);
  }
  showTimer(tempTime);
}

void GeneratorScript::OnBuy() { bus().send("OnBuy_Button_" + nameString, 0, 0, this); }

void GeneratorScript::OnEarningFunction(const std::string& callName) {
  RowRules::ProfitInputs in;
  // The wheel multiplier of SpinHandler, 0 while the world has none.
  in.wheel = 0;
  in.ad = adMultipliers;
  in.permanent = permanentMultiplier;
  in.exploration = explorationMultiplier;
  // The cash and programmer upgrade lists' sums for this row, read at every
  // computation; a world without the lists counts both as a factor of 1.
  in.cashSum = 0;
  in.angelSum = 0;
  if (auto* o = find("Upgrades/CashUpgradeManager")) {
    if (auto* cash = o->getComponent<UpGradeScript>()) in.cashSum = cash->sumFor(num_generator);
  }
  if (auto* o = find("Upgrades/AngelUpgradeManager")) {
    if (auto* angel = o->getComponent<AngelUpGradeScript>()) in.angelSum = angel->sumFor(num_generator);
  }
  in.unlockMultiplier = unlockMultiplierOfProft;
  in.basicCost = basicCost;
  in.level = levelItem;
  const RowRules::Profit p = RowRules::profitOfCycle(in);
  upgradeMultipliers = p.upgradeMultiplier;
  angelMultiplier = p.angelMultiplier;
  TotalMultiplierAdditive = p.additive;
  UiTouch::setText(itemAmountText, money(p.profit));
  UiTouch::setText(itemAmountTextPort, money(p.profit));
  earningsPerCycle = isActiveGen ? p.profit : 0;
  if (callName == "earning") bus().send("OnIncrementMoney", p.profit, 0, this);
}

void GeneratorScript::onHireManager() {
  hasManagerGen = true;
  save().setBool(recordKey("HasManager"), true);
  // A locked row starts its first cycle at the unlock.
  if (!isActiveGen) return;
  setBuyButtons(false);
  setIconBackgrounds(iconColor_Buying);
  if (!timerStart) {
    timerStart = true;
    if (tempTime <= 0.125f) {
      setBars(1);
      setAnimBars(true);
    }
  }
}

void GeneratorScript::onUpdateSpeed() {
  vh::SaveStore& s = save();
  if (!s.exists(recordKey("UpgradeLevel"))) return;
  const int u = s.getInt(recordKey("UpgradeLevel"), 0) + 1;
  s.setInt(recordKey("UpgradeLevel"), u);
  const float d = origTime / std::pow(2.0f, static_cast<float>(u));
  if (timerStart) {
    const float e = tempTime - basicTime;  // seconds done
    timerStart = false;
    if (e <= 0 || e >= d) {
      // The running cycle pays at once.
      basicTime = d;
      setBars(0);
      tempScaler = 0;
      startRoutine(OnEndFill());
    } else {
      // Keep the fraction done; the bar goes on from where it stood.
      basicTime = d - d * (e / tempTime);
      timerStart = true;
      tempScaler = 1 - basicTime / tempTime;
      const float g = std::clamp(basicTime / tempTime, 0.0f, 1.0f);
      setBars(tempScaler + g * (1 - tempScaler));
    }
  } else {
    basicTime = d;
    showTimer(d);
  }
  s.setFloat(recordKey("progressTime"), d);
  tempTime = d;
}

// ---- unit prices and buying

void GeneratorScript::OnUpgradeEarningCyle() {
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
  while (OnStartCheck) {
    co_await vh::nextFrame();
    if (save().exists(record())) priceThePendingBuy();
    co_await vh::nextFrame();
  }
  pricing_ = false;
}

void GeneratorScript::priceThePendingBuy() {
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
    UiTouch::setColor(upBtn, readycolorBuy);
    UiTouch::setColor(upBtnPort, readycolorBuy);
  } else {
    const vh::Color off = getMoneyUnit && getMoneyUnit->isEventRoom ? upBtnColor : vh::Color{0.5f, 0.5f, 0.5f, 1};
    UiTouch::setColor(upBtn, off);
    UiTouch::setColor(upBtnPort, off);
  }
  UiTouch::setInteractable(upBtn, affordable);
  UiTouch::setInteractable(upBtnPort, affordable);
  const std::string price = money(buy.price);
  if (!isActiveGen) {
    target = buy.count;
    if (affordable && tutorialListens) bus().send("OnShowTutorial", 2, 0, this);
    UiTouch::setInteractable(lockObj, affordable);
    UiTouch::setInteractable(lockObjPort, affordable);
    UiTouch::setColor(lockGray_[0], affordable ? colorAvail : OnDisableCardColor);
    UiTouch::setColor(lockGray_[1], affordable ? colorAvail : OnDisableCardColor);
    UiTouch::setText(startAmountText, price);
    UiTouch::setText(startAmountTextPort, price);
  }
  const std::string count = "x" + std::to_string(buy.count);
  UiTouch::setText(textMultiplier, count);
  UiTouch::setText(textMultiplierPort, count);
  UiTouch::setText(upTextAmount, price);
  UiTouch::setText(upTextAmountPort, price);
  upgrade_AmountBuy = buy.price;
  levelTemp_LeveUp = target;
}

void GeneratorScript::onUpgradeButton() {
  const double cash = getMoneyUnit ? getMoneyUnit->totalMoney : 0;
  if (save().exists(recordKey("Level")) && cash - upgrade_AmountBuy >= 0) {
    const vh::Ref<vh::UiButton>& at = portraitShowing() ? buyBtnPort : buyBtn;
    bus().send("OnParticleCoin", UiTouch::positionOf(at), 0, this);
    bus().send("PopButton", 6, 0, this);
    levelItem = levelTemp_LeveUp;
    save().setInt(recordKey("Level"), levelItem);
    bus().send("OnDicrementMoney", upgrade_AmountBuy, 0, this);
    bus().send("OnCloseTutorial", 1, 0, this);
    showLevel();
    OnEarningFunction("");
    bus().send("On" + nameString + "CheckLevel", 0, 0, this);
    OnCheckUnlock_Small_Fill();
    if (AdvisortUpgrade) {
      xTimesAmount = mainMultiplier;
      AdvisortUpgrade = false;
    }
  }
  bus().send("OnUpdateTickerData", 0, 0, this);
}

void GeneratorScript::onUnlockButton() {
  // Only a locked row unlocks, so a late adviser unlock never adds its units twice.
  if (isActiveGen) return;
  const double cash = getMoneyUnit ? getMoneyUnit->totalMoney : 0;
  if (!save().exists(recordKey("Level")) || cash - upgrade_AmountBuy < 0) return;
  const vh::Ref<vh::UiButton>& at = portraitShowing() ? lockObjPort : lockObj;
  bus().send("OnParticleUnlock", UiTouch::positionOf(at), 0, this);
  if (engine().sceneName() == "Resort") {
    save().setInt("Resort_UnlockGen", save().exists("Resort_UnlockGen") ? save().getInt("Resort_UnlockGen", 0) + 1 : 1);
  }
  // SpinHandler.OnCheckingIfCanActive would run here; the wheel is not in the game yet.
  const std::string name = mainGen && static_cast<std::size_t>(num_generator) < mainGen->genNamesString.size()
                               ? mainGen->genNamesString[static_cast<std::size_t>(num_generator)]
                               : nameString;
  bus().send("OnSendAnalyticsEvent", std::vector<std::string>{"Unlocked", name}, 0, this);
  levelItem = xTimesAmount == 1 ? levelItem + levelTemp_LeveUp : levelTemp_LeveUp;
  save().setInt(recordKey("Level"), levelItem);
  bus().send("OnCloseTutorial", 2, 0, this);
  bus().send("OnDicrementMoney", upgrade_AmountBuy, 0, this);
  setLockOverlays(false);
  isActiveGen = true;
  showLevel();
  save().setBool(recordKey("Status"), true);
  if (hasManagerGen) {
    timerStart = true;
    setBuyButtons(false);
    setIconBackgrounds(iconColor_Buying);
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
  hasAccountantGen = true;
  save().setBool(recordKey("HasAccountant"), true);
  OnEarningFunction("");
}

void GeneratorScript::onAdviser(double n, const char* then) {
  AdvisortUpgrade = true;
  xTimesAmount = n;
  // Late enough for the pricing routine to price n units first.
  bus().send(then + nameString, 0, 0.3f, this);
}

// ---- milestone bar

void GeneratorScript::OnCheckUnlock_Small_Fill() {
  if (!save().exists(recordKey("Unlocked"))) return;
  const std::vector<int> levels = ladderLevels();
  if (levels.empty()) return;  // no ladder: the bar keeps its state
  const int reached = save().getInt(recordKey("Unlocked"), 0);
  const float fraction = RowRules::milestoneFraction(reached, levelItem, levels);
  UiTouch::setFill(fillLevel, fraction);
  UiTouch::setFill(fillLevelPort, fraction);
  hasLevelUp = false;
  if (fraction == 0) {
    // A milestone was just passed: full for a second, then empty.
    UiTouch::setFill(fillLevel, 1);
    UiTouch::setFill(fillLevelPort, 1);
    hasLevelUp = true;
    startRoutine(OnBackFill());
  }
  if (fraction >= 1 && !ladderDone()) {
    hasLevelUp = true;
    startRoutine(OnBackFill());
  }
  if (ladderDone()) {
    UiTouch::setFill(fillLevel, 1);
    UiTouch::setFill(fillLevelPort, 1);
  }
}

vh::Routine GeneratorScript::OnBackFill() {
  co_await vh::waitSeconds(1.0f);
  if (hasLevelUp) {
    UiTouch::setFill(fillLevel, 0);
    UiTouch::setFill(fillLevelPort, 0);
  }
}
