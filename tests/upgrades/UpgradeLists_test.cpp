// The upgrade lists of the main world played through its scene: the cash list's
// sums in the rows' profit, slots, polls, buy-all and one-tap, the programmer
// list's confirmation and free units, the chips list and the chips shop, the
// buying aids, the saved flags across a relaunch and the prestige reset.
#include <cmath>
#include <map>

#include "economy/WorldFixture.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "services/ShopManager.h"
#include "shell/TutorialManager.h"
#include "upgrades/AngelUpGradeScript.h"
#include "upgrades/EzBuyUpgradeScript.h"
#include "upgrades/GoldUpGradeScript.h"
#include "upgrades/QuickBuyManager.h"
#include "upgrades/UpGradeScript.h"
#include "upgrades/UpgradeCatalogue.h"

namespace {

const char* const kCodes[] = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                              "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};

struct Heard {
  std::string name;
  vh::Payload payload;
  const void* sender;
};

class Lists : public WorldTest {
 protected:
  UpGradeScript& cash() { return *component<UpGradeScript>("Upgrades/CashUpgradeManager"); }
  AngelUpGradeScript& angel() { return *component<AngelUpGradeScript>("Upgrades/AngelUpgradeManager"); }
  GoldUpGradeScript& gold() { return *component<GoldUpGradeScript>("Upgrades/GoldUpgradeManager"); }
  ShopManager& shop() { return *component<ShopManager>("Shop"); }

  std::string cashCard(int row, const std::string& part = "", bool port = false) {
    return std::string("Screens/") + (port ? "Portrait" : "LandScape") + "/S3/Page0/Cash/List/Content/Row" + std::to_string(row) +
           (part.empty() ? "" : "/" + part);
  }
  bool shown(const std::string& path) { return engine().findAny(path)->activeSelf(); }
  // The upgrades screen from the main menu, on the tab of one list (0 cash,
  // 1 programmers, 2 chips).
  void openUpgrades(int tab) {
    frames(1);
    tap("Screens/LandScape/MenuBtn");
    tap("Screens/Menu/Upgrades");
    tap("Screens/LandScape/S3/Tab" + std::to_string(tab));
  }

  // Every message of these names, in the order they were sent.
  void hear(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      bus().listen(n, [this](const vh::Message& m) { heard.push_back({m.name, m.payload, m.sender}); });
    }
  }
  std::vector<Heard> heard;
  std::vector<vh::Payload> payloads(const std::string& name) {
    std::vector<vh::Payload> out;
    for (const Heard& h : heard) {
      if (h.name == name) out.push_back(h.payload);
    }
    return out;
  }
  int count(const std::string& name) { return static_cast<int>(payloads(name).size()); }
  std::vector<vh::Payload> payloadsFrom(const std::string& name, const void* sender) {
    std::vector<vh::Payload> out;
    for (const Heard& h : heard) {
      if (h.name == name && h.sender == sender) out.push_back(h.payload);
    }
    return out;
  }

  // The pool set through the prestige manager's own messages.
  void setProgrammers(double n) {
    const std::size_t before = heard.size();
    bus().send("OnDicrementAngel", save().getDouble("TotalAngel_Bitcoin"));
    bus().send("OnIncrementAngel", n);
    heard.resize(before);
  }
  int countOf(const std::string& name, int payload) {
    const auto p = payloads(name);
    return static_cast<int>(std::count(p.begin(), p.end(), vh::Payload(payload)));
  }
  void setChips(double chips) {
    bus().send("OnDicrementGold", wallet().TotalGold);
    if (chips > 0) bus().send("OnIncrementGold", chips);
  }
  double profit(const std::string& code) { return row(code).earningsPerCycle; }
};

TEST_F(Lists, FirstVisitStoresFreshFlagsAndShowsTheFirstTenRowsGrey) {
  const std::size_t n = 502;
  EXPECT_EQ(cash().CashUpgradeObject.size(), n);
  EXPECT_EQ(save().getBoolList("UpgradeList_Bitcoin").size(), 2 * n);
  EXPECT_EQ(save().getInt("TotalUpgrades_Bitcoin", -1), 0);
  EXPECT_EQ(save().getBoolList("AngelUpgradeList_Bitcoin").size(), 2 * 194u);
  EXPECT_EQ(save().getInt("TotalAngelUnlock_Bitcoin", -1), 0);
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(shown(cashCard(r)), r < 10) << r;
    EXPECT_EQ(shown(cashCard(r, "", true)), r < 10) << r;
  }
  EXPECT_EQ(text(cashCard(0, "Black/Text01")), "Smoky Mountain");
  EXPECT_EQ(text(cashCard(0, "Black/Text02")), "Garage Miner profit x3 $250,000");
  EXPECT_EQ(text(cashCard(10, "Black/Text02", true)), "All profit x3 $" + wallet().GetStringForValue(cash().upgradeCost[10]));
  EXPECT_EQ(component<vh::UiImage>(cashCard(0, "BuyBtn/Base"))->color, cash().notAvailToBuy);
  for (float s : cash().GenMultipliers) EXPECT_EQ(s, 0.0f);
}

