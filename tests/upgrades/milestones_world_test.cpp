// The milestone ladders, the achievements counter, the unlock toast and the
// reward popup in the main world as the game runs them: units are bought through
// the rows' buttons, the ladders hear the rows' level messages, and what is
// granted reaches the rows and the wallet by the bus.
#include <gtest/gtest.h>

#include "economy/WorldFixture.h"
#include "platform/ui_group.h"
#include "platform/ui_image.h"
#include "upgrades/UnlockGoldScript.h"
#include "upgrades/UnlockManager.h"
#include "upgrades/UnlockSript.h"

namespace {

const std::vector<std::string> kCodes = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                                         "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};

class MilestonesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    run(3.5);  // the ladders are set up and the rows' first level checks are done
  }

  UnlockSript& ladder(int i) { return *component<UnlockSript>("Achievements/Ladder" + std::to_string(i)); }
  UnlockGoldScript& allLadder() { return *component<UnlockGoldScript>("Achievements/AllBusinesses"); }
  UnlockManager& achievements() { return *component<UnlockManager>("Achievements"); }

  // Buys exactly n more units of a row through its buy button.
  void buy(const std::string& code, int n) {
    give(1e300);
    bus().send("OnUpdateMultiplier", static_cast<double>(n));
    frames(3);
    tap("Generators/LandScape/" + code + "/Land/UpBtn");
    bus().send("OnUpdateMultiplier", 1.0);
  }

  // Records every payload sent under a name.
  template <class T>
  std::shared_ptr<std::vector<T>> record(const std::string& name) {
    auto seen = std::make_shared<std::vector<T>>();
    bus().listenFor<T>(name, [seen](const T& v) { seen->push_back(v); }, seen.get());
    owners_.push_back(seen);
    return seen;
  }
  std::shared_ptr<int> count(const std::string& name) {
    auto n = std::make_shared<int>(0);
    bus().listen(name, [n](const vh::Message&) { ++*n; }, n.get());
    owners_.push_back(n);
    return n;
  }
  void TearDown() override {
    for (auto& o : owners_) bus().removeOwner(o.get());
    WorldTest::TearDown();
  }
  // Every row at `level`, as their records say.
  void setAllLevels(int level) {
    for (const auto& c : kCodes) save().setInt(rec(c, "Level"), level);
  }
  float toastAlpha() {
    auto* g = engine().findAny("Achievements/Toast/Land/Popup")->getComponent<vh::UiGroup>();
    return g ? g->alpha : 1;
  }
  bool shown(const std::string& path) { return engine().findAny(path)->activeInHierarchy(); }

  std::vector<std::shared_ptr<void>> owners_;
};

}  // namespace

TEST_F(MilestonesTest, TwentyFiveUnitsHalveTheCycle) {
  auto speed = count("On_UpdateSpeedMiner");
  auto toasts = record<std::vector<std::string>>("OnShowPopupUnlocked");
  const float before = row("Miner").tempTime;
  buy("Miner", 24);
  EXPECT_EQ(row("Miner").levelItem, 25);
  EXPECT_EQ(*speed, 1);
  EXPECT_FLOAT_EQ(row("Miner").tempTime, before / 2);
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), 1);
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 1);
  ASSERT_EQ(toasts->size(), 1u);
  EXPECT_EQ((*toasts)[0][1], "Garage Miner Speed x2");
  frames(1);
  EXPECT_EQ(text("Achievements/Counter/Land/Text"), "1/633");
}

TEST_F(MilestonesTest, ABuyPastSeveralMilestonesGrantsEachInOrder) {
  auto toasts = record<std::vector<std::string>>("OnShowPopupUnlocked");
  auto speed = count("On_UpdateSpeedMiner");
  buy("Miner", 199);  // 1 → 200: 25, 50, 100 and 200
  EXPECT_EQ(*speed, 4);
  EXPECT_EQ(toasts->size(), 4u);
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), 4);
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 4);
  EXPECT_EQ(row("Miner").tempTime, 0.6f / 16);
  // A level below the next milestone grants nothing.
  buy("Miner", 50);
  EXPECT_EQ(toasts->size(), 4u);
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), 4);
  EXPECT_TRUE(shown("Achievements/Gallery/Land/Pages/P0/Next") || !engine().findAny("Achievements/Gallery")->activeSelf());
  EXPECT_FALSE(ladder(0).OnDoneUnlock);
}

