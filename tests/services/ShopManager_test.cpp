// The chips shop in the main world, through its screen and popups: quotes
// against the chips balance, the time warp's cash from the managed rows, the
// chips upgrade list's multiplier request, decline, the chips checked again at
// Yes, one payment per quote, the weekend deal's time warp; and, over every
// world scene, an active shop with the starter pack beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "economy/WorldFixture.h"
#include "services/ShopManager.h"
#include "services/StartPackScript.h"

namespace {

// Drives the shop by taps and messages and judges it by what it sends. The order in `heard`
// matters, since several tests compare the whole list.
class ChipsShop : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* name : {"OnIncrementMoney", "OnDicrementGold", "OnPermanentMultiplier", "OnBoostWithGold"}) {
      // The name is captured by value because the listener outlives the loop. Only these four
      // messages are recorded, so OnIncrementGold does not appear in `heard`.
      bus().listen(name, [this, name](const vh::Message& m) { heard.emplace_back(name, m.payload); });
    }
    frames(2);
  }
  ShopManager& shop() { return *component<ShopManager>("Shop"); }
  bool shown(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    // findAny also returns hidden objects, so a popup under an inactive parent reads as not shown;
    // a path that finds nothing does too.
    return o && o->activeInHierarchy();
  }
  // Spends the whole balance and then adds the wanted amount, so the result does not depend on
  // what was there. The list is cleared last because the spending is itself heard.
  void setChips(double chips) {
    bus().send("OnDicrementGold", wallet().TotalGold);
    if (chips > 0) bus().send("OnIncrementGold", chips);
    heard.clear();
  }
  void openShop() {
    // Taps only when the screen is closed, so tests can call this again in a loop.
    if (!shown("Shop/Land/Screen")) tap("Screens/LandScape/ShopBtn");
  }
  // The Garage Miner as one managed row paying `cash` every `seconds`, the
  // other rows unmanaged.
  void oneManagedRow(double cash, float seconds) {
    // Every manager flag is cleared first, so the income quoted is cash / seconds of the Miner
    // alone.
    for (GeneratorScript* r : component<MainGeneratorScript>("Generators")->rows()) r->hasManagerGen = false;
    row("Miner").hasManagerGen = true;
    row("Miner").earningsPerCycle = cash;
    row("Miner").tempTime = seconds;
  }
  using Heard = std::vector<std::pair<std::string, vh::Payload>>;
  Heard heard;
};

// The price is checked with "at least": TimeWarp0 can be bought with 10 chips, and with 9 it opens
// the other popup and leaves no quote behind.
TEST_F(ChipsShop, APriceEqualToTheBalanceIsEnoughAndOneChipLessIsNot) {
  struct Case {
    const char* card;
    double price;
  };
  for (const Case& c : std::vector<Case>{{"TimeWarp0", 10}, {"TimeWarp1", 25}, {"TimeWarp2", 40},
                                         {"Multiplier", 30}, {"BoostChips", 25}}) {
    SCOPED_TRACE(c.card);
    openShop();
    setChips(c.price);
    tap(std::string("Shop/Land/Screen/") + c.card);
    EXPECT_TRUE(shown("Shop/Land/Confirm"));
    EXPECT_FALSE(shown("Shop/Land/NotEnough"));
    tap("Shop/Land/Confirm/Bg/Yes");
    // Counts the payment instead of comparing the list, because the message that goes with it
    // differs from card to card.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard::value_type{"OnDicrementGold", c.price}), 1);
    setChips(c.price - 1);
    tap(std::string("Shop/Land/Screen/") + c.card);
    EXPECT_FALSE(shown("Shop/Land/Confirm"));
    EXPECT_TRUE(shown("Shop/Land/NotEnough"));
    EXPECT_EQ(shop().buyname, "");
    tap("Shop/Land/NotEnough/Bg/Yes");
    EXPECT_FALSE(shown("Shop/Land/NotEnough"));
    EXPECT_TRUE(heard.empty());
  }
}

