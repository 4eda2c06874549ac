// The hire panel in the main world: a hire at exactly the price and a refusal
// one unit below, the tutorial step of the first manager, the managers dot
// switched on once per turn to affordable, and the cards back after a claim.
#include "economy/ManagerBtnScript.h"

#include "economy/WorldFixture.h"
#include "platform/ui_image.h"

namespace {

class HirePanel : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* name : {"PopButton", "OnShowTutorial", "OnTriggerMenuNotifyOn", "OnTriggerMenuNotifyOff",
                             "OnHireManagerETH", "OnHireManagerMiner", "OnHireAccountantMiner"}) {
      // Each message is flattened to "Name(payload)", for example "PopButton(2)", so a case can
      // count name and payload as one string. A payload that is neither int nor string leaves the
      // brackets empty.
      bus().listen(name, [this](const vh::Message& m) {
        std::string p;
        if (const int* i = std::get_if<int>(&m.payload)) p = std::to_string(*i);
        if (const std::string* s = std::get_if<std::string>(&m.payload)) p = *s;
        heard.push_back(m.name + "(" + p + ")");
      });
    }
    run(1);
    panel = component<ManagerBtnScript>("Managers/HireManager");
  }
  // Counts whole entries only: the same message with another payload is not included.
  int count(const std::string& entry) const { return static_cast<int>(std::count(heard.begin(), heard.end(), entry)); }
  bool shown(const std::string& path) { return engine().findAny(path)->activeSelf(); }
  ManagerBtnScript* panel = nullptr;
  std::vector<std::string> heard;
};

TEST_F(HirePanel, CashEqualToThePriceHiresAndOneLessIsRefused) {
  struct Case {
    double cash;
    bool hired;
  };
  // The refusal has to come first. Both cases use the same card in the same world, and once
  // manager 1 is hired there is nothing left to refuse.
  const Case cases[] = {{14999, false}, {15000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    setCash(c.cash);
    heard.clear();
    panel->OnBuyManager(1);
    // A refusal opens popup 2 and leaves cash, cards and record as they were. A hire takes the
    // full price, so exactly 15000 ends at 0.
    EXPECT_EQ(count("PopButton(2)"), c.hired ? 0 : 1);
    EXPECT_EQ(count("OnHireManagerETH(HireManager)"), c.hired ? 1 : 0);
    EXPECT_EQ(shown("Screens/LandScape/S1/Managers/Manager1"), !c.hired);
    EXPECT_EQ(shown("Screens/Portrait/S1/Managers/Manager1"), !c.hired);
    EXPECT_EQ(wallet().totalMoney, c.hired ? 0 : c.cash);
    EXPECT_EQ(save().getBool(rec("ETH", "HasManager")), c.hired) << "a locked business takes its manager too";
  }
}

TEST_F(HirePanel, OnlyTheFirstManagerAsksForTheTutorialStep) {
  setCash(2e6);
  heard.clear();
  // The advisor's message carries the manager's index, here 0, and ends in the same hire message
  // as a purchase from the panel. Hiring manager 2 afterwards must not raise step 8 again.
  bus().send("OnHiremanagerFromAdvisor", 0);
  panel->OnBuyManager(2);
  EXPECT_EQ(count("OnShowTutorial(8)"), 1);
  EXPECT_EQ(count("OnHireManagerMiner(HireManager)"), 1);
}

TEST_F(HirePanel, TheManagersDotSwitchesOnOnceAndOffAtEveryEmptyPoll) {
  heard.clear();
  run(1.5);
  EXPECT_EQ(count("OnTriggerMenuNotifyOn(1)"), 0);
  // Two polls within 1.5 s: the off message repeats each time, unlike the on message, which is
  // sent only at the change.
  EXPECT_GE(count("OnTriggerMenuNotifyOff(1)"), 2) << "nothing affordable: off at each poll";
  give(1000);
  heard.clear();
  run(2);
  EXPECT_EQ(count("OnTriggerMenuNotifyOn(1)"), 1) << "once, not at every poll";
  EXPECT_GE(count("OnShowTutorial(3)"), 3) << "the tutorial is asked at every poll";
  EXPECT_EQ(count("OnTriggerMenuNotifyOff(1)"), 0);
  EXPECT_EQ(component<vh::UiImage>("Screens/Portrait/S1/Managers/Manager0/HireBtn/Base")->color, panel->availColor);
  // Refused colour in between, then affordable again: on once more.
  setCash(0);
  // Gives the panel a poll in which it sees the price as out of reach. Without it the dot would
  // still count as on, and the next affordable poll would send nothing.
  run(1);
  give(1000);
  heard.clear();
  run(1);
  EXPECT_EQ(count("OnTriggerMenuNotifyOn(1)"), 1);
}

TEST_F(HirePanel, AnAccountantIsPaidInProgrammers) {
  // The price is 10 programmers: 9 are refused with popup 2 and the card stays, and one more makes
  // the hire possible.
  bus().send("OnIncrementAngel", 9.0);
  heard.clear();
  panel->OnBuyManageraAngel(0);
  EXPECT_EQ(count("PopButton(2)"), 1);
  EXPECT_TRUE(shown("Screens/LandScape/S1/Accountants/Accountant0"));
  bus().send("OnIncrementAngel", 1.0);
  panel->OnBuyManageraAngel(0);
  EXPECT_EQ(count("OnHireAccountantMiner(HireManager)"), 1);
  EXPECT_FALSE(shown("Screens/LandScape/S1/Accountants/Accountant0"));
  EXPECT_TRUE(save().getBool(rec("Miner", "HasAccountant")));
}

TEST_F(HirePanel, AfterAPrestigeClaimEveryCardComesBack) {
  setCash(2e6);
  panel->OnBuyManager(0);
  panel->OnBuyManager(3);
  bus().send("OnIncrementAngel", 100.0);
  panel->OnBuyManageraAngel(1);
  give(1e15);
  // The rows are reset before the cash. The panel listens to the claim itself, so no scene reload
  // is needed for the cards to return.
  bus().send("OnResetAllGenerator", 3.0);
  bus().send("OnResetTotalMoney", 0);
  // Both kinds of card are covered, and both layouts, because a hire hides the card in each of
  // them.
  for (const char* card : {"Managers/Manager0", "Managers/Manager3", "Accountants/Accountant1"}) {
    EXPECT_TRUE(shown(std::string("Screens/LandScape/S1/") + card)) << card;
    EXPECT_TRUE(shown(std::string("Screens/Portrait/S1/") + card)) << card;
  }
}

}  // namespace