TEST_F(Lists, BoughtFactorsAddUpPerBusinessAndMultiplyTheProfit) {
  struct Case {
    std::vector<int> rows;  // bought in this order
    std::map<std::string, float> sums;
  };
  // Rows 0 and 11 are Miner x3, 1 is ETH x3, 10 is "All" x3, 22 "Investor" +1,
  // 108 "All" x2.71828 (single precision in the sums).
  const std::vector<Case> table = {
      {{0}, {{"Miner", 3}, {"ETH", 0}}},
      {{0, 11}, {{"Miner", 6}, {"ETH", 0}}},
      {{10, 1}, {{"Miner", 3}, {"ETH", 6}, {"ICO", 3}}},
      {{22}, {{"Miner", 0}}},
      {{108, 0}, {{"Miner", 2.71828f + 3}, {"NEO", 2.71828f}}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(::testing::PrintToString(c.rows));
    bus().send("OnResetAllData", 0);
    bus().send("OnRefreshGeneratorMoney", 0);
    for (int r : c.rows) {
      setCash(cash().upgradeCost[static_cast<std::size_t>(r)]);
      cash().OnUpProfit(r);
    }
    for (auto [code, sum] : c.sums) {
      const int k = static_cast<int>(std::find(std::begin(kCodes), std::end(kCodes), code) - std::begin(kCodes));
      EXPECT_FLOAT_EQ(cash().GenMultipliers[static_cast<std::size_t>(k)], sum) << code;
      // The row's profit follows at once; 0 counts as a factor of 1.
      if (row(code).isActiveGen) {
        EXPECT_DOUBLE_EQ(profit(code), row(code).basicCost * row(code).levelItem * (sum == 0 ? 1.0 : double(sum)));
      }
    }
  }
}

TEST_F(Lists, ABuyChargesHidesSavesAndTellsTheRows) {
  hear({"OnDicrementMoney", "PopButton", "OnUpgradeMultiplierMiner", "OnUpgradeMultiplierICO", "OnUpgradePerBonus",
        "OnCloseTutorial", "OnParticlePaper"});
  setCash(2.5e5);
  openUpgrades(0);
  frames(2);
  heard.clear();
  tap(cashCard(0, "BuyBtn"));
  EXPECT_EQ(wallet().totalMoney, 0);
  EXPECT_FALSE(shown(cashCard(0)));
  EXPECT_TRUE(shown(cashCard(10)));  // the eleventh unbought row moves up
  EXPECT_EQ(save().getBoolList("UpgradeList_Bitcoin")[0], true);
  EXPECT_EQ(save().getInt("TotalUpgrades_Bitcoin"), 1);
  EXPECT_EQ(payloads("OnUpgradeMultiplierMiner"), (std::vector<vh::Payload>{3}));
  EXPECT_EQ(payloads("PopButton"), (std::vector<vh::Payload>{1}));
  EXPECT_EQ(payloads("OnCloseTutorial"), (std::vector<vh::Payload>{13}));
  EXPECT_EQ(count("OnParticlePaper"), 1);
  // Short of cash: refused with sound 2, nothing else moves.
  heard.clear();
  tap(cashCard(1, "BuyBtn"));
  EXPECT_EQ(payloads("PopButton"), (std::vector<vh::Payload>{2}));
  EXPECT_EQ(count("OnDicrementMoney"), 0);
  EXPECT_TRUE(shown(cashCard(1)));
  // An "All" x2.71828 row tells every row the whole part; "Investor" the bonus.
  heard.clear();
  setCash(1e300);
  cash().OnUpProfit(108);
  EXPECT_EQ(payloads("OnUpgradeMultiplierICO"), (std::vector<vh::Payload>{2}));
  cash().OnUpProfit(22);
  EXPECT_EQ(payloads("OnUpgradePerBonus"), (std::vector<vh::Payload>{1.0}));
  EXPECT_FLOAT_EQ(cash().GenMultipliers[0], 3 + 2.71828f);
}

TEST_F(Lists, ThePollLightsAffordableRowsAndFeedsTheAids) {
  hear({"OnTriggerMenuNotifyOn", "OnTriggerMenuNotifyOff", "OnChangeStatusBuy", "OnChangeStatusEzBuy",
        "OnShowTutorial"});
  run(1);
  EXPECT_GE(countOf("OnTriggerMenuNotifyOff", 11), 1);
  EXPECT_EQ(count("OnChangeStatusBuy"), 0);  // aids still locked
  bus().send("OnShowQuickBuyUpgrades", 0);
  bus().send("OnShowEzBuyUpgrades", 0);
  heard.clear();
  // Enough for rows 0 and 1 together (2.5e5 + 8.4e5).
  setCash(cash().upgradeCost[0] + cash().upgradeCost[1]);
  run(1);
  EXPECT_EQ(countOf("OnTriggerMenuNotifyOn", 11), 2);
  const auto asked = payloads("OnShowTutorial");
  EXPECT_EQ(std::count(asked.begin(), asked.end(), vh::Payload(12)), 2);
  EXPECT_EQ(cash().tempNumToQuickBuy, 2);
  ASSERT_FALSE(payloads("OnChangeStatusBuy").empty());
  EXPECT_EQ(payloads("OnChangeStatusBuy").back(),
            vh::Payload(std::vector<double>{1, cash().upgradeCost[0] + cash().upgradeCost[1]}));
  EXPECT_EQ(payloads("OnChangeStatusEzBuy").back(), vh::Payload(std::vector<double>{1, 3}));
  EXPECT_EQ(component<vh::UiImage>(cashCard(1, "BuyBtn/Base"))->color, cash().availToBuy);
  // Rows that stay lit do not light the dot again.
  heard.clear();
  run(1);
  EXPECT_EQ(countOf("OnTriggerMenuNotifyOn", 11), 0);
  EXPECT_EQ(text("Screens/LandScape/S3/Page0/Cash/QuickBuy/Black/amount"),
            wallet().GetStringForValueNumbers(cash().upgradeCost[0] + cash().upgradeCost[1]));
  EXPECT_EQ(text("Screens/Portrait/S3/Page0/Cash/EzBuy/Name/xMultiplier"), "x3");
  EXPECT_TRUE(component<vh::UiButton>("Screens/LandScape/S3/Page0/Cash/EzBuy/buyBTn")->interactable);
}

// The main screen asks for tutorial step 13 when the upgrades screen opens with
// something to buy; the list raises that flag only while step 12 is still open
// in the world's tutorial.
TEST_F(Lists, SomethingToBuyIsFlaggedOnlyWhileTutorialStepTwelveIsOpen) {
  struct Case {
    bool stepDone;
    bool cashCovers;
    bool flagged;
  };
  const std::vector<Case> cases = {{false, true, true}, {true, true, false}, {false, false, false}};
  auto& tutorial = *component<TutorialManager>("Managers/TutorialManager");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stepDone) + " " + std::to_string(c.cashCovers));
    tutorial.tutorialStats[12] = c.stepDone;
    cash().hasAvailableToBuy = false;
    setCash(c.cashCovers ? cash().upgradeCost[0] : 0);
    cash().checkBuy();
    EXPECT_EQ(cash().hasAvailableToBuy, c.flagged);
  }
}

