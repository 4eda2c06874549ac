// The cash upgrade shop of a world, on "Upgrades/CashUpgradeManager". Each row of
// the world's cash catalogue is bought once, for cash; it multiplies the profit of
// one business or of all of them, or raises the bonus per programmer. At most ten
// unbought rows show at a time, in catalogue order; a poll every 0.8 s lights the
// ones the cash covers. GenMultipliers (the sums of the bought factors per
// business) is read by every business row at each profit computation, so this
// object stays active for as long as the world runs.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "upgrades/UpgradeRows.h"

class MoneyManager;
class MainGeneratorScript;

class UpGradeScript : public vh::Component {
 public:
  // ---- the rows, in catalogue order; loaded from the world's catalogue when
  // the scene leaves them empty
  std::vector<double> upgradeCost;
  std::vector<std::string> nameString;
  std::vector<float> numProfit_1;
  std::vector<std::string> nameUpgrade_1;
  std::vector<std::string> nameUpgradeString_2;
  // The cards of both layouts; made from `rowPrefab` under the two parents when
  // the scene gives none.
  std::vector<vh::ObjectRef> CashUpgradeObject, CashUpgradeObjectPort;
  std::string rowPrefab;
  vh::ObjectRef rowParent, rowParentPort;

  std::vector<vh::SpriteRef> btnIcon;  // 0..9 the businesses, 10 "All" and "Investor"
  vh::Color availToBuy{0.25f, 0.75f, 0.4f, 1};
  vh::Color availToBuyBoarder{0.15f, 0.5f, 0.25f, 1};
  vh::Color notAvailToBuy{0.5f, 0.5f, 0.5f, 1};
  vh::Color notAvailToBuyBoarder{0.35f, 0.35f, 0.35f, 1};
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::Ref<MainGeneratorScript> mainGen;

  // ---- state
  std::vector<bool> StatusList;
  int numUpgrade = 0;
  std::vector<float> GenMultipliers = std::vector<float>(10, 0.0f);  // one a business position
  std::vector<int> ArrayTocheck;
  int tempNumToQuickBuy = 0;
  int EzNumGetNumber = 0;
  vh::SpriteRef EzSpriteGet;
  bool OnEzUpgradeTool = false;
  bool OnQuickUpgrade = false;
  bool OnStarChecking = false;
  bool hasAvailableToBuy = false;

  static void fields(vh::Fields<UpGradeScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnUpProfit(int row);
  void OnBuyNumberToUpgrade();
  void OnEzBuyNumberToUpgrade();
  void OnRestUpgrades();
  void OnResetAllData();
  void OnLoadMultipliers();
  void OnStartSetup();
  // One pass of the poll (what it does every 0.8 s).
  void checkBuy();

  // The sum for business k, 0 when nothing is bought (a row counts 0 as 1).
  float sumFor(int k) const {
    return k >= 0 && static_cast<std::size_t>(k) < GenMultipliers.size() ? GenMultipliers[static_cast<std::size_t>(k)] : 0.0f;
  }

 private:
  vh::Routine OnCheckBuy();
  void loadCatalogue();
  std::string key(const char* prefix) const;
  std::string world() const;
  const std::vector<std::string>& codes() const;
  std::string messageCode(int k) const;
  int positionOf(const std::string& target) const;
  std::size_t rowCount() const { return CashUpgradeObject.size(); }
  UpgradeRows::Look grey() const;
  UpgradeRows::Look lit() const;

  std::vector<UpgradeRows::Card> land_, port_;
  std::vector<std::pair<vh::UiButton*, std::uint64_t>> bindings_;
  vh::RoutineId poll_ = 0;
  std::string world_;
};
