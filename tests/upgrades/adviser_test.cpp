// The adviser in the main world: which step each kind finds with the balances it
// is given, what a tip proposes in each mode, and what the advice panel's buttons
// send to the parts that own the steps.
#include <gtest/gtest.h>

#include "economy/UnitPricing.h"
#include "economy/WorldFixture.h"
#include "upgrades/AdviserChecker.h"
#include "upgrades/AdvisorScript.h"

namespace {

class AdviserTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    run(3.5);
  }
  void TearDown() override {
    for (auto& o : owners_) bus().removeOwner(o.get());
    WorldTest::TearDown();
  }
  AdvisorScript& adviser() { return *component<AdvisorScript>("Advisor"); }
  void setChips(double chips) {
    bus().send("OnDicrementGold", wallet().TotalGold);
    if (chips > 0) bus().send("OnIncrementGold", chips);
  }
  // What the player pays for the units from `level` up to `target` of a row.
  double unitsCost(const std::string& code, int level, int target) {
    const GeneratorScript& r = row(code);
    return UnitPricing::sumOfUnits(UnitPricing::firstUnitPrice(r.upgradeAmount, r.hasAccountantGen), r.percentIncrease,
                                   level, target - level);
  }
  template <class T>
  std::shared_ptr<std::vector<T>> record(const std::string& name) {
    auto seen = std::make_shared<std::vector<T>>();
    bus().listenFor<T>(name, [seen](const T& v) { seen->push_back(v); }, seen.get());
    owners_.push_back(seen);
    return seen;
  }
  bool shown(const std::string& path) { return engine().findAny(path)->activeInHierarchy(); }
  void openAdvice() {
    tap("Advisor/Land/Tip");
    adviser().OnCloseTipPopup();     // the tip popup's watch button closes it
    bus().send("OnShowAdvisor", 1);  // and the watched ad "proTip" ends in this
  }
  std::vector<std::shared_ptr<void>> owners_;
};

}  // namespace

TEST_F(AdviserTest, CashExactlyAtACostMakesItACandidate) {
  struct Case {
    double cash;
    bool unlock;
  };
  for (const Case c : {Case{49.99, false}, Case{50, true}, Case{51, true}}) {
    setCash(c.cash);
    const auto a = adviser().evaluate("Unlock");
    EXPECT_EQ(a.found(), c.unlock) << c.cash;
    if (c.unlock) {
      EXPECT_EQ(a.code, "ETH");
      EXPECT_EQ(a.message, "Unlock Ether Foundry and earn more");
      EXPECT_EQ(a.text02, "$50");
    }
  }
}

TEST_F(AdviserTest, LevelUpToTheNextMilestoneAtWhatTheRowCharges) {
  const double cost = unitsCost("Miner", 1, 25);
  setCash(cost);
  auto a = adviser().evaluate("Upgrade");
  ASSERT_TRUE(a.found());
  EXPECT_EQ(a.code, "Miner");
  EXPECT_EQ(a.amount, 24);
  EXPECT_DOUBLE_EQ(a.cost, cost);
  EXPECT_EQ(a.message, "Upgrade your Garage Miner to Level 25 and you get Garage Miner Speed x2");
  EXPECT_EQ(a.text01, "Upgrade Garage Miner to Level 25");
  // A cent short: no advice of this kind.
  setCash(cost * 0.999);
  EXPECT_FALSE(adviser().evaluate("Upgrade").found());
  // With an accountant the row charges 0.9 of that, and so does the advice.
  row("Miner").hasAccountantGen = true;
  setCash(cost);
  a = adviser().evaluate("Upgrade");
  EXPECT_DOUBLE_EQ(a.cost, unitsCost("Miner", 1, 25));
  EXPECT_NEAR(a.cost, 0.9 * cost, 1e-9 * cost);
  row("Miner").hasAccountantGen = false;
}

TEST_F(AdviserTest, FewestLevelsToGoWinsAndTiesGoToTheEarlierRow) {
  give(1e12);
  frames(3);
  tap("Generators/LandScape/ETH/Land/Lock");
  frames(2);
  // Miner 1 → 25 is 24 to go, ETH 1 → 25 is 24 too: the earlier row.
  auto a = adviser().evaluate("Upgrade");
  EXPECT_EQ(a.code, "Miner");
  // ETH at 20: 5 to go.
  bus().send("OnUpdateMultiplier", 19.0);
  frames(3);
  tap("Generators/LandScape/ETH/Land/UpBtn");
  bus().send("OnUpdateMultiplier", 1.0);
  a = adviser().evaluate("Upgrade");
  EXPECT_EQ(a.code, "ETH");
  EXPECT_EQ(a.amount, 5);
  // A row whose ladder is done, or whose saved count is past the ladder, is not advised.
  save().setInt(rec("ETH", "Unlocked"), 500);
  EXPECT_EQ(adviser().evaluate("Upgrade").code, "Miner");
}

TEST_F(AdviserTest, ChipsStepsOnlyMultipliersAndTimeWarps) {
  struct Case {
    double chips;
    std::string kind;  // what a tip proposes with no cash step
    double index;
  };
  // 10 chips: the one-day time warp costs 10 too, and the offline boost is
  // proposed only when strictly cheaper. With 20, the cheapest chips row is still
  // the warp; the claim row (20) is never advised.
  for (const Case& c : {Case{10, "UpgradeChips", 8}, Case{20, "UpgradeChips", 8}}) {
    setCash(0);
    setChips(c.chips);
    tap("Advisor/Land/Tip");
    EXPECT_EQ(adviser().typeUpgrade, c.kind);
    EXPECT_EQ(adviser().numberOfUpgrade, c.index);
    EXPECT_TRUE(shown("Advisor/Land/TipPopup"));
    EXPECT_EQ(text("Advisor/Land/Single/Advisor/Message"),
              "Upgrade 1 Day Time Warp, Immediately earn\u00a0Money\u00a0and\u00a0Tycoon Investors\u00a0as if you'd idled "
              "for one day.");
    EXPECT_EQ(text("Advisor/Land/Single/Advisor/okaybtn/Label"), "10 Chips");
    tap("Advisor/Land/TipPopup/Box/Close");
  }
  const auto offline = adviser().evaluate("UpgradeOffline");
  EXPECT_EQ(offline.message, "Would you like to increase your offline multiplier to x5 for 10 Chips?");
}