TEST_F(Lists, OneTapTargetsTheFirstShownRowOnly) {
  // Everything up to row 439 bought: the first shown rows are 440 (1e258) and
  // 441, the catalogue's dip at 8e257.
  std::vector<bool> flags(502, false);
  std::fill(flags.begin(), flags.begin() + 440, true);
  save().setBoolList("UpgradeList_Bitcoin", flags);
  relaunch();
  bus().send("OnShowEzBuyUpgrades", 0);
  hear({"OnChangeStatusEzBuy"});
  ASSERT_EQ(cash().ArrayTocheck.front(), 440);
  setCash(8e257);
  run(1);
  // Row 441 is affordable, the target row 440 is not: status 0.
  EXPECT_EQ(cash().tempNumToQuickBuy, 1);
  EXPECT_EQ(cash().EzNumGetNumber, 440);
  const double factor440 = cash().numProfit_1[440];
  EXPECT_EQ(payloads("OnChangeStatusEzBuy").back(), vh::Payload(std::vector<double>{0, factor440}));
  cash().OnEzBuyNumberToUpgrade();
  EXPECT_FALSE(save().getBoolList("UpgradeList_Bitcoin")[440]);
  EXPECT_FALSE(save().getBoolList("UpgradeList_Bitcoin")[441]);
  setCash(1e258);
  run(1);
  EXPECT_EQ(payloads("OnChangeStatusEzBuy").back(), vh::Payload(std::vector<double>{1, factor440}));
  cash().OnEzBuyNumberToUpgrade();
  EXPECT_TRUE(save().getBoolList("UpgradeList_Bitcoin")[440]);
  EXPECT_EQ(wallet().totalMoney, 0);
}

