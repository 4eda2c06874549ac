// Payloads and saves that would corrupt a world, played in the main world as a
// player would meet them: a hostile save on disk when the game opens, a message
// with an amount outside its domain. Each case says what the player sees after
// two seconds of play.
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

#include "economy/TimeManager.h"
#include "economy/UnitPricing.h"
#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class Hostile : public WorldTest {
 protected:
  // A tap that may find the button switched off (then nothing happens).
  void tryTap(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    ASSERT_NE(o, nullptr) << path;
    vh::UiSystem::of(engine()).tap(*o);
  }
  // What the player reads: the cash and chips counters and the Garage Miner row.
  std::string cash() { return text("Hud/Land/Cash"); }
  std::string chips() { return text("Hud/Land/Chips"); }
  std::string minerLevel() { return text("Generators/LandScape/Miner/Land/Level"); }
  std::string minerProfit() { return text("Generators/LandScape/Miner/Land/Profit"); }
  // Nothing on screen is negative or not a number.
  void expectSaneTexts() {
    for (const std::string& t : {cash(), chips(), minerLevel(), minerProfit()}) {
      EXPECT_EQ(t.find('-'), std::string::npos) << t;
      EXPECT_EQ(t.find("nan"), std::string::npos) << t;
      EXPECT_EQ(t.find("inf"), std::string::npos) << t;
    }
  }
  // Two seconds of play: the Garage Miner is tapped once and its cycle pays.
  void playTwoSeconds() {
    frames(2);
    tryTap("Generators/LandScape/Miner/Land/BuyBtn");
    run(2);
  }
};

// The save file as the game left it, with one value of it replaced.
using SaveEdit = std::function<void(const std::filesystem::path& dataDir)>;

SaveEdit storeDouble(std::string key, double v) {
  return [key, v](const std::filesystem::path& dir) {
    vh::SaveStore s = vh::SaveStore::open(dir);
    s.setDouble(key, v);
    ASSERT_TRUE(s.commit());
  };
}

SaveEdit storeInt(std::string key, int v) {
  return [key, v](const std::filesystem::path& dir) {
    vh::SaveStore s = vh::SaveStore::open(dir);
    s.setInt(key, v);
    ASSERT_TRUE(s.commit());
  };
}

// A row written by hand into the file: a float key holding a number no float holds.
SaveEdit rawRow(std::string sql) {
  return [sql](const std::filesystem::path& dir) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / vh::SaveStore::kFileName).string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  };
}

SaveEdit oneByteFile() {
  return [](const std::filesystem::path& dir) {
    for (const char* sidecar : {"-wal", "-shm"}) {
      std::filesystem::remove(dir / (std::string(vh::SaveStore::kFileName) + sidecar));
    }
    std::ofstream(dir / vh::SaveStore::kFileName, std::ios::binary | std::ios::trunc) << 'x';
  };
}

struct HostileSave {
  const char* name;
  SaveEdit edit;
  std::string cash, level, profit;  // what the player reads after two seconds
};

const std::string kMinerLevel = vh::SaveStore::tagKey("btnName_Miner", "Level");

const HostileSave kHostileSaves[] = {
    // Balances that are not finite or are negative count as 0; the cycle then pays $1.
    {"NaNCash", storeDouble("TotalMoney_Bitcoin", kNaN), "$1<size=18>", "1", "$1"},
    {"MinusInfinityCash", storeDouble("TotalMoney_Bitcoin", -kInf), "$1<size=18>", "1", "$1"},
    {"Minus1e300Cash", storeDouble("TotalMoney_Bitcoin", -1e300), "$1<size=18>", "1", "$1"},
    {"NaNChips", storeDouble("TotalGold", kNaN), "$1<size=18>", "1", "$1"},
    {"NaNSeasonEarnings", storeDouble("TotalSeasonEarning_Bitcoin", kNaN), "$1<size=18>", "1", "$1"},
    // Levels are kept within 0 and the largest the pricing takes.
    {"LevelIntMax", storeInt(kMinerLevel, INT_MAX), "$2.15<size=18> Billion", "2147483646", "$2.15 Billion"},
    {"LevelIntMin", storeInt(kMinerLevel, INT_MIN), "$0<size=18>", "0", "$0"},
    {"LevelMinusOne", storeInt(kMinerLevel, -1), "$0<size=18>", "0", "$0"},
    // The save store's part: a bad value costs its key, a file that is no save is set aside.
    {"FloatOutOfRange",
     rawRow("INSERT OR REPLACE INTO save_values VALUES('" + vh::SaveStore::tagKey("btnName_Miner", "progressTime") +
            "', 3, -3e38)"),
     "$1<size=18>", "1", "$1"},
    {"OneByteSaveFile", oneByteFile(), "$1<size=18>", "1", "$1"},
};

