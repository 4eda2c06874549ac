// The run's clock: leave stamps, what is left of an interrupted cycle after time
// away, the first instance winning over later copies, and the world change.
#include "economy/WorldFixture.h"
#include "platform/stamp.h"

namespace {

class Clock : public WorldTest {};

TEST_F(Clock, TimeLeftAfterAwayWithAndWithoutAManager) {
  struct Case {
    double away;
    float saved;  // -1: no saved seconds at all
    float unmanaged, managed;
  };
  const Case cases[] = {
      {100, 30, 0, 30},  // more time away than left
      {10, 30, 20, 20},
      {10, -1, 0, 0},    // nothing saved
      {30, 30, 0, 0},    // away exactly the time left
  };
  for (const Case& c : cases) {
    const std::string tag = rec("Probe", "time_GenLeft");
    save().remove("btnName_Probe");
    if (c.saved >= 0) save().setFloat(tag, c.saved);
    pause();
    away(c.away);
    resume();
    EXPECT_FLOAT_EQ(timer().getTimeLeft("Probe"), c.unmanaged) << c.away << " " << c.saved;
    EXPECT_FLOAT_EQ(timer().getTimeManager("Probe"), c.managed) << c.away << " " << c.saved;
  }
}

TEST_F(Clock, AWorldWithoutItsOwnStampGetsNothingBack) {
  save().setFloat(rec("Probe", "time_GenLeft"), 30);
  save().setString("sysString", vh::stampText(engine().clock()));
  away(10);
  EXPECT_FALSE(save().exists("sysString_MainScene"));
  EXPECT_EQ(timer().getTimeLeft("Probe"), 0);
  EXPECT_EQ(timer().getTimeManager("Probe"), 0);
  EXPECT_FLOAT_EQ(timer().getTimeOfflineSeconds(), 10);
}

TEST_F(Clock, OfflineSecondsSinceTheGlobalStamp) {
  EXPECT_EQ(timer().getTimeOfflineSeconds(), 0);
  pause();
  away(90);
  EXPECT_FLOAT_EQ(timer().getTimeOfflineSeconds(), 90);
  resume();
  away(10);
  EXPECT_FLOAT_EQ(timer().getTimeOfflineSeconds(), 100) << "coming back writes nothing";
}

TEST_F(Clock, StampsGoToTheWorldBeingPlayed) {
  pause();
  EXPECT_EQ(save().getString("sysString"), "-8584975396854775808");  // 2024-01-01 00:00 UTC
  EXPECT_TRUE(save().exists("sysString_MainScene"));
  resume();
  timer().ActiveScene = "Resort";
  away(5);
  engine().quit();
  EXPECT_TRUE(save().exists("sysString_Resort"));
  EXPECT_EQ(vh::secondsSinceStamp(engine().clock(), save().getString("sysString_MainScene")).value_or(0), 5);
}

TEST_F(Clock, TheFirstInstanceWinsOverLaterCopies) {
  TimerSingleton* first = &timer();
  EXPECT_EQ(engine().device().targetFrameRate, 60);
  first->ActiveScene = "Resort";
  save().setString("sysString_", "-8584975396854775808");
  engine().device().targetFrameRate = 30;
  // The survivor and the world's cover listen for a world change.
  const std::size_t listeners = bus().listenerCount("OnStartChangeScene");
  ASSERT_TRUE(engine().loadSceneNow("GraveyardEvent"));  // holds a copy of "GameTimer"
  frames(1);
  EXPECT_EQ(TimerSingleton::instance(engine()), first);
  EXPECT_EQ(first->ActiveScene, "Resort") << "the copy's creation leaves the survivor alone";
  EXPECT_EQ(engine().device().targetFrameRate, 60) << "the copy still sets the frame rate";
  EXPECT_EQ(save().getString("sysString_MainScene"), "-8584975396854775808") << "and copies the stamp";
  int timers = 0;
  for (const auto& r : engine().persistentRoots()) timers += r->getComponentInChildren<TimerSingleton>(true) ? 1 : 0;
  for (const auto& r : engine().roots()) timers += r->getComponentInChildren<TimerSingleton>(true) ? 1 : 0;
  EXPECT_EQ(timers, 1);
  // The world change is handled once: the copy listens to nothing (the new
  // world's cover took the old one's place).
  EXPECT_EQ(bus().listenerCount("OnStartChangeScene"), listeners);
  bus().send("OnStartChangeScene", std::string("MainScene"));
  EXPECT_EQ(first->ActiveScene, "MainScene");
}

TEST_F(Clock, AWorldChangeGoesThroughTheLoadingScene) {
  bus().send("OnStartChangeScene", 3);  // not a scene name: nothing happens
  EXPECT_EQ(timer().ActiveScene, "MainScene");
  bus().send("OnStartChangeScene", std::string("GraveyardEvent"));
  EXPECT_EQ(timer().ActiveScene, "GraveyardEvent");
  frames(1);
  EXPECT_EQ(engine().sceneName(), "LoadScene");
  frames(10);
  EXPECT_EQ(engine().sceneName(), "GraveyardEvent");
}

TEST_F(Clock, EveryLaunchStartsInTheMainWorld) {
  timer().ActiveScene = "GraveyardEvent";
  relaunch();
  EXPECT_EQ(timer().ActiveScene, "MainScene");
}

}  // namespace