TEST_F(Lists, BuyAllWalksTheSlotsOfTheLastPollAndRefreshesOnce) {
  hear({"PopButton", "OnRestUpgradesCash", "OnParticlePaper"});
  // Each of rows 0..2 alone, not all three: 0 and 1 are bought, 2 refused.
  const double c0 = cash().upgradeCost[0], c1 = cash().upgradeCost[1], c2 = cash().upgradeCost[2];
  ASSERT_GE(c2, c0);
  ASSERT_GE(c2, c1);
  setCash(c1 + c2);
  run(1);
  heard.clear();
  cash().OnBuyNumberToUpgrade();
  auto flags = save().getBoolList("UpgradeList_Bitcoin");
  EXPECT_TRUE(flags[0]);
  EXPECT_TRUE(flags[1]);
  EXPECT_FALSE(flags[2]);
  EXPECT_EQ(payloads("PopButton"), (std::vector<vh::Payload>{1, 2}));
  EXPECT_EQ(count("OnRestUpgradesCash"), 1);
  EXPECT_EQ(count("OnParticlePaper"), 0);
  EXPECT_TRUE(shown(cashCard(11)));
  // A later single tap sounds, refreshes and spawns particles again.
  heard.clear();
  setCash(c2);
  cash().OnUpProfit(2);
  EXPECT_EQ(count("OnParticlePaper"), 1);
  EXPECT_EQ(count("OnRestUpgradesCash"), 1);
}

TEST_F(Lists, FlagsAndSumsSurviveARelaunch) {
  setCash(cash().upgradeCost[0] + cash().upgradeCost[10]);
  cash().OnUpProfit(0);
  cash().OnUpProfit(10);
  setProgrammers(1e4);
  angel().OnUpProfit(0);  // programmer "All" x3
  angel().OnAcceptSpendProgrammer();
  relaunch();
  EXPECT_FLOAT_EQ(cash().GenMultipliers[0], 6);
  EXPECT_FLOAT_EQ(cash().GenMultipliers[5], 3);
  EXPECT_FLOAT_EQ(angel().GenMultipliers[0], 3);
  EXPECT_EQ(cash().numUpgrade, 2);
  EXPECT_EQ(angel().numUpgrade, 1);
  EXPECT_DOUBLE_EQ(profit("Miner"), 1 * 6 * 3);
  EXPECT_FALSE(shown(cashCard(0)));
  EXPECT_TRUE(shown(cashCard(11)));
}

TEST_F(Lists, SavedFlagListsOfAnyLengthAreBroughtToTheCatalogue) {
  struct Case {
    std::vector<bool> saved;
    float minerSum;
  };
  std::vector<bool> longer(1200, false);
  longer[0] = true;
  longer[700] = true;  // past the catalogue: never read
  const std::vector<Case> table = {
      {{true}, 3},            // an old, shorter list: padded with false
      {{false, false}, 0},
      {longer, 3},
      {{}, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.saved.size());
    save().setBoolList("UpgradeList_Bitcoin", c.saved);
    relaunch();
    EXPECT_EQ(cash().StatusList.size(), 502u);
    EXPECT_FLOAT_EQ(cash().GenMultipliers[0], c.minerSum);
    EXPECT_EQ(shown(cashCard(0)), c.minerSum == 0);
    run(1);  // a poll over the slots reads no flag past the end
  }
}

TEST_F(Lists, OldPerRowKeysStartBoughtAndAreDeleted) {
  save().setInt("CashUpgrades_Miner-upNum:0_Bitcoin", 1);
  save().setInt("CashUpgrades_All-upNum:10_Bitcoin", 1);
  save().setInt("AngleUpgrades_ETH_Level-upNum:5_Bitcoin", 1);
  save().remove("UpgradeList_Bitcoin");
  save().remove("AngelUpgradeList_Bitcoin");
  relaunch();
  EXPECT_FALSE(save().exists("CashUpgrades_Miner-upNum:0_Bitcoin"));
  EXPECT_FALSE(save().exists("CashUpgrades_All-upNum:10_Bitcoin"));
  EXPECT_FALSE(save().exists("AngleUpgrades_ETH_Level-upNum:5_Bitcoin"));
  auto flags = save().getBoolList("UpgradeList_Bitcoin");
  ASSERT_EQ(flags.size(), 502u);
  EXPECT_TRUE(flags[0]);
  EXPECT_TRUE(flags[10]);
  EXPECT_FALSE(flags[1]);
  EXPECT_FLOAT_EQ(cash().GenMultipliers[0], 6);
  EXPECT_TRUE(save().getBoolList("AngelUpgradeList_Bitcoin")[5]);
}

