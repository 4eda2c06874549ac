// A world for a benchmark: an engine with its add-ons on the game's data, the
// screen of the given size and orientation, and the scene loaded. Null (with
// the benchmark marked skipped) when the scene does not load.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/add_ons.h"
#include "platform/engine.h"

inline std::unique_ptr<vh::Engine> benchWorld(benchmark::State& state, int width, int height,
                                              const std::string& scene = "MainScene") {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  auto engine = std::make_unique<vh::Engine>(std::move(s));
  vh::installAddOns(*engine);
  engine->device().screenWidth = width;
  engine->device().screenHeight = height;
  engine->device().orientation = width > height ? vh::DeviceOrientation::LandscapeLeft : vh::DeviceOrientation::Portrait;
  if (!engine->loadSceneNow(scene)) {
    state.SkipWithError(("the world " + scene + " did not load").c_str());
    return nullptr;
  }
  return engine;
}
