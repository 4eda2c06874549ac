// The adviser: proposes the next step the player can afford and performs it with
// one tap. Five kinds of step: level a business up to its next milestone
// ("Upgrade"), unlock a business ("Unlock"), hire a manager ("HireManager"), the
// offline boost for 10 chips ("UpgradeOffline") and a chips upgrade
// ("UpgradeChips"). A tip button evaluates them and opens the tip popup, whose
// rewarded ad "proTip" ends in "OnShowAdvisor", which opens the advice panel; its
// button sends the step to the part that owns it, which charges the price.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MainGeneratorScript;
class MoneyManager;
class GoldUpGradeScript;
class UnlockSript;

class AdvisorScript : public vh::Component {
 public:
  // ---- set in the scene
  vh::Ref<MainGeneratorScript> mainGen;
  vh::Ref<::MoneyManager> MoneyManager;
  vh::Ref<GoldUpGradeScript> GoldUpgrade;
  std::vector<vh::Ref<UnlockSript>> genUnlocks_Levels;
  std::vector<vh::ObjectRef> tipPop;
  std::vector<vh::ObjectRef> NoAdVisorAvailble;
  std::vector<vh::ObjectRef> landScapeAdvisor;  // the single panel: landscape, portrait
  std::vector<vh::ObjectRef> textMessage;       // its message: landscape, portrait
  std::vector<vh::ObjectRef> multiplierAdvise;  // the multiple panel: landscape, portrait
  std::vector<vh::ObjectRef> adviseOkaybtn, adviseOkaybtn_Port;  // its five rows
  bool ActiveMultiplerAdvise = false;

  // ---- run-time state
  std::vector<std::string> nameGen, nameGenString;
  std::string typeUpgrade;
  std::string genStringToUpgrade;
  double numberOfUpgrade = 0;
  int numAdvice = 0;

  // What one kind found at its last evaluation; cost 0 means no candidate.
  struct Advice {
    double cost = 0;
    std::string code;     // level-up, unlock: the row's code
    double amount = 0;    // level-up: levels to buy; unlock: 1; hire, chips: the row index
    std::string message;  // the single panel's message
    std::string action;   // its action label
    std::string text01, text02, text03, button;  // the multiple panel's row
    bool found() const { return cost != 0; }
  };
  static constexpr const char* kKinds[5] = {"Upgrade", "Unlock", "HireManager", "UpgradeOffline", "UpgradeChips"};

  static void fields(vh::Fields<AdvisorScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnShowTip();
  void OnUpgrade();
  void OnUpgradeMultipler(const std::string& kind);
  void OnCloseAdviser();
  void OnCloseNoAdviserAvailable();
  void OnCloseTipPopup();
  // True when some kind has a candidate; changes no panel, text or proposal.
  bool OnCheckCanAdvise() const;

  // The evaluation of one kind, as things stand now.
  Advice evaluate(const std::string& kind) const;
  const Advice& lastAdvice(const std::string& kind) const;

 private:
  void perform(const std::string& kind);
  void fillSingle(const Advice& a);
  void fillRow(std::size_t row, const Advice& a);
  void showAll(const std::vector<vh::ObjectRef>& objects, bool shown);
  double cash() const;
  double chips() const;
  std::string money(double v) const;

  Advice results_[5];
  bool wired_ = false;
};