TEST_F(Lists, PrestigeClearsBothListsAndTheOneTapPicksAfresh) {
  bus().send("OnShowEzBuyUpgrades", 0);
  setCash(1e300);
  for (int r = 0; r < 40; ++r) cash().OnUpProfit(r);
  run(1);  // the one-tap target is now a row past 40, affordable
  ASSERT_TRUE(cash().OnEzUpgradeTool);
  ASSERT_GE(cash().EzNumGetNumber, 40);
  setProgrammers(1e12);
  angel().OnUpProfit(0);
  angel().OnAcceptSpendProgrammer();
  bus().send("OnResetAllData", 0);
  bus().send("OnResetAllDataAngle", 0);
  setCash(0);
  bus().send("OnRefreshGeneratorMoney", 0);
  EXPECT_EQ(cash().numUpgrade, 0);
  EXPECT_EQ(save().getInt("TotalUpgrades_Bitcoin", -1), 0);
  EXPECT_EQ(save().getInt("TotalAngelUnlock_Bitcoin", -1), 0);
  for (float s : cash().GenMultipliers) EXPECT_EQ(s, 0.0f);
  for (float s : angel().GenMultipliers) EXPECT_EQ(s, 0.0f);
  auto flags = save().getBoolList("UpgradeList_Bitcoin");
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 0);
  EXPECT_TRUE(shown(cashCard(0)));
  EXPECT_FALSE(shown(cashCard(40)));
  // Nothing is affordable now: the one-tap may not buy its old target.
  cash().OnEzBuyNumberToUpgrade();
  const auto after = save().getBoolList("UpgradeList_Bitcoin");
  EXPECT_EQ(std::count(after.begin(), after.end(), true), 0);
  run(1);
  EXPECT_EQ(cash().EzNumGetNumber, 0);
  EXPECT_DOUBLE_EQ(profit("Miner"), 1);
  // The cards answer their buttons once, not twice, after the reset binds them again.
  setCash(cash().upgradeCost[0] * 2);
  frames(1);
  openUpgrades(0);
  tap(cashCard(0, "BuyBtn"));
  EXPECT_EQ(wallet().totalMoney, cash().upgradeCost[0]);
}

TEST_F(Lists, ASecondActivationBindsEachCardOnce) {
  engine().findAny("Upgrades/CashUpgradeManager")->setActive(false);
  engine().findAny("Upgrades/CashUpgradeManager")->setActive(true);
  EXPECT_EQ(cash().CashUpgradeObject.size(), 502u);
  EXPECT_EQ(engine().findAny("Screens/LandScape/S3/Page0/Cash/List/Content")->childCount(), 502u);
  setCash(cash().upgradeCost[0] * 2);
  openUpgrades(0);
  tap(cashCard(0, "BuyBtn"));
  EXPECT_EQ(wallet().totalMoney, cash().upgradeCost[0]);
  EXPECT_EQ(cash().numUpgrade, 1);
}

