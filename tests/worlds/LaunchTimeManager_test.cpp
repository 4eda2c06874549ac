// The opening-time ads of the main world: the watch button, the popup, the cut
// of each ad, and the refill after a whole day or at the banker's purchase.
#include <chrono>

#include "worlds/TravelFixture.h"
#include "worlds/WorldRules.h"

namespace {

// Plays the ads that shorten a business's opening countdown and checks the result in the save, the
// sent messages and the panel. Most cases write the save keys first and then visit MainScene,
// because the load takes the ad count, the countdowns and the `Launchbutton` date from there.
// `OnLaunchAds` then takes one ad off the count and 10800 s off the countdown, while a load, a
// return or `OnCheckCount` can bring the count back to five. The watch button needs both a
// countdown above zero and at least one ad left.
class OpeningTimeAds : public TravelTest {
 protected:
  bool watchShown() { return shown("Panel/Land/Watch"); }
  std::string popupText() { return text("Panel/Land/Popup/LookingToLunch/MessageText"); }
};

TEST_F(OpeningTimeAds, FiveAdsCutThreeHoursEachAndThenTheButtonHides) {
  frames(1);
  EXPECT_FALSE(watchShown()) << "nothing is opening yet";
  setCash(1000);
  panel().OpenBusiness(0);
  run(0.5);
  EXPECT_TRUE(watchShown());
  EXPECT_TRUE(engine().findAny("Panel/Port/Watch")->activeSelf());
  tap("Panel/Land/Watch");
  EXPECT_TRUE(shown("Panel/Land/Popup"));
  EXPECT_EQ(popupText(), "You have 5 more ads you can watch today!");
  EXPECT_EQ(text("Panel/Port/Popup/LookingToLunch/MessageText"), "You have 5 more ads you can watch today!");
  tap("Panel/Land/Popup/Close");
  EXPECT_FALSE(shown("Panel/Land/Popup"));
  // A round 24 hours replaces the countdown that has already been running. The loop below runs no
  // frames between its messages, so the saved values are exact: 86400 - 5 * 10800 = 32400.
  panel().TimeBusinessUnlock[0] = 86400;
  for (int ad = 1; ad <= 5; ++ad) {
    SCOPED_TRACE(ad);
    bus().send("OnLaunchAds", 0);
    EXPECT_EQ(save().getInt("LaunchTimeAds"), 5 - ad);
    EXPECT_EQ(save().getFloat("OpenResort"), 86400 - ad * 10800);
    // After the fifth ad 32400 s are still left, so it is the empty count that hides the button,
    // not a finished opening.
    EXPECT_EQ(watchShown(), ad < 5);
  }
  EXPECT_EQ(sent.of("OnReduceTimeLaunch"), std::vector<std::string>(5, "10800"));
  EXPECT_EQ(save().getFloat("OpenResort_Time"), 32400);
  // A sixth reward still cuts, and the count stays at 0.
  bus().send("OnLaunchAds", 0);
  EXPECT_EQ(save().getInt("LaunchTimeAds"), 0);
  EXPECT_EQ(save().getFloat("OpenResort"), 21600);
}

TEST_F(OpeningTimeAds, AnAdLargerThanTheCountdownHidesTheButtonAtOnce) {
  save().setFloat("OpenResort", 7200);
  visit("MainScene");
  EXPECT_TRUE(watchShown());
  // With 7200 s left and a cut of 10800 s the countdown stops at 0 instead of reaching -3600. Ads
  // remain here; the spent countdown alone hides the button, before another frame runs.
  bus().send("OnLaunchAds", 0);
  EXPECT_FALSE(watchShown());
  EXPECT_EQ(save().getFloat("OpenResort"), 0);
  frames(1);
  EXPECT_EQ(text(card("Resort", "Line1")), "OPEN FOR");
}

TEST_F(OpeningTimeAds, TheButtonFollowsTheSavedKeysAndTheAdsLeft) {
  struct Case {
    std::optional<float> resort, banker;
    std::optional<int> adsLeft;
    bool shown;
  };
  // One countdown above 0 is enough, so the banker's 500 shows the button beside a resort at 0. A
  // saved 0 counts like a missing key, and a missing ad count still leaves ads to watch.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, false},
      {500, std::nullopt, std::nullopt, true},
      {0, std::nullopt, std::nullopt, false},
      {0, 500, std::nullopt, true},
      {500, std::nullopt, 0, false},
      {500, std::nullopt, 1, true},
      {500, std::nullopt, -3, false},  // clamped to 0
      {500, std::nullopt, 12, true},   // clamped to 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.resort ? *c.resort : -1) << " " << (c.banker ? *c.banker : -1) << " "
                                    << (c.adsLeft ? *c.adsLeft : -1));
    clean();
    if (c.resort) save().setFloat("OpenResort", *c.resort);
    if (c.banker) save().setFloat("OpenOldSchool", *c.banker);
    if (c.adsLeft) save().setInt("LaunchTimeAds", *c.adsLeft);
    visit("MainScene");
    EXPECT_EQ(watchShown(), c.shown);
    if (c.adsLeft) {
      EXPECT_EQ(ads().numLunchAds, std::clamp(*c.adsLeft, 0, 5));
    }
  }
}

