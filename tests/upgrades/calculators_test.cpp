// The two stand-alone price calculators a scene may carry, on a small scene of
// their own: the business price card (CalculatorScript) and the buy button's
// price check (UpgradeCalutulator) with its number formatter.
#include <gtest/gtest.h>

#include "economy/MoneyUnitHandler.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "upgrades/CalculatorScript.h"
#include "upgrades/UpgradeCalutulator.h"

namespace {

// Fixture for both calculators. A test starts on a newly loaded scene, sets fields on a component,
// activates its object, steps frames and reads the texts back. The helpers search the scene anew
// at every call, so after a reload they reach the new objects, while a reference taken before the
// reload must not be used further.
class Calculators : public ::testing::Test {
 protected:
  Calculators() : engine(services()) {}
  static vh::EngineServices services() {
    vh::EngineServices s;
    s.assets = std::string(VARNHOLT_TEST_DIR) + "/data";
    return s;
  }
  // A fatal failure in SetUp keeps the test body from running, so the helpers do not search a
  // scene that failed to load.
  void SetUp() override { ASSERT_TRUE(engine.loadSceneNow("Calculators")) << engine.loadError(); }
  // Time advances in fixed steps of 1/60 s, so delays are counted in frames and do not depend on
  // the speed of the machine.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  std::string text(const char* path) { return engine.findAny(path)->getComponent<vh::UiText>()->text; }
  bool shown(const char* path) { return engine.findAny(path)->activeSelf(); }
  CalculatorScript& card() { return *engine.findAny("Card")->getComponent<CalculatorScript>(); }
  UpgradeCalutulator& check() { return *engine.findAny("Check")->getComponent<UpgradeCalutulator>(); }
  bool buyable() { return engine.findAny("Check/BuyBtn")->getComponent<vh::UiButton>()->interactable; }

