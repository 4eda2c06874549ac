// The hire panel of a world, on "Managers/HireManager": one card per business
// for its cash manager, and the programmer-paid cards that hire accountants (or,
// in "Resort", unlock the buying aids). It writes each card, hides what is
// already hired, polls affordability every half second to colour the buy
// buttons and drive the managers menu dot, and rebuilds itself when a prestige
// claim resets the world. It keeps no saved state: a hire is recorded by the row
// (or the aid) that hears of it.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MainGeneratorScript;
class MoneyManager;
class InvestorManager;

class ManagerBtnScript : public vh::Component {
 public:
  vh::Ref<MainGeneratorScript> mainGen;
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::Ref<InvestorManager> investorManagerObj;
  std::vector<vh::SpriteRef> mangerIcon;
  std::vector<std::string> nameString;
  std::vector<std::string> nameManagerString;
  std::vector<std::string> nameManagerStringDiscript;
  std::vector<double> AmountManager;
  std::vector<vh::ObjectRef> ManagerObj;
  std::vector<vh::ObjectRef> ManagerObjAngel;
  std::vector<vh::ObjectRef> ManagerObjPort;
  std::vector<vh::ObjectRef> ManagerObjPortAngel;
  std::vector<std::string> nameStringAngel{"Space", "Savings", "Debit", "Insurance", "Credit",
                                           "Personal", "Housing", "Cars", "Bonds", "Stocks"};
  std::vector<std::string> nameManagerStringAngel;
  std::vector<double> AmountManagerAngel3{10, 100, 1000, 9999, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  std::vector<std::string> nameManagerStringDiscriptAngel;
  vh::Color availColor{0.25f, 0.75f, 0.42f, 1};
  vh::Color notavailColor{0.35f, 0.37f, 0.42f, 1};
  vh::Color availToBuyBoarder{0.95f, 0.69f, 0.2f, 1};
  vh::Color notAvailToBuyBoarder{0.25f, 0.27f, 0.3f, 1};

  static void fields(vh::Fields<ManagerBtnScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnSetupManager();
  void OnBuyManager(int i);
  void OnBuyManageraAngel(int j);
  void OnResetMoney();
  void OnHiremanagerFromAdvisor(int i);
  void OnShowTutorial();

 private:
  vh::Routine OnDelaySetup();
  vh::Routine CheckBuyManager();
  bool managerHired(std::size_t i) const;
  bool angelTaken(std::size_t j) const;
  bool portraitShowing() const;
  // Colours a card's buy button; returns whether it switched on from the refused colour.
  bool colourCard(const vh::ObjectRef& land, const vh::ObjectRef& port, bool affordable);
  std::string world() const;
};