TEST_F(MilestonesTest, ProfitLevelsMultiplyTheirTargets) {
  struct Case {
    std::string code;
    int units;         // bought from the scene's level
    std::string target;
    std::vector<double> factors;
  };
  const std::vector<Case> cases = {
      {"Miner", 499, "Miner", {4}},              // 500: ×4
      {"ETH", 150, "Miner", {2}},                // position 1 at 125 pays into the first business
      {"ETH", 500, "DodgeCoin", {2}},            // ... and at 150 into the third
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + " +" + std::to_string(c.units));
    auto seen = record<double>("On_UnlockedMultiplier_" + c.target);
    const int from = row(c.code).levelItem;
    if (from == 0) {
      give(1e300);
      frames(3);
      tap("Generators/LandScape/" + c.code + "/Land/Lock");
      frames(2);
    }
    buy(c.code, c.units - (from == 0 ? 1 : 0));
    ASSERT_FALSE(seen->empty());
    EXPECT_EQ(std::vector<double>(seen->begin(), seen->begin() + static_cast<long>(c.factors.size())), c.factors);
  }
  // The row multiplies its milestone factor by each: ×4 of its own, ×2 twice from
  // the second business (at 125 and again at 375).
  EXPECT_DOUBLE_EQ(row("Miner").unlockMultiplierOfProft, 4 * 2 * 2);
}

TEST_F(MilestonesTest, TwoMilestonesAtOneLevelEachGiveTheirOwnFactor) {
  auto seen = record<double>("On_UnlockedMultiplier_Miner");
  const auto& levels = ladder(0).numLevels;
  const int first = static_cast<int>(std::find(levels.begin(), levels.end(), 7000) - levels.begin());
  ASSERT_EQ(levels[static_cast<std::size_t>(first + 1)], 7000);
  // With the first of them next, a level of exactly 7000 grants both at once,
  // the first with its ×5 and the second with its own ×3, and counts two.
  save().setInt(rec("Miner", "Unlocked"), first);
  save().setInt(rec("Miner", "Level"), 7000);
  const int reached = save().getInt("TotalUnlocks_Bitcoin");
  bus().send("OnMinerCheckLevel", 0);
  EXPECT_EQ(*seen, (std::vector<double>{5, 3}));
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), first + 2);
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), reached + 2);
  // A second check at the same level grants nothing more.
  bus().send("OnMinerCheckLevel", 0);
  EXPECT_EQ(*seen, (std::vector<double>{5, 3}));
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), first + 2);

  // Passing 7000 from 6750 grants 6750 (×3), then ×5 and ×3 at 7000.
  seen->clear();
  save().setInt(rec("Miner", "Unlocked"), first - 1);
  save().setInt(rec("Miner", "Level"), 7100);
  bus().send("OnMinerCheckLevel", 0);
  EXPECT_EQ(*seen, (std::vector<double>{3, 5, 3}));
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), first + 2);
}

TEST_F(MilestonesTest, TheLastMilestoneEndsTheLadderAndFillsTheBar) {
  save().setInt(rec("Miner", "Level"), 10000);
  bus().send("OnMinerCheckLevel", 0);
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), 62);
  EXPECT_TRUE(ladder(0).OnDoneUnlock);
  EXPECT_FALSE(engine().findAny("Achievements/Gallery/Land/Pages/P0/Next")->activeSelf());
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 62);
  // A later check changes nothing.
  bus().send("OnMinerCheckLevel", 0);
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 62);
}

