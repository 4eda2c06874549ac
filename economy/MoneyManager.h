// The wallet of one world: cash, the chips shared by all worlds, and the season
// and lifetime earnings, each saved the moment it changes. Its balances change
// only through "OnIncrementMoney", "OnDicrementMoney", "OnIncrementGold",
// "OnDicrementGold" and "OnResetTotalMoney". It also draws the cash and chips
// counters and carries the number formatters every screen uses.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui_text.h"

class MoneyManager : public vh::Component {
 public:
  // Suffix of every per-world key ("TotalMoney_Bitcoin").
  std::string worldName = "Bitcoin";
  vh::Ref<vh::UiText> TotalMoneyText, TotalMoneyTextPort;
  vh::Ref<vh::UiText> TotalGoldText, TotalGoldTextPort;
  // The scene's values are the starting balances of a first visit.
  double totalMoney = 0;
  double TotalGold = 0;
  int numGeneratorUnlocked = 1;
  double seasonEarnings = 0;
  double lifeTimeEarnings = 0;
  // The unit table of the table-lookup formatters: threshold, divisor, word.
  std::vector<double> millionsNumbers;
  std::vector<double> numberCounter;
  std::vector<std::string> moneyUnit;
  bool OnStart = false;
  bool isEventRoom = false;

  static void fields(vh::Fields<MoneyManager>& f);

  MoneyManager();

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

  // The formatters (callers put "$" around them).
  std::string GetStringForValue(double value) const;
  std::string GetStringForValueTemp(double value) const;
  std::string GetStringForValueNumbers(double value) const;
  std::string GetStringFormat(double value) const;
  std::string GEtNumberNoDecimal(double value) const;

  // The cash counter's texts: landscape and portrait.
  std::string cashCounterText(double value, bool portrait) const;

  // Debug actions no component calls: cash and earnings ×10, +100 chips.
  void TempMoney();
  void TempAddGold();

 private:
  vh::Routine OnCounter();
  void drawCash();
  void drawChips();
  void onIncrementMoney(double x);
  void onDicrementMoney(double x);
  void onIncrementGold(double x);
  void onDicrementGold(double x);
  void onResetTotalMoney();
  std::string key(const char* prefix) const { return prefix + worldName; }

  double tempMoneyHold = 0;
  std::vector<std::string> prefix1;
};
