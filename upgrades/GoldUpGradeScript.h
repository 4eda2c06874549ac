// The chips upgrade list of a world: up to 19 fixed items paid in chips (one
// balance for all worlds). The list spends nothing itself: a tap that passes its
// chips check hands the purchase on by message, to the chips shop for time warps
// and permanent multipliers and to the prestige manager for a claim without reset.
// A poll every second lights the rows the chips cover and switches the chips tab's
// menu dot. It listens from its first frame on, so its object stays active.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "upgrades/UpgradeRows.h"

class MoneyManager;
namespace vh {
class Tables;
}

class GoldUpGradeScript : public vh::Component {
 public:
  // Fixed with the component; rows 0, 1 and 11 to 18 take their texts from
  // data/upgrades/chips_items.tsv.
  std::vector<std::string> nameUpgradeString;
  std::vector<std::string> nameUpgradeStringDiscript;
  std::vector<double> upgradeCost;

  vh::Ref<MoneyManager> MoneyManagerObj;
  std::vector<vh::ObjectRef> GoldUpgradeObject, GoldUpgradeObjectPort;
  // Per shown row: its kind ("Multiplier", "ClaimWithnoReset", "TimeWarp"; any
  // other only counts taps) and its factor or time-warp offer index.
  std::vector<std::string> nameString;
  std::vector<double> numProfit;
  std::vector<vh::SpriteRef> btnIcon;  // 0 "Multiplier", 1 "ClaimWithnoReset", 2 "TimeWarp"
  vh::Color availToBuy{0.25f, 0.75f, 0.4f, 1};
  vh::Color availToBuyBoarder{0.15f, 0.5f, 0.25f, 1};
  vh::Color notAvailToBuy{0.5f, 0.5f, 0.5f, 1};
  vh::Color notAvailToBuyBoarder{0.35f, 0.35f, 0.35f, 1};
  bool OnStarChecking = false;
  int numUpgrade = 0;

  static void fields(vh::Fields<GoldUpGradeScript>& f);

  GoldUpGradeScript();
  void onCreate() override;
  void onFirstFrame() override;
  void onDeactivate() override;

  void OnUpProfit(int row);
  void OnRestUpgrades();
  void checkPrices();

  // The texts of the items the data file supplies: row, title, description.
  static void loadItemTexts(vh::Tables& tables, std::vector<std::string>& titles,
                            std::vector<std::string>& descriptions);

 private:
  vh::Routine OnCheckPrices();
  std::size_t rowCount() const { return GoldUpgradeObject.size(); }
  std::string kindOf(std::size_t i) const { return i < nameString.size() ? nameString[i] : ""; }
  UpgradeRows::Look grey() const;
  UpgradeRows::Look lit() const;

  std::vector<UpgradeRows::Card> land_, port_;
  std::vector<vh::UiText*> priceLand_, pricePort_;
};