void PrintTo(const HostileSave& c, std::ostream* os) { *os << c.name; }

class HostileSaves : public Hostile, public ::testing::WithParamInterface<HostileSave> {};

// The world is played a little and closed; the hostile value is written into
// its save file; the game opens it and is played for two seconds.
TEST_P(HostileSaves, LoadAsSaneValues) {
  const HostileSave& c = GetParam();
  frames(2);
  reopenWith(c.edit);
  playTwoSeconds();
  EXPECT_EQ(cash(), c.cash);
  EXPECT_EQ(minerLevel(), c.level);
  EXPECT_EQ(minerProfit(), c.profit);
  EXPECT_EQ(chips(), "0");
  expectSaneTexts();
  EXPECT_GE(wallet().totalMoney, 0);
  EXPECT_GE(wallet().seasonEarnings, 0);
  EXPECT_FALSE(std::isnan(save().getDouble("TotalSeasonEarning_Bitcoin")));
  EXPECT_GE(row("Miner").levelItem, 0);
  EXPECT_LE(row("Miner").levelItem, UnitPricing::kMaxLevel);
}

INSTANTIATE_TEST_SUITE_P(Saves, HostileSaves, ::testing::ValuesIn(kHostileSaves),
                         [](const ::testing::TestParamInfo<HostileSave>& i) { return std::string(i.param.name); });

TEST_F(Hostile, TheWalletTakesOnlyFiniteAmountsOfZeroOrMore) {
  struct Case {
    const char* message;
    vh::Payload amount;
    std::string cash, chips;
    bool refused;  // changes nothing and is logged
  };
  // Each case starts from $100 and 10 chips.
  const Case cases[] = {
      {"OnIncrementMoney", 50.0, "$150<size=18>", "10", false},
      {"OnIncrementMoney", 0.0, "$100<size=18>", "10", false},
      {"OnIncrementMoney", -50.0, "$100<size=18>", "10", true},
      {"OnIncrementMoney", kNaN, "$100<size=18>", "10", true},
      {"OnIncrementMoney", kInf, "$100<size=18>", "10", true},
      {"OnDicrementMoney", 30.0, "$70<size=18>", "10", false},
      {"OnDicrementMoney", -100.0, "$100<size=18>", "10", true},
      {"OnDicrementMoney", -kInf, "$100<size=18>", "10", true},
      {"OnIncrementGold", 5.0, "$100<size=18>", "15", false},
      {"OnIncrementGold", -5.0, "$100<size=18>", "10", true},
      {"OnDicrementGold", 3.0, "$100<size=18>", "7", false},
      {"OnDicrementGold", -20.0, "$100<size=18>", "10", true},
      {"OnDicrementGold", kNaN, "$100<size=18>", "10", true},
      {"OnResetTotalMoney", 0, "$0<size=18>", "10", false},
      {"OnResetTotalMoney", -1.0, "$100<size=18>", "10", true},
      {"OnResetTotalMoney", kNaN, "$100<size=18>", "10", true},
  };
  for (const Case& c : cases) {
    const double* amount = std::get_if<double>(&c.amount);
    SCOPED_TRACE(std::string(c.message) + " " + (amount ? vh::shortestText(*amount) : "int 0"));
    setCash(100);
    bus().send("OnDicrementGold", wallet().TotalGold);
    bus().send("OnIncrementGold", 10.0);
    run(0.1);
    const double savedCash = save().getDouble("TotalMoney_Bitcoin");
    const double savedChips = save().getDouble("TotalGold");
    vh::LogCapture log;
    bus().send(c.message, c.amount);
    run(2);
    EXPECT_EQ(cash(), c.cash);
    EXPECT_EQ(chips(), c.chips);
    EXPECT_EQ(log.contains(c.message), c.refused);
    if (c.refused) {
      EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin"), savedCash);
      EXPECT_EQ(save().getDouble("TotalGold"), savedChips);
    }
    EXPECT_GE(wallet().totalMoney, 0);
    EXPECT_GE(wallet().TotalGold, 0);
  }
}

