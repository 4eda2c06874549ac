// The time in the app on the persistent "TimeTracker", played from the studio
// splash: the count carried across launches and returns from the background
// until a whole day away, the stamp it is measured from (ISO 8601 now, the
// culture's text in older saves), bad saved values, the 120 s milestone pacing,
// and the one instance of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/WorldFixture.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "services/TimeTrackerScript.h"

namespace {

// ISO 8601 local time with six decimals and the zone's offset, at `start`
// (the frames' sixtieths of a second leave the last digits of the clock uneven).
::testing::AssertionResult isIsoStamp(const std::string& text, const std::string& start) {
  if (text.rfind(start, 0) == 0 && text.size() == 32 && text.substr(26) == "+00:00") {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << text << "\" is not " << start << "..+00:00";
}

class TimeInApp : public WorldTest {
 protected:
  std::string firstScene() const override { return "mirabelt_SplashScreen"; }

  TimeTrackerScript& tracker() { return *component<TimeTrackerScript>("TimeTracker"); }

  // Closes the game, writes into its save as an older version or a damaged file
  // would have left it, and opens the game again (at 2024-01-01 00:00 UTC).
  void reopenWithSave(const std::function<void(vh::SaveStore&)>& write) {
    reopenWith([&](const std::filesystem::path& dir) {
      vh::SaveStore s = vh::SaveStore::open(dir);
      write(s);
      s.commit();
    });
  }
};

TEST_F(TimeInApp, TheFirstRunSavesItsCountAndAQuitSavesTheCountAndTheMoment) {
  EXPECT_TRUE(save().exists("TimeSpentInApp"));
  EXPECT_EQ(save().getFloat("TimeSpentInApp", -1), 0.0f);
  EXPECT_FALSE(save().exists("DayCheckToday"));
  run(10);
  EXPECT_NEAR(tracker().TimeSpentInApp, 10.0f, 1e-3);
  reopenWith([](const std::filesystem::path&) {});
  // The quit wrote the count, then the moment as ISO 8601 local time with its offset.
  EXPECT_NEAR(save().getFloat("TimeSpentInApp", -1), 10.0f, 1e-3);
  EXPECT_TRUE(isIsoStamp(save().getString("DayCheckToday"), "2024-01-01T00:00:10.0000"));
  EXPECT_NEAR(tracker().TimeSpentInApp, 10.0f, 1e-3) << "the clock started again at midnight: 10 s away";
}

TEST_F(TimeInApp, APlayerWhoReturnsEveryFewHoursKeepsOneGrowingCountForDays) {
  for (int visit = 1; visit <= 8; ++visit) {
    run(5);
    relaunch(8 * 3600);  // three visits a day, for close to three days
    EXPECT_NEAR(tracker().TimeSpentInApp, 5.0f * static_cast<float>(visit), 1e-2) << "visit " << visit;
  }
}

TEST_F(TimeInApp, TheDayCheckContinuesTheCountUnderADayAndRestartsItAtADay) {
  struct Case {
    const char* what;
    std::string stamp;
    float count;   // TimeSpentInApp after the launch
    float saved;   // "TimeSpentInApp" in the save after the launch
    const char* logged;  // a line the launch writes, or ""
  };
  // The launch is at 2024-01-01 00:00:00 UTC, offset +00:00; 500 s are saved.
  const std::vector<Case> cases = {
      {"23 h 59 min away", "2023-12-31T00:01:00.000000+00:00", 500, 500, ""},
      {"24 h away", "2023-12-31T00:00:00.000000+00:00", 0, 0, ""},
      {"two days away", "2023-12-30T00:00:00.000000+00:00", 0, 0, ""},
      {"24 h away, written in another zone", "2023-12-31T01:00:00.000000+01:00", 0, 0, ""},
      {"the clock set back before the stamp", "2024-01-01T05:00:00.000000+00:00", 500, 500, ""},
      {"an older save's culture text, 23 h 59", "12/31/2023 12:01:00 AM", 500, 500, ""},
      {"an older save's culture text, 25 h", "12/30/2023 11:00:00 PM", 0, 0, ""},
      {"text that is no date", "yesterday", 0, 500, "\"DayCheckToday\" does not read as a date (\"yesterday\")"},
      {"an empty text", "", 0, 500, "\"DayCheckToday\" does not read as a date (\"\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vh::LogCapture log;
    reopenWithSave([&](vh::SaveStore& s) {
      s.setFloat("TimeSpentInApp", 500);
      s.setString("DayCheckToday", c.stamp);
    });
    EXPECT_EQ(tracker().TimeSpentInApp, c.count);
    EXPECT_EQ(save().getFloat("TimeSpentInApp", -1), c.saved);
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    } else {
      EXPECT_FALSE(log.contains("TimeTrackerScript")) << "a readable stamp is not logged";
    }
  }
}

TEST_F(TimeInApp, AStampSavedAsAnotherKindIsUnreadableAndLeavesTheCount) {
  vh::LogCapture log;
  reopenWithSave([](vh::SaveStore& s) {
    s.setFloat("TimeSpentInApp", 500);
    s.setInt("DayCheckToday", 20240101);
  });
  EXPECT_EQ(tracker().TimeSpentInApp, 0.0f);
  EXPECT_EQ(save().getFloat("TimeSpentInApp", -1), 500.0f);
  EXPECT_TRUE(log.contains("\"DayCheckToday\" does not read as a date (int)"));
}

TEST_F(TimeInApp, ABadSavedCountStartsAtZeroWithOneLineAndTheNextQuitSavesTheRealCount) {
  struct Case {
    const char* what;
    std::function<void(vh::SaveStore&)> write;
    const char* logged;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      {"NaN", [](vh::SaveStore& s) { s.setFloat("TimeSpentInApp", std::nanf("")); }, "\"TimeSpentInApp\" is NaN"},
      {"infinity", [&](vh::SaveStore& s) { s.setFloat("TimeSpentInApp", inf); }, "\"TimeSpentInApp\" is Infinity"},
      {"minus infinity", [&](vh::SaveStore& s) { s.setFloat("TimeSpentInApp", -inf); },
       "\"TimeSpentInApp\" is -Infinity"},
      {"negative", [](vh::SaveStore& s) { s.setFloat("TimeSpentInApp", -5); }, "\"TimeSpentInApp\" is -5"},
      {"a string", [](vh::SaveStore& s) { s.setString("TimeSpentInApp", "12"); },
       "\"TimeSpentInApp\" is saved as string, not float"},
      {"a double", [](vh::SaveStore& s) { s.setDouble("TimeSpentInApp", 12); },
       "\"TimeSpentInApp\" is saved as double, not float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vh::LogCapture log;
    reopenWithSave([&](vh::SaveStore& s) {
      c.write(s);
      s.setString("DayCheckToday", "2023-12-31T12:00:00.000000+00:00");
    });
    EXPECT_EQ(tracker().TimeSpentInApp, 0.0f);
    std::size_t lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("TimeSpentInApp") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    run(2);
    reopenWith([](const std::filesystem::path&) {});
    EXPECT_EQ(save().kindOf("TimeSpentInApp"), vh::SaveStore::Kind::Float);
    EXPECT_NEAR(save().getFloat("TimeSpentInApp", -1), 2.0f, 1e-3);
  }
}

TEST_F(TimeInApp, ACultureChangeKeepsTheCountAndAnOlderSaveIsReadInItsOwnCulture) {
  run(30);
  launchOptions().culture = "de-DE";
  reopenWith([](const std::filesystem::path&) {});
  EXPECT_NEAR(tracker().TimeSpentInApp, 30.0f, 1e-3) << "the ISO stamp reads in any culture";
  reopenWithSave([](vh::SaveStore& s) {
    s.setFloat("TimeSpentInApp", 77);
    s.setString("DayCheckToday", "31.12.2023 00:01:00");
  });
  EXPECT_EQ(tracker().TimeSpentInApp, 77.0f);
}

TEST_F(TimeInApp, AReturnFromTheBackgroundLoadsAgainAndAPauseSavesTheMomentThenTheCount) {
  run(10);
  pause();
  EXPECT_TRUE(isIsoStamp(save().getString("DayCheckToday"), "2024-01-01T00:00:10.0000"));
  EXPECT_NEAR(save().getFloat("TimeSpentInApp", -1), 10.0f, 1e-3);
  away(3600);
  run(5);  // no game time passes in the background
  resume();
  EXPECT_NEAR(tracker().TimeSpentInApp, 10.0f, 1e-3);
  run(10);
  pause();
  away(86400);
  resume();
  EXPECT_EQ(tracker().TimeSpentInApp, 0.0f);
  EXPECT_EQ(save().getFloat("TimeSpentInApp", -1), 0.0f);
}

TEST_F(TimeInApp, TheMilestoneCheckComesEvery120SecondsAndAPauseDoesNotResetItsTime) {
  run(60);
  pause();
  away(600);
  resume();
  EXPECT_NEAR(tracker().cashTimeTrack, 60.0f, 1e-3);
  run(59.9);
  EXPECT_FALSE(save().exists("MainScene CashReach_0")) << "no check before 120 s";
  run(0.2);
  EXPECT_EQ(save().getInt("MainScene CashReach_0", -1), 8) << "the check ran in the main world";
  EXPECT_LT(tracker().cashTimeTrack, 0.2f) << "the time past 120 s is dropped";
}

TEST_F(TimeInApp, ACopyMetInALaterSceneGoesWithItsObjectAndReportsNothing) {
  run(5);
  ASSERT_EQ(engine().sceneName(), "MainScene");
  TimeTrackerScript* first = &tracker();
  ASSERT_TRUE(engine().loadSceneNow("mirabelt_SplashScreen"));
  frames(2);
  int trackers = 0;
  for (const auto& root : engine().persistentRoots()) trackers += root->name() == "TimeTracker";
  for (const auto& root : engine().roots()) trackers += root->name() == "TimeTracker";
  EXPECT_EQ(trackers, 1);
  EXPECT_EQ(&tracker(), first);
  EXPECT_NEAR(first->TimeSpentInApp, 5.0f + 2.0f / 60, 1e-3);
  const std::size_t before = vh::Analytics::of(engine()).record().size();
  bus().send("OnSendAnalytics_Unity", std::vector<std::string>{"OnDoneWatching", "Free Reward"});
  bus().send("OnFirebaseReport", 1);
  EXPECT_EQ(vh::Analytics::of(engine()).record().size(), before + 2) << "one reporter of each service";
}

}  // namespace
