// The coin, the streak and the gift with arrays too short to work with, and
// every world scene of the game with arrays they can work with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/log.h"
#include "worlds/BonusController.h"
#include "worlds/DailyRewardScript.h"
#include "worlds/RewardManager.h"

namespace {

// Hears the log from before the scene is built.
class LoggedWorld : public WorldTest {
 protected:
  // Counts the log lines that hold the fragment, not its occurrences, so a line that repeats it
  // still counts once.
  long count(const std::string& fragment) const {
    const std::vector<std::string> lines = log.lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
  vh::LogCapture log;
};

class ShortArraysTest : public LoggedWorld {
 protected:
  std::string firstScene() const override { return "ShortArrays"; }
  std::filesystem::path assets() const override { return std::filesystem::path(VARNHOLT_TEST_DIR) / "data"; }
};

TEST_F(ShortArraysTest, LogOnceAndStayIdle) {
  // The scripts run before the calls and again after them, so each count of 1 below also shows
  // that a call on an idle script does not log its line a second time.
  run(5);
  bus().send("OnShowReward", 0);
  component<RewardManager>("RewardManager")->OnStartRewardTime();
  component<DailyRewardScript>("DailyRewardManager")->OnCollectReward();
  run(2);
  EXPECT_EQ(count("BonusController on CoinNoTimes: timeCoin is empty; the coin stays idle"), 1);
  EXPECT_EQ(count("BonusController on CoinOneCopy: BottomBunos, coinObj and coinRef need two copies each"), 1);
  EXPECT_EQ(count("DailyRewardScript on DailyRewardManager: six amounts and six covers"), 1);
  EXPECT_EQ(count("RewardManager on RewardManager: no prizes"), 1);
  EXPECT_FALSE(component<BonusController>("CoinNoTimes")->checkIfcanServe);
  EXPECT_FALSE(component<BonusController>("CoinOneCopy")->checkIfcanServe);
  // The show, start and collect calls above must leave the save without these keys.
  EXPECT_FALSE(save().exists("PlayDate"));
  EXPECT_FALSE(save().exists("numReward"));
  EXPECT_FALSE(save().exists("hasReward"));
}

class WorldScenes : public LoggedWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string firstScene() const override { return GetParam(); }
};

TEST_P(WorldScenes, CarryACoinAStreakAndAGiftThatCanWork) {
  run(2);
  EXPECT_EQ(count("stays idle"), 0) << ::testing::PrintToString(log.lines());
  // Each scene needs an object named "BonusCoin" whose controller lists exactly five generators.
  EXPECT_EQ(component<BonusController>("BonusCoin")->generators.size(), 5u);
  EXPECT_TRUE(save().exists("PlayDate"));
  EXPECT_TRUE(save().exists("hasReward"));
}

// Each name becomes a test of its own, and firstScene hands it on as the scene to load. A scene
// added here must hold "BonusCoin" and have both keys saved by the end of the run above.
INSTANTIATE_TEST_SUITE_P(Every, WorldScenes, ::testing::Values("MainScene", "GraveyardEvent"));

}  // namespace
