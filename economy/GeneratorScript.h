// One business row: whether it is unlocked, how many units the player owns, the
// price of further units, its timed production cycle that pays into the wallet,
// the manager that restarts the cycle and the accountant that cuts unit prices,
// the speed-ups and profit multipliers, and its saved record "btnName_" + code.
#pragma once

#include <string>
#include <vector>

#include "economy/EconomyHooks.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

class MainGeneratorScript;
class MoneyManager;

class GeneratorScript : public vh::Component {
 public:
  // ---- set in the scene
  vh::Ref<MainGeneratorScript> mainGen;
  int num_generator = 0;
  vh::ObjectRef getNumLevels;  // this business's milestone ladder
  vh::Ref<MoneyManager> getMoneyUnit;
  double basicCost = 1;       // profit of one unit in one cycle
  double percentIncrease = 0; // r of the unit price
  double upgradeAmount = 0;   // price of the unit bought at level 0
  float basicTime = 1;        // cycle seconds; at run time the seconds left
  int levelItem = 1;          // units owned
  bool isActiveGen = false;   // unlocked
  // In "BirthdayDashEvent" the base of the row's code; the container's code otherwise.
  std::string nameString;

  vh::Color colorAvail{1, 1, 1, 1};
  vh::Color OnDisableCardColor{0.5f, 0.5f, 0.5f, 1};
  vh::Color iconColor{1, 1, 1, 1};
  vh::Color iconColor_Buying{1, 1, 1, 1};
  vh::Color readycolorBuy{1, 1, 1, 1};
  vh::Color upBtnColor{0.5f, 0.5f, 0.5f, 1};

  vh::Ref<vh::UiImage> fillbar, fillbarPort;
  vh::ObjectRef fillBarAnim, fillBarAnimPort;
  vh::Ref<vh::UiImage> fillLevel, fillLevelPort;
  vh::Ref<vh::UiButton> lockObj, lockObjPort;
  vh::Ref<vh::UiButton> upBtn, upBtnPort;
  vh::Ref<vh::UiButton> buyBtn, buyBtnPort;
  vh::Ref<vh::UiImage> IconnBg, IconnBgPort;
  vh::Ref<vh::UiText> textMultiplier, textMultiplierPort;
  vh::Ref<vh::UiText> textTime, textTimePort;
  vh::Ref<vh::UiText> startAmountText, startAmountTextPort;
  vh::Ref<vh::UiText> itemAmountText, itemAmountTextPort;
  vh::Ref<vh::UiText> levelText, levelTextPort;
  vh::Ref<vh::UiText> upTextAmount, upTextAmountPort;
  vh::Ref<vh::UiText> card_nameLand, card_nameLandPort;
  vh::Ref<vh::UiText> gen_titleNameLand, gen_titleNamePort;

  // ---- run-time state, read by other components
  bool timerStart = false;
  bool OnSuspend = true;
  bool OnStartGame = false;
  bool OnStartCheck = false;
  float timeleftOffline = 0;
  float origTime = 0;
  float tempTime = 0;
  float tempScaler = 0;
  int Orig_Level = 0;
  float Orig_basicTime = 0;
  double Orig_basicCost = 0;
  double Orig_percentIncrease = 0;
  double Orig_upgradeAmount = 0;
  bool Orig_isActiveGen = false;
  bool hasManagerGen = false;
  bool hasAccountantGen = false;
  double unlockMultiplierOfProft = 1;
  double upgradeMultipliers = 1;
  double angelMultiplier = 1;
  double adMultipliers = 1;
  double permanentMultiplier = 1;
  double explorationMultiplier = 0;
  double earningsPerCycle = 0;
  double TotalMultiplierAdditive = 0;
  double xTimesAmount = 1;
  double mainMultiplier = 1;
  double upgrade_AmountBuy = 0;
  int levelTemp_LeveUp = 0;
  bool AdvisortUpgrade = false;
  bool hasLevelUp = false;

  static void fields(vh::Fields<GeneratorScript>& f);

  // The loaded world's rows, under "Generators/LandScape" in their order (none
  // without it): what a part that names no rows of its own counts.
  static std::vector<vh::Ref<GeneratorScript>> worldRows(vh::Engine& engine);

  void onActivate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onPause(bool paused) override;
  void onQuit() override;

  // Bound to the row's buttons in the scene.
  void OnBuy();                // tap: start a cycle
  void OnUpgradeEarningCyle(); // buy the pending units
  void OnUnlockItem();         // unlock at the pending price

  void OnSetupGenerators();
  void OnLoadDatas();
  void OnLoadEasySaveData();
  // The profit of one cycle; "earning" also pays it.
  void OnEarningFunction(const std::string& callName);
  void OnCheckUnlock_Small_Fill();

  // "btnName_" + code + "?tag=" + tag.
  std::string recordKey(const char* tag) const;
  std::string record() const { return "btnName_" + nameString; }
  // The code is set once the row has become active.
  bool codeSet() const { return codeSet_; }
  // Prices the pending buy for the buy amount in force now.
  void priceThePendingBuy();

 private:
  vh::Routine OnCheckTotalMoney();
  vh::Routine OnEndFill();
  vh::Routine OnBackFill();
  vh::Routine refreshBarLater();

  void addListeners();
  void removeListeners();
  void onUpgradeButton();
  void onUnlockButton();
  void onHireManager();
  void onHireAccountant();
  void onUpdateSpeed();
  void onResetAllGenerator(double v);
  void onAdviser(const char* message, double n, const char* then);
  bool buyAmountUsable(const char* message, double amount) const;
  // The level a buy priced at `pricedTarget` leads to from the level now.
  int boughtLevel(int pricedTarget) const;

  void showTimer(float seconds);
  void showLevel();
  bool portraitShowing() const;
  EconomyHooks::Ladder ladder() const;
  std::string money(double v) const;
  float roundedToMillisecond(float t) const;

  std::string sceneNameString_;
  vh::UiImage* lockGray_[2] = {nullptr, nullptr};  // the lock overlays' images "Gray"
  bool codeSet_ = false;
  bool pricing_ = false;
  // The level and the count of units the pending buy was priced for.
  int pricedLevel_ = 0;
  int pricedCount_ = 0;
  std::vector<std::string> listened_;
};
