// The business rows of the main world, played through the scene: records, taps
// and cycles, unit prices and buying, managers, speed-ups, multipliers, time
// away and the prestige reset.
#include <cmath>

#include "economy/UnitPricing.h"
#include "economy/WorldFixture.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"

namespace {

// The order matters: RowAndContainerNameARowByTheSameCode compares entry k with codeOf(k). The
// codes also serve as path segments under Generators/LandScape and as record names, so a new
// spelling has to match the scene and the save keys.
const char* const kCodes[] = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                              "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};

class Rows : public WorldTest {
 protected:
  // Path to a part of the landscape copy of a row; tests that look at the portrait copy write out
  // its Port path themselves.
  std::string card(const std::string& code, const std::string& part) {
    return "Generators/LandScape/" + code + "/Land/" + part;
  }
  // Opens a locked row at its first unit's price.
  void unlock(const std::string& code) {
    // The price has to be in the wallet before the two frames run, because the Lock button takes
    // its interactable state from the cash as frames pass. Clearing the cash afterwards gives the
    // test a known balance of 0.
    setCash(row(code).upgradeAmount);
    frames(2);
    tap(card(code, "Lock"));
    setCash(0);
  }
  // The amounts 1, 10 and 100 are unit counts, while 0 selects MAX, as many units as the cash
  // allows.
  void buyAmount(double amount) { bus().send("OnUpdateMultiplier", amount); }
  int payouts = 0;
  double paid = 0;
  // Counts each OnIncrementMoney sent from this call on, whichever row pays, so tests call it
  // after any setup whose money should not count. The subscription goes with the engine's bus and
  // does not outlive a relaunch.
  void countPayouts() {
    bus().listenFor<double>("OnIncrementMoney", [this](double x) {
      ++payouts;
      paid += x;
    });
  }
};

TEST_F(Rows, FirstVisitCreatesEveryRecordFromTheScene) {
  const char* tags[] = {"Status",   "Level",        "Amount",   "AmountUpgrade",           "percentIncrease",
                        "HasManager", "HasAccountant", "progressTime", "time_GenLeft", "UpgradeLevel",
                        "Unlocked", "UpgradeprofitMultiplier", "UnlockedprofitMultiplier", "angelMultiplier",
                        "PermanentMultiplier"};
  for (const char* code : kCodes) {
    for (const char* tag : tags) EXPECT_TRUE(save().exists(rec(code, tag))) << code << " " << tag;
    EXPECT_EQ(save().getBool(rec(code, "Status")), std::string(code) == "Miner") << code;
    // The default of -1 differs from the expected 0, so a missing key fails here instead of
    // passing as a stored zero.
    EXPECT_EQ(save().getInt(rec(code, "Unlocked"), -1), 0);
    EXPECT_EQ(save().getInt(rec(code, "UpgradeLevel"), -1), 0);
    EXPECT_EQ(save().getDouble(rec(code, "AmountUpgrade")), row(code).upgradeAmount);
  }
  EXPECT_EQ(save().getInt(rec("Miner", "Level")), 1);
  EXPECT_EQ(save().getInt(rec("ETH", "Level")), 0);
  EXPECT_FALSE(engine().findAny(card("Miner", "Lock"))->activeSelf());
  EXPECT_TRUE(engine().findAny(card("ETH", "Lock"))->activeSelf());
  EXPECT_EQ(text(card("ETH", "Lock/Name")), "Ether Foundry");
  EXPECT_EQ(text("Generators/LandScape/ETH/Port/Title"), "Ether Foundry");
}

TEST_F(Rows, RowAndContainerNameARowByTheSameCode) {
  auto* gens = component<MainGeneratorScript>("Generators");
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(gens->codeOf(k), kCodes[k]);
    EXPECT_EQ(row(kCodes[k]).nameString, gens->codeOf(k));
  }
}

