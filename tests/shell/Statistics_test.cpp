// The statistics panel on screen 4: the wealth title's table, the six totals read
// from the saved keys, the refresh timing and the menu badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "economy/WorldFixture.h"
#include "platform/save_store.h"
#include "shell/StatsObjectScript.h"

namespace {

class Statistics : public WorldTest {
 protected:
  StatsObjectScript& panel() { return *component<StatsObjectScript>("Screens/LandScape/S4"); }
  std::string value(int row) { return text("Screens/LandScape/S4/Rows/Row" + std::to_string(row) + "/Black/Text"); }
  std::string label(int row) { return text("Screens/LandScape/S4/Rows/Row" + std::to_string(row) + "/Text"); }
  std::string title() { return text("Screens/LandScape/S4/ProfileName"); }
  void open() {
    component<GameManager>("Managers/GameScreenManager")->OnShowScreen(4);
    frames(1);
  }
  void hearBadges() {
    bus().listen("OnTriggerMenuNotifyOn", [this](const vh::Message& m) {
      if (const int* dot = std::get_if<int>(&m.payload); dot && *dot == 5) badges.push_back(engine().time().time);
    });
  }
  std::vector<double> badges;
};

TEST_F(Statistics, TheWealthTitleOfLifetimeEarnings) {
  struct Case {
    double value;
    const char* title;
  };
  for (const Case& c : std::vector<Case>{{0, "Hundredaire"},
                                         {999, "Hundredaire"},
                                         {999.5, " Thousandaire"},
                                         {999999, " Thousandaire"},
                                         {1e6, " millionaire"},
                                         {1e18, " quadrillionaire"},
                                         {1.0000001e18, " quintillionaire"},
                                         {2e33, " decillionaire"},
                                         {2e45, " quattuordecillionaire"},
                                         {2e66, " unvigintillionaire"},
                                         {2e168, " quinquinquagintillionaire"},
                                         {2e300, " novemnonagintillionaire"},
                                         {2e303, " centillionaire"}}) {
    EXPECT_EQ(panel().GetStringForProfileName(c.value), c.title) << c.value;
  }
}

TEST_F(Statistics, ANewWorldShowsNothingSavedAndKeysOfAnotherTypeAsMissing) {
  // The wallet and the ladders write some of these keys at load: take them away,
  // and save one as text, as a foreign save would.
  for (const char* key : {"TotalMoney_Bitcoin", "TotalSeasonEarning_Bitcoin", "TotalAngel_Bitcoin",
                          "TotalAngelSacrifice_Bitcoin", "TotalUnlocks_Bitcoin"}) {
    save().remove(key);
  }
  save().setString("TotalLifeTimeEarning_Bitcoin", "lots");
  open();
  run(1.6);
  const std::vector<std::string> labels{"Cash On Hand",      "Season Earnings", "Life Time Earnings",
                                        "Total Programmers", "Total Sacrifice", "Total Unlocked"};
  const std::vector<std::string> values{"$0", "$0", "$0", "0", "0", "0"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(label(i), labels[i]) << i;
    EXPECT_EQ(value(i), values[i]) << i;
  }
  EXPECT_EQ(title(), "Hundredaire");
  // The panel only reads.
  EXPECT_FALSE(save().exists("TotalMoney_Bitcoin"));
}

TEST_F(Statistics, RefreshesAfterOneAndAHalfSecondsThenEveryThreeAndLightsTheBadgeOnce) {
  hearBadges();
  open();
  give(2e6);
  save().setDouble("TotalAngel_Bitcoin", 1234567);
  save().setDouble("TotalAngelSacrifice_Bitcoin", 12);
  save().setInt("TotalUnlocks_Bitcoin", 7);
  run(1.4);
  EXPECT_EQ(value(0), "");
  EXPECT_EQ(title(), "");
  run(0.2);
  EXPECT_EQ(title(), " millionaire");
  EXPECT_EQ(value(0), "$2 Million");
  EXPECT_EQ(value(2), "$2 Million");
  EXPECT_EQ(value(3), "1.23 Million");
  EXPECT_EQ(value(4), "12");
  EXPECT_EQ(value(5), "7");
  // The title changed since the panel opened (at $0 of lifetime earnings).
  ASSERT_EQ(badges.size(), 1u);
  give(1e6);
  run(2.8);
  EXPECT_EQ(value(0), "$2 Million");
  run(0.3);
  EXPECT_EQ(value(0), "$3 Million");
  run(6.2);
  // Same title since: no second badge.
  EXPECT_EQ(badges.size(), 1u);
}

TEST_F(Statistics, AReactivationReadsTheSameKeysAndWaitsThreeSeconds) {
  open();
  run(1.6);
  EXPECT_EQ(value(0), "$0");
  component<GameManager>("Managers/GameScreenManager")->OnShowScreen(0);
  frames(1);
  save().setDouble("TotalMoney_Bitcoin", 5000);
  hearBadges();
  open();
  run(2.9);
  EXPECT_EQ(value(0), "$0");
  run(0.2);
  EXPECT_EQ(value(0), "$5,000");
  // A re-activation starts from the title it finds: nothing changed, no badge.
  EXPECT_TRUE(badges.empty());
}

TEST_F(Statistics, EachLayoutCopyWritesItsOwnPanel) {
  give(1500);
  open();
  run(1.6);
  EXPECT_EQ(title(), " Thousandaire");
  // The portrait copy is not showing, so its panel has not refreshed yet.
  EXPECT_EQ(text("Screens/Portrait/S4/ProfileName"), "");
}

}  // namespace
