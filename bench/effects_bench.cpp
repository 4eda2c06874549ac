// The effect pool under a steady stream of floating texts: 200 a second from a
// pooled template, each going back to its pool when its one-second rise ends,
// so about 200 are alive at any time. Measured, without rendering:
//   - BM_FloatingTextsTwoHundredASecond: a frame of the stream (spawns, rises,
//     returns) after a 2 s warm-up, with the heap allocations per spawn and
//     return counted by this binary's own operator new (the "allocs/spawn"
//     counter; the pool's promise is 0);
//   - BM_WarmSpawnAndReturn: one spawn from a warm pool (200 busy copies ahead
//     of the free ones) and its return;
//   - BM_FrameOfTwoHundredLiveTexts: a frame with 200 texts rising.
// This is its own executable: the counting operator new must not reach the
// other benchmarks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>
#include <cstdlib>
#include <new>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_rect.h"
#include "platform/ui_text.h"
#include "shell/GameObjectUtil.h"
#include "shell/RecycleGameObject.h"
#include "shell/TmproAnimBonus.h"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vh {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kPerSecond = 200;

struct Stream {
  Stream() {
    EngineServices services;
    services.assets = VARNHOLT_ASSETS_DIR;
    engine = std::make_unique<Engine>(std::move(services));
    installAddOns(*engine);
    GameObject* canvas = engine->createObject("Canvas");
    canvas->addComponent<UiRect>();
    text = engine->createObject("BonusText", canvas);
    text->setActive(false);
    text->addComponent<UiRect>()->setSize(120, 40);
    text->addComponent<UiText>()->text = "$1.5 million";
    text->addComponent<RecycleGameObject>();
    auto* rise = text->addComponent<TmproAnimBonus>();
    rise->moveDis = 80;
    rise->timeMove = 1;
  }
  // One frame of the stream: this frame's share of the spawns, then the frame.
  void frame() {
    owed += kPerSecond * kFrame;
    while (owed >= 1) {
      owed -= 1;
      GameObjectUtil::Instantiate(*text, Vec3{static_cast<float>(spawns % 20) * 10, 0, 0});
      ++spawns;
    }
    engine->frame(kFrame);
  }
  std::unique_ptr<Engine> engine;
  GameObject* text = nullptr;
  double owed = 0;
  std::size_t spawns = 0;
};

void BM_FloatingTextsTwoHundredASecond(benchmark::State& state) {
  Stream s;
  for (int i = 0; i < 120; ++i) s.frame();  // 2 s warm-up: the pool has grown to what the stream needs
  const std::size_t spawnsBefore = s.spawns;
  const std::size_t allocsBefore = allocations.load();
  for (auto _ : state) s.frame();
  const double spawned = static_cast<double>(s.spawns - spawnsBefore);
  const double allocs = static_cast<double>(allocations.load() - allocsBefore);
  state.counters["allocs/spawn"] = spawned > 0 ? allocs / spawned : 0;
  state.counters["spawns"] = spawned;
}
BENCHMARK(BM_FloatingTextsTwoHundredASecond)->Unit(benchmark::kMicrosecond);

void BM_WarmSpawnAndReturn(benchmark::State& state) {
  Stream s;
  for (int i = 0; i < 120; ++i) s.frame();
  // Every copy busy but one free one at the end of the list.
  std::vector<GameObject*> busy;
  for (int i = 0; i < 200; ++i) busy.push_back(GameObjectUtil::Instantiate(*s.text, Vec3{}));
  GameObjectUtil::Destroy(*busy.back());
  const std::size_t allocsBefore = allocations.load();
  std::size_t n = 0;
  for (auto _ : state) {
    GameObject* o = GameObjectUtil::Instantiate(*s.text, Vec3{1, 2, 0});
    GameObjectUtil::Destroy(*o);
    ++n;
  }
  state.counters["allocs/spawn"] = n ? static_cast<double>(allocations.load() - allocsBefore) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_WarmSpawnAndReturn)->Unit(benchmark::kNanosecond);

void BM_FrameOfTwoHundredLiveTexts(benchmark::State& state) {
  Stream s;
  s.text->getComponent<TmproAnimBonus>()->timeMove = 1e9f;  // they rise for the whole run
  for (int i = 0; i < 200; ++i) GameObjectUtil::Instantiate(*s.text, Vec3{static_cast<float>(i), 0, 0});
  s.engine->frame(kFrame);
  for (auto _ : state) s.engine->frame(kFrame);
}
BENCHMARK(BM_FrameOfTwoHundredLiveTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vh
