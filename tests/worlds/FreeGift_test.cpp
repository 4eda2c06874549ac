// The free timed gift in the main world: its load after a launch or a return,
// its offer and claim tapped through the UI, and what each prize pays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/TimeWarp.h"
#include "economy/WorldFixture.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "worlds/RewardManager.h"

namespace {

class FreeGiftTest : public WorldTest {
 protected:
  RewardManager& gift() { return *component<RewardManager>("RewardManager"); }
  bool shown(const std::string& path) { return engine().findAny(path)->activeSelf(); }
  // Past the first start: the next launch finds the gift ready.
  void readyGift() {
    run(2);
    relaunch(60);
    run(5.5);
    ASSERT_TRUE(gift().hasReward);
  }
  // Opens the offer, closes it and lets `seconds` of cooldown be left.
  void coolDown(float seconds) {
    tap("RewardManager/Land/GiftButton");
    gift().rewardTime = seconds;
    tap("RewardManager/Land/Offer/Box/Close");
  }
  void awayFor(double seconds) {
    pause();
    away(seconds);
    resume();
  }
};

TEST_F(FreeGiftTest, TheFirstStartOffersNothingUntilTheNextLaunch) {
  run(1.4);
  EXPECT_FALSE(save().exists("hasReward"));
  run(0.2);
  EXPECT_FALSE(save().getBool("hasReward", true));
  EXPECT_EQ(save().getFloat("rewardtimeleft", -1), 0);
  EXPECT_FALSE(gift().hasReward);
  EXPECT_FALSE(shown("RewardManager/Land/GiftButton"));
  EXPECT_TRUE(shown("RewardManager/Land/Shop/EntryGreyed"));
  EXPECT_FALSE(shown("RewardManager/Land/Shop/Entry"));
  relaunch(60);
  run(1.4);
  EXPECT_FALSE(gift().hasReward);
  run(0.2);
  EXPECT_TRUE(gift().hasReward);
  EXPECT_TRUE(shown("RewardManager/Land/GiftButton"));
  EXPECT_TRUE(shown("RewardManager/Port/Shop/Entry"));
  EXPECT_FALSE(shown("RewardManager/Port/Shop/EntryGreyed"));
}

struct Load {
  const char* what;
  double away;
  bool stamp;  // the global leave stamp is there
  bool ready;
};

class FreeGiftLoad : public FreeGiftTest, public ::testing::WithParamInterface<Load> {};

TEST_P(FreeGiftLoad, BackFromTheBackgroundTheGiftIsReadyOnlyWhenTheTimeAwayExceedsTheTimeLeft) {
  const Load& c = GetParam();
  readyGift();
  coolDown(1000);
  pause();
  EXPECT_FLOAT_EQ(save().getFloat("rewardtimeleft"), 1000);
  if (!c.stamp) save().remove("sysString");
  // The gift looks 1.5 s after the return, and counts the time away then.
  away(c.away - 1.5);
  resume();
  run(1.6);
  EXPECT_EQ(gift().hasReward, c.ready) << c.what;
  EXPECT_EQ(gift().timeStart, !c.ready) << c.what;
  if (!c.ready) {
    EXPECT_NEAR(gift().timeLeft(), 1000, 0.2) << c.what << ": not reduced by the time away";
  }
}

INSTANTIATE_TEST_SUITE_P(Away, FreeGiftLoad,
                         ::testing::Values(Load{"999 s away", 999, true, false}, Load{"1001 s away", 1001, true, true},
                                           Load{"no stamp", 5000, false, false}));

TEST_F(FreeGiftTest, ASavedTimeLeftOfZeroIsReadyAtOnceAtTheLaunch) {
  readyGift();
  EXPECT_TRUE(shown("RewardManager/Land/GiftButton"));
}

TEST_F(FreeGiftTest, ABadSavedTimeLeftReadsAsReady) {
  struct Case {
    std::function<void(vh::SaveStore&)> write;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {[](vh::SaveStore& s) { s.setFloat("rewardtimeleft", -5); }, "\"rewardtimeleft\" is -5; the gift is ready"},
      {[](vh::SaveStore& s) { s.setFloat("rewardtimeleft", std::numeric_limits<float>::quiet_NaN()); },
       "; the gift is ready"},
      {[](vh::SaveStore& s) { s.setFloat("rewardtimeleft", std::numeric_limits<float>::infinity()); },
       "; the gift is ready"},
      {[](vh::SaveStore& s) { s.setString("rewardtimeleft", "soon"); }, "is saved as string, not float"},
  };
  run(2);  // the first start
  for (const Case& c : cases) {
    c.write(save());
    vh::LogCapture log;
    relaunch(10);
    run(1.6);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    EXPECT_TRUE(gift().hasReward) << c.logged;
  }
}

struct Claim {
  const char* kind;
  int amount;
  double chips;
  bool timeWarp;
};

class FreeGiftClaim : public FreeGiftTest, public ::testing::WithParamInterface<Claim> {};

TEST_P(FreeGiftClaim, TheClaimPaysTheDrawnPrizeOnce) {
  const Claim& c = GetParam();
  readyGift();
  gift().rewardName = {c.kind};
  gift().rewardNum = {c.amount};
  tap("RewardManager/Land/GiftButton");
  EXPECT_EQ(text("RewardManager/Land/Offer/Box/Prize"), std::to_string(c.amount) + " " + c.kind);
  EXPECT_EQ(text("RewardManager/Port/Claim/Box/Prize"), std::to_string(c.amount) + " " + c.kind);
  // An ad is ready: watched to its end, the reward dispatch answers the ad
  // "freeReward" with the claim.
  vh::Ads::of(engine()).fake(0)->setFill(vh::FakeAdNetwork::Fill::Ready);
  run(1);
  tap("RewardManager/Land/Offer/Box/Watch");
  EXPECT_FALSE(shown("RewardManager/Land/Offer"));
  run(3);
  ASSERT_TRUE(shown("RewardManager/Land/Claim"));
  // One managed row paying 100 every 10 s.
  GeneratorScript& miner = row("Miner");
  miner.hasManagerGen = true;
  miner.earningsPerCycle = 100;
  miner.tempTime = 10;
  const double chips = wallet().TotalGold, cash = wallet().totalMoney;
  tap("RewardManager/Land/Claim/Box/Claim");
  EXPECT_FALSE(shown("RewardManager/Land/Claim"));
  EXPECT_DOUBLE_EQ(wallet().TotalGold - chips, c.chips) << c.kind;
  EXPECT_DOUBLE_EQ(wallet().totalMoney - cash, c.timeWarp ? 100.0 / 10 * 3600 * c.amount : 0) << c.kind;
  // A second answer opens nothing: the prize is paid.
  vh::LogCapture log;
  bus().send("OnShowReward", 0);
  EXPECT_FALSE(shown("RewardManager/Land/Claim"));
  EXPECT_TRUE(log.contains("\"OnShowReward\" came with no prize drawn"));
}

INSTANTIATE_TEST_SUITE_P(Prizes, FreeGiftClaim,
                         ::testing::Values(Claim{"Chips", 5, 5, false}, Claim{"CHIPS", 5, 5, false},
                                           Claim{"TimeWarp", 2, 0, true}, Claim{"Cash", 5, 0, false}));

TEST_F(FreeGiftTest, ClosingTheOfferWithoutTheAdPaysNothingAndStartsTheCooldown) {
  readyGift();
  const double chips = wallet().TotalGold;
  tap("RewardManager/Land/GiftButton");
  tap("RewardManager/Land/Offer/Box/Close");
  run(3);
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips);
  EXPECT_FALSE(shown("RewardManager/Land/Claim"));
  EXPECT_FALSE(shown("RewardManager/Land/GiftButton"));
  EXPECT_TRUE(shown("RewardManager/Land/Shop/EntryGreyed"));
  EXPECT_TRUE(gift().timeStart);
  EXPECT_FLOAT_EQ(save().getFloat("rewardtimeleft"), 3600);
}

TEST_F(FreeGiftTest, AWorldChangeAfterClosingLeavesTheGiftCooling) {
  readyGift();
  // The leave stamp of the last quit is older than this cooldown: counted as
  // time away it would make the gift ready in the next world.
  coolDown(30);
  run(2);
  bus().send("OnStartChangeScene", std::string("MainScene"));
  run(12);
  ASSERT_EQ(engine().sceneName(), "MainScene");
  EXPECT_FALSE(gift().hasReward);
  EXPECT_TRUE(gift().timeStart);
  EXPECT_GT(gift().timeLeft(), 0);
  EXPECT_LT(gift().timeLeft(), 28);
}

TEST_F(FreeGiftTest, TheCooldownEndingMakesTheGiftReadyAgain) {
  readyGift();
  coolDown(2);
  run(1.9);
  EXPECT_FALSE(gift().hasReward);
  run(0.2);
  EXPECT_TRUE(gift().hasReward);
  EXPECT_TRUE(shown("RewardManager/Land/GiftButton"));
  EXPECT_EQ(save().getFloat("rewardtimeleft", -1), 0);
}

}  // namespace
