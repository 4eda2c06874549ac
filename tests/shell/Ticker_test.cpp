// The earnings ticker at the foot of screen 4: its text from the rows, when it
// is rebuilt, and the leapfrog of its two copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/WorldFixture.h"
#include "platform/ui_text.h"
#include "shell/Scroll.h"

namespace {

const std::vector<std::string> kCopies{"Screens/LandScape/S4/Ticker/Text1", "Screens/LandScape/S4/Ticker/Text2",
                                       "Screens/Portrait/S4/Ticker/Text1", "Screens/Portrait/S4/Ticker/Text2"};

class Ticker : public WorldTest {
 protected:
  Scroll& ticker() { return *component<Scroll>("Screens"); }
  float x(const std::string& path) { return engine().findAny(path)->transform().position.x; }
  void openStatistics() {
    component<GameManager>("Managers/GameScreenManager")->OnShowScreen(4);
    frames(1);
  }
};

TEST_F(Ticker, ListsEveryRowWithItsEarningsInAllFourCopies) {
  // Three rows named A, B and C earning $1,500, $2.5 million and nothing (a
  // locked row), taken up at the ticker's next activation.
  auto& names = component<MainGeneratorScript>("Generators")->genNamesString;
  names[0] = "A";
  names[1] = "B";
  names[2] = "C";
  ticker().generators = {{"", &row("Miner")}, {"", &row("ETH")}, {"", &row("DodgeCoin")}};
  vh::GameObject* screens = engine().findAny("Screens");
  screens->setActive(false);
  screens->setActive(true);
  // Rebuilt 1 s after the activation; then once more with the earnings set
  // (the rows recompute theirs as they run, so no frame comes between).
  run(1.1);
  EXPECT_EQ(text(kCopies[0]).rfind("A $", 0), 0u) << text(kCopies[0]);
  row("Miner").earningsPerCycle = 1500;
  row("ETH").earningsPerCycle = 2.5e6;
  ASSERT_EQ(row("DodgeCoin").earningsPerCycle, 0);
  bus().send("OnUpdateTickerData", 0);
  for (const std::string& copy : kCopies) {
    EXPECT_EQ(text(copy), "A $1,500 <sprite name=PriceUp> B $2.50 Million <sprite name=PriceUp> C $0 <sprite name=PriceUp> ")
        << copy;
  }
}

TEST_F(Ticker, ALevelUpShowsInTheSameFrameAndABoostASecondLater) {
  run(1.1);
  const std::string before = text(kCopies[0]);
  ASSERT_NE(before.find("Garage Miner $1 "), std::string::npos) << before;
  give(10);
  frames(2);
  // The row's level-up press rebuilds the ticker before the press returns.
  bus().send("OnUpgrade_Button_Miner", 0);
  EXPECT_EQ(row("Miner").levelItem, 2);
  EXPECT_NE(text(kCopies[0]), before);
  EXPECT_NE(text(kCopies[0]).find("Garage Miner $2 "), std::string::npos) << text(kCopies[0]);
  // The boost: the rows take it at once, the ticker 1 s later.
  const std::string levelled = text(kCopies[0]);
  bus().send("OnSetAdMultiplier", 2.0);
  run(0.9);
  EXPECT_EQ(text(kCopies[0]), levelled);
  run(0.2);
  EXPECT_NE(text(kCopies[0]).find("Garage Miner $4 "), std::string::npos) << text(kCopies[0]);
}

TEST_F(Ticker, TheCopiesLeapfrog) {
  // A text 1000 units wide at 100 units a second, the first copy at -400.
  float x1 = -400, x2 = 0;
  bool second = false;
  Scroll::step(x1, x2, second, 1000, 100 * 0.5f);
  EXPECT_FALSE(second);
  EXPECT_FLOAT_EQ(x1, -450);
  EXPECT_FLOAT_EQ(x2, -450 + 1010);
  // Until the first copy passes -1400 it leads...
  while (x1 >= -1400) Scroll::step(x1, x2, second, 1000, 100 / 60.0f);
  EXPECT_FALSE(second);
  // ...then the second does, and the first sits 1010 units after it.
  Scroll::step(x1, x2, second, 1000, 100 / 60.0f);
  EXPECT_TRUE(second);
  EXPECT_FLOAT_EQ(x1, x2 + 1010);
  // And back again once the second has left.
  while (x2 >= -1400) Scroll::step(x1, x2, second, 1000, 100 / 60.0f);
  Scroll::step(x1, x2, second, 1000, 100 / 60.0f);
  EXPECT_FALSE(second);
  EXPECT_FLOAT_EQ(x2, x1 + 1010);
}

TEST_F(Ticker, OnlyThePairOfTheShownLayoutMovesAndOnlyWhileTheScreenShows) {
  run(1.1);
  const float closed = x(kCopies[0]);
  run(1);
  EXPECT_EQ(x(kCopies[0]), closed);
  openStatistics();
  const float land = x(kCopies[0]), port1 = x(kCopies[2]), port2 = x(kCopies[3]);
  run(1);
  // 60 units a second.
  EXPECT_NEAR(x(kCopies[0]), land - 60, 1.5);
  EXPECT_FLOAT_EQ(x(kCopies[2]), port1);
  EXPECT_FLOAT_EQ(x(kCopies[3]), port2);
  // The two landscape copies stand one text's width and 10 units apart.
  const float w = component<vh::UiText>(kCopies[0])->preferredWidth();
  EXPECT_FLOAT_EQ(x(kCopies[1]) - x(kCopies[0]), w + 10);
}

}  // namespace