// A buy amount below 1 takes no units away: it is refused, and the buy buttons
// go on with the amount before it.
TEST_F(Hostile, ABuyAmountBelowOneBuysNothing) {
  struct Case {
    const char* message;
    double amount;
  };
  const Case cases[] = {{"OnUpdateMultiplier", -5},   {"OnUpdateMultiplier", 0.5},
                        {"OnUpdateMultiplier", kNaN}, {"OnAdvisorUpgradeMiner", -3},
                        {"OnAdvisorUpgradeMiner", 0.25}};
  bus().send("OnLevelUpgrade_Miner_Level", 4.0);
  setCash(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + vh::shortestText(c.amount));
    vh::LogCapture log;
    bus().send(c.message, c.amount);
    EXPECT_TRUE(log.contains("refused the buy amount"));
    frames(4);
    // With no cash, no buy can be paid; a negative count would have cost nothing.
    tryTap("Generators/LandScape/Miner/Land/UpBtn");
    run(2);
    EXPECT_EQ(minerLevel(), "5");
    EXPECT_EQ(save().getInt(rec("Miner", "Level")), 5);
    EXPECT_EQ(text("Generators/LandScape/Miner/Land/UpBtn/Count"), "x1");
    EXPECT_EQ(cash(), "$0<size=18>");
  }
}

TEST_F(Hostile, FreeLevelsAreNeverNegative) {
  bus().send("OnLevelUpgrade_Miner_Level", 2.0);
  for (double n : {-4.0, -1e9, kNaN}) {
    SCOPED_TRACE(vh::shortestText(n));
    vh::LogCapture log;
    bus().send("OnLevelUpgrade_Miner_Level", n);
    EXPECT_TRUE(log.contains("OnLevelUpgrade"));
    run(2);
    EXPECT_EQ(minerLevel(), "3");
    EXPECT_EQ(save().getInt(rec("Miner", "Level")), 3);
  }
  // Free levels stop at the largest level the pricing takes.
  bus().send("OnLevelUpgrade_Miner_Level", 1e12);
  run(2);
  EXPECT_EQ(row("Miner").levelItem, UnitPricing::kMaxLevel);
}

TEST_F(Hostile, ProfitFactorsThatAreNotPositiveAreRefused) {
  bus().send("OnPermanentMultiplier", 3.0);
  bus().send("OnBoostWithGold", 2.0);
  run(1);
  TimeManager& boost = *component<TimeManager>("TimeManager");
  const double permanent = row("Miner").permanentMultiplier;
  const double gold = boost.BoostGoldMultiplier;
  const std::string profit = minerProfit();
  for (const char* message : {"OnPermanentMultiplier", "OnBoostWithGold"}) {
    for (double factor : {-2.0, 0.0, kNaN, -kInf}) {
      SCOPED_TRACE(std::string(message) + " " + vh::shortestText(factor));
      vh::LogCapture log;
      bus().send(message, factor);
      EXPECT_TRUE(log.contains(message));
      playTwoSeconds();
      EXPECT_EQ(row("Miner").permanentMultiplier, permanent);
      EXPECT_EQ(save().getDouble(rec("Miner", "PermanentMultiplier")), permanent);
      EXPECT_EQ(boost.BoostGoldMultiplier, gold);
      EXPECT_EQ(save().getDouble("BoostGoldMultiplierBitcoin"), gold);
      EXPECT_EQ(minerProfit(), profit);
      expectSaneTexts();
    }
  }
}

// Free levels that come in the frames between the pricing and the buy stay: the
// buy adds its units to the level it finds.
TEST_F(Hostile, FreeLevelsJustBeforeABuyAreKept) {
  give(1000);
  frames(4);
  ASSERT_EQ(row("Miner").levelItem, 1);
  bus().send("OnLevelUpgrade_Miner_Level", 5.0);
  tap("Generators/LandScape/Miner/Land/UpBtn");
  EXPECT_EQ(row("Miner").levelItem, 7);
  run(2);
  EXPECT_EQ(minerLevel(), "7");
  EXPECT_EQ(save().getInt(rec("Miner", "Level")), 7);
}

// A cycle whose profit is past the largest double pays the largest double.
TEST_F(Hostile, AnOverflowingCyclePaysTheLargestFiniteProfit) {
  engine().quit();
  save().setDouble(rec("Miner", "Amount"), DBL_MAX / 2);
  save().setInt(rec("Miner", "Level"), 10);
  relaunch();
  playTwoSeconds();
  EXPECT_EQ(wallet().totalMoney, DBL_MAX);
  EXPECT_EQ(cash(), "$179.77<size=18> Uncentillion");
  EXPECT_EQ(minerProfit(), "$179.77 Uncentillion");
}

}  // namespace