TEST_F(Lists, ProgrammerRowsAskFirstThenGrantFreeUnitsOrMultipliers) {
  hear({"PopButton", "OnDicrementAngel", "OnLevelUpgrade_ETH_Level", "OnAngelMultiplierMiner", "OnUpgradePerBonus"});
  openUpgrades(1);
  heard.clear();
  const std::string popup = "Screens/LandScape/S3/Page1/Angel/Popup";
  EXPECT_FALSE(shown(popup));
  // Short of programmers: sound 2, no popup.
  tap("Screens/LandScape/S3/Page1/Angel/List/Content/Row0/BuyBtn");
  EXPECT_EQ(payloads("PopButton"), (std::vector<vh::Payload>{2}));
  EXPECT_FALSE(shown(popup));
  setProgrammers(1e4);
  tap("Screens/LandScape/S3/Page1/Angel/List/Content/Row0/BuyBtn");
  EXPECT_TRUE(shown(popup));
  EXPECT_TRUE(shown("Screens/Portrait/S3/Page1/Angel/Popup"));
  EXPECT_EQ(text(popup + "/InvestorsYesNoBg/Text03"),
            " Are you sure you want to spend <#fff200>" + wallet().GetStringForValueNumbers(1e4) +
                "</color> programmers for this upgrade?");
  tap(popup + "/InvestorsYesNoBg/No");
  EXPECT_FALSE(shown(popup));
  EXPECT_EQ(count("OnDicrementAngel"), 0);
  tap("Screens/LandScape/S3/Page1/Angel/List/Content/Row0/BuyBtn");
  tap(popup + "/InvestorsYesNoBg/Yes");
  EXPECT_FALSE(shown(popup));
  EXPECT_EQ(payloads("OnDicrementAngel"), (std::vector<vh::Payload>{1e4}));
  EXPECT_EQ(payloads("OnAngelMultiplierMiner"), (std::vector<vh::Payload>{3.0}));
  EXPECT_FLOAT_EQ(angel().GenMultipliers[9], 3);
  // With a cash sum of 2 on the same business... a ×3 programmer "All" and a cash
  // ×3 Miner row multiply: 3 × 3.
  setCash(cash().upgradeCost[0]);
  cash().OnUpProfit(0);
  EXPECT_DOUBLE_EQ(profit("Miner"), 9);
  // Row 5: ten free units of ETH; no sum changes.
  setProgrammers(1e12);
  const int before = row("ETH").levelItem;
  angel().OnUpProfit(5);
  angel().OnAcceptSpendProgrammer();
  EXPECT_EQ(payloads("OnLevelUpgrade_ETH_Level"), (std::vector<vh::Payload>{10.0}));
  EXPECT_EQ(row("ETH").levelItem, before + 10);
  EXPECT_FLOAT_EQ(angel().GenMultipliers[1], 3);
  // Rows 1 and 2: "Investor" +2.
  angel().OnUpProfit(1);
  angel().OnAcceptSpendProgrammer();
  EXPECT_EQ(payloads("OnUpgradePerBonus"), (std::vector<vh::Payload>{2.0}));
  run(1.1);
  EXPECT_EQ(text("Screens/LandScape/S3/Page1/Angel/Total"),
            "Total Programmers " + wallet().GetStringForValueNumbers(save().getDouble("TotalAngel_Bitcoin")));
}

TEST_F(Lists, ProgrammerBuyAllStopsSilentlyAtTheFirstRowThePoolMisses) {
  bus().send("OnShowQuickBuyUpgrades", 0);
  hear({"PopButton", "OnParticlePaper", "OnChangeStatusBuy_Angle"});
  run(1.1);
  EXPECT_EQ(payloads("OnChangeStatusBuy_Angle").back(), vh::Payload(std::vector<double>{0, 0}));
  EXPECT_EQ(text("Screens/LandScape/S3/Page1/Angel/QuickBuy/Black/amount"), "0");
  EXPECT_FALSE(component<vh::UiButton>("Screens/LandScape/S3/Page1/Angel/QuickBuy/BuyBtn")->interactable);
  // Rows 0..3 cost 1e4 up to 1e11 (row 4), then row 5 dips to 2.5e7. A pool
  // of the first four prices covers rows 0..3 and 5..: the poll counts them
  // all, the walk buys 0..3 (the pool is then empty) and stops silently at 4.
  const auto& p = angel().upgradeCost;
  setProgrammers(p[0] + p[1] + p[2] + p[3]);
  run(1.1);
  EXPECT_GT(angel().tempNumToQuickBuy, 4);
  heard.clear();
  angel().OnBuyNumberToUpgrade();
  const auto flags = save().getBoolList("AngelUpgradeList_Bitcoin");
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(flags[static_cast<std::size_t>(r)]) << r;
  for (int r = 4; r < 10; ++r) EXPECT_FALSE(flags[static_cast<std::size_t>(r)]) << r;
  EXPECT_EQ(count("OnParticlePaper"), 4);
  EXPECT_EQ(payloads("PopButton"), (std::vector<vh::Payload>{1}));
}

