// One poll of the main world's cash upgrade list (502 catalogue rows, 1,004
// cards): the ten shown rows checked against the cash, their buttons recoloured,
// the tutorial, menu-dot and aid messages sent. Target: under 20 µs.
#include <benchmark/benchmark.h>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "upgrades/UpGradeScript.h"

namespace {

std::unique_ptr<vh::Engine> mainWorld(double cash) {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  auto engine = std::make_unique<vh::Engine>(std::move(s));
  vh::installAddOns(*engine);
  if (!engine->loadSceneNow("MainScene")) return nullptr;
  // Both aids bought: the poll also feeds them.
  engine->bus().send("OnShowQuickBuyUpgrades", 0);
  engine->bus().send("OnShowEzBuyUpgrades", 0);
  engine->bus().send("OnIncrementMoney", cash);
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  return engine;
}

void pollCashList(benchmark::State& state, double cash) {
  auto engine = mainWorld(cash);
  UpGradeScript* list = nullptr;
  if (engine) {
    if (auto* o = engine->find("Upgrades/CashUpgradeManager")) list = o->getComponent<UpGradeScript>();
  }
  if (!list || list->CashUpgradeObject.size() != 502) {
    state.SkipWithError("MainScene's cash list did not load");
    return;
  }
  for (auto _ : state) list->checkBuy();
  benchmark::DoNotOptimize(list->tempNumToQuickBuy);
}

// Every shown row affordable (the most work a poll does) and none affordable.
void BM_CashListPollAllAffordable(benchmark::State& state) { pollCashList(state, 1e300); }
void BM_CashListPollNoneAffordable(benchmark::State& state) { pollCashList(state, 0); }
BENCHMARK(BM_CashListPollAllAffordable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CashListPollNoneAffordable)->Unit(benchmark::kMicrosecond);

}  // namespace
