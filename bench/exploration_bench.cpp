// The exploration's walking scenery: one step of GroundScriptParallax in the main
// world while the characters walk, each layer's tiles recycled as they leave.
// Held to 5 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "platform/engine.h"
#include "worlds/GroundScriptParallax.h"

namespace {

void sceneryStep(benchmark::State& state, int width, int height) {
  std::unique_ptr<vh::Engine> engine = benchWorld(state, width, height);
  if (!engine) return;
  for (int i = 0; i < 2; ++i) engine->frame(1.0 / 60);
  vh::GameObject* walk = engine->find("Exploration/Walk");
  GroundScriptParallax* scenery = walk ? walk->getComponent<GroundScriptParallax>() : nullptr;
  if (!scenery) {
    state.SkipWithError("no scenery on Exploration/Walk");
    return;
  }
  engine->bus().send("OnStartAnimWalk", 0);
  engine->frame(1.0 / 60);
  for (auto _ : state) scenery->onFrame();
  benchmark::DoNotOptimize(scenery->OnStartAnimation);
}

void BM_ExplorationSceneryStepLandscape(benchmark::State& state) { sceneryStep(state, 960, 540); }
BENCHMARK(BM_ExplorationSceneryStepLandscape)->Unit(benchmark::kMicrosecond);

void BM_ExplorationSceneryStepPortrait(benchmark::State& state) { sceneryStep(state, 540, 960); }
BENCHMARK(BM_ExplorationSceneryStepPortrait)->Unit(benchmark::kMicrosecond);

}  // namespace
