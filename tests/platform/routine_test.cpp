// Timed routines: the body runs at once, waits end at the first frame their time
// has come, nested routines, stopping, and routines ending with their object.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace vh {
namespace {

// Writes each step of its routines into `seen`, mostly with the frame number, so the tests can
// compare order and timing as plain text.
class Ticker : public Component {
 public:
  std::vector<std::string> seen;

  // The text is taken by value because the routine keeps its own copy across the wait; a reference
  // to the caller's temporary would dangle by the time it resumes.
  Routine waitThen(float seconds, std::string what) {
    seen.push_back("start " + what);
    co_await waitSeconds(seconds);
    seen.push_back(what + " at frame " + std::to_string(time().frame));
  }
  Routine everyFrame(int n) {
    for (int i = 0; i < n; ++i) {
      co_await nextFrame();
      seen.push_back("tick " + std::to_string(time().frame));
    }
  }
  Routine untilFlag() {
    co_await waitUntil([this] { return flag; });
    seen.push_back("flag at frame " + std::to_string(time().frame));
  }
  Routine inner() {
    co_await nextFrame();
    seen.push_back("inner done");
  }
  // inner() starts at once and waits for frame 1. When it ends there, this routine goes on in the
  // same frame, and the wait of zero seconds then carries it to frame 2.
  Routine outer() {
    seen.push_back("outer start");
    co_await inner();
    seen.push_back("outer after inner");
    co_await waitSeconds(0);
    seen.push_back("outer end " + std::to_string(time().frame));
  }
  Routine hideSelfThenContinue() {
    co_await nextFrame();
    // Deactivating does not cut off the code that is running: the next line still executes, and
    // the routine ends at the wait after it.
    gameObject().setActive(false);
    seen.push_back("hid myself");
    co_await nextFrame();
    seen.push_back("never");
  }
  bool flag = false;
};
VH_COMPONENT(Ticker);

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = engine.createObject("Ticker");
    // The engine owns the object and the component; this pointer is good only until the object is
    // destroyed.
    ticker = o->addComponent<Ticker>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  Engine engine;
  Ticker* ticker = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceAndASecondsWaitEndsAtTheFirstFrameThatReachesIt) {
  ticker->startRoutine(ticker->waitThen(1.0f, "one second"));
  // Checked before any frame has run: startRoutine() itself carries the body to its first wait.
  EXPECT_EQ(ticker->seen, (std::vector<std::string>{"start one second"}));
  frames(59);
  EXPECT_EQ(ticker->seen.size(), 1u);
  frames(1);
  EXPECT_EQ(ticker->seen.back(), "one second at frame 60") << "60 frames of 1/60 s reach one second exactly";
  EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(RoutineTest, WaitsNeverEndInTheFrameTheyBegan) {
  ticker->startRoutine(ticker->waitThen(0.0f, "zero"));
  ticker->startRoutine(ticker->everyFrame(2));
  frames(1);
  // Both resume in frame 1, in the order they were started.
  EXPECT_EQ(ticker->seen, (std::vector<std::string>{"start zero", "zero at frame 1", "tick 1"}));
  frames(1);
  EXPECT_EQ(ticker->seen.back(), "tick 2");
}

TEST_F(RoutineTest, WaitUntilNestedRoutinesAndSeveralAtOnce) {
  ticker->startRoutine(ticker->untilFlag());
  ticker->startRoutine(ticker->outer());
  frames(3);
  // Set between frames 3 and 4, so the condition is first found true in frame 4.
  ticker->flag = true;
  frames(1);
  EXPECT_EQ(ticker->seen, (std::vector<std::string>{"outer start", "inner done", "outer after inner", "outer end 2",
                                                    "flag at frame 4"}));
}

TEST_F(RoutineTest, StopOneOrAllAndDeactivationEndsThem) {
  const RoutineId a = ticker->startRoutine(ticker->everyFrame(100));
  ticker->startRoutine(ticker->waitThen(0.5f, "b"));
  frames(1);
  ticker->stopRoutine(a);
  frames(40);
  EXPECT_EQ(std::count(ticker->seen.begin(), ticker->seen.end(), "tick 1"), 1);
  // Half a second is 30 frames of 1/60 s, counted from frame 0 where the wait began. Stopping the
  // other routine after frame 1 did not disturb it.
  EXPECT_EQ(ticker->seen.back(), "b at frame 30");

  ticker->startRoutine(ticker->everyFrame(100));
  ticker->startRoutine(ticker->waitThen(5, "c"));
  // Only the two just started count; the stopped routine and the finished one are gone from the
  // tally.
  EXPECT_EQ(engine.routines().runningFor(ticker), 2u);
  ticker->stopAllRoutines();
  EXPECT_EQ(engine.routines().runningFor(ticker), 0u);

  ticker->startRoutine(ticker->everyFrame(100));
  ticker->gameObject().setActive(false);
  EXPECT_EQ(engine.routines().runningFor(ticker), 0u);
  const std::size_t seen = ticker->seen.size();
  ticker->gameObject().setActive(true);
  frames(5);
  EXPECT_EQ(ticker->seen.size(), seen) << "a routine does not come back with its object";
  // A running routine gets an id other than 0, which leaves 0 free to mean that nothing was
  // started.
  EXPECT_EQ(ticker->startRoutine(ticker->everyFrame(1)) != 0, true);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsThere) {
  ticker->startRoutine(ticker->hideSelfThenContinue());
  frames(5);
  EXPECT_EQ(ticker->seen, (std::vector<std::string>{"hid myself"}));
  EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(RoutineTest, RoutinesOfADestroyedObjectNeverResume) {
  ticker->startRoutine(ticker->everyFrame(100));
  frames(1);
  // Only marks the object: it still lives through the next frame, so `ticker` must not be used
  // after that.
  engine.destroy(&ticker->gameObject());
  frames(1);  // destroyed at the end of this frame, after its routine ran once more
  EXPECT_EQ(engine.routines().running(), 0u);
  frames(3);
  EXPECT_EQ(engine.find("Ticker"), nullptr);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  ticker->gameObject().setActive(false);
  // everyFrame() has already been called to make the argument, yet its body never gets to run and
  // no routine is registered.
  EXPECT_EQ(ticker->startRoutine(ticker->everyFrame(3)), 0u);
  EXPECT_EQ(engine.routines().running(), 0u);
}

}  // namespace
}  // namespace vh
