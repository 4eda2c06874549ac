// The connectivity monitor against a loopback server through the real probe and
// real frames: unreachable until its first answer, then following the server as
// it stops and starts again, each change seen within one probe (at most 5 s) and
// the 3 s pause.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/net.h"
#include "services/NetWorkCheck.h"
#include "tests/platform/loopback_server.h"

namespace {

class NetWorkCheckTest : public ::testing::Test {
 protected:
  NetWorkCheckTest() : engine(services()) {
    vh::installAddOns(engine);
    vh::Net::of(engine).setEndpoint("probe", server.url("/ok"));
  }
  static vh::EngineServices services() {
    vh::EngineServices s;
    s.assets = std::string(VARNHOLT_TEST_DIR) + "/data";
    return s;
  }
  // A frame of 0.1 s of game time after a short real pause, in which the loopback
  // server answers or the refused connection shows.
  void frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.frame(0.1);
  }
  // Game seconds until networkState reads `state`; a negative number when it
  // did not within `limit` game seconds.
  double secondsUntil(bool state, double limit) {
    const double start = engine.time().time;
    while (engine.time().time - start <= limit) {
      if (monitor->networkState == state) return engine.time().time - start;
      frame();
    }
    return -1;
  }
  // Probes the server has answered, from the client's record.
  int answers() {
    int n = 0;
    for (const vh::HttpTraffic& t : vh::Net::of(engine).http().traffic()) n += t.outcome == "ok 200";
    return n;
  }

  vh::test::LoopbackServer server;
  vh::Engine engine;
  NetWorkCheck* monitor = nullptr;
};

TEST_F(NetWorkCheckTest, FalseUntilTheFirstAnswerThenFollowsTheServerWithinOneCycle) {
  ASSERT_TRUE(engine.loadSceneNow("NetWorkCheck")) << engine.loadError();
  monitor = engine.find("Options")->getComponent<NetWorkCheck>();
  ASSERT_NE(monitor, nullptr);
  // Until the probe has been answered the network counts as unreachable.
  while (answers() == 0 && engine.time().time < 5) {
    EXPECT_FALSE(monitor->networkState) << "at " << engine.time().time << " s, before any answer";
    frame();
  }
  ASSERT_EQ(answers(), 1);
  const double first = secondsUntil(true, 0.5);
  EXPECT_GE(first, 0) << "the answer reaches the monitor in the next frame";

  // The cycle is the probe's own time plus 3 s of game time, so a change shows
  // within 5 + 3 s; the server here answers (or refuses) at once.
  const double cycle = vh::HttpConnectivity::kTimeoutSeconds + 3;
  server.stop();
  const double down = secondsUntil(false, cycle);
  EXPECT_GE(down, 0) << "still reachable " << cycle << " s after the server stopped";
  const int probesBefore = server.requests();
  server.start();
  const double up = secondsUntil(true, cycle);
  EXPECT_GE(up, 0) << "still unreachable " << cycle << " s after the server started";
  EXPECT_GT(server.requests(), probesBefore);
  // Probes come one cycle apart, not every frame.
  const int at = server.requests();
  for (int i = 0; i < 20; ++i) frame();  // 2 s of game time, inside the 3 s pause
  EXPECT_EQ(server.requests(), at);
}

}  // namespace
