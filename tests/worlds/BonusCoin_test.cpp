// The bonus coin in the main world: its gate over the rows, the timing of its
// rolls and what a burst of taps pays, tapped through the UI while it rolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "worlds/BonusController.h"

namespace {

const std::vector<std::string> kCodes = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin", "Ripple"};

class BonusCoinTest : public WorldTest {
 protected:
  BonusController& coin() { return *component<BonusController>("BonusCoin"); }

  // Waits of 2 s, countdowns of 3 s and rolls of `roll` seconds.
  void quickCoin(float roll = 1) {
    coin().delayTimeCoin = {2};
    coin().timeCoin = {3};
    coin().timeMoveCoin = roll;
  }
  void levels(const std::vector<int>& ls) {
    for (std::size_t i = 0; i < ls.size(); ++i) row(kCodes[i]).levelItem = ls[i];
  }
  // The coin gated by the first `n` rows of kCodes.
  void gateOn(std::size_t n) {
    coin().generators.clear();
    for (std::size_t i = 0; i < n; ++i) coin().generators.push_back({kCodes[i], &row(kCodes[i])});
  }
  void hearPops() {
    bus().listen("PopButton", [this](const vh::Message& m) {
      if (const int* code = std::get_if<int>(&m.payload)) pops.push_back({*code, engine().time().time});
    });
  }
  std::vector<double> popsOf(int code) const {
    std::vector<double> at;
    for (const auto& [c, t] : pops) {
      if (c == code) at.push_back(t);
    }
    return at;
  }
  bool rolling() { return engine().findAny("BonusCoin/Land/Panel")->activeInHierarchy(); }
  void runUntilRolling() {
    for (int i = 0; i < 60 * 60 && !rolling(); ++i) frames(1);
    ASSERT_TRUE(rolling());
  }
  // The amount of the last floating "$" text.
  std::string floatingText() {
    std::string last;
    for (const auto& r : engine().roots()) {
      if (r->name().find("BonusText") != std::string::npos) {
        if (auto* t = r->getComponentInChildren<vh::UiText>(true)) last = t->text;
      }
    }
    return last;
  }

  std::vector<std::pair<int, double>> pops;
};

struct Gate {
  std::vector<int> levels;  // of the listed rows, in order
  bool rolls;
};

class BonusCoinGate : public BonusCoinTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(BonusCoinGate, RollsOnlyWhenTheFirstFiveListedRowsAreAt25) {
  quickCoin();
  gateOn(GetParam().levels.size());
  levels(GetParam().levels);
  hearPops();
  run(8);
  EXPECT_EQ(!popsOf(5).empty(), GetParam().rolls);
  EXPECT_EQ(coin().checkIfcanServe, !GetParam().rolls);
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusCoinGate,
                         ::testing::Values(Gate{{25, 25, 25, 25, 25}, true}, Gate{{30, 25, 25, 25, 25, 10}, true},
                                           Gate{{25, 25, 25, 25, 25, 25}, false}, Gate{{25, 25, 25, 25}, false},
                                           Gate{{25, 24, 25, 25, 25}, false}));

TEST_F(BonusCoinTest, ARollStartsFiveSecondsAfterTheGateOpensAndTheNextSixSecondsLater) {
  quickCoin(1);
  levels({25, 25, 25, 25, 25});
  hearPops();
  run(0.6);  // the poll finds the gate open at 0.5 s
  ASSERT_FALSE(coin().checkIfcanServe);
  const double open = 0.5;
  // A later drop of the levels (a prestige reset) changes nothing.
  levels({1, 0, 0, 0, 0});
  run(12.2);
  const std::vector<double> rolls = popsOf(5);
  ASSERT_EQ(rolls.size(), 2u);
  // wait 2 + countdown 3; then roll 1 + wait 2 + countdown 3, each step ending
  // at the frame that reaches it (a few frames of 1/60 s at most).
  EXPECT_NEAR(rolls[0] - open, 5, 0.1) << rolls[0];
  EXPECT_NEAR(rolls[1] - open, 11, 0.1) << rolls[1];
  EXPECT_FALSE(rolling());
}

TEST_F(BonusCoinTest, ABurstOfTapsPaysOnceHalfOr85PercentOfTheTopUnlockedPrice) {
  quickCoin(10);
  levels({25, 25, 25, 25, 25});
  row("Miner").upgradeAmount = 1000;  // the only unlocked row
  hearPops();
  runUntilRolling();
  struct Burst {
    int taps;
    double paid;
    std::size_t sounds;
  };
  for (const Burst& b : {Burst{1, 500, 1}, Burst{2, 850, 2}, Burst{3, 850, 2}, Burst{1, 500, 1}}) {
    const double before = wallet().totalMoney;
    const std::size_t soundsBefore = popsOf(6).size();
    for (int i = 0; i < b.taps; ++i) tap("BonusCoin/Land/Panel/Coin");
    EXPECT_DOUBLE_EQ(wallet().totalMoney, before) << "paid 0.3 s later";
    run(0.35);
    EXPECT_DOUBLE_EQ(wallet().totalMoney - before, b.paid) << b.taps << " taps";
    EXPECT_EQ(popsOf(6).size() - soundsBefore, b.sounds) << b.taps << " taps";
  }
  EXPECT_EQ(floatingText(), "$500");
}

TEST_F(BonusCoinTest, TheBaseIsTheRowBeforeTheFirstLockedOneAndZeroWithTheFirstLocked) {
  quickCoin(10);
  levels({25, 25, 25, 25, 25});
  runUntilRolling();
  for (const char* code : {"ETH", "DodgeCoin", "BTCCash"}) row(code).isActiveGen = true;
  double before = wallet().totalMoney;
  vh::LogCapture log;
  tap("BonusCoin/Land/Panel/Coin");
  run(0.35);
  EXPECT_DOUBLE_EQ(wallet().totalMoney - before, row("BTCCash").upgradeAmount * 0.5);
  EXPECT_TRUE(log.contains("Total Gen 10"));

  row("Miner").isActiveGen = false;
  before = wallet().totalMoney;
  tap("BonusCoin/Land/Panel/Coin");
  run(0.35);
  EXPECT_DOUBLE_EQ(wallet().totalMoney, before);
  EXPECT_EQ(floatingText(), "$0");
}

}  // namespace
