// The wallet in the main world: first and later visits, the five balance
// messages, what it refuses, and the counters it draws.

#include <cfloat>
#include <cmath>
#include <limits>

#include "economy/NumberWords.h"
#include "economy/WorldFixture.h"
#include "platform/log.h"

namespace {

class Wallet : public WorldTest {};

TEST_F(Wallet, FirstVisitStoresTheStartingBalances) {
  // Reading with a default of -1 proves that the key was written: a missing key would give -1 and
  // not the expected 0.
  EXPECT_EQ(save().getDouble("TotalGold", -1), 0);
  EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin", -1), 0);
  EXPECT_EQ(save().getDouble("TotalSeasonEarning_Bitcoin", -1), 0);
  // Starts at 1, not 0: one business counts as open from the beginning.
  EXPECT_EQ(save().getInt("TotalGeneratorOpen_Bitcoin", -1), 1);
  EXPECT_EQ(save().getDouble("TotalLifeTimeEarning_Bitcoin", -1), 0);
  EXPECT_TRUE(wallet().OnStart);
}

TEST_F(Wallet, ALaterVisitLoadsWhatWasSaved) {
  give(250);
  bus().send("OnIncrementGold", 7.0);
  // Spending lowers the cash only. After the relaunch cash is 250 - 50 = 200, while season and
  // lifetime earnings still hold the full 250.
  bus().send("OnDicrementMoney", 50.0);
  relaunch();
  EXPECT_EQ(wallet().totalMoney, 200);
  EXPECT_EQ(wallet().seasonEarnings, 250);
  EXPECT_EQ(wallet().lifeTimeEarnings, 250);
  EXPECT_EQ(wallet().TotalGold, 7);
}

TEST_F(Wallet, ChipsAreSharedAndEachWorldStartsItsOwnBalances) {
  give(500);
  bus().send("OnIncrementGold", 5.0);
  // The chips key carries no world name, so both worlds read and write the same balance. Cash is
  // keyed by world, which is why 10 and 500 stand side by side in the save.
  ASSERT_TRUE(engine().loadSceneNow("GraveyardEvent"));
  EXPECT_EQ(wallet().worldName, "Graveyard");
  EXPECT_EQ(wallet().TotalGold, 5) << "the chips of the first world, not the scene's";
  EXPECT_EQ(wallet().totalMoney, 10);
  EXPECT_EQ(save().getDouble("TotalMoney_Graveyard"), 10);
  EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin"), 500);
  bus().send("OnDicrementGold", 2.0);
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  // 5 chips less the 2 spent in the graveyard: the main world reads the shared key again when it
  // opens.
  EXPECT_EQ(wallet().TotalGold, 3);
  EXPECT_EQ(wallet().totalMoney, 500);
}

TEST_F(Wallet, SpendingNeverGoesBelowZero) {
  struct Case {
    double have, spend, left;
  };
  const Case cases[] = {{100, 150, 0}, {100, 100, 0}, {100, 30, 70}, {0, 5, 0}};
  for (const Case& c : cases) {
    setCash(c.have);
    bus().send("OnDicrementMoney", c.spend);
    EXPECT_EQ(wallet().totalMoney, c.left) << c.have << " - " << c.spend;
    EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin", -1), c.left);

    // Chips are first emptied by spending the whole balance, so that each case starts from exactly
    // c.have and not from what the previous one left.
    bus().send("OnDicrementGold", wallet().TotalGold);
    bus().send("OnIncrementGold", c.have);
    bus().send("OnDicrementGold", c.spend);
    EXPECT_EQ(wallet().TotalGold, c.left);
    EXPECT_EQ(save().getDouble("TotalGold", -1), c.left);
  }
}

TEST_F(Wallet, IncomeAddsToTheSavedEarningsAndTellsThePrestige) {
  std::vector<double> told;
  bus().listenFor<double>("OnCheckInvestors", [&](double v) { told.push_back(v); });
  give(40);
  // A cloud restore rewrites the earnings keys behind the wallet's back.
  save().setDouble("TotalSeasonEarning_Bitcoin", 1000);
  save().setDouble("TotalLifeTimeEarning_Bitcoin", 5000);
  save().setDouble("TotalMoney_Bitcoin", 9999);
  // Earnings are read back from the save before adding, giving 1000 + 5 and 5000 + 5, so restored
  // values survive. Cash is 40 + 5 from memory and overwrites the 9999 in the save.
  give(5);
  EXPECT_EQ(wallet().seasonEarnings, 1005);
  EXPECT_EQ(wallet().lifeTimeEarnings, 5005);
  EXPECT_EQ(wallet().totalMoney, 45) << "cash adds to the value in memory";
  EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin"), 45);
  // What is reported is the season total after the income, not the amount received: 40 first, then
  // 1005.
  EXPECT_EQ(told, (std::vector<double>{40, 1005}));
}

TEST_F(Wallet, ResetClearsCashAndSeasonWhateverItCarries) {
  give(300);
  bus().send("OnIncrementGold", 9.0);
  // Unlike the amount messages, the reset acts on its name alone. Making it listen for a double
  // would stop the claim's int from clearing the wallet.
  bus().send("OnResetTotalMoney", 0);  // the prestige claim sends an int
  EXPECT_EQ(wallet().totalMoney, 0);
  EXPECT_EQ(wallet().seasonEarnings, 0);
  EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin", -1), 0);
  EXPECT_EQ(save().getDouble("TotalSeasonEarning_Bitcoin", -1), 0);
  EXPECT_EQ(wallet().lifeTimeEarnings, 300);
  EXPECT_EQ(wallet().TotalGold, 9);
  give(1);
  bus().send("OnResetTotalMoney", std::string("anything"));
  EXPECT_EQ(wallet().totalMoney, 0);
}

TEST_F(Wallet, AmountsThatAreNotFiniteAreRefused) {
  give(100);
  bus().send("OnIncrementGold", 10.0);
  // NaN needs its own case because comparisons with it are false, so a range check can let it
  // through. Once added, it would turn the balance into NaN for good.
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (const char* message : {"OnIncrementMoney", "OnDicrementMoney", "OnIncrementGold", "OnDicrementGold"}) {
    for (double x : bad) {
      // A new capture for each send, so that an earlier entry cannot satisfy the check. The log
      // must name the refused message.
      vh::LogCapture log;
      bus().send(message, x);
      EXPECT_TRUE(log.contains(message)) << message << " " << x;
      EXPECT_EQ(wallet().totalMoney, 100) << message << " " << x;
      EXPECT_EQ(wallet().seasonEarnings, 100);
      EXPECT_EQ(wallet().TotalGold, 10);
      EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin"), 100);
    }
  }
  // Another payload type changes nothing either.
  bus().send("OnIncrementMoney", 5);
  // The 5 above is an int, while the wallet takes its amounts as doubles.
  EXPECT_EQ(wallet().totalMoney, 100);
}

TEST_F(Wallet, SumsStopAtTheLargestDouble) {
  // Twice DBL_MAX would be infinity, which a balance could never leave by spending. The sum stays
  // at about 1.7977e308, shown as 179.77 times 10^306.
  give(DBL_MAX);
  give(DBL_MAX);
  EXPECT_EQ(wallet().totalMoney, DBL_MAX);
  EXPECT_EQ(wallet().lifeTimeEarnings, DBL_MAX);
  bus().send("OnIncrementGold", DBL_MAX);
  bus().send("OnIncrementGold", DBL_MAX);
  EXPECT_EQ(wallet().TotalGold, DBL_MAX);
  frames(1);
  EXPECT_EQ(text("Hud/Land/Cash"), "$179.77<size=18> Uncentillion");
}

TEST_F(Wallet, CashCounterInBothLayouts) {
  struct Case {
    double cash;
    const char* landscape;
    const char* portrait;
  };
  // The size tag is written even when no word follows, and only its number differs between the
  // layouts. 999999.5 is above 999,999 but below a million, so it shows as 1,000 Thousand. 5.999
  // keeps its two decimals as $6.00, although it rounds to a whole number.
  const Case cases[] = {
      {1250000, "$1.25<size=18> Million", "$1.25<size=25> Million"},
      {950, "$950<size=18>", "$950<size=25>"},
      {999999, "$999,999<size=18>", "$999,999<size=25>"},
      {1000000, "$1<size=18> Million", "$1<size=25> Million"},
      {999999.5, "$1,000<size=18> Thousand", "$1,000<size=25> Thousand"},
      {5.999, "$6.00<size=18>", "$6.00<size=25>"},
      {12.5, "$12.50<size=18>", "$12.50<size=25>"},
      {0, "$0<size=18>", "$0<size=25>"},
  };
  for (const Case& c : cases) {
    setCash(c.cash);
    frames(1);
    EXPECT_EQ(text("Hud/Land/Cash"), c.landscape) << c.cash;
    EXPECT_EQ(text("Hud/Port/Cash"), c.portrait) << c.cash;
  }
}

TEST_F(Wallet, ChipsCounterFollowsWithinAFrame) {
  bus().send("OnIncrementGold", 5e6);
  frames(1);
  EXPECT_EQ(text("Hud/Land/Chips"), "5.00 Million");
  EXPECT_EQ(text("Hud/Port/Chips"), "5.00 Million");
  // Leaves exactly 12, since both values are whole and exact as doubles. Below a million the chips
  // have neither word nor decimals.
  bus().send("OnDicrementGold", 5e6 - 12);
  frames(1);
  EXPECT_EQ(text("Hud/Land/Chips"), "12");
}

TEST_F(Wallet, FormattersAndTheirTwins) {
  MoneyManager& w = wallet();
  EXPECT_EQ(w.GetStringForValue(12345678), "12.35 Million");
  EXPECT_EQ(w.GetStringForValueTemp(12345678), "12.35 Million");
  EXPECT_EQ(w.GetStringForValueNumbers(1250000), "1.25 Million");
  EXPECT_EQ(w.GetStringFormat(1250000), "1.25 Million");
  // The form without decimals rounds and does not cut: 1.25 becomes 1 and 3.5 becomes 4.
  EXPECT_EQ(w.GEtNumberNoDecimal(1250000), "1 Million");
  EXPECT_EQ(w.GetStringForValueNumbers(999999), "999,999");
  EXPECT_EQ(w.GEtNumberNoDecimal(3.5e12), "4 Trillion");
  EXPECT_EQ(w.GetStringForValue(std::numeric_limits<double>::infinity()), "179.77 Uncentillion");
}

// The scene's unit table is what tools/unit_table.py writes.
TEST_F(Wallet, UnitTableHasAHundredRowsOfPowersOfAThousand) {
  const MoneyManager& w = wallet();
  ASSERT_EQ(w.millionsNumbers.size(), 100u);
  ASSERT_EQ(w.numberCounter.size(), 100u);
  ASSERT_EQ(w.moneyUnit.size(), 100u);
  for (std::size_t k = 0; k < 100; ++k) {
    // Row 0 is 10^6 and row 99 is 10^303, in steps of a thousand.
    const double divisor = std::pow(10.0, static_cast<double>(6 + 3 * k));
    EXPECT_DOUBLE_EQ(w.numberCounter[k], divisor) << k;
    // Just below the divisor, so the divisor itself takes the row's word.
    const double th = w.millionsNumbers[k], d = w.numberCounter[k];
    // For large divisors, d - 1 rounds back to d in a double, and the divisor itself would then
    // not exceed its threshold. Those rows need the next smaller double instead.
    EXPECT_TRUE(th == d - 1 || th == std::nextafter(d, 0.0)) << k;
    // The word list is indexed by the power of a thousand, where Million is 2, hence the offset
    // from row 0.
    EXPECT_EQ(w.moneyUnit[k], NumberWords::kPowerWords[k + 2]) << k;
  }
}

TEST_F(Wallet, UnlockCounterCountsInMemoryOnly) {
  bus().send("OnUnlockedGenerator", 0);
  // One business is open at the start and the message adds one. The save keeps the 1, so the count
  // in the record must come from elsewhere.
  EXPECT_EQ(wallet().numGeneratorUnlocked, 2);
  EXPECT_EQ(save().getInt("TotalGeneratorOpen_Bitcoin"), 1);
}

}  // namespace