TEST_F(Lists, ChipsRowsHandTheirPurchaseOn) {
  hear({"PopButton", "OnTimeWarpGoldUpgrade", "OnAddPermanentMultiplierShop", "OnClaimWithNoReset",
        "OnTriggerMenuNotifyOn", "OnTriggerMenuNotifyOff"});
  frames(2);
  // No chips: cue 2, nothing sent, nothing counted.
  gold().OnUpProfit(2);
  EXPECT_EQ(payloads("PopButton"), (std::vector<vh::Payload>{2}));
  EXPECT_EQ(gold().numUpgrade, 0);
  run(1.1);
  EXPECT_GE(countOf("OnTriggerMenuNotifyOff", 13), 1);
  setChips(20);  // exactly the price of the x3 multiplier and the claim
  run(1.1);
  // Rows 0 (10), 2 (20), 7 (20) and 8 (10) turn lit, each lighting the dot once.
  EXPECT_EQ(countOf("OnTriggerMenuNotifyOn", 13), 4);
  heard.clear();
  gold().OnUpProfit(2);
  gold().OnUpProfit(7);
  gold().OnUpProfit(9);  // 25 chips: refused
  gold().OnUpProfit(8);
  EXPECT_EQ(payloads("OnAddPermanentMultiplierShop"), (std::vector<vh::Payload>{std::vector<double>{3, 20}}));
  EXPECT_EQ(payloads("OnClaimWithNoReset"), (std::vector<vh::Payload>{20.0}));
  EXPECT_EQ(payloads("OnTimeWarpGoldUpgrade"), (std::vector<vh::Payload>{0.0}));
  EXPECT_EQ(payloadsFrom("PopButton", &gold()), (std::vector<vh::Payload>{1, 1, 2, 1}));
  EXPECT_EQ(gold().numUpgrade, 3);
  EXPECT_EQ(save().getInt("TotalGoldUnlock"), 3);
  EXPECT_EQ(text("Screens/LandScape/S3/Page2/Gold/List/Content/Item6/BuyBtn/Text02"), " <#fff200>1,200</color> Chips");
  EXPECT_EQ(text("Screens/LandScape/S3/Page2/Gold/List/Content/Item9/Black/Text02"),
            "Immediately earn\u00A0Money\u00A0and\u00A0Tycoon Investors\u00A0as if you'd idled for one week.");
  // The adviser buys a row by message as a tap would.
  heard.clear();
  setChips(25);
  bus().send("OnUpgradeAdviser", 9);
  EXPECT_EQ(payloads("OnTimeWarpGoldUpgrade"), (std::vector<vh::Payload>{1.0}));
}

TEST_F(Lists, TheShopQuotesATimeWarpAndPaysOncePerConfirmation) {
  hear({"OnIncrementMoney", "OnDicrementGold"});
  // Miner with a manager: 1 per 0.6 s.
  bus().send("OnHireManagerMiner", 0);
  setChips(100);
  frames(2);
  const double expected = row("Miner").earningsPerCycle / row("Miner").tempTime * 3600 * 24;
  EXPECT_DOUBLE_EQ(shop().timeWarpEarnings(1), expected);
  gold().OnUpProfit(8);  // the one-day warp, 10 chips
  EXPECT_TRUE(shown("Shop/Land/Confirm"));
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"),
            "Are you ready to spend 10 Chips and gain $" + wallet().GetStringForValue(expected) + "?");
  heard.clear();
  tap("Shop/Land/Confirm/Bg/Yes");
  shop().OnConfirmBuyWarp(0);  // a second Yes on the same quote
  EXPECT_EQ(payloads("OnIncrementMoney"), (std::vector<vh::Payload>{expected}));
  EXPECT_EQ(payloads("OnDicrementGold"), (std::vector<vh::Payload>{10.0}));
  EXPECT_EQ(wallet().TotalGold, 90);
  // Chips spent elsewhere between the quote and Yes: nothing is paid.
  bus().send("OnTimeWarpGoldUpgrade", 2.0);  // 40 chips
  setChips(30);
  heard.clear();
  shop().OnConfirmBuyWarp(0);
  EXPECT_EQ(count("OnIncrementMoney"), 0);
  EXPECT_EQ(count("OnDicrementGold"), 0);
  EXPECT_TRUE(shown("Shop/Land/NotEnough"));
  tap("Shop/Land/NotEnough/Bg/Yes");
  EXPECT_FALSE(shown("Shop/Land/NotEnough"));
  // Not enough at the quote: the not-enough popup, no question.
  bus().send("OnTimeWarpGoldUpgrade", 2.0);
  EXPECT_TRUE(shown("Shop/Land/NotEnough"));
  EXPECT_FALSE(shown("Shop/Land/Confirm"));
}

TEST_F(Lists, TheShopAddsAPermanentMultiplierOnYesOnly) {
  setChips(60);
  frames(2);
  bus().send("OnAddPermanentMultiplierShop", std::vector<double>{12, 50});
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"), "Are you ready to spend 50 Chips and to add x12 to all profit?");
  tap("Shop/Land/Confirm/Bg/No");
  EXPECT_EQ(wallet().TotalGold, 60);
  EXPECT_EQ(row("Miner").permanentMultiplier, 1);
  bus().send("OnAddPermanentMultiplierShop", std::vector<double>{12, 50});
  tap("Shop/Land/Confirm/Bg/Yes");
  EXPECT_EQ(wallet().TotalGold, 10);
  EXPECT_EQ(row("Miner").permanentMultiplier, 12);
}

