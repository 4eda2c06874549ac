// The prestige manager of a world: lifetime earnings turn into programmers the
// player may claim. A claim adds them to the spendable pool and, unless it is
// paid with chips, resets the world in a fixed chain of messages (rows, both
// upgrade lists, menu dots, wallet and hire panel, all-business milestones) for
// a larger profit per unit. The pool changes only through "OnIncrementAngel" and
// "OnDicrementAngel", the bonus per programmer through "OnUpgradePerBonus" and
// the claim. Every label and popup exists once per layout; both are updated.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MoneyManager;

class InvestorManager : public vh::Component {
 public:
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::ObjectRef TotalAngelText, TotalAngelTextPort;
  vh::ObjectRef TotalAngelToClaimText, TotalAngelToClaimTextPort;
  vh::ObjectRef TotalAngelbonusPercent, TotalAngelbonusPercentPort;
  vh::ObjectRef popNoInvestor, popNoInvestorPort;
  // Each copy holds its message at "Info/InfoWhite/Gray/EnjoyText".
  std::vector<vh::ObjectRef> ClaimChipsPopup;
  std::vector<vh::ObjectRef> ClaimWithChipsPopup;
  std::vector<vh::ObjectRef> OnShowNotEnoughGold;
  double numAngelInvestor = 0;  // claimable now
  double TotalAngel = 0;        // the pool
  double TotalAngelSacrifice = 0;
  int TotalReset = 0;
  double numAngelInvestorEffectiveness = 2;  // percent per programmer
  double seasonEarnings = 0;
  double lifeTimeEarnings = 0;
  double totalclaimAngle = 0;
  double tempInvestorNum = 0;
  bool noresetClaim = false;
  double noresetGoldAmount = 0;
  std::string nameWorld;

  static void fields(vh::Fields<InvestorManager>& f);

  void onFirstFrame() override;
  void onDeactivate() override;

  // Buttons of the programmers screen and its popups.
  void OnClaimInvestors();
  void OnCheckIfcanbuy();
  void OnOpenClaimPopup();
  void OnClaimPopupNoReset_Chips();
  void OnClaimInvestorsConfirmation(const std::string& answer);
  void OnCloseClaimPopup();
  void OnCloseClaimWithChipsPopup();
  void OnOpenClaimWithChipsPopup();

  // floor(sqrt(lifetime / 10^15) x k - claimed), k by the loaded scene.
  double claimableNow() const;

 private:
  vh::Routine OnUpdatePoolLabels();
  void onCheckInvestors();
  void onIncrementAngel(double x);
  void onDicrementAngel(double x);
  void onUpgradePerBonus(double x);
  void onClaimWithNoReset(double price);
  void claim();
  void drawClaimable();
  void drawBonus();
  std::string key(const char* prefix) const { return prefix + nameWorld; }

  bool listening_ = false;
};