TEST_F(ChipsShop, ATimeWarpQuotesTheManagedIncomeOfItsDays) {
  openShop();
  setChips(100);
  oneManagedRow(100, 10);
  // Ten per second for seven days.
  tap("Shop/Land/Screen/TimeWarp1");
  // 100 / 10 is 10 per second, times 7 × 86400 seconds is 6048000, which the popup rounds to $6.05
  // Million.
  EXPECT_DOUBLE_EQ(shop().timewarpEarned, 6048000);
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"), "Are you ready to spend 25 Chips and gain $6.05 Million?");
  EXPECT_EQ(text("Shop/Port/Confirm/Bg/Text"), text("Shop/Land/Confirm/Bg/Text"));
  tap("Shop/Land/Confirm/Bg/Yes");
  // The gain is sent before the payment; the tests that compare lists rely on this order.
  EXPECT_EQ(heard, (Heard{{"OnIncrementMoney", 6048000.0}, {"OnDicrementGold", 25.0}}));
  // No managed business: the quote is $0, and Yes still takes the chips.
  oneManagedRow(100, 10);
  row("Miner").hasManagerGen = false;
  heard.clear();
  tap("Shop/Land/Screen/TimeWarp0");
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"), "Are you ready to spend 10 Chips and gain $0?");
  tap("Shop/Land/Confirm/Bg/Yes");
  EXPECT_EQ(heard, (Heard{{"OnIncrementMoney", 0.0}, {"OnDicrementGold", 10.0}}));
}

TEST_F(ChipsShop, TheUpgradeListsMultiplierRequestSetsTheFactorOnOffer) {
  setChips(100);
  // The payload is the factor and then the price: x3 for 50 chips.
  bus().send("OnAddPermanentMultiplierShop", std::vector<double>{3, 50});
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"), "Are you ready to spend 50 Chips and to add x3 to all profit?");
  tap("Shop/Land/Confirm/Bg/Yes");
  EXPECT_EQ(heard, (Heard{{"OnPermanentMultiplier", 3.0}, {"OnDicrementGold", 50.0}}));
  // A later direct quote offers x3 too.
  openShop();
  // The factor stays from the request, but the price does not: the card still asks its own 30
  // chips.
  tap("Shop/Land/Screen/Multiplier");
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"), "Are you ready to spend 30 Chips and to add x3 to all profit?");
}

TEST_F(ChipsShop, NoDeclinesAndYesPaysItsQuoteOnce) {
  openShop();
  setChips(100);
  tap("Shop/Land/Screen/BoostChips");
  EXPECT_EQ(text("Shop/Land/Confirm/Bg/Text"),
            "Are you ready to spend 25 Chips to add x2 to your ad Boost to all Business?");
  tap("Shop/Land/Confirm/Bg/No");
  EXPECT_FALSE(shown("Shop/Land/Confirm"));
  EXPECT_TRUE(heard.empty());
  tap("Shop/Land/Screen/BoostChips");
  tap("Shop/Land/Confirm/Bg/Yes");
  // Calls the handler directly, as the popup is already closed. The first Yes used up the quote,
  // so nothing more is sent.
  shop().OnConfirmBuyWarp(0);  // a second Yes on the same quote
  EXPECT_EQ(heard, (Heard{{"OnBoostWithGold", 2.0}, {"OnDicrementGold", 25.0}}));
}

// The balance is compared at the tap and again at Yes. 40 chips are enough for the quote, but one
// is spent in between and the 39 left are not.
TEST_F(ChipsShop, ChipsSpentBeforeYesAreNotEnough) {
  openShop();
  setChips(40);
  tap("Shop/Land/Screen/TimeWarp2");
  bus().send("OnDicrementGold", 1.0);
  // Drops the test's own spending, so that an empty list means the shop sent nothing.
  heard.clear();
  tap("Shop/Land/Confirm/Bg/Yes");
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(shown("Shop/Land/NotEnough"));
  EXPECT_EQ(wallet().TotalGold, 39);
}

