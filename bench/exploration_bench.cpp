// The exploration's walking scenery: one step of GroundScriptParallax in the main
// world while the characters walk, each layer's tiles recycled as they leave.
// Held to 5 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "worlds/GroundScriptParallax.h"

namespace {

void sceneryStep(benchmark::State& state, int width, int height) {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  auto engine = std::make_unique<vh::Engine>(std::move(s));
  vh::installAddOns(*engine);
  engine->device().screenWidth = width;
  engine->device().screenHeight = height;
  engine->device().orientation = width > height ? vh::DeviceOrientation::LandscapeLeft : vh::DeviceOrientation::Portrait;
  if (!engine->loadSceneNow("MainScene")) {
    state.SkipWithError("the main world did not load");
    return;
  }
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
