// Engine hot paths: a delay-0 send to ten listeners, and one frame of a scene with
// 1,000 components that step every frame and 200 running routines.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace vh {
namespace {

void BM_SendToTenListeners(benchmark::State& state) {
  Bus bus;
  double sum = 0;
  for (int i = 0; i < 10; ++i) {
    bus.listen("OnIncrementMoney", [&sum](const Message& m) { sum += std::get<double>(m.payload); });
  }
  for (auto _ : state) {
    bus.send("OnIncrementMoney", 1.5);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SendToTenListeners);

class Spinner : public Component {
 public:
  void onFrame() override { timeLeft -= time().dt(); if (timeLeft < 0) timeLeft += 1; }
  Routine loop() {
    while (true) {
      co_await nextFrame();
      ++ticks;
    }
  }
  float timeLeft = 1;
  int ticks = 0;
};
VH_COMPONENT(Spinner);

void BM_FrameOfThousandComponentsAndTwoHundredRoutines(benchmark::State& state) {
  Engine engine;
  // Ten rows of a hundred objects, as a deep-ish scene would have.
  std::vector<Spinner*> spinners;
  for (int row = 0; row < 10; ++row) {
    GameObject* parent = engine.createObject("Row" + std::to_string(row));
    for (int i = 0; i < 100; ++i) {
      GameObject* o = engine.createObject("Item" + std::to_string(i), parent);
      spinners.push_back(o->addComponent<Spinner>());
    }
  }
  for (int i = 0; i < 200; ++i) spinners[static_cast<std::size_t>(i) * 5]->startRoutine(spinners[static_cast<std::size_t>(i) * 5]->loop());
  engine.frame(1.0 / 60);
  for (auto _ : state) {
    engine.frame(1.0 / 60);
  }
  benchmark::DoNotOptimize(spinners.front()->ticks);
}
BENCHMARK(BM_FrameOfThousandComponentsAndTwoHundredRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vh
