// The programmer upgrade shop of a world, on "Upgrades/AngelUpgradeManager": the
// rows of the world's programmer catalogue, paid in programmers (the saved pool
// "TotalAngel_" + world) after a confirmation. Besides profit multipliers for one
// business or all and raises of the bonus per programmer, a row can give a
// business free units. Built like the cash list: ten slots of unbought rows, a
// poll (every second here) and its own GenMultipliers, read by every business row.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "upgrades/UpgradeRows.h"

class MoneyManager;
class MainGeneratorScript;

class AngelUpGradeScript : public vh::Component {
 public:
  std::vector<double> upgradeCost;
  std::vector<std::string> nameString;
  std::vector<double> numProfit;
  std::vector<std::string> nameUpgradeString;
  std::vector<std::string> nameUpgradeStringDiscript;
  std::vector<vh::ObjectRef> AngelUpgradeObject, AngelUpgradeObjectPort;
  std::string rowPrefab;
  vh::ObjectRef rowParent, rowParentPort;
  // The confirmation popups (one a layout, each with InvestorsYesNoBg/Text03) and
  // the balance labels.
  std::vector<vh::ObjectRef> angelSpenTpopUp;
  std::vector<vh::ObjectRef> Text_TotalAngel;

  std::vector<vh::SpriteRef> btnIcon;
  vh::Color availToBuy{0.25f, 0.75f, 0.4f, 1};
  vh::Color availToBuyBoarder{0.15f, 0.5f, 0.25f, 1};
  vh::Color notAvailToBuy{0.5f, 0.5f, 0.5f, 1};
  vh::Color notAvailToBuyBoarder{0.35f, 0.35f, 0.35f, 1};
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::Ref<MainGeneratorScript> mainGen;

  std::vector<bool> StatusList;
  int numUpgrade = 0;
  std::vector<float> GenMultipliers = std::vector<float>(10, 0.0f);  // one a business position
  std::vector<int> ArrayTocheck;
  int tempNumToQuickBuy = 0;
  int NumToUpgrade = 0;
  bool OnQuickUpgrade = false;
  bool OnStarChecking = false;

  static void fields(vh::Fields<AngelUpGradeScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnUpProfit(int row);
  void OnAcceptSpendProgrammer();
  void OnCancelSpendProgrammer();
  void OnBuyNumberToUpgrade();
  void OnRestUpgrades();
  void OnResetAllDataAngle();
  void OnLoadMultipliers();
  void OnStartSetup();
  void checkBuy();

  float sumFor(int k) const {
    return k >= 0 && static_cast<std::size_t>(k) < GenMultipliers.size() ? GenMultipliers[static_cast<std::size_t>(k)] : 0.0f;
  }

 private:
  vh::Routine OnCheckBuy();
  void loadCatalogue();
  std::string key(const char* prefix) const { return prefix + world_; }
  double balance() const;
  const std::vector<std::string>& codes() const;
  std::string messageCode(int k) const;
  int positionOf(const std::string& target) const;
  std::string formatted(double v) const;
  std::size_t rowCount() const { return AngelUpgradeObject.size(); }
  UpgradeRows::Look grey() const;
  UpgradeRows::Look lit() const;
  void showPopups(bool shown);

  std::vector<UpgradeRows::Card> land_, port_;
  std::vector<std::pair<vh::UiButton*, std::uint64_t>> bindings_;
  vh::RoutineId poll_ = 0;
  std::string world_;
};
