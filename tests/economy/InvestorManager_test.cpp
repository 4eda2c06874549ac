// Prestige in the main world: the claimable count from the lifetime earnings and
// when the programmers dot lights, the claim's chain of resets in its order and
// the bonus it hands the rows, and the claim paid with chips (tested against its
// own price, and refused when there is nothing to claim).
#include "economy/InvestorManager.h"

#include "economy/WorldFixture.h"

namespace {

class Prestige : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    listenAll();
    run(1);
  }
  // Again after each relaunch: the bus goes with the engine.
  void listenAll() {
    for (const char* name : {"OnIncrementAngel", "OnResetAllGenerator", "OnResetAllDataAngle", "OnResetAllData",
                             "OnRestMenuTriggers", "OnResetTotalMoney", "OnGoldUnlockReset", "OnDicrementGold",
                             "OnTriggerMenuNotifyOn", "PopButton"}) {
      bus().listen(name, [this](const vh::Message& m) {
        std::string p;
        if (const double* d = std::get_if<double>(&m.payload)) p = vh::shortestText(*d);
        if (const int* i = std::get_if<int>(&m.payload)) p = std::to_string(*i);
        heard.push_back(m.name + "(" + p + ")");
      });
    }
  }
  InvestorManager& prestige() { return *component<InvestorManager>("Managers/InvestorManager"); }
  void earn(double lifetime) { give(lifetime - wallet().lifeTimeEarnings); }
  int count(const std::string& entry) const { return static_cast<int>(std::count(heard.begin(), heard.end(), entry)); }
  std::vector<std::string> heard;
};

TEST_F(Prestige, LifetimeEarningsGiveTheClaimableProgrammers) {
  struct Case {
    double lifetime;
    double claimable;
  };
  // Rising, so each case grows the count of the one before.
  const Case cases[] = {{1e12, 4}, {1e13, 15}, {1e15, 150}, {4e15, 300}};
  for (const Case& c : cases) {
    earn(c.lifetime);
    EXPECT_EQ(prestige().numAngelInvestor, c.claimable) << c.lifetime;
    EXPECT_EQ(text("Screens/LandScape/S7/ToClaim"), vh::shortestText(c.claimable));
    EXPECT_EQ(text("Screens/Portrait/S7/ToClaim"), vh::shortestText(c.claimable));
  }
}

TEST_F(Prestige, TheDotLightsAtEachGrowthOnly) {
  earn(1e13);
  EXPECT_EQ(count("OnTriggerMenuNotifyOn(2)"), 1);
  give(1);  // the count stays 15
  EXPECT_EQ(count("OnTriggerMenuNotifyOn(2)"), 1);
  earn(1e15);
  EXPECT_EQ(count("OnTriggerMenuNotifyOn(2)"), 2);
}

TEST_F(Prestige, AfterAClaimPlayShowsNothingUntilTheCountBeatsTheClaimedTotal) {
  earn(1e15);
  prestige().OnClaimInvestors();
  prestige().OnClaimInvestorsConfirmation("yes");
  EXPECT_EQ(prestige().totalclaimAngle, 150);
  earn(4e15);  // c = 300 - 150 = 150, not above the claimed 150
  EXPECT_EQ(prestige().numAngelInvestor, 0);
  earn(4.03e15);  // c = 151
  EXPECT_EQ(prestige().numAngelInvestor, 151);
  // A reload at 2e15 shows c = 62 at once, whatever was claimed.
  save().setDouble("TotalLifeTimeEarning_Bitcoin", 2e15);
  relaunch();
  run(1);
  EXPECT_EQ(prestige().numAngelInvestor, 62);
}