TEST_F(Rows, ATapRunsOneCycleThatPaysItsProfit) {
  countPayouts();
  frames(2);
  tap(card("Miner", "BuyBtn"));
  EXPECT_TRUE(row("Miner").timerStart);
  EXPECT_FALSE(component<vh::UiButton>(card("Miner", "BuyBtn"))->enabled());
  // The Miner's cycle lasts 0.6 s. At 0.3 s nothing is paid and the timer, which drops fractions
  // of a second, already reads zero; the next 0.35 s bring the total to 0.65 s, just past the end.
  run(0.3);
  EXPECT_EQ(payouts, 0);
  EXPECT_EQ(text(card("Miner", "Timer/Text")), "00:00:00");
  run(0.35);
  EXPECT_EQ(payouts, 1);
  EXPECT_EQ(wallet().totalMoney, 1);
  EXPECT_EQ(save().getFloat(rec("Miner", "time_GenLeft"), -1), 0);
  // Without a manager the row waits for the next tap.
  run(2);
  EXPECT_EQ(payouts, 1);
  EXPECT_TRUE(component<vh::UiButton>(card("Miner", "BuyBtn"))->enabled());
  // A tap on a locked row does nothing.
  bus().send("OnBuy_Button_ETH", 0);
  EXPECT_FALSE(row("ETH").timerStart);
}

TEST_F(Rows, TheCycleBarFillsWhileTheCycleRuns) {
  unlock("BTCCash");  // a 10 s cycle
  tap(card("BTCCash", "BuyBtn"));
  // With 5.5 s of 10 s done both bars stand at 0.55, and the 4.5 s left are shown as 4 whole
  // seconds.
  run(5.5);
  EXPECT_NEAR(component<vh::UiImage>(card("BTCCash", "Bar"))->fillAmount, 0.55, 0.01);
  EXPECT_NEAR(component<vh::UiImage>("Generators/LandScape/BTCCash/Port/Bar")->fillAmount, 0.55, 0.01);
  EXPECT_EQ(text(card("BTCCash", "Timer/Text")), "00:00:04");
}

TEST_F(Rows, BuyingOneTenAHundredOrAsManyAsTheCashAllows) {
  // Miner: A = 4, r = 0.07. Ten free units take it from 1 to 11... first to 10.
  bus().send("OnLevelUpgrade_Miner_Level", 9.0);
  ASSERT_EQ(row("Miner").levelItem, 10);
  // Price of the unit bought at level k, 4 * 1.07^k. A purchase of n units from level L therefore
  // sums k = L to L + n - 1.
  auto cost = [](int k) { return UnitPricing::compound_amount(4, 0.07, k); };
  struct Case {
    double amount;
    int count;  // units bought
  };
  const Case cases[] = {{1, 1}, {10, 10}, {100, 100}};
  for (const Case& c : cases) {
    // Read again in each round because the cases build on one another: the level goes from 10 to
    // 11, then 21, then 121, and the MAX purchase below starts at 121.
    const int from = row("Miner").levelItem;
    double price = 0;
    for (int k = from; k < from + c.count; ++k) price += cost(k);
    buyAmount(c.amount);
    setCash(price + 3);
    frames(2);
    EXPECT_DOUBLE_EQ(row("Miner").upgrade_AmountBuy, price) << c.amount;
    EXPECT_EQ(text(card("Miner", "UpBtn/Count")), "x" + std::to_string(c.count));
    EXPECT_EQ(text(card("Miner", "UpBtn/Price")), "$" + wallet().GetStringForValue(price));
    tap(card("Miner", "UpBtn"));
    EXPECT_EQ(row("Miner").levelItem, from + c.count) << c.amount;
    EXPECT_EQ(save().getInt(rec("Miner", "Level")), from + c.count);
    // The extra 3 is what remains after paying. The tolerance grows with the price because the
    // rounding error of the long sum and its subtraction grows with it too.
    EXPECT_NEAR(wallet().totalMoney, 3, 1e-6 * price);
  }
  // MAX: as many as stay below the cash.
  const int from = row("Miner").levelItem;
  const double three = cost(from) + cost(from + 1) + cost(from + 2);
  buyAmount(0);
  // Half of the fourth unit's price is added, so three units fit below the cash and a fourth does
  // not, which makes the count x3 whatever level the row has reached.
  setCash(three + cost(from + 3) / 2);
  frames(2);
  EXPECT_EQ(text(card("Miner", "UpBtn/Count")), "x3");
  tap(card("Miner", "UpBtn"));
  EXPECT_EQ(row("Miner").levelItem, from + 3);
}