TEST_F(MilestonesTest, ASavedCountPastTheEndIsClampedNotReadBeyond) {
  struct Case {
    int saved;
    bool done;
  };
  for (const Case c : {Case{62, true}, Case{63, true}, Case{1000, true}, Case{-5, false}}) {
    SCOPED_TRACE(c.saved);
    save().setInt(rec("Miner", "Unlocked"), c.saved);
    save().setInt(rec("Miner", "Level"), 1);
    relaunch();
    run(3.5);
    EXPECT_EQ(ladder(0).OnDoneUnlock, c.done);
    EXPECT_EQ(ladder(0).savedIndex(), c.done ? 62 : 0);
    ladder(0).CheckGalleryUnlock();  // draws without reading past the ladder
  }
}

TEST_F(MilestonesTest, ChipsAtABusinessMarkerArePaidEveryTime) {
  // The main world's business ladders have no chips; a "Gold" entry pays its
  // factor as chips whenever the milestone is reached.
  UnlockSript& l = ladder(0);
  l.LevelProfitMultiplier.insert(l.LevelProfitMultiplier.begin(), 25);
  l.numProfitMultiplierAdd.insert(l.numProfitMultiplierAdd.begin(), 7);
  l.nameProfitToGive.insert(l.nameProfitToGive.begin(), "Gold");
  const double chips = wallet().TotalGold;
  buy("Miner", 24);
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips + 7);
}

TEST_F(MilestonesTest, TheAllBusinessLadderWaitsForTheLastBusiness) {
  auto speeds = count("On_UpdateSpeedICO");
  auto popups = record<std::vector<std::string>>("OnShowGoldPopupReward");
  // One business never opened keeps every milestone back.
  setAllLevels(25);
  save().setInt(rec("ICO", "Level"), 0);
  run(1.5);
  EXPECT_TRUE(popups->empty());
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 0);
  // Every business owns a unit: the chips milestone at level 1.
  save().setInt(rec("ICO", "Level"), 24);
  const double chips = wallet().TotalGold;
  run(0.6);
  ASSERT_EQ(popups->size(), 1u);
  EXPECT_EQ((*popups)[0], (std::vector<std::string>{"First Of Many", "5 Free Gold", "Gold"}));
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips + 5);
  EXPECT_TRUE(shown("Achievements/Reward/Land/Popup/CongratsBigBg/Collect"));
  // The chips popup stays until it is closed.
  run(3);
  EXPECT_TRUE(shown("Achievements/Reward/Land/Popup"));
  tap("Achievements/Reward/Land/Popup/CongratsBigBg/Collect");
  // Nine at 25 and one at 24: nothing.
  run(1.5);
  EXPECT_EQ(popups->size(), 1u);
  // The tenth reaches 25: within half a second and a frame, every row doubles its speed.
  save().setInt(rec("ICO", "Level"), 25);
  run(0.55);
  ASSERT_EQ(popups->size(), 2u);
  EXPECT_EQ((*popups)[1], (std::vector<std::string>{"Mogul", "Profit Speed Doubled", "DoubleSpeed"}));
  EXPECT_EQ(*speeds, 1);
  EXPECT_FLOAT_EQ(row("ICO").tempTime, 21600.0f / 2);
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 2);
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 2);
  // A speed popup closes by itself after 2 s; nothing more is due at level 25.
  run(2.1);
  EXPECT_FALSE(shown("Achievements/Reward/Land/Popup"));
  run(1);
  EXPECT_EQ(popups->size(), 2u);
}