TEST_F(OpeningTimeAds, TheAdsRefillAfterAWholeDaySinceTheLastPauseQuitOrRefill) {
  struct Case {
    const char* name;
    std::optional<double> writtenAgo;  // "Launchbutton" in the device culture
    const char* writtenText;           // else this text
    int expected;
  };
  // The limit is inclusive: 86400 s refill to 5, while 86340 s keep the 2. A future, unreadable or
  // missing date gives no refill either, yet the key exists after each load.
  const std::vector<Case> cases = {
      {"23:59 ago", 23 * 3600 + 59 * 60, nullptr, 2},
      {"24:00 ago", 24 * 3600, nullptr, 5},
      {"three days ago", 3 * 86400, nullptr, 5},
      {"in the future", -86400 * 2, nullptr, 2},
      {"unreadable", std::nullopt, "30.10.2024 21:15:03 PM", 2},
      {"never written", std::nullopt, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clean();
    save().setInt("LaunchTimeAds", 2);
    if (c.writtenAgo) {
      // The clock goes back, the date is written and the clock returns, so the net shift is zero.
      // A negative value swaps the directions and leaves a date two days ahead.
      away(-*c.writtenAgo);
      WorldRules::writeCultureDate(save(), engine().clock(), engine().culture(), "Launchbutton");
      away(*c.writtenAgo);
    }
    if (c.writtenText) save().setString("Launchbutton", c.writtenText);
    visit("MainScene");
    EXPECT_EQ(ads().numLunchAds, c.expected);
    EXPECT_EQ(save().getInt("LaunchTimeAds"), c.expected);
    EXPECT_TRUE(save().exists("Launchbutton"));
  }
}

TEST_F(OpeningTimeAds, APauseMovesTheDayAndTheReturnChecksIt) {
  // Paused at 10:00, back at 09:00 the next day: 23 hours, no refill; at 10:00: refill.
  away(10 * 3600);
  save().setInt("LaunchTimeAds", 1);
  visit("MainScene");
  pause();
  away(23 * 3600);
  resume();
  EXPECT_EQ(ads().numLunchAds, 1);
  pause();  // the pause at 09:00 moves the day again
  away(3600);
  resume();
  // It is now 24 hours since the first pause but one hour since the second. If a pause kept the
  // older date, this would be 5.
  EXPECT_EQ(ads().numLunchAds, 1);
  pause();
  away(24 * 3600);
  resume();
  EXPECT_EQ(ads().numLunchAds, 5);
  EXPECT_EQ(save().getInt("LaunchTimeAds"), 5);
}

TEST_F(OpeningTimeAds, BuyingTheBankerRefillsTheAds) {
  save().setInt("Resort_UnlockGen", 4);
  save().setFloat("OpenResort", 90000);
  save().setInt("LaunchTimeAds", 2);
  visit("MainScene");
  setCash(50000);
  panel().OpenBusiness(1);
  EXPECT_EQ(sent.of("OnCheckCount"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(ads().numLunchAds, 5);
  EXPECT_EQ(save().getInt("LaunchTimeAds"), 5);
  // Repeating the message with a full count leaves 5, so refills do not pile up.
  bus().send("OnCheckCount", 0);
  EXPECT_EQ(ads().numLunchAds, 5);
}

TEST_F(OpeningTimeAds, ARefillThenAQuitKeepsFiveForTheNextLaunch) {
  save().setInt("LaunchTimeAds", 0);
  away(-2 * 86400);
  WorldRules::writeCultureDate(save(), engine().clock(), engine().culture(), "Launchbutton");
  away(2 * 86400);
  visit("MainScene");
  EXPECT_EQ(ads().numLunchAds, 5);
  relaunch(60);
  record();
  frames(1);
  // Were the refill to move the date but leave the saved count at 0, this launch a minute later
  // would find no ads and no reason to refill.
  EXPECT_EQ(save().getInt("LaunchTimeAds"), 5);
}

}  // namespace