TEST_F(Rows, TheTenthUnitAndTheAccountantsDiscount) {
  bus().send("OnLevelUpgrade_Miner_Level", 9.0);
  setCash(100);
  frames(2);
  // At level 10 the next unit costs 4 * 1.07^10 = 7.8686, shown as $7.87. The accountant takes a
  // tenth off, giving about 7.08; since upgradeAmount stays 4, the discount applies to the
  // computed price and cannot pile up in the base.
  EXPECT_DOUBLE_EQ(row("Miner").upgrade_AmountBuy, 4 * std::pow(1.07, 10));
  EXPECT_EQ(row("Miner").levelTemp_LeveUp, 11);
  EXPECT_EQ(text(card("Miner", "UpBtn/Price")), "$7.87");
  bus().send("OnHireAccountantMiner", 0);
  EXPECT_TRUE(save().getBool(rec("Miner", "HasAccountant")));
  frames(2);
  EXPECT_DOUBLE_EQ(row("Miner").upgrade_AmountBuy, 0.9 * 4 * std::pow(1.07, 10));
  EXPECT_EQ(row("Miner").upgradeAmount, 4) << "the discount leaves the scene price alone";
}

TEST_F(Rows, ButtonsLightUpWithTheCash) {
  // At level 1 the next unit costs 4 * 1.07 = 4.28, so a cash of 4, the scene price, is just too
  // little. The later 60 covers both that and the 50 that unlocks ETH.
  setCash(4);
  frames(2);
  auto* up = component<vh::UiButton>(card("Miner", "UpBtn"));
  EXPECT_FALSE(up->interactable);
  EXPECT_EQ(component<vh::UiImage>(card("Miner", "UpBtn"))->color, (vh::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(component<vh::UiButton>(card("ETH", "Lock"))->interactable);
  setCash(60);
  frames(2);
  EXPECT_TRUE(up->interactable);
  EXPECT_EQ(component<vh::UiImage>(card("Miner", "UpBtn"))->color, row("Miner").readycolorBuy);
  EXPECT_TRUE(component<vh::UiButton>(card("ETH", "Lock"))->interactable);
  EXPECT_EQ(component<vh::UiImage>(card("ETH", "Lock/Gray"))->color, row("ETH").colorAvail);
  EXPECT_EQ(text(card("ETH", "Lock/Gray/Price")), "$50");
}

TEST_F(Rows, ARefusedBuyChangesNothingButTheTicker) {
  int ticker = 0;
  bus().listen("OnUpdateTickerData", [&](const vh::Message&) { ++ticker; });
  frames(2);
  // Sending the message directly goes past the button's interactable state, so it is the row's own
  // check against the empty wallet that refuses the purchase.
  bus().send("OnUpgrade_Button_Miner", 0);
  EXPECT_EQ(row("Miner").levelItem, 1);
  EXPECT_EQ(ticker, 1);
}

TEST_F(Rows, UnlockingALockedRow) {
  std::vector<std::vector<std::string>> analytics;
  bus().listenFor<std::vector<std::string>>("OnSendAnalyticsEvent",
                                            [&](const std::vector<std::string>& e) { analytics.push_back(e); });
  // Cash equal to the price is enough to unlock, and the wallet ends at exactly 0.
  setCash(50);
  frames(2);
  tap(card("ETH", "Lock"));
  EXPECT_TRUE(row("ETH").isActiveGen);
  EXPECT_EQ(row("ETH").levelItem, 1);
  EXPECT_EQ(wallet().totalMoney, 0);
  EXPECT_TRUE(save().getBool(rec("ETH", "Status")));
  EXPECT_FALSE(engine().findAny(card("ETH", "Lock"))->activeSelf());
  EXPECT_FALSE(engine().findAny("Generators/LandScape/ETH/Port/Lock")->activeSelf());
  EXPECT_EQ(analytics, (std::vector<std::vector<std::string>>{{"Unlocked", "Ether Foundry"}}));
  EXPECT_EQ(row("ETH").earningsPerCycle, 40);
}

TEST_F(Rows, UnlockingWithTenOrAsManyAsAffordable) {
  auto cost = [](int k) { return UnitPricing::compound_amount(650, 0.13, k); };
  double ten = 0;
  // For a fixed amount above one, a locked row prices its units at powers 1 to 10, not 0 to 9. The
  // adviser's unlock of five below likewise sums powers 1 to 5.
  for (int k = 1; k <= 10; ++k) ten += cost(k);
  buyAmount(10);
  setCash(ten);
  frames(2);
  EXPECT_EQ(text(card("DodgeCoin", "Lock/Gray/Price")), "$" + wallet().GetStringForValue(ten));
  tap(card("DodgeCoin", "Lock"));
  EXPECT_EQ(row("DodgeCoin").levelItem, 10);

  buyAmount(0);
  // MAX on a locked row starts at power 0 instead: 9000 + 10125 + 11390.625 = 30515.625. The
  // fourth unit would cost about 12814, so the one extra dollar is left over.
  const double three = UnitPricing::compound_amount(9000, 0.125, 0) + UnitPricing::compound_amount(9000, 0.125, 1) +
                       UnitPricing::compound_amount(9000, 0.125, 2);
  setCash(three + 1);
  frames(2);
  tap(card("BTCCash", "Lock"));
  EXPECT_EQ(row("BTCCash").levelItem, 3);
  EXPECT_NEAR(wallet().totalMoney, 1, 1e-9);
}

TEST_F(Rows, ALateAdviserUnlockNeverAddsItsUnitsTwice) {
  setCash(1e9);
  // Both messages arrive before any frame runs, so the second meets a row whose unlock may still
  // be under way. Five units must be added and charged once, about 355.76 in all, not ten.
  bus().send("OnAdvisorUnlockETH", 5.0);
  bus().send("OnAdvisorUnlockETH", 5.0);
  run(0.5);
  EXPECT_EQ(row("ETH").levelItem, 5);
  double five = 0;
  for (int k = 1; k <= 5; ++k) five += UnitPricing::compound_amount(50, 0.12, k);
  EXPECT_NEAR(wallet().totalMoney, 1e9 - five, 1e-3);
  EXPECT_EQ(row("ETH").xTimesAmount, 1) << "the player's amount is back";
}

TEST_F(Rows, TheAdvisersBuyPricesItsAmountFirst) {
  setCash(1e6);
  // The adviser's 25 replaces the player's amount of 1 for this purchase only: the row goes from 1
  // to 26, and xTimesAmount must then return to 1.
  bus().send("OnAdvisorUpgradeMiner", 25.0);
  run(0.5);
  EXPECT_EQ(row("Miner").levelItem, 26);
  EXPECT_EQ(row("Miner").xTimesAmount, 1);
}

TEST_F(Rows, AManagerRestartsTheCycleForEver) {
  countPayouts();
  bus().send("OnHireManagerMiner", 0);
  EXPECT_TRUE(save().getBool(rec("Miner", "HasManager")));
  EXPECT_TRUE(row("Miner").timerStart) << "an idle row starts at once";
  run(7.05);
  // 0.6 s cycles and a 0.1 s pay step, in whole frames: one payout every 0.7 s or so.
  EXPECT_GE(payouts, 9);
  EXPECT_LE(payouts, 10);
  EXPECT_EQ(paid, payouts * 1.0);
}

TEST_F(Rows, AManagerOfALockedRowWaitsForTheUnlock) {
  // Hiring is recorded although the row is locked, but no cycle may start until the row opens; the
  // unlock then starts it without a tap.
  bus().send("OnHireManagerETH", 0);
  EXPECT_TRUE(save().getBool(rec("ETH", "HasManager")));
  EXPECT_FALSE(row("ETH").timerStart);
  unlock("ETH");
  EXPECT_TRUE(row("ETH").timerStart);
}

TEST_F(Rows, SpeedUpsHalveTheCycleAndKeepWhatWasDone) {
  unlock("BTCCash");
  countPayouts();
  tap(card("BTCCash", "BuyBtn"));
  run(4.9);
  // 4.9 s done of 10 s, halved to 5 s: 49 % done, 2.55 s remain.
  bus().send("On_UpdateSpeedBTCCash", 0);
  // The share done is kept, not the seconds: 51 % of the new 5 s cycle remains, which is 2.55 s.
  // The tag progressTime holds the cycle's full length, here 5, while time_GenLeft holds the time
  // remaining.
  EXPECT_NEAR(row("BTCCash").basicTime, 2.55, 0.02);
  EXPECT_FLOAT_EQ(row("BTCCash").tempTime, 5);
  EXPECT_FLOAT_EQ(save().getFloat(rec("BTCCash", "progressTime")), 5);
  // The expected fill is 0.745 + 0.065 = 0.81, well above the plain 0.49 share of the cycle that
  // is done.
  EXPECT_NEAR(component<vh::UiImage>(card("BTCCash", "Bar"))->fillAmount, 0.745 + 0.255 * 0.255, 0.01)
      << "the bar goes on from an offset";
  EXPECT_EQ(payouts, 0);
  // 4.85 s done of 5 s, halved again to 2.5 s: the cycle is over and pays at once.
  run(2.4);
  bus().send("On_UpdateSpeedBTCCash", 0);
  EXPECT_EQ(payouts, 1);
  EXPECT_FLOAT_EQ(row("BTCCash").tempTime, 2.5);
  EXPECT_EQ(save().getInt(rec("BTCCash", "UpgradeLevel")), 2);
}

TEST_F(Rows, ASpeedUpInTheFrameACycleStartedPaysIt) {
  countPayouts();
  tap(card("Miner", "BuyBtn"));
  // No frame runs between the tap and the speed-up, so the payout has to come from the message
  // handler itself and not from the timer.
  bus().send("On_UpdateSpeedMiner", 0);
  EXPECT_EQ(payouts, 1);
}

TEST_F(Rows, FreeLevelsAndProfitMultipliers) {
  // The fraction is dropped: 2.9 adds two levels to the first, giving 3. At a unit profit of 1
  // that earns 3 per cycle, and the multiplier of 3 raises it to 9.
  bus().send("OnLevelUpgrade_Miner_Level", 2.9);
  EXPECT_EQ(row("Miner").levelItem, 3);
  EXPECT_EQ(save().getInt(rec("Miner", "Level")), 3);
  EXPECT_EQ(row("Miner").earningsPerCycle, 3);
  bus().send("On_UnlockedMultiplier_Miner", 3.0);
  EXPECT_EQ(row("Miner").earningsPerCycle, 9);
  EXPECT_EQ(save().getDouble(rec("Miner", "UnlockedprofitMultiplier")), 3);
  EXPECT_EQ(text(card("Miner", "Profit")), "$9");
  // A locked row writes its profit but earns nothing.
  EXPECT_EQ(row("ETH").earningsPerCycle, 0);
  EXPECT_EQ(text(card("ETH", "Profit")), "$0");
}

TEST_F(Rows, BoostsAddUpAndShowOnTheBadge) {
  frames(1);
  EXPECT_FALSE(engine().findAny("Hud/Land/Badge")->activeSelf());
  struct Step {
    const char* message;
    double value;
    double factor;
    const char* badge;  // nullptr: hidden
  };
  // The steps accumulate, so their order matters. Boosts are added, not multiplied: ad 2 plus
  // permanent 3 gives 5, and exploration 0.5 makes 5.5. An ad value of 1 counts as no boost, which
  // leaves the permanent 3 alone.
  const Step steps[] = {
      {"OnSetAdMultiplier", 2, 2, "MULTIPLIER X2"},
      {"OnPermanentMultiplier", 3, 5, "MULTIPLIER X5"},
      {"OnSetExplorationMultiplier", 0.5, 5.5, "MULTIPLIER X5.5"},
      {"OnSetExplorationMultiplier", 0, 5, "MULTIPLIER X5"},
      {"OnSetAdMultiplier", 1, 3, "MULTIPLIER X3"},
  };
  for (const Step& s : steps) {
    bus().send(s.message, s.value);
    frames(1);
    EXPECT_DOUBLE_EQ(row("Miner").earningsPerCycle, s.factor) << s.message << " " << s.value;
    // A locked row follows the factor too, so it has the right one when it is opened.
    EXPECT_DOUBLE_EQ(row("ETH").TotalMultiplierAdditive, s.factor);
    EXPECT_TRUE(engine().findAny("Hud/Land/Badge")->activeSelf());
    EXPECT_EQ(text("Hud/Land/Badge/Text"), s.badge);
    EXPECT_EQ(text("Hud/Port/Badge/Text"), s.badge);
  }
  EXPECT_EQ(save().getDouble(rec("Miner", "PermanentMultiplier")), 3);
}

TEST_F(Rows, APermanentMultiplierOfOneAddsNothing) {
  bus().send("OnPermanentMultiplier", 1.0);
  // Sent twice because a 1 counted as a real boost would show up as a sum; the value must stay 1
  // and the badge hidden.
  bus().send("OnPermanentMultiplier", 1.0);
  EXPECT_EQ(row("Miner").permanentMultiplier, 1);
  frames(1);
  EXPECT_FALSE(engine().findAny("Hud/Land/Badge")->activeSelf());
}

struct AwayCase {
  bool managed;
  double away;
  float leftAfter;  // seconds left when back
  // Payouts heard between the pause and the return of resume(), before another frame is run.
  int paidAtSetUp;
};

class TimeAway : public Rows, public ::testing::WithParamInterface<AwayCase> {};

// LiteCoin runs a 25 s cycle; the player leaves with 12 s of it left.
TEST_P(TimeAway, ARowPicksUpItsCycleAfterAPause) {
  const AwayCase c = GetParam();
  unlock("LiteCoin");
  if (c.managed) bus().send("OnHireManagerLiteCoin", 0);
  else tap(card("LiteCoin", "BuyBtn"));
  run(13);
  countPayouts();
  pause();
  EXPECT_NEAR(save().getFloat(rec("LiteCoin", "time_GenLeft")), 12, 0.02);
  away(c.away);
  resume();
  EXPECT_EQ(payouts, c.paidAtSetUp);
  EXPECT_NEAR(row("LiteCoin").basicTime, c.leftAfter, 0.02);
  // An unmanaged row with the full 25 s left has finished its cycle and waits for a tap; in the
  // other cases the timer must be running.
  EXPECT_EQ(row("LiteCoin").timerStart, c.managed || c.leftAfter != 25);
}

// After 5 s away both kinds of row have 12 - 5 = 7 s left. After 20 s the cycle is over: the
// tapped row pays once and returns to 25 s, while the managed row pays nothing during resume() and
// goes on with the 12 s it had.
INSTANTIATE_TEST_SUITE_P(Rows, TimeAway,
                         ::testing::Values(AwayCase{true, 5, 7, 0}, AwayCase{true, 20, 12, 0},
                                           AwayCase{false, 5, 7, 0}, AwayCase{false, 20, 25, 1}));

TEST_F(Rows, AnIdleRowStaysIdleAfterTimeAway) {
  countPayouts();
  pause();
  // An idle row has no time left to run down, so a long absence must not be mistaken for a cycle
  // that ended and owes a payout.
  away(300);
  resume();
  EXPECT_EQ(payouts, 0);
  EXPECT_FALSE(row("Miner").timerStart);
}

TEST_F(Rows, AnIdleRowStaysIdleWhenTheClockWasSetBack) {
  countPayouts();
  pause();
  // A clock set back makes the elapsed time negative. Subtracting -30 from an idle row's 0 would
  // leave 30 s and look like a running cycle. For the running row below, 6 s left minus -3 gives
  // the expected 9.
  away(-30);
  resume();
  run(1);
  EXPECT_EQ(payouts, 0);
  EXPECT_FALSE(row("Miner").timerStart);
  // A running cycle is lengthened by the clock going back, as the clock answers.
  unlock("BTCCash");
  tap(card("BTCCash", "BuyBtn"));
  run(4);
  pause();
  away(-3);
  resume();
  EXPECT_NEAR(row("BTCCash").basicTime, 9, 0.05);
}

TEST_F(Rows, AResumeWithoutAPauseChangesNothing) {
  tap(card("Miner", "BuyBtn"));
  run(0.3);
  const float left = row("Miner").basicTime;
  // Without a matching pause there is no absence to subtract, so the time left must be exactly
  // equal, not merely close.
  resume();
  EXPECT_EQ(row("Miner").basicTime, left);
}

TEST_F(Rows, ARelaunchAfterTimeAwayPaysTheCycleThatEnded) {
  unlock("LiteCoin");
  tap(card("LiteCoin", "BuyBtn"));
  run(13);
  const double before = wallet().totalMoney;
  relaunch(60);
  // The 12 s left ended during the 60 s away, so one cycle of 66000 is paid. The other 48 s earn
  // nothing, because a row without a manager does not restart.
  EXPECT_EQ(wallet().totalMoney, before + 66000);
  EXPECT_FALSE(row("LiteCoin").timerStart);
  EXPECT_EQ(save().getFloat(rec("LiteCoin", "time_GenLeft"), -1), 0);
}

TEST_F(Rows, ARelaunchSoonResumesTheCycle) {
  unlock("LiteCoin");
  tap(card("LiteCoin", "BuyBtn"));
  run(13);
  relaunch(4);
  EXPECT_TRUE(row("LiteCoin").timerStart);
  EXPECT_NEAR(row("LiteCoin").basicTime, 8, 0.02);
}

TEST_F(Rows, APrestigeClaimResetsEveryRowToTheScene) {
  unlock("ETH");
  bus().send("OnHireManagerMiner", 0);
  bus().send("OnHireAccountantETH", 0);
  bus().send("OnLevelUpgrade_Miner_Level", 20.0);
  bus().send("On_UpdateSpeedMiner", 0);
  bus().send("OnPermanentMultiplier", 3.0);
  run(1);
  // The claim's bonus raises the Miner's scene profit of 1 to 1.5. The second claim must give
  // 1.25, not a value built on 1.5, so the reset has to start from the scene and not from the
  // current basicCost.
  bus().send("OnResetAllGenerator", 0.5);
  GeneratorScript& miner = row("Miner");
  EXPECT_TRUE(miner.isActiveGen);
  EXPECT_EQ(miner.levelItem, 1);
  EXPECT_EQ(miner.basicCost, 1.5);
  EXPECT_FALSE(miner.hasManagerGen);
  EXPECT_FALSE(miner.timerStart);
  // The speed-up had halved the cycle to 0.3 s; the reset brings back both the scene length and an
  // upgrade count of 0.
  EXPECT_FLOAT_EQ(miner.tempTime, 0.6f);
  EXPECT_EQ(save().getInt(rec("Miner", "UpgradeLevel"), -1), 0);
  EXPECT_EQ(save().getDouble(rec("Miner", "PermanentMultiplier")), 3) << "the permanent multiplier stays";
  EXPECT_FALSE(row("ETH").isActiveGen);
  EXPECT_FALSE(row("ETH").hasAccountantGen);
  EXPECT_FALSE(save().getBool(rec("ETH", "Status")));
  EXPECT_TRUE(engine().findAny(card("ETH", "Lock"))->activeSelf());
  // A second claim applies its bonus to the scene value again.
  bus().send("OnResetAllGenerator", 0.25);
  EXPECT_EQ(row("Miner").basicCost, 1.25);
}

// A cloud restore writes five tags of a record; the scene stands in for the rest.
TEST_F(Rows, ARecordOfTheFiveRestoredTagsLoadsWithSceneValues) {
  // The game is closed before its record is edited, so no running row can write its own state over
  // the edits. Removing the record first ensures that the tags not set below are really absent.
  engine().quit();
  save().remove("btnName_ETH");
  save().setBool(rec("ETH", "Status"), true);
  save().setInt(rec("ETH", "Level"), 7);
  save().setBool(rec("ETH", "HasManager"), false);
  save().setBool(rec("ETH", "HasAccountant"), true);
  save().setInt(rec("ETH", "Unlocked"), 0);
  relaunch();
  EXPECT_TRUE(row("ETH").isActiveGen);
  EXPECT_EQ(row("ETH").levelItem, 7);
  EXPECT_TRUE(row("ETH").hasAccountantGen);
  EXPECT_EQ(row("ETH").basicCost, 40);
  // The scene's profit of 40 times the restored level 7; the missing multiplier tags must act as
  // neutral factors and not as 0.
  EXPECT_EQ(row("ETH").earningsPerCycle, 280);
  EXPECT_FLOAT_EQ(row("ETH").tempTime, 2.5);
  // Speed-ups need "UpgradeLevel", which the restore does not write.
  bus().send("On_UpdateSpeedETH", 0);
  EXPECT_FLOAT_EQ(row("ETH").tempTime, 2.5);
  EXPECT_FALSE(save().exists(rec("ETH", "UpgradeLevel")));
}

TEST_F(Rows, TenRowsInBothLayoutsFollowTheOrientation) {
  frames(1);
  for (const char* code : kCodes) {
    // Checked through the hierarchy because a copy can also be hidden by an inactive parent, which
    // its own active flag would not show.
    EXPECT_TRUE(engine().findAny(std::string("Generators/LandScape/") + code + "/Land")->activeInHierarchy());
    EXPECT_FALSE(engine().findAny(std::string("Generators/LandScape/") + code + "/Port")->activeInHierarchy());
  }
  engine().device().orientation = vh::DeviceOrientation::Portrait;
  frames(1);
  for (const char* code : kCodes) {
    EXPECT_FALSE(engine().findAny(std::string("Generators/LandScape/") + code + "/Land")->activeInHierarchy());
    EXPECT_TRUE(engine().findAny(std::string("Generators/LandScape/") + code + "/Port")->activeInHierarchy());
  }
  // The rows keep running whichever copy shows.
  tap("Generators/LandScape/Miner/Port/BuyBtn");
  run(0.7);
  EXPECT_EQ(wallet().totalMoney, 1);
  // The portrait counter carries its own size tag, 25 where the landscape counter uses 18, so the
  // two texts differ for the same cash.
  EXPECT_EQ(text("Hud/Port/Cash"), "$1<size=25>");
}

}  // namespace