TEST_F(ChipsShop, TheDealsTimeWarpPaysItsDaysAndLeavesAPendingQuote) {
  openShop();
  setChips(100);
  oneManagedRow(100, 10);
  tap("Shop/Land/Screen/TimeWarp0");
  // The deal names days, not an option, and costs no chips: 7 pays 6048000 and 0 pays 0. Neither
  // touches the TimeWarp0 quote still waiting for its answer.
  bus().send("OnDealsTimeWarp", 7);
  bus().send("OnDealsTimeWarp", 0);
  EXPECT_EQ(heard, (Heard{{"OnIncrementMoney", 6048000.0}, {"OnIncrementMoney", 0.0}}));
  EXPECT_EQ(shop().buyname, "TimeWarp");
  heard.clear();
  // Seven days paid as the deal pays them equal a confirmed option 1.
  tap("Shop/Land/Confirm/Bg/No");
  tap("Shop/Land/Screen/TimeWarp1");
  tap("Shop/Land/Confirm/Bg/Yes");
  EXPECT_EQ(heard.front(), (Heard::value_type{"OnIncrementMoney", 6048000.0}));
  // Not a number: nothing.
  heard.clear();
  bus().send("OnDealsTimeWarp", std::string("seven"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(ChipsShop, TheScreenShowsTheChipsTheIncomePerMinuteAndTheGiftsEntry) {
  EXPECT_FALSE(shown("RewardManager/Land/Shop"));
  openShop();
  bus().send("OnIncrementGold", 12.5);
  oneManagedRow(100, 10);
  run(0.5);
  EXPECT_EQ(text("Shop/Land/Screen/Chips"), "12.5");
  EXPECT_EQ(text("Shop/Port/Screen/Chips"), "12.5");
  oneManagedRow(100, 10);
  frames(1);
  // 100 every 10 seconds is 10 a second, so 600 a minute.
  EXPECT_EQ(text("Shop/Land/Screen/PerMinute"), "$600 Per Minute");
  EXPECT_TRUE(shown("RewardManager/Land/Shop"));
  tap("Shop/Land/Screen/Close");
  frames(1);
  EXPECT_FALSE(shown("RewardManager/Land/Shop"));
}

// The three time warps are options 0 to 2, so 3 and -1 fall just outside. A list without a price,
// or with a factor that is not a number, is dropped before it can change the factor of 2.
TEST_F(ChipsShop, RequestsItCannotReadQuoteNothing) {
  setChips(100);
  bus().send("OnTimeWarpGoldUpgrade", 3.0);
  bus().send("OnTimeWarpGoldUpgrade", -1.0);
  bus().send("OnTimeWarpGoldUpgrade", std::string("one"));
  bus().send("OnAddPermanentMultiplierShop", std::vector<double>{3});
  bus().send("OnAddPermanentMultiplierShop", std::vector<double>{NAN, 50});
  EXPECT_FALSE(shown("Shop/Land/Confirm"));
  EXPECT_FALSE(shown("Shop/Land/NotEnough"));
  EXPECT_EQ(shop().buyname, "");
  EXPECT_EQ(shop().multiplier_Num, 2);
  // A Yes with no quote pending must not pay or charge anything.
  shop().OnConfirmBuyWarp(0);
  EXPECT_TRUE(heard.empty());
}

// Every world scene holds an active shop, so the weekend deal's time warp is
// never dropped, and a starter pack of its own.
TEST_F(ChipsShop, EveryWorldSceneHoldsAnActiveShopAndAStarterPack) {
  int worlds = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(VARNHOLT_ASSETS_DIR) / "scenes")) {
    const std::string scene = file.path().stem().string();
    ASSERT_TRUE(engine().loadSceneNow(scene)) << scene;
    frames(2);
    const bool world = engine().find("Managers/MoneyManager") != nullptr;
    const bool dealPanel = engine().findAny("WeekEndDealPrefab") != nullptr;
    // A scene with a deal panel but no MoneyManager is still checked, since its deal needs a shop
    // to answer it.
    if (!world && !dealPanel) continue;
    SCOPED_TRACE(scene);
    ++worlds;
    vh::GameObject* shopObject = engine().find("Shop");
    ASSERT_NE(shopObject, nullptr);
    const ShopManager* s = shopObject->getComponent<ShopManager>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isActiveAndEnabled());
    heard.clear();
    bus().send("OnDealsTimeWarp", 7);
    // Exactly one: no message means the deal is lost, and two would mean it is paid twice.
    EXPECT_EQ(heard.size(), 1u);
    vh::GameObject* pack = engine().find("StarterPackManager");
    EXPECT_TRUE(pack && pack->getComponent<StartPackScript>());
  }
  // Keeps the test from passing when the loop found hardly any scenes to check.
  EXPECT_GE(worlds, 4);
}

}  // namespace
