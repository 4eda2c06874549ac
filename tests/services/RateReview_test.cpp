// The rate prompt on "RateReviewHandler": what it counts, when it is due and
// shown, the answers, and the thank-you paid at the return after a rating.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/GeneratorScript.h"
#include "economy/WorldFixture.h"
#include "platform/device.h"
#include "platform/save_store.h"
#include "platform/stamp.h"
#include "services/RateReviewScript.h"

namespace {

constexpr const char* kRate = "RateReviewHandler/Land/RatePopup";
constexpr const char* kThanks = "RateReviewHandler/Land/ThanksPopup";

class RatePrompt : public WorldTest {
 protected:
  RateReviewScript& prompt() { return *component<RateReviewScript>("RateReviewHandler"); }
  bool shown(const char* path) { return engine().findAny(path)->activeSelf(); }
  void stepThreeDone(bool done) {
    std::vector<bool> steps(14, false);
    steps[3] = done;
    save().setBoolArray("TotalTutorial", steps);
  }
  void managedMiner() { bus().send("OnHireManagerMiner", 0); }
  void backAfter(double seconds) {
    pause();
    away(seconds);
    resume();
    frames(1);
  }
  void clear() { bus().send("OnCheckIfHasRateReview", 0); }
};

TEST_F(RatePrompt, CountsOnlyWithStepThreeDoneAndAManagedOpenRow) {
  struct Case {
    bool step3, managed, counts;
  };
  for (const Case& c : std::vector<Case>{{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.step3) + " " + std::to_string(c.managed));
    // The cases run in this order, so the manager hired for the third stays
    // for the fourth.
    stepThreeDone(c.step3);
    if (c.managed) managedMiner();
    frames(1);
    EXPECT_EQ(prompt().counting(), c.counts);
    const float before = prompt().timeShowup;
    run(1);
    EXPECT_EQ(prompt().timeShowup < before, c.counts);
    // A pause saves the seconds left only while they count.
    pause();
    EXPECT_EQ(save().exists("RateReviewSetTimeV2"), c.counts);
    EXPECT_TRUE(save().exists("RateReviewTimeLeftOffline"));
    resume();
  }
}

TEST_F(RatePrompt, DueAfterTimeAwayShowsAtOnceOnAClearScreenElseAtTheNextClearance) {
  stepThreeDone(true);
  managedMiner();
  frames(1);
  // 100 s left, back 150 s later.
  for (bool clearFirst : {true, false}) {
    SCOPED_TRACE(clearFirst);
    prompt().hasRateReview = false;
    prompt().clearToShow = false;
    prompt().OnStartTime = true;
    prompt().timeShowup = 100;
    if (clearFirst) clear();
    backAfter(150);
    EXPECT_TRUE(prompt().hasRateReview);
    EXPECT_EQ(shown(kRate), clearFirst);
    clear();
    EXPECT_TRUE(shown(kRate));
    // Later (below) makes the next gift 24 hours.
    EXPECT_EQ(text(std::string(kRate) + "/Page/RewardText"),
              clearFirst ? "<color=#00D5FFFF>+12 hours Time-warp.</color>" : "<color=#00D5FFFF>+24 hours Time-warp.</color>");
    prompt().OnLater();
  }
}

TEST_F(RatePrompt, YesPaysTwelveHoursAtTheNextReturnOnceAndNeverAsksAgain) {
  stepThreeDone(true);
  managedMiner();
  frames(1);
  clear();
  prompt().OnShowPopup();
  ASSERT_TRUE(shown(kRate));
  tap(std::string(kRate) + "/Page/YesBtn");
  EXPECT_FALSE(shown(kRate));
  const std::vector<std::string>& urls = engine().device().openedUrls;
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.back(), "https://store.varnholt.example/app/varnholt/reviews");
  // Nothing is paid at the tap; the return pays managed income × 12 hours.
  const double before = wallet().totalMoney;
  frames(1);
  EXPECT_EQ(wallet().totalMoney, before);
  GeneratorScript& miner = row("Miner");
  const double expected = miner.earningsPerCycle / miner.tempTime * 43200;
  backAfter(5);
  EXPECT_TRUE(shown(kThanks));
  EXPECT_NEAR(wallet().totalMoney - before, expected, 1e-6 * expected + 1e-9);
  EXPECT_NE(text(std::string(kThanks) + "/Page/Message").find("from 12 hours Time-warp."), std::string::npos);
  tap(std::string(kThanks) + "/Page/YesBtn");
  EXPECT_FALSE(shown(kThanks));
  // Once: the next return pays nothing.
  const double after = wallet().totalMoney;
  backAfter(5);
  EXPECT_FALSE(shown(kThanks));
  EXPECT_NEAR(wallet().totalMoney, after, std::fabs(after) * 1e-12 + 1e-6 * expected);
  // Never again: a long run, a re-activation, a relaunch.
  run(3);
  EXPECT_FALSE(prompt().OnStartTime);
  relaunch(100000);
  run(1);
  clear();
  EXPECT_FALSE(prompt().OnStartTime);
  EXPECT_FALSE(prompt().hasRateReview);
  EXPECT_FALSE(shown(kRate));
}

TEST_F(RatePrompt, AfterLaterTheGiftIsTwentyFourHoursAndTheCountdownADay) {
  stepThreeDone(true);
  managedMiner();
  frames(1);
  prompt().OnShowPopup();
  tap(std::string(kRate) + "/Page/NoBtn");
  EXPECT_FALSE(prompt().hasRateReview);
  EXPECT_FLOAT_EQ(save().getFloat("RateReviewSetTimeV2"), 86400);
  EXPECT_FLOAT_EQ(prompt().timeShowup, 86400);
  clear();
  EXPECT_FALSE(shown(kRate));
  prompt().OnShowPopup();
  EXPECT_EQ(text(std::string(kRate) + "/Page/RewardText"), "<color=#00D5FFFF>+24 hours Time-warp.</color>");
  GeneratorScript& miner = row("Miner");
  const double before = wallet().totalMoney;
  tap(std::string(kRate) + "/Page/YesBtn");
  backAfter(1);
  EXPECT_NEAR(wallet().totalMoney - before, miner.earningsPerCycle / miner.tempTime * 86400,
              1e-6 * miner.earningsPerCycle / miner.tempTime * 86400);
}

TEST_F(RatePrompt, BadSavedSecondsOrStampMakeThePromptDue) {
  struct Case {
    const char* what;
    float left;
    bool stampReadable;
  };
  for (const Case& c : std::vector<Case>{{"NaN seconds", NAN, true}, {"negative seconds", -5, true}, {"an unreadable stamp", 5000, false}}) {
    SCOPED_TRACE(c.what);
    // Written while the game is closed (its quit saves its own values).
    reopenWith([&](const std::filesystem::path& dir) {
      vh::SaveStore store = vh::SaveStore::open(dir);
      store.setFloat("RateReviewSetTimeV2", c.left);
      // An hour before the game's clock starts again, or no stamp at all.
      const vh::UtcTime hourBefore = *vh::parseStamp("-8584975396854775808") - std::chrono::hours(1);
      store.setString("RateReviewTimeLeftOffline", c.stampReadable ? vh::stampTextAt(hourBefore) : "yesterday");
      store.commit();
    });
    frames(1);
    EXPECT_TRUE(prompt().hasRateReview);
    EXPECT_EQ(save().getFloat("RateReviewSetTimeV2", -1), 0);
  }
}

}  // namespace