TEST_F(Prestige, TheClaimResetsInItsOrderAndHandsTheRowsTheirBonus) {
  struct Case {
    double N, T, S, bonusRaise;
    double v;
  };
  const Case cases[] = {
      {100, 0, 0, 0, 2},
      {100, 0, 0, 10, 12},   // the bonus per programmer raised to 12 %
      {10, 5, 40, 0, 0.3},   // N + T - S is negative: P = N + T
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    relaunch();
    save().removeAll();
    relaunch();
    listenAll();
    run(1);
    InvestorManager& p = prestige();
    if (c.T > 0) bus().send("OnIncrementAngel", c.T);
    // Spent before (a restored save can hold more spent than the pool ever had).
    save().setDouble("TotalAngelSacrifice_Bitcoin", c.S);
    give(5000);  // the recompute reads the spent total again
    if (c.bonusRaise > 0) bus().send("OnUpgradePerBonus", c.bonusRaise);
    p.numAngelInvestor = c.N;
    heard.clear();
    p.OnClaimInvestors();
    EXPECT_TRUE(engine().findAny("Screens/LandScape/S7/ClaimPopup")->activeSelf());
    heard.clear();
    p.OnClaimInvestorsConfirmation("yes");
    std::vector<std::string> chain;
    for (const std::string& h : heard) {
      if (h.rfind("PopButton", 0) != 0) chain.push_back(h);
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"OnIncrementAngel(" + vh::shortestText(c.N) + ")",
                                               "OnResetAllGenerator(" + vh::shortestText(c.v) + ")",
                                               "OnResetAllDataAngle(0)", "OnResetAllData(0)", "OnRestMenuTriggers(0)",
                                               "OnResetTotalMoney(0)", "OnGoldUnlockReset(0)"}));
    EXPECT_EQ(wallet().totalMoney, 0);
    EXPECT_EQ(p.numAngelInvestorEffectiveness, 2);
    EXPECT_EQ(save().getDouble("BonusPerAngelBitcoin"), 2);
    EXPECT_EQ(save().getInt("TotalResetBitcoin"), 1);
    EXPECT_DOUBLE_EQ(row("Miner").basicCost, 1 + c.v);
    EXPECT_EQ(text("Screens/LandScape/S7/Bonus"), "2%");
  }
}

TEST_F(Prestige, AClaimPaidWithChipsAddsTheProgrammersAndResetsNothing) {
  bus().send("OnIncrementGold", 25.0);
  give(5000);
  earn(1e15);
  const double cashBefore = wallet().totalMoney;
  prestige().OnClaimPopupNoReset_Chips();
  EXPECT_TRUE(prestige().noresetClaim);
  EXPECT_TRUE(engine().findAny("Screens/LandScape/S7/ChipsConfirm")->activeSelf());
  prestige().OnClaimInvestorsConfirmation("yes");
  EXPECT_EQ(prestige().TotalAngel, 150);
  EXPECT_EQ(prestige().totalclaimAngle, 150);
  EXPECT_EQ(wallet().TotalGold, 5);
  EXPECT_EQ(prestige().TotalReset, 1);
  EXPECT_EQ(wallet().totalMoney, cashBefore);
  EXPECT_EQ(count("OnResetAllGenerator(" + vh::shortestText(3.0) + ")"), 0);
  EXPECT_EQ(count("OnResetTotalMoney(0)"), 0);
  EXPECT_FALSE(engine().findAny("Screens/LandScape/S7/ChipsConfirm")->activeSelf());
}

