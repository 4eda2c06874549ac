// The network add-on's per-frame step: with nothing in flight (target under
// 1 µs) and with three requests held open by a loopback server (target under
// 50 µs), the step every frame of the game pays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/net.h"
#include "tests/platform/loopback_server.h"

namespace vh {
namespace {

void BM_NetFrameIdle(benchmark::State& state) {
  Engine engine;
  installAddOns(engine);
  Net& net = Net::of(engine);
  for (auto _ : state) net.frame();
  if (net.http().inFlight() != 0) state.SkipWithError("a request is in flight");
}
BENCHMARK(BM_NetFrameIdle);

void BM_NetFrameThreeRequestsHeldOpen(benchmark::State& state) {
  test::LoopbackServer server;
  Engine engine;
  installAddOns(engine);
  Net& net = Net::of(engine);
  std::vector<std::shared_ptr<const HttpResponse>> held;
  for (int i = 0; i < 3; ++i) {
    HttpRequest request;
    request.url = server.url("/hold");
    request.timeoutSeconds = 600;
    held.push_back(net.http().get(request));
  }
  // Until the server holds all three, the transfers are still connecting.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.requests() < 3 && std::chrono::steady_clock::now() < until) {
    net.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (server.requests() < 3) state.SkipWithError("the server did not get the three requests");
  for (auto _ : state) net.frame();
  if (net.http().inFlight() != 3) state.SkipWithError("a held request ended during the run");
  held.clear();
  net.frame();
}
BENCHMARK(BM_NetFrameThreeRequestsHeldOpen);

}  // namespace
}  // namespace vh