TEST_F(MilestonesTest, TheAllBusinessLadderGrantsItsLastMilestoneToo) {
  auto gold = record<double>("OnIncrementGold");
  auto doubled = count("On_UnlockedMultiplier_Miner");
  setAllLevels(5100);
  const UnlockGoldScript& all = allLadder();
  const auto n = static_cast<int>(all.numLevels.size());
  ASSERT_EQ(n, 64);
  for (int guard = 0; guard < 200 && save().getInt("GoldUnlock_Bitcoin") < n; ++guard) {
    run(0.6);
    if (shown("Achievements/Reward/Land/Popup/CongratsBigBg/Collect")) tap("Achievements/Reward/Land/Popup/CongratsBigBg/Collect");
    run(2.1);
  }
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 64);
  EXPECT_EQ(save().getInt("GoldUnlock_GoldReward_Bitcoin"), 7);
  EXPECT_EQ(*gold, (std::vector<double>{5, 5, 10, 15, 20, 30, 50}));
  EXPECT_EQ(*doubled, 51);
  EXPECT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 64);
  EXPECT_FALSE(engine().findAny("Achievements/Gallery/Land/Pages/PA/Next")->activeSelf());
  // Nothing after the last.
  run(3);
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 64);
  // And with every business at the top of its own ladder the counter reaches the
  // number of all milestones.
  for (int i = 0; i < 10; ++i) {
    save().setInt(rec(kCodes[static_cast<std::size_t>(i)], "Level"), ladder(i).numLevels.back());
    bus().send("On" + kCodes[static_cast<std::size_t>(i)] + "CheckLevel", 0);
    EXPECT_TRUE(ladder(i).OnDoneUnlock) << kCodes[static_cast<std::size_t>(i)];
  }
  frames(1);
  EXPECT_EQ(text("Achievements/Counter/Land/Text"), "633/633");
  EXPECT_EQ(text("Achievements/Gallery/Port/Counter"), "633/633");
}

TEST_F(MilestonesTest, OutOfOrderLevelsAreGrantedOneAfterTheOther) {
  // 1110 (chips) stands before 1100 in the ladder: both follow once all reach 1110.
  save().setInt("GoldUnlock_Bitcoin", 17);
  save().setInt("GoldUnlock_GoldReward_Bitcoin", 3);
  save().setInt("GoldUnlock_DoubleSpeed_Bitcoin", 6);
  save().setInt("GoldUnlock_Multiplier_Bitcoin", 8);
  relaunch();
  run(3.5);
  auto popups = record<std::vector<std::string>>("OnShowGoldPopupReward");
  setAllLevels(1105);
  run(1.2);
  EXPECT_TRUE(popups->empty());
  setAllLevels(1110);
  run(0.6);
  ASSERT_EQ(popups->size(), 1u);
  EXPECT_EQ((*popups)[0][2], "Gold");
  tap("Achievements/Reward/Land/Popup/CongratsBigBg/Collect");
  run(0.6);
  ASSERT_EQ(popups->size(), 2u);
  EXPECT_EQ((*popups)[1][2], "ProfitDouble");
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 19);
}

TEST_F(MilestonesTest, ARestoredCountPastTheEndCountsAsComplete) {
  save().setInt("GoldUnlock_Bitcoin", 80);
  relaunch();
  run(3.5);
  setAllLevels(6000);
  auto popups = record<std::vector<std::string>>("OnShowGoldPopupReward");
  run(2);
  EXPECT_TRUE(popups->empty());
  EXPECT_TRUE(allLadder().complete(allLadder().savedCount()));
  allLadder().CheckGalleryUnlock();
  EXPECT_EQ(allLadder().numLevelUnlocked, 64);
}

TEST_F(MilestonesTest, ARestoreThatWindsTheCountBackGrantsNothingTwice) {
  auto speeds = count("On_UpdateSpeedMiner");
  auto gold = record<double>("OnIncrementGold");
  setAllLevels(30);
  for (int i = 0; i < 6; ++i) {
    run(0.6);
    if (shown("Achievements/Reward/Land/Popup/CongratsBigBg/Collect")) tap("Achievements/Reward/Land/Popup/CongratsBigBg/Collect");
    run(2.1);
  }
  ASSERT_EQ(save().getInt("GoldUnlock_Bitcoin"), 2);  // chips at 1, speed at 25
  ASSERT_EQ(*speeds, 1);
  ASSERT_EQ(gold->size(), 1u);
  // The cloud copy says no milestone was reached; the world is set up again.
  save().setInt("GoldUnlock_Bitcoin", 0);
  relaunch();
  run(3.5);
  auto speedsAgain = count("On_UpdateSpeedMiner");
  auto goldAgain = record<double>("OnIncrementGold");
  for (int i = 0; i < 6; ++i) run(2.7);
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 2);
  EXPECT_EQ(*speedsAgain, 0);
  EXPECT_TRUE(goldAgain->empty());
}

