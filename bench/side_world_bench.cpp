// A frame of each side world, the resort and the old-school banker, with all
// ten businesses unlocked and managed, their cycles running and paying (no
// window: the UI model steps, nothing is drawn). Held to the main world's frame
// budget of 50 us.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "platform/add_ons.h"
#include "platform/engine.h"

namespace {

struct SideWorld {
  const char* scene;
  std::array<const char*, 10> codes;
};

const SideWorld kResort{"Resort",
                        {"BeachDrinks", "PoolCabana", "ScubaLessons", "Parasailing", "SunsetRestaurant",
                         "IslandDayTours", "PrivateBoating", "BeachHotel", "ResortChain", "Airline"}};
const SideWorld kBanker{"Banker",
                        {"Stocks", "Bonds", "Cars", "Housing", "Personal", "Credit", "Insurance", "Debit", "Savings",
                         "Space"}};

std::unique_ptr<vh::Engine> managedWorld(const SideWorld& w) {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  auto engine = std::make_unique<vh::Engine>(std::move(s));
  vh::installAddOns(*engine);
  if (!engine->loadSceneNow(w.scene)) return nullptr;
  engine->bus().send("OnIncrementMoney", 1e15);
  for (int i = 0; i < 2; ++i) engine->frame(1.0 / 60);
  for (const char* code : w.codes) {
    engine->bus().send(std::string("OnUnlocked_Button_") + code, 0);
    engine->bus().send(std::string("OnHireManager") + code, 0);
  }
  return engine;
}

void sideWorldFrame(benchmark::State& state, const SideWorld& w) {
  auto engine = managedWorld(w);
  if (!engine) {
    state.SkipWithError("the side world did not load");
    return;
  }
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  for (auto _ : state) engine->frame(1.0 / 60);
}

void BM_ResortFrameTenManagedRows(benchmark::State& state) { sideWorldFrame(state, kResort); }
BENCHMARK(BM_ResortFrameTenManagedRows)->Unit(benchmark::kMicrosecond);

void BM_BankerFrameTenManagedRows(benchmark::State& state) { sideWorldFrame(state, kBanker); }
BENCHMARK(BM_BankerFrameTenManagedRows)->Unit(benchmark::kMicrosecond);

}  // namespace