TEST_F(Lists, AidsAreUnlockedPerWorldAndFollowTheirKeys) {
  const std::string quick = "Screens/LandScape/S3/Page0/Cash/QuickBuy";
  const std::string quickAngel = "Screens/Portrait/S3/Page1/Angel/QuickBuy";
  const std::string ez = "Screens/LandScape/S3/Page0/Cash/EzBuy";
  EXPECT_FALSE(shown(quick));
  EXPECT_FALSE(shown(ez));
  bus().send("OnShowQuickBuyUpgrades", 0);
  EXPECT_TRUE(shown(quick));
  EXPECT_TRUE(shown(quickAngel));
  EXPECT_FALSE(shown(ez));
  EXPECT_EQ(save().getInt("OnShowQuickBuyUpgrades_Bitcoin"), 1);
  bus().send("OnShowEzBuyUpgrades", 0);
  EXPECT_TRUE(shown(ez));
  relaunch();
  EXPECT_TRUE(shown(quick));
  EXPECT_TRUE(shown(ez));
  bus().send("OnResetQuickBuyUpgrades", 0);
  bus().send("OnResetEzBuyUpgrades", 0);
  EXPECT_FALSE(shown(quick));
  EXPECT_FALSE(shown(ez));
  EXPECT_FALSE(save().exists("OnShowQuickBuyUpgrades_Bitcoin"));
  EXPECT_FALSE(save().exists("OnShowEzBuyUpgrades_Bitcoin"));
  // Each status handler touches its own list's copies; other statuses change nothing.
  bus().send("OnChangeStatusBuy", std::vector<double>{1, 1234567});
  EXPECT_EQ(text(quick + "/Black/amount"), wallet().GetStringForValueNumbers(1234567));
  EXPECT_EQ(text("Screens/LandScape/S3/Page1/Angel/QuickBuy/Black/amount"), "0");
  bus().send("OnChangeStatusBuy", std::vector<double>{2, 5});
  EXPECT_EQ(text(quick + "/Black/amount"), wallet().GetStringForValueNumbers(1234567));
  bus().send("OnChangeStatusEzBuy", std::vector<double>{0, 2.5});
  EXPECT_EQ(text(ez + "/Name/xMultiplier"), "x2.5");
  EXPECT_FALSE(component<vh::UiButton>(ez + "/buyBTn")->interactable);
  bus().send("OnChangeIconEzBuy", vh::SpriteRef{"icon_eth"});
  EXPECT_EQ(component<vh::UiImage>(ez + "/IconBg/Icon")->sprite.name, "icon_eth");
}

}  // namespace

namespace {

// The Graveyard event world: its own catalogue key and world name.
class GraveyardLists : public WorldTest {
 protected:
  std::string firstScene() const override { return "GraveyardEvent"; }
};

TEST_F(GraveyardLists, TheEventWorldTakesItsOwnCatalogueAndKeys) {
  auto* cash = component<UpGradeScript>("Upgrades/CashUpgradeManager");
  auto* angel = component<AngelUpGradeScript>("Upgrades/AngelUpgradeManager");
  ASSERT_NE(cash, nullptr);
  ASSERT_NE(angel, nullptr);
  EXPECT_EQ(cash->CashUpgradeObject.size(), 78u);
  EXPECT_EQ(angel->AngelUpgradeObject.size(), 29u);
  EXPECT_EQ(cash->upgradeCost.front(), 3.5e5);
  const std::string world = wallet().worldName;
  EXPECT_EQ(save().getBoolList("UpgradeList_" + world).size(), 156u);
  // The first business of this world, by its own code and display name.
  EXPECT_EQ(cash->nameString[0], component<MainGeneratorScript>("Generators")->genNames_Code[0]);
  EXPECT_EQ(cash->nameUpgradeString_2[0],
            component<MainGeneratorScript>("Generators")->genNamesString[0] + " profit x5");
  // An aid unlocked here stays locked in the main world.
  bus().send("OnShowEzBuyUpgrades", 0);
  EXPECT_TRUE(save().exists("OnShowEzBuyUpgrades_" + world));
  EXPECT_FALSE(save().exists("OnShowEzBuyUpgrades_Bitcoin"));
  // A bought row reaches this world's rows by their codes.
  setCash(cash->upgradeCost[0]);
  cash->OnUpProfit(0);
  EXPECT_FLOAT_EQ(cash->GenMultipliers[0], 5);
  const std::string code0 = component<MainGeneratorScript>("Generators")->genNames_Code[0];
  auto* first = component<GeneratorScript>("Generators/LandScape/" + code0);
  EXPECT_DOUBLE_EQ(first->earningsPerCycle, first->basicCost * first->levelItem * 5);
}

}  // namespace
