// The statistics panel of a world (on each layout copy of screen 4): six totals
// read from the saved keys of the wallet, the prestige manager and the milestone
// ladders, and the wealth title of the world's lifetime earnings, from
// "Hundredaire" up to " centillionaire" (data/wealth_titles.tsv). The first
// refresh comes 1.5 s after the component is created, the next ones every 3 s
// (plus a frame) while it is active; a title that changes between two refreshes
// of one activation lights the menu's statistics badge ("OnTriggerMenuNotifyOn"
// 5). The panel only reads: a key that is missing or saved as another type shows
// "$0" or "0".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/routine.h"

namespace vh {
class UiText;
}
class MoneyManager;

class StatsObjectScript final : public vh::Component {
 public:
  vh::Ref<MoneyManager> getMoneyUnit;
  vh::Ref<vh::UiText> TextProfileMoneyName, TextProfileMoneyNamePort;
  // One object per row and copy: a child "Text" (the label) and "Black/Text"
  // (the value).
  std::vector<vh::ObjectRef> statsObj, statsObjPort;
  std::vector<std::string> nameString{"Cash On Hand",      "Season Earnings",   "Life Time Earnings",
                                      "Total Programmers", "Total Sacrifice",   "Total Unlocked"};
  std::vector<std::string> namedata{"TotalMoney", "TotalSeasonEarning", "TotalLifeTimeEarning",
                                    "TotalAngel", "TotalAngelSacrifice", "TotalUnlocks"};
  std::vector<std::string> numType{"money", "money", "money", "double", "double", "number"};

  // Ascending thresholds and their words, from data/wealth_titles.tsv.
  using Titles = std::vector<std::pair<double, std::string>>;

  static void fields(vh::Fields<StatsObjectScript>& f);

  void onCreate() override;
  void onActivate() override;

  // The title of `value` in lifetime earnings: " " and the word of the largest
  // threshold it exceeds, or "Hundredaire" when it exceeds none.
  std::string GetStringForProfileName(double value) const;

 private:
  vh::Routine refresh();
  void refreshRows();
  std::string valueText(std::size_t row) const;

  float timeRefresh_ = 1.5f;
  std::string profileName_;
  std::vector<std::string> keys_;
  const Titles& titles() const;
  mutable const Titles* titles_ = nullptr;
};