TEST_F(MilestonesTest, APrestigeClaimRestartsTheLaddersButPaysChipsOnce) {
  auto gold = record<double>("OnIncrementGold");
  setAllLevels(30);
  for (int i = 0; i < 4; ++i) {
    run(0.6);
    if (shown("Achievements/Reward/Land/Popup/CongratsBigBg/Collect")) tap("Achievements/Reward/Land/Popup/CongratsBigBg/Collect");
    run(2.1);
  }
  buy("Miner", 59);  // 25 and 50 of its own ladder
  ASSERT_EQ(save().getInt("TotalUnlocks_Bitcoin"), 4);
  // The claim's chain, as the prestige manager sends it.
  bus().send("OnResetAllGenerator", 0.0);
  bus().send("OnResetTotalMoney", 0.0);
  for (const char* k : {"GoldUnlock_Bitcoin", "GoldUnlock_DoubleSpeed_Bitcoin", "GoldUnlock_Multiplier_Bitcoin"}) {
    save().setInt(k, 0);
  }
  bus().send("OnGoldUnlockReset", 0);
  frames(1);
  EXPECT_EQ(text("Achievements/Counter/Land/Text"), "0/633");
  EXPECT_EQ(save().getInt(rec("Miner", "Unlocked")), 0);
  EXPECT_EQ(save().getInt("GoldUnlock_GoldReward_Bitcoin"), 1);
  // The new run: the chips milestone at 1 pays nothing and holds nothing; the speed
  // milestone at 25 is granted again.
  auto speeds = count("On_UpdateSpeedMiner");
  setAllLevels(25);
  run(0.6);
  run(0.6);
  EXPECT_EQ(gold->size(), 1u);
  EXPECT_EQ(save().getInt("GoldUnlock_Bitcoin"), 2);
  EXPECT_EQ(*speeds, 1);
}

TEST_F(MilestonesTest, TheToastSlidesHoldsFadesAndGoes) {
  auto cues = record<int>("PopButton");
  vh::GameObject* toast = engine().findAny("Achievements/Toast/Land/Popup");
  const vh::Vec3 bottom = engine().findAny("Achievements/Toast/Land/Bottom")->worldPosition();
  const vh::Vec3 rest = engine().findAny("Achievements/Toast/Land/Rest")->worldPosition();
  buy("Miner", 24);
  EXPECT_TRUE(toast->activeSelf());
  EXPECT_EQ(text("Achievements/Toast/Land/Popup/Text"), "Garage Miner Speed x2");
  const auto& icons = component<MainGeneratorScript>("Generators")->genIcons;
  EXPECT_EQ(engine().findAny("Achievements/Toast/Land/Popup/CircleIcon/Icon")->getComponent<vh::UiImage>()->sprite,
            icons.at(0));
  EXPECT_EQ(engine().findAny("Achievements/Gallery/Port/Businesses/B3/Icon")->getComponent<vh::UiImage>()->sprite,
            icons.at(3));
  EXPECT_EQ(toast->worldPosition(), bottom);
  EXPECT_EQ(std::count(cues->begin(), cues->end(), 3), 1);
  run(0.5);
  EXPECT_EQ(toast->worldPosition(), rest);
  run(1.0);  // the hold
  EXPECT_FLOAT_EQ(toastAlpha(), 1);
  run(1.0);  // halfway through the fade
  EXPECT_NEAR(toastAlpha(), 0.5, 0.02);
  run(1.0);
  EXPECT_NEAR(toastAlpha(), 0, 0.01);
  run(1.9);  // unseen for two seconds more
  EXPECT_TRUE(toast->activeSelf());
  run(0.15);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_FLOAT_EQ(toastAlpha(), 1);
}