// Mended: the chips are measured against the claim's own price, not against 20.
TEST_F(Prestige, AClaimPaidWithChipsIsTestedAgainstItsOwnPrice) {
  struct Case {
    double chips, price;
    bool offered;
  };
  const Case cases[] = {{25, 20, true}, {25, 30, false}, {30, 30, true}, {19, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(vh::shortestText(c.chips) + " chips, price " + vh::shortestText(c.price));
    bus().send("OnDicrementGold", wallet().TotalGold);
    bus().send("OnIncrementGold", c.chips);
    earn(std::max(wallet().lifeTimeEarnings, 1e15));
    heard.clear();
    bus().send("OnClaimWithNoReset", c.price);
    EXPECT_EQ(prestige().noresetClaim, c.offered);
    EXPECT_EQ(engine().findAny("Screens/LandScape/S7/ChipsConfirm")->activeSelf(), c.offered);
    EXPECT_EQ(engine().findAny("Screens/LandScape/S12")->activeSelf(), !c.offered);
    EXPECT_EQ(count("PopButton(2)"), c.offered ? 0 : 1);
    prestige().OnClaimInvestorsConfirmation("no");
    engine().findAny("Screens/LandScape/S12")->setActive(false);
  }
}

// Mended: with nothing to claim, a claim paid with chips charges nothing.
TEST_F(Prestige, NothingIsChargedWhenNothingCanBeClaimed) {
  bus().send("OnIncrementGold", 50.0);
  ASSERT_EQ(prestige().numAngelInvestor, 0);
  bus().send("OnClaimWithNoReset", 20.0);
  EXPECT_FALSE(prestige().noresetClaim);
  EXPECT_TRUE(engine().findAny("Screens/LandScape/S7/NoInvestor")->activeSelf());
  // Even a confirmation reached some other way changes nothing.
  prestige().noresetClaim = true;
  prestige().noresetGoldAmount = 20;
  prestige().OnClaimInvestorsConfirmation("yes");
  EXPECT_EQ(wallet().TotalGold, 50);
  EXPECT_EQ(prestige().TotalReset, 0);
  EXPECT_EQ(count("OnDicrementGold(20)"), 0);
}

// Mended: the chips are checked again at Yes; spent elsewhere meanwhile, the
// claim takes nothing and grants nothing.
TEST_F(Prestige, AClaimPaidWithChipsIsCheckedAgainAtItsConfirmation) {
  bus().send("OnIncrementGold", 25.0);
  earn(1e15);
  prestige().OnClaimPopupNoReset_Chips();
  ASSERT_TRUE(engine().findAny("Screens/LandScape/S7/ChipsConfirm")->activeSelf());
  bus().send("OnDicrementGold", 10.0);
  heard.clear();
  prestige().OnClaimInvestorsConfirmation("yes");
  EXPECT_EQ(wallet().TotalGold, 15);
  EXPECT_EQ(save().getDouble("TotalGold"), 15);
  EXPECT_EQ(prestige().TotalAngel, 0);
  EXPECT_EQ(prestige().TotalReset, 0);
  EXPECT_EQ(prestige().numAngelInvestor, 150) << "still there to claim";
  EXPECT_EQ(count("OnIncrementAngel(150)"), 0);
  EXPECT_EQ(count("OnDicrementGold(20)"), 0);
  EXPECT_EQ(count("PopButton(2)"), 1);
  EXPECT_FALSE(engine().findAny("Screens/LandScape/S7/ChipsConfirm")->activeSelf());
  EXPECT_TRUE(engine().findAny("Screens/LandScape/S12")->activeSelf());
  run(1);
  EXPECT_EQ(text("Hud/Land/Chips"), "15");
  EXPECT_EQ(text("Screens/LandScape/S7/ToClaim"), "150");
}

TEST_F(Prestige, NoChangesOnlyThePopupsAndALaterPlainClaimResets) {
  bus().send("OnIncrementGold", 25.0);
  earn(1e15);
  bus().send("OnClaimWithNoReset", 20.0);
  prestige().OnClaimInvestorsConfirmation("no");
  EXPECT_FALSE(prestige().noresetClaim);
  EXPECT_EQ(prestige().TotalAngel, 0);
  EXPECT_EQ(wallet().TotalGold, 25);
  prestige().OnClaimInvestors();
  prestige().OnClaimInvestorsConfirmation("yes");
  EXPECT_EQ(count("OnResetTotalMoney(0)"), 1);
  EXPECT_EQ(wallet().TotalGold, 25);
}

TEST_F(Prestige, SpendingMoreThanThePoolEmptiesItAndCountsAllOfIt) {
  bus().send("OnIncrementAngel", 30.0);
  bus().send("OnDicrementAngel", 50.0);
  EXPECT_EQ(prestige().TotalAngel, 0);
  EXPECT_EQ(prestige().TotalAngelSacrifice, 50);
  EXPECT_EQ(save().getDouble("TotalAngelSacrifice_Bitcoin"), 50);
  run(1);
  EXPECT_EQ(text("Screens/LandScape/S7/Pool"), "0");
}

}  // namespace