TEST_F(AdviserTest, NothingAffordableShowsTheNoAdvicePopupOnly) {
  setCash(0);
  setChips(0);
  EXPECT_FALSE(adviser().OnCheckCanAdvise());
  tap("Advisor/Land/Tip");
  EXPECT_TRUE(shown("Advisor/Land/NoAdvice"));
  EXPECT_FALSE(shown("Advisor/Land/TipPopup"));
  tap("Advisor/Land/NoAdvice/Box/Ok");
  EXPECT_FALSE(shown("Advisor/Land/NoAdvice"));
}

TEST_F(AdviserTest, TheProposedLevelUpIsBoughtByTheRow) {
  const double cost = unitsCost("Miner", 1, 25);
  setCash(cost);
  openAdvice();
  EXPECT_EQ(adviser().typeUpgrade, "Upgrade");
  EXPECT_TRUE(shown("Advisor/Land/Single"));
  EXPECT_EQ(text("Advisor/Land/Single/Advisor/okaybtn/Label"), "UPGRADE");
  tap("Advisor/Land/Single/Advisor/okaybtn");
  EXPECT_FALSE(shown("Advisor/Land/Single"));
  run(0.5);  // the row prices the advised units, then buys them
  EXPECT_EQ(row("Miner").levelItem, 25);
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), 1);
  EXPECT_NEAR(wallet().totalMoney, 0, 1e-9);
}

TEST_F(AdviserTest, TheOfflineBoostAsksForTheChipsAgain) {
  auto boosts = record<double>("OnBoostWithGold");
  auto cues = record<int>("PopButton");
  setCash(0);
  setChips(10);
  adviser().GoldUpgrade.ptr = nullptr;  // no chips list: the offline boost is the advice
  openAdvice();
  ASSERT_EQ(adviser().typeUpgrade, "UpgradeOffline");
  // The chips went elsewhere while the panel was open.
  bus().send("OnDicrementGold", 6.0);
  tap("Advisor/Land/Single/Advisor/okaybtn");
  EXPECT_TRUE(boosts->empty());
  EXPECT_DOUBLE_EQ(wallet().TotalGold, 4);
  EXPECT_NE(std::find(cues->begin(), cues->end(), 2), cues->end());
  // With the chips there, the boost is bought for 10.
  setChips(10);
  openAdvice();
  tap("Advisor/Land/Single/Advisor/okaybtn");
  EXPECT_EQ(*boosts, std::vector<double>{5});
  EXPECT_DOUBLE_EQ(wallet().TotalGold, 0);
}

TEST_F(AdviserTest, MultipleModeShowsEveryKindAndEachRowDoesItsOwnStep) {
  vh::GameObject& o = *engine().findAny("Advisor");
  o.setActive(false);
  adviser().ActiveMultiplerAdvise = true;
  o.setActive(true);
  auto hires = record<int>("OnHiremanagerFromAdvisor");
  auto ups = record<double>("OnAdvisorUpgradeMiner");
  setChips(0);
  setCash(1000);  // the first manager, and Miner's units to 25 (about 250)
  tap("Advisor/Land/Tip");
  EXPECT_EQ(adviser().numAdvice, 3);  // level-up, unlock (ETH) and hire
  bus().send("OnShowAdvisor", 1);
  EXPECT_TRUE(shown("Advisor/Land/Multiple"));
  EXPECT_TRUE(shown("Advisor/Land/Multiple/Box/Row0"));
  EXPECT_TRUE(shown("Advisor/Land/Multiple/Box/Row2"));
  EXPECT_FALSE(shown("Advisor/Land/Multiple/Box/Row3"));
  EXPECT_EQ(text("Advisor/Land/Multiple/Box/Row2/Black/Text01"), "Garage Miner");
  EXPECT_EQ(text("Advisor/Land/Multiple/Box/Row2/Black/Text03"), "Hire Ada Hashwell");
  EXPECT_EQ(text("Advisor/Land/Multiple/Box/Row2/HireBtn/Text01"), "HIRE");
  tap("Advisor/Land/Multiple/Box/Row2/HireBtn");
  EXPECT_EQ(*hires, std::vector<int>{0});
  EXPECT_TRUE(ups->empty());
  EXPECT_FALSE(shown("Advisor/Land/Multiple"));
  bus().send("OnShowAdvisor", 1);
  tap("Advisor/Land/Multiple/Box/Row0/HireBtn");
  EXPECT_EQ(*ups, std::vector<double>{24});
}

TEST_F(AdviserTest, TheTipButtonsPulseWhileThereIsAdvice) {
  auto& checker = *component<AdviserChecker>("Advisor");
  setCash(0);
  setChips(0);
  run(5.2);
  EXPECT_FALSE(checker.hasAdvise);
  setCash(1e6);
  run(5.2);
  EXPECT_TRUE(checker.hasAdvise);
  run(0.5);
  const vh::Color c = engine().findAny("Advisor/Land/Tip")->getComponent<vh::UiImage>()->color;
  EXPECT_NE(c, checker.origColor);
  tap("Advisor/Land/Tip");  // the pulse stops where it stands
  EXPECT_FALSE(checker.hasAdvise);
}