TEST_F(MilestonesTest, TwoToastsInOneFrameGiveOneCueAndTheSecondsTexts) {
  auto cues = record<int>("PopButton");
  bus().send("OnShowPopupUnlocked", std::vector<std::string>{"A", "first"});
  bus().send("OnShowPopupUnlocked", std::vector<std::string>{"B", "second"});
  EXPECT_EQ(text("Achievements/Toast/Land/Popup/Title"), "B");
  EXPECT_EQ(text("Achievements/Toast/Port/Popup/Text"), "second");
  EXPECT_EQ(std::count(cues->begin(), cues->end(), 3), 1);
  run(5.6);
  EXPECT_FALSE(engine().findAny("Achievements/Toast/Land/Popup")->activeSelf());
}

TEST_F(MilestonesTest, RewardPopupKinds) {
  auto done = record<int>("OnDoneAnimationReward");
  const std::string bg = "Achievements/Reward/Land/Popup/CongratsBigBg/";
  // A speed reward alone closes after 2 s.
  bus().send("OnShowGoldPopupReward", std::vector<std::string>{"T", "Profit Speed Doubled", "DoubleSpeed"});
  EXPECT_TRUE(shown(bg + "RewardText"));
  EXPECT_FALSE(shown(bg + "Collect"));
  run(1.9);
  EXPECT_TRUE(done->empty());
  run(0.2);
  EXPECT_EQ(*done, std::vector<int>{0});
  // Speed, then chips for the same milestone: the chips layout stays until closed.
  done->clear();
  bus().send("OnShowGoldPopupReward", std::vector<std::string>{"T", "Profit Speed Doubled", "DoubleSpeed"});
  bus().send("OnShowGoldPopupReward", std::vector<std::string>{"T", "5 Free Gold", "Gold"});
  EXPECT_TRUE(shown(bg + "Collect"));
  EXPECT_EQ(text(bg + "ChipsText"), "5 Free Gold");
  run(3);
  EXPECT_TRUE(done->empty());
  tap(bg + "Collect");
  EXPECT_EQ(*done, std::vector<int>{0});
  run(3);
  EXPECT_EQ(done->size(), 1u);
}

TEST_F(MilestonesTest, GalleryPagesAndCircleTaps) {
  buy("Miner", 60);  // 61 units: 25 and 50 reached
  tap("Achievements/Counter/Land");
  frames(1);
  EXPECT_TRUE(shown("Achievements/Gallery/Land/Pages/P0"));
  EXPECT_EQ(text("Achievements/Gallery/Land/Counter"), "2/633");
  EXPECT_EQ(text("Achievements/Gallery/Land/Businesses/B1/Name"), "Ether Foundry");
  EXPECT_EQ(ladder(0).numLevelUnlocked, 2);
  EXPECT_EQ(text("Achievements/Gallery/Land/Pages/P0/Next/LevelBox/Level"), "100");
  EXPECT_EQ(text("Achievements/Gallery/Land/Pages/P0/Next/RewardBox/Reward"), "x2");
  // The page of the second business: its first profit reward shows its factor.
  tap("Achievements/Gallery/Land/Businesses/B1");
  EXPECT_TRUE(shown("Achievements/Gallery/Land/Pages/P1"));
  EXPECT_FALSE(shown("Achievements/Gallery/Land/Pages/P0"));
  // A tap on its first circle names that milestone in the subtitle.
  tap("Achievements/Gallery/Land/Pages/P1/Circles/Circle");
  EXPECT_EQ(text("Achievements/Gallery/Land/Sub"), "Level 25 - Quick Hands Ether Foundry Speed x2");
  EXPECT_EQ(text("Achievements/Gallery/Port/Sub"), "25 - Quick Hands Ether Foundry Speed x2");
}
