// The side businesses of the main world played through the panel: buying, the
// opening countdown with its catch-up, the opening-time cuts, the quit reminder,
// and the side worlds' launch pads.
#include <cmath>
#include <limits>

#include "platform/ui_button.h"
#include "worlds/TravelFixture.h"

namespace {

class SideBusinesses : public TravelTest {};

TEST_F(SideBusinesses, AFreshPanelShowsPricesLengthsAndTheBankerComingSoon) {
  frames(1);
  EXPECT_EQ(text(card("Resort", "Line1")), "Time");
  EXPECT_EQ(text(card("Resort", "Line2")), "24:00:00");
  EXPECT_EQ(text(card("Resort", "Buy/Label")), "$1,000");
  EXPECT_EQ(text(portCard("Resort", "Buy/Label")), "$1,000");
  EXPECT_EQ(text(card("Banker", "Line1")), "COMING");
  EXPECT_EQ(text(card("Banker", "Line2")), "SOON");
  EXPECT_EQ(text(portCard("Banker", "Line2")), "SOON");
  EXPECT_FALSE(shown(card("Banker", "Buy")));
  EXPECT_FALSE(shown(card("Banker", "Launch")));
  EXPECT_FALSE(shown(card("Resort", "Launch")));
  EXPECT_TRUE(shown("Panel/Land/Mission"));
  EXPECT_FALSE(shown("Panel/Land/Events"));
}

// The banker's offer depends on the saved count of resort unlocks and is read when the main world
// loads, so each case writes the count first and then visits the scene.
TEST_F(SideBusinesses, TheBankerCardNeedsFourResortUnlocks) {
  struct Case {
    const char* name;
    std::optional<int> unlocks;
    const char* line1;
    bool buyShown;
  };
  const std::vector<Case> cases = {
      {"no unlock yet", std::nullopt, "COMING", false},
      {"three unlocks", 3, "COMING", false},
      {"four unlocks", 4, "Time", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed so that the first case sees no key at all, which is a different state from a saved
    // 0.
    save().remove("Resort_UnlockGen");
    if (c.unlocks) save().setInt("Resort_UnlockGen", *c.unlocks);
    visit("MainScene");
    EXPECT_EQ(text(card("Banker", "Line1")), c.line1);
    EXPECT_EQ(shown(card("Banker", "Buy")), c.buyShown);
    if (c.buyShown) {
      EXPECT_EQ(text(card("Banker", "Buy/Label")), "$50,000");
    }
  }
}

// A purchase needs the price in cash, a business not yet bought and, for the banker, four resort
// unlocks. Each refused case breaks one of these: the second resort purchase has 5000 in cash, so
// the lack of money cannot be what stops it.
TEST_F(SideBusinesses, BuyingChargesThePriceOnceAndStartsTheCountdown) {
  struct Case {
    const char* name;
    int business;
    double cash;
    int unlocks;
    bool alreadyBought;
    bool bought;
  };
  const std::vector<Case> cases = {
      {"the resort with exactly its price", 0, 1000, 0, false, true},
      {"the resort a cent short", 0, 999.99, 0, false, false},
      {"the banker after four unlocks", 1, 60000, 4, false, true},
      {"the banker after three unlocks", 1, 60000, 3, false, false},
      {"the resort a second time", 0, 5000, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clean();
    save().setInt("Resort_UnlockGen", c.unlocks);
    // The mere presence of the key marks the resort as bought. 777 differs from the full 86400 s,
    // so a countdown started over would be noticed.
    if (c.alreadyBought) save().setFloat("OpenResort", 777);
    visit("MainScene");
    setCash(c.cash);
    // Cleared after the scene has loaded, so the lists below hold what the purchase sends and
    // nothing from the start of the world.
    sent.clear();
    const char* key = c.business == 0 ? "OpenResort" : "OpenOldSchool";
    const char* name = c.business == 0 ? "Resort" : "Banker";
    // Read before the call, because a refused purchase must leave the countdown as it stands.
    const double before = panel().TimeBusinessUnlock[static_cast<std::size_t>(c.business)];
    panel().OpenBusiness(c.business);
    if (!c.bought) {
      // A refusal is announced with PopButton 2 and a purchase with 1; beyond that a refusal
      // charges nothing, reports nothing and writes no key.
      EXPECT_EQ(sent.of("PopButton"), (std::vector<std::string>{"2"}));
      EXPECT_TRUE(sent.of("OnDicrementMoney").empty());
      EXPECT_TRUE(sent.of("OnSendAnalytics_Unity").empty());
      EXPECT_DOUBLE_EQ(wallet().totalMoney, c.cash);
      EXPECT_EQ(save().exists(key), c.alreadyBought);
      EXPECT_EQ(panel().TimeBusinessUnlock[static_cast<std::size_t>(c.business)], before);
      continue;
    }
    EXPECT_EQ(sent.of("PopButton"), (std::vector<std::string>{"1"}));
    // The charge is compared with the panel's own price: the resort case starts with exactly 1000
    // and ends at 0, the banker case starts with 60000 and ends at 10000.
    EXPECT_DOUBLE_EQ(wallet().totalMoney, c.cash - panel().AmountBusiness[static_cast<std::size_t>(c.business)]);
    // The countdown is saved at once, in seconds: 24 h are 86400 for the resort and 48 h are
    // 172800 for the banker.
    EXPECT_FLOAT_EQ(save().getFloat(key), c.business == 0 ? 86400 : 172800);
    EXPECT_EQ(sent.of("OnSendAnalytics_Unity"), (std::vector<std::string>{std::string("Business|") + key}));
    EXPECT_EQ(sent.of("OnCheckCount").size(), c.business == 1 ? 1u : 0u);
    EXPECT_EQ(text(card(name, "Buy/Label")), "OPENING");
    EXPECT_EQ(text(portCard(name, "Buy/Label")), "OPENING");
    // While the business is opening, the buy button stays visible as a label but takes no taps,
    // and the launch button has to wait for the end of the countdown.
    EXPECT_TRUE(shown(card(name, "Buy")));
    EXPECT_FALSE(component<vh::UiButton>(card(name, "Buy"))->interactable);
    EXPECT_FALSE(shown(card(name, "Launch")));
    // The watch button hears of it 0.3 s later.
    EXPECT_TRUE(sent.of("OnShowWatchLauch").empty());
    run(0.5);
    EXPECT_EQ(sent.of("OnShowWatchLauch"), (std::vector<std::string>{"0"}));
    // A second tap is refused: one purchase, one charge, one analytics event.
    panel().OpenBusiness(c.business);
    EXPECT_EQ(sent.of("OnDicrementMoney").size(), 1u);
    EXPECT_EQ(sent.of("OnSendAnalytics_Unity").size(), 1u);
  }
}

TEST_F(SideBusinesses, BuyingThroughTheCardsButtonLeavesNoCash) {
  frames(1);
  setCash(1000);
  tap(card("Resort", "Buy"));
  EXPECT_DOUBLE_EQ(wallet().totalMoney, 0);
  EXPECT_EQ(text(card("Resort", "Buy/Label")), "OPENING");
  run(1);
  // One second after the purchase 86399 s are left, which reads as 23:59:59.
  EXPECT_EQ(text(card("Resort", "Line2")), "23:59:59");
}

// The time away is the whole number of seconds since the stamp, with halves going to the even
// neighbour: 2.5 s becomes 2 and 3.5 s becomes 4. It is taken from the saved seconds, stops at
// zero and is never negative, so a clock set back does not lengthen the wait.
TEST_F(SideBusinesses, TheCatchUpCountsFromTheMainWorldsOwnStamp) {
  struct Case {
    const char* name;
    float left;
    std::optional<double> stampAgo;  // of "sysString_MainScene"
    const char* stampText;           // else this text, when set
    float expected;
    bool open;
  };
  const std::vector<Case> cases = {
      {"no stamp: no catch-up", 500, std::nullopt, nullptr, 500, false},
      {"2.5 s away takes 2 s", 500, 2.5, nullptr, 498, false},
      {"3.5 s away takes 4 s", 500, 3.5, nullptr, 496, false},
      {"a stamp exactly the length ago opens at once", 500, 500, nullptr, 0, true},
      {"longer away opens too", 500, 9000, nullptr, 0, true},
      {"a stamp in the future counts as no time away", 500, -3600, nullptr, 500, false},
      {"a stamp that does not read counts as no time away", 500, std::nullopt, "yesterday", 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The save is emptied for each case, otherwise the keys written by an opened business would
    // carry over into the next one.
    clean();
    save().setFloat("OpenResort", c.left);
    // The global stamp is always older: only the main world's own one counts.
    stampAgo("sysString", 100000);
    // The first frame moves the clock by its 1/60 s before the catch-up reads it.
    if (c.stampAgo) stampAgo("sysString_MainScene", *c.stampAgo - 1.0 / 60);
    if (c.stampText) save().setString("sysString_MainScene", c.stampText);
    // The scene is loaded and stepped separately, so that exactly one frame lies between the
    // catch-up and the checks.
    ASSERT_TRUE(engine().loadSceneNow("MainScene"));
    // The first frame's own countdown takes its 1/60 s too.
    frames(1);
    if (c.open) {
      EXPECT_FALSE(panel().timerLaunch[0]);
      // Opening writes 0 to the main key and to its "_Time" copy. Both have to agree, because the
      // side worlds read the copy first.
      EXPECT_EQ(save().getFloat("OpenResort"), 0);
      EXPECT_EQ(save().getFloat("OpenResort_Time"), 0);
      EXPECT_EQ(text(card("Resort", "Line1")), "OPEN FOR");
      EXPECT_EQ(text(card("Resort", "Line2")), "BUSINESS");
      EXPECT_TRUE(shown(card("Resort", "Launch")));
      EXPECT_FALSE(shown(card("Resort", "Buy")));
    } else {
      EXPECT_TRUE(panel().timerLaunch[0]);
      // For 3.5 s away this expects 500 - 4 - 1/60, about 495.983. The tolerance is far smaller
      // than one frame, so a frame counted twice would fail.
      EXPECT_NEAR(panel().TimeBusinessUnlock[0], c.expected - 1.0f / 60, 1e-3);
    }
  }
}

// NaN, infinity and a length far above 86400 s cannot be counted down sensibly. The business stays
// bought and the wait starts again from the full length, so the player does not lose the purchase.
TEST_F(SideBusinesses, ASavedLengthThatMakesNoSenseCountsAsTheWholeLength) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {nan, inf, 1e9f}) {
    SCOPED_TRACE(bad);
    clean();
    save().setFloat("OpenResort", bad);
    visit("MainScene");
    EXPECT_TRUE(panel().timerLaunch[0]) << "still bought";
    // Floats near 86400 lie about 0.008 apart, so the 1/60 s of the first frame can only be
    // matched coarsely; hence the wider tolerance here.
    EXPECT_NEAR(panel().TimeBusinessUnlock[0], 86400 - 1.0f / 60, 1e-2);
    EXPECT_EQ(text(card("Resort", "Buy/Label")), "OPENING");
  }
}

// The countdown passes through a visible zero: the frame that uses up the last time shows 00:00:00
// and keeps the timer running, and the following frame opens the business and saves it.
TEST_F(SideBusinesses, AFrameReachingExactlyZeroOpensAtTheNextFrame) {
  const float frame = 1.0f / 60;
  // Saved with the same float value that one frame takes away, so the subtraction gives exactly 0
  // and not a small remainder.
  save().setFloat("OpenResort", frame);
  ASSERT_TRUE(engine().loadSceneNow("MainScene"));
  frames(1);
  EXPECT_EQ(panel().TimeBusinessUnlock[0], 0);
  EXPECT_TRUE(panel().timerLaunch[0]);
  EXPECT_EQ(text(card("Resort", "Line2")), "00:00:00");
  frames(1);
  EXPECT_FALSE(panel().timerLaunch[0]);
  EXPECT_EQ(text(card("Resort", "Line1")), "OPEN FOR");
  EXPECT_EQ(text(portCard("Resort", "Line2")), "BUSINESS");
  EXPECT_EQ(save().getFloat("OpenResort"), 0);
  EXPECT_EQ(save().getFloat("OpenResort_Time"), 0);
}

// A cut arrives as a message whose payload must be a finite number of zero or more, as float or
// double. An accepted one is subtracted, held at zero and saved straight away under both keys; a
// refused one writes nothing.
TEST_F(SideBusinesses, ACutTakesItsSecondsFromEveryBoughtBusiness) {
  struct Case {
    const char* name;
    vh::Payload cut;
    float resortAfter;  // -1: refused, the key as it was
    const char* line2;
  };
  const float left = 7200;
  const std::vector<Case> cases = {
      {"3 h from 2 h opens at the next frame", 10800.0f, 0, nullptr},
      {"1 h from 2 h", 3600.0f, 3600, "01:00:00"},
      {"a double payload reads too", 60.0, 7140, "01:59:00"},
      {"nothing cut", 0.0f, 7200, "02:00:00"},
      {"a negative cut is refused", -5.0f, -1, nullptr},
      {"NaN is refused", std::numeric_limits<float>::quiet_NaN(), -1, nullptr},
      {"infinity is refused", std::numeric_limits<double>::infinity(), -1, nullptr},
      {"a text is refused", std::string("lots"), -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clean();
    save().setFloat("OpenResort", left);
    visit("MainScene");
    // The visit has already taken a frame from the countdown. Putting back the full 7200 lets the
    // results be compared exactly, such as 7200 - 60 = 7140.
    panel().TimeBusinessUnlock[0] = left;
    bus().send("OnReduceTimeLaunch", c.cut);
    if (c.resortAfter < 0) {
      EXPECT_EQ(save().getFloat("OpenResort"), left);
      // The copy does not exist before a cut, so its absence shows that the refused payload
      // stopped before any write.
      EXPECT_FALSE(save().exists("OpenResort_Time"));
      continue;
    }
    // A cut of 10800 s from 7200 s would leave -3600 and is saved as 0. These values are read
    // before the next frame, so the saving is the work of the message itself.
    EXPECT_EQ(save().getFloat("OpenResort"), c.resortAfter);
    EXPECT_EQ(save().getFloat("OpenResort_Time"), c.resortAfter);
    EXPECT_FALSE(save().exists("OpenOldSchool")) << "a business not bought is not touched";
    if (c.line2) {
      EXPECT_EQ(text(card("Resort", "Line2")), c.line2);
    }
    frames(1);
    // The cut does not open the business by itself; a countdown brought to 0 opens in the regular
    // frame step, as one that ran down does.
    EXPECT_EQ(panel().timerLaunch[0], c.resortAfter > 0);
    if (c.resortAfter == 0) {
      EXPECT_EQ(text(card("Resort", "Line1")), "OPEN FOR");
    }
  }
}

// One message reaches both businesses: the open resort stays at 0 instead of going below it, while
// the banker drops from 90000 to about 79200 s.
TEST_F(SideBusinesses, AnOpenBusinessStaysAtZeroUnderACut) {
  save().setFloat("OpenResort", 0);
  save().setFloat("OpenOldSchool", 90000);
  visit("MainScene");
  bus().send("OnReduceTimeLaunch", 10800.0f);
  EXPECT_EQ(save().getFloat("OpenResort"), 0);
  EXPECT_NEAR(save().getFloat("OpenOldSchool"), 90000 - 10800 - 1.0f / 60, 1e-2);
  // No unlock count is written by this test. Loading a save with a bought banker fills in 10,
  // which is above the four unlocks that the banker card asks for.
  EXPECT_EQ(save().getInt("Resort_UnlockGen"), 10) << "a bought banker stands for the resort's unlocks";
}

// Quitting sends one reminder for each business still counting, the resort before the banker, with
// the seconds left written in the player's culture. An open business and one not bought send none.
TEST_F(SideBusinesses, QuittingWhileCountingRequestsExactlyOneReminder) {
  struct Case {
    const char* name;
    const char* culture;
    // An absent value means not bought, and 0 means bought and already open.
    std::optional<float> resort, banker;
    std::vector<std::string> reminders;
  };
  const std::vector<Case> cases = {
      {"the resort counting", "en-US", 3600, std::nullopt, {"Resort is Open now|3600"}},
      {"the resort open", "en-US", 0, std::nullopt, {}},
      {"nothing bought", "en-US", std::nullopt, std::nullopt, {}},
      {"both counting", "en-US", 3600, 7200, {"Resort is Open now|3600", "Old School Banker is Open now|7200"}},
      {"de-DE writes a decimal comma", "de-DE", 3600.5f, std::nullopt, {"Resort is Open now|3600,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The culture is a launch option, so it has to be set before the game is opened again to have
    // an effect on the text of the reminder.
    launchOptions().culture = c.culture;
    reopenWith([&](const std::filesystem::path&) {});
    clean();
    if (c.resort) save().setFloat("OpenResort", *c.resort);
    if (c.banker) save().setFloat("OpenOldSchool", *c.banker);
    visit("MainScene");
    // Dropped here so that the comparison sees the reminders sent by quitting and nothing from the
    // visit.
    sent.clear();
    record();
    // Whole seconds left, as the reminder shows them.
    for (std::size_t i = 0; i < 2; ++i) {
      // The visit's frame has taken 1/60 s, which would show up in the reminder's text. The
      // optional is read only for a business that is counting, and such a business had a value
      // saved above.
      if (panel().timerLaunch[i]) panel().TimeBusinessUnlock[i] = i == 0 ? *c.resort : *c.banker;
    }
    engine().quit();
    EXPECT_EQ(sent.of("OnSetupNotificationBusiness"), c.reminders);
    if (c.resort && *c.resort > 0) {
      // Quitting also stores the seconds left, so the next start can go on from them.
      EXPECT_FLOAT_EQ(save().getFloat("OpenResort"), *c.resort);
    }
  }
}

// The seconds left are saved at the pause, 1000 - 10 = 990, and the return takes off the 100 s
// away, which gives 890. The tolerance leaves room for the single frames in between.
TEST_F(SideBusinesses, PauseSavesTheSecondsLeftAndTheReturnCatchesUp) {
  save().setFloat("OpenResort", 1000);
  visit("MainScene");
  run(10);
  pause();
  EXPECT_NEAR(save().getFloat("OpenResort"), 990, 0.1);
  away(100);
  resume();
  EXPECT_NEAR(panel().TimeBusinessUnlock[0], 890, 0.1);
}

TEST_F(SideBusinesses, TheTabsShowOneContentAtATime) {
  frames(1);
  sent.clear();
  tap("Panel/Land/Tabs/Events");
  EXPECT_TRUE(shown("Panel/Land/Events"));
  EXPECT_FALSE(shown("Panel/Land/Mission"));
  // The portrait layout has to switch with the landscape one. It is checked by its own active
  // flag, which does not depend on whether a parent object is hidden.
  EXPECT_FALSE(engine().findAny("Panel/Port/Mission")->activeSelf());
  EXPECT_TRUE(engine().findAny("Panel/Port/Events")->activeSelf());
  tap("Panel/Land/Tabs/Mission");
  EXPECT_TRUE(shown("Panel/Land/Mission"));
  EXPECT_FALSE(shown("Panel/Land/Events"));
  EXPECT_EQ(sent.of("PopButton"), (std::vector<std::string>{"1", "1"}));
}

// Index 1 is the banker, whose save key is OpenOldSchool. The aid goes through the regular
// opening, so the key ends at 0 after one frame.
TEST_F(SideBusinesses, TheTestAidOpensACountingBusinessAtTheNextFrame) {
  save().setFloat("OpenOldSchool", 5000);
  visit("MainScene");
  panel().OnTestTime_OldSchool();
  frames(1);
  EXPECT_FALSE(panel().timerLaunch[1]);
  EXPECT_EQ(text(card("Banker", "Line1")), "OPEN FOR");
  EXPECT_EQ(save().getFloat("OpenOldSchool"), 0);
}

// The side worlds: the pad to the other side world shows once that business
// is open; the "_Time" copy is read first.
TEST_F(SideBusinesses, ThePadOfASideWorldFollowsTheOtherBusiness) {
  struct Case {
    const char* world;
    const char* key;
    std::optional<float> main, copy;
    bool padShown;
  };
  const std::vector<Case> cases = {
      {"Banker", "OpenResort", std::nullopt, std::nullopt, false},
      {"Banker", "OpenResort", 500, std::nullopt, false},
      {"Banker", "OpenResort", 0, std::nullopt, true},
      {"Banker", "OpenResort", 500, 0, true},
      {"Banker", "OpenResort", 0, 500, false},
      {"Banker", "OpenResort", std::nullopt, 0, false},
      {"Resort", "OpenOldSchool", std::nullopt, std::nullopt, false},
      {"Resort", "OpenOldSchool", 500, std::nullopt, false},
      {"Resort", "OpenOldSchool", 0, std::nullopt, true},
      {"Resort", "OpenOldSchool", 500, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.world) + " " + c.key + " " + (c.main ? std::to_string(*c.main) : "absent") + " / " +
                 (c.copy ? std::to_string(*c.copy) : "absent"));
    clean();
    if (c.main) save().setFloat(c.key, *c.main);
    if (c.copy) save().setFloat(std::string(c.key) + "_Time", *c.copy);
    visit(c.world);
    EXPECT_EQ(shown("Panel/Land/Pad/Go"), c.padShown);
    EXPECT_EQ(engine().findAny("Panel/Port/Pad/Go")->activeSelf(), c.padShown);
    // Nothing counts outside the main world.
    run(1);
    // With the pad shown the main key ends at 0, even where it held 500 and the copy held 0. In
    // the other cases it is as it was after a second of play: 500 is still 500 and an absent key
    // is still absent.
    EXPECT_EQ(save().exists(c.key) ? std::optional<float>(save().getFloat(c.key)) : std::nullopt,
              c.padShown ? std::optional<float>(0.0f) : c.main);
    EXPECT_TRUE(sent.of("OnShowWatchLauch").empty());
  }
}

// Both businesses are saved as open, so the pads are hidden because of the world's name and not
// because of a countdown.
TEST_F(SideBusinesses, AWorldOfAnotherNameOnlyHidesItsPads) {
  save().setFloat("OpenResort", 0);
  save().setFloat("OpenOldSchool", 0);
  visit("EventWorld");
  EXPECT_FALSE(engine().findAny("Panel/Land/Pad")->activeSelf());
}

}  // namespace