  vh::Engine engine;
};

TEST_F(Calculators, TheCardTakesItsLevelFromTheSaveAndLocksAtZero) {
  struct Case {
    const char* what;
    int saved;  // -1: no saved level
    int sceneLevel;
    int level;
    bool locked;
    std::string price;  // x1, after the first showing
  };
  // With x1 the price is that of the unit at the current level: level 2 gives 1e6 × 1.5^2 = 2.25
  // million, level 7 gives 1e6 × 1.5^7, about 17.09 million.
  const std::vector<Case> cases = {
      {"first start at level 0", -1, 0, 0, true, ""},
      {"first start keeps the scene's level", -1, 2, 2, false, "2.25 Million"},
      {"a saved level counts over the scene's", 7, 2, 7, false, "17.09 Million"},
      {"a saved 0 locks the card", 0, 3, 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene and one save, and the card stores its level when shown, so the
    // level left by the case before has to go first.
    engine.save().remove("text_Level");
    if (c.saved >= 0) engine.save().setInt("text_Level", c.saved);
    // Emptied because a locked card is expected to show no price; a text left from the case before
    // would hide whether it wrote one.
    engine.findAny("Card/Price")->getComponent<vh::UiText>()->setText("");
    card().level = c.sceneLevel;
    engine.findAny("Card")->setActive(true);
    frames(1);
    EXPECT_EQ(card().level, c.level);
    // The default of -1 tells a missing entry from a stored 0: even a first start must have
    // written its level.
    EXPECT_EQ(engine.save().getInt("text_Level", -1), c.level);
    EXPECT_EQ(text("Card/Level"), std::to_string(c.level));
    EXPECT_EQ(shown("Card/Lock"), c.locked);
    EXPECT_EQ(text("Card/Price"), c.price);
    // Switched off so that activating it in the next case counts as a new showing, which is when
    // the level is read.
    engine.findAny("Card")->setActive(false);
  }
}

TEST_F(Calculators, TheAmountStepsRoundAndThePriceFollowsWithinThreeTenthsOfASecond) {
  engine.save().setInt("text_Level", 2);
  engine.findAny("Card")->setActive(true);
  frames(1);
  EXPECT_EQ(text("Card/Price"), "2.25 Million");
  struct Step {
    std::string label, price;
  };
  // Unit k costs 1e6 × 1.5^k; from level 2, x10 adds ten of them, x100 a hundred,
  // MAX the card's twenty.
  const std::vector<Step> steps = {{"x10", "254.99 Million"},
                                   {"x100", "1.83 Septillion"},
                                   {"MAX", "14.96 Billion"},
                                   {"x1", "2.25 Million"}};
  // The card starts at x1, so the four calls go once round the cycle and end where they began. For
  // x10 from level 2 the sum is 2.25e6 × (1.5^10 - 1) / 0.5, about 254.99 million.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    card().OnChangeMultiplier();
    // No frame has run since the call, so the label has to change at once, while the price may lag
    // behind.
    EXPECT_EQ(text("Card/Amount"), s.label);
    // Eighteen frames only just reach 0.3 s and rounding may leave them a hair short; the
    // nineteenth passes it clearly.
    frames(19);  // 0.3 s and a frame
    EXPECT_EQ(text("Card/Price"), s.price);
  }
  card().updateEarning();
  EXPECT_EQ(text("Card/Earning"), "3");  // 1.5 × level 2
}

TEST_F(Calculators, ThePriceCheckPricesTheMultiplierAndLightsTheButtonWhenTheMoneyCovers) {
  struct Case {
    double money, amount, percentage;
    int multiplier;
    std::string shown;
    bool canBuy;
  };
  // The price is a geometric sum: ten units from 1000 at 1.07 cost 1000 × (1.07^10 - 1) / 0.07 =
  // 13,816.45. A rate of 1 would make that divisor zero, so four units at 5e8 must come out as
  // plain 2e9. Money equal to the price is enough, and the number format changes to words at one
  // million.
  const std::vector<Case> cases = {
      {1000, 1000, 1.07, 1, "$1,000.00", true},
      {1000, 1000, 1.07, 10, "$13,816.45", false},
      {1e8, 2e6, 1.15, 10, "$40.61 million", true},
      {1.9e9, 5e8, 1, 4, "$2.00 billion", false},
      {0, 999999, 2, 1, "$999,999.00", false},
      {1e6, 1e6, 2, 1, "$1.00 million", true},
      {0, 500, 1.07, 0, "$0.00", true},  // no units, nothing to pay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // A fresh check each time: it keeps its settings at its first frame only.
    ASSERT_TRUE(engine.loadSceneNow("Calculators")) << engine.loadError();
    // Made after the reload and separately for each case, so the log holds just the lines of this
    // case's frames.
    vh::LogCapture log;
    UpgradeCalutulator& u = check();
    u.money = c.money;
    u.amount = c.amount;
    u.percentage = c.percentage;
    u.multiplier = c.multiplier;
    engine.findAny("Check")->setActive(true);
    frames(1);  // the first frame keeps the settings and turns the button off
    EXPECT_FALSE(buyable());
    EXPECT_TRUE(log.lines().empty());
    u.OnStart = true;
    frames(1);
    EXPECT_EQ(text("Check/Price"), c.shown);
    EXPECT_EQ(buyable(), c.canBuy);
    // Comparing the whole list also proves that the frame gave its verdict exactly once.
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.canBuy ? "can buy" : "cant buy"});
  }
}

TEST_F(Calculators, AReduceLastsUntilTheNextFrameRestoresTheSettings) {
  UpgradeCalutulator& u = check();
  u.money = 5000;
  u.amount = 1000;
  u.percentage = 1.5;
  engine.findAny("Check")->setActive(true);
  frames(1);
  u.OnStart = true;
  frames(1);
  // The numbers below build on this price, so the test stops here if it is wrong.
  ASSERT_EQ(u.price, 1000);
  // Reducing pays the current price, 5000 - 1000 = 4000, and raises it by the rate, 1000 × 1.5 =
  // 1500. Both are checked before a frame runs, because the next one puts the kept settings back.
  u.OnReduce();
  EXPECT_EQ(u.money, 4000);
  EXPECT_EQ(u.price, 1500);
  frames(1);
  EXPECT_EQ(u.money, 5000);
  EXPECT_EQ(u.price, 1000);
  EXPECT_EQ(text("Check/Price"), "$1,000.00");
}

}  // namespace
