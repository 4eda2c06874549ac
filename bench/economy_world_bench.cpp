// A frame of the main world with all ten businesses unlocked and managed, their
// cycles running and paying (no window: the UI model steps, nothing is drawn);
// the same with a wheel multiplier running, and without the wheel's read; and
// the wallet's big-number words as the rows call them.
#include <benchmark/benchmark.h>

#include <cfloat>

#include "economy/EconomyHooks.h"
#include "economy/MoneyManager.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/orientation.h"

namespace {

const char* const kCodes[] = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                              "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};

std::unique_ptr<vh::Engine> mainWorld() {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  auto engine = std::make_unique<vh::Engine>(std::move(s));
  vh::installAddOns(*engine);
  if (!engine->loadSceneNow("MainScene")) return nullptr;
  // The prestige manager is not in the game yet: take its message so the log stays quiet.
  engine->bus().listen("OnCheckInvestors", [](const vh::Message&) {});
  engine->bus().send("OnIncrementMoney", 1e15);
  for (int i = 0; i < 2; ++i) engine->frame(1.0 / 60);
  for (const char* code : kCodes) {
    engine->bus().send(std::string("OnUnlocked_Button_") + code, 0);
    engine->bus().send(std::string("OnHireManager") + code, 0);
  }
  return engine;
}

void BM_MainSceneFrameTenManagedRows(benchmark::State& state) {
  auto engine = mainWorld();
  if (!engine) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  for (auto _ : state) engine->frame(1.0 / 60);
}
BENCHMARK(BM_MainSceneFrameTenManagedRows)->Unit(benchmark::kMicrosecond);

// The same frame with the cards put away, so the UI model's layout pass has
// nothing to walk: what the economy itself costs a frame.
void BM_MainSceneFrameTenManagedRowsCardsHidden(benchmark::State& state) {
  auto engine = mainWorld();
  if (!engine) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  for (const char* code : kCodes) {
    vh::GameObject* row = engine->find(std::string("Generators/LandScape/") + code);
    row->getComponent<vh::LayoutFollow>()->setEnabled(false);
    row->findChild("Land")->setActive(false);
    row->findChild("Port")->setActive(false);
  }
  engine->find("Hud")->setActive(false);
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  for (auto _ : state) engine->frame(1.0 / 60);
}
BENCHMARK(BM_MainSceneFrameTenManagedRowsCardsHidden)->Unit(benchmark::kMicrosecond);

// The same frame while a wheel multiplier runs (x3 for an hour): every payout
// reads it from "SpinHandler", and its countdown writes its labels each frame.
void BM_MainSceneFrameTenManagedRowsWheelRunning(benchmark::State& state) {
  auto engine = mainWorld();
  if (!engine) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  engine->bus().send("OnSpinnerGiveReward", 3);
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  for (auto _ : state) engine->frame(1.0 / 60);
}
BENCHMARK(BM_MainSceneFrameTenManagedRowsWheelRunning)->Unit(benchmark::kMicrosecond);

// What the frame costs a world whose rows count the wheel as 0 without asking
// (the wheel put away and its source taken out): the figure the wheel's read
// is measured against.
void BM_MainSceneFrameTenManagedRowsWheelNotRead(benchmark::State& state) {
  auto engine = mainWorld();
  if (!engine) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  engine->find("SpinHandler")->setActive(false);
  EconomyHooks::WheelMultiplierSource reading = EconomyHooks::wheelMultiplierSource();
  EconomyHooks::setWheelMultiplier({});
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  for (auto _ : state) engine->frame(1.0 / 60);
  EconomyHooks::setWheelMultiplier(std::move(reading));
}
BENCHMARK(BM_MainSceneFrameTenManagedRowsWheelNotRead)->Unit(benchmark::kMicrosecond);

void BM_GetStringForValue(benchmark::State& state) {
  auto engine = mainWorld();
  if (!engine) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  auto* wallet = engine->find("Managers/MoneyManager")->getComponent<MoneyManager>();
  const double values[] = {1, 4.28, 52.72, 184561.35, 1250000, 7.9e12, 3.3e40, DBL_MAX};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wallet->GetStringForValue(values[i]));
    i = (i + 1) % std::size(values);
  }
}
BENCHMARK(BM_GetStringForValue);

}  // namespace

namespace {
void BM_MainSceneFrameIdle(benchmark::State& state) {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  vh::Engine engine(std::move(s));
  vh::installAddOns(engine);
  engine.loadSceneNow("MainScene");
  for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_MainSceneFrameIdle)->Unit(benchmark::kMicrosecond);
}  // namespace
