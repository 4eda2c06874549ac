// The earnings ticker's frame step with screen 4 open: both pairs looked at, the
// shown one moved, its width read from the cache. Held to 1 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "economy/GameManager.h"
#include "platform/engine.h"
#include "shell/Scroll.h"

namespace {

void tickerStep(benchmark::State& state, int width, int height) {
  std::unique_ptr<vh::Engine> engine = benchWorld(state, width, height);
  if (!engine) return;
  vh::GameObject* screens = engine->find("Screens");
  vh::GameObject* managers = engine->find("Managers/GameScreenManager");
  Scroll* ticker = screens ? screens->getComponent<Scroll>() : nullptr;
  GameManager* gm = managers ? managers->getComponent<GameManager>() : nullptr;
  if (!ticker || !gm) {
    state.SkipWithError("no ticker on Screens");
    return;
  }
  gm->OnShowScreen(4);
  // Past the first rebuild, 1 s after the world starts.
  for (int i = 0; i < 90; ++i) engine->frame(1.0 / 60);
  for (auto _ : state) ticker->onFrame();
  benchmark::DoNotOptimize(ticker->speed);
}

void BM_TickerStepLandscape(benchmark::State& state) { tickerStep(state, 960, 540); }
BENCHMARK(BM_TickerStepLandscape)->Unit(benchmark::kMicrosecond);

void BM_TickerStepPortrait(benchmark::State& state) { tickerStep(state, 540, 960); }
BENCHMARK(BM_TickerStepPortrait)->Unit(benchmark::kMicrosecond);

}  // namespace
