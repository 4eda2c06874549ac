// Drawing one frame of a busy screen in the window backend: ten business rows with
// icon, name, progress bar, buy button and labels, plus a header, in both layouts
// (300 elements, one layout shown), painted by SDL's software renderer into a
// 960 x 540 surface. The cash label changes every frame, as it does in play:
// BM_DrawFrame300 draws everything each time, BM_UpdateFrame300 as the window does
// (only the changed parts), BM_UpdateStillFrame300 a frame where nothing changed.
// Then the UI model without pixels: a draw list and a hit test, and the per-frame step.
#include <benchmark/benchmark.h>
#if VARNHOLT_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <cstdlib>
#include <string>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#if VARNHOLT_HAS_WINDOW
#include "platform/sdl/painter.h"
#endif
#include "platform/ui.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_rect.h"
#include "platform/ui_text.h"

namespace vh {
namespace {

GameObject* element(Engine& e, GameObject* parent, const std::string& name, float x, float y, float w, float h) {
  GameObject* o = e.createObject(name, parent);
  o->addComponent<UiRect>()->setSize(w, h);
  o->transform().position = {x, y, 0};
  return o;
}

UiImage* image(Engine& e, GameObject* parent, const std::string& name, float x, float y, float w, float h, Color c) {
  auto* i = element(e, parent, name, x, y, w, h)->addComponent<UiImage>();
  i->color = c;
  return i;
}

UiText* label(Engine& e, GameObject* parent, const std::string& name, float x, float y, float w, const std::string& text,
              float size) {
  auto* t = element(e, parent, name, x, y, w, size * 1.4f)->addComponent<UiText>();
  t->text = text;
  t->fontSize = size;
  return t;
}

// 150 elements: a header of 5 and ten rows of 14.5 on average.
UiText* buildLayout(Engine& e, GameObject* root, const std::string& name, float w, float h, bool portrait) {
  GameObject* panel = element(e, root, name, 0, 0, 0, 0);
  auto* r = panel->getComponent<UiRect>();
  r->setAnchors({0, 0}, {1, 1});
  panel->addComponent<UiImage>()->color = {0.93f, 0.95f, 0.98f, 1};
  image(e, panel, "Header", 0, h / 2 - 30, w, 60, {0.16f, 0.2f, 0.3f, 1});
  UiText* cash = label(e, panel, "Cash", 0, h / 2 - 30, 400, "$0", 30);
  image(e, panel, "Chips", w / 2 - 40, h / 2 - 30, 40, 40, {1, 1, 1, 1})->sprite.name = "chip";
  label(e, panel, "ChipsText", w / 2 - 110, h / 2 - 30, 100, "125", 22);
  const int cols = portrait ? 1 : 2;
  const float rowW = portrait ? w - 20 : w / 2 - 20;
  const float rowH = portrait ? 80 : 85;
  for (int i = 0; i < 10; ++i) {
    const float x = cols == 1 ? 0 : (i % 2 == 0 ? -w / 4 : w / 4);
    const float y = h / 2 - 110 - (cols == 1 ? i : i / 2) * (rowH + 6);
    GameObject* row = element(e, panel, "Row" + std::to_string(i), x, y, rowW, rowH);
    auto* bg = row->addComponent<UiImage>();
    bg->shape = "rounded";
    static const char* icons[] = {"icon_miner", "icon_eth",       "icon_dodge",      "icon_btccash", "icon_lite",
                                  "icon_ripple", "icon_neo", "icon_contracts", "icon_blockchain", "icon_ico"};
    image(e, row, "Icon", -rowW / 2 + 40, 0, 64, 64, {1, 1, 1, 1})->sprite.name = icons[i];
    label(e, row, "Name", -rowW / 2 + 140, 22, 160, "Business " + std::to_string(i + 1), 18);
    image(e, row, "BarBack", 0, -5, rowW * 0.45f, 18, {0.8f, 0.82f, 0.86f, 1});
    auto* bar = image(e, row, "Bar", 0, -5, rowW * 0.45f, 18, {0.18f, 0.8f, 0.44f, 1});
    bar->setFill(FillMethod::Horizontal);
    bar->fillAmount = 0.1f * (i + 1);
    label(e, row, "Profit", 0, -5, rowW * 0.45f, "$1.25 Million", 14);
    auto* circle = image(e, row, "Cycle", -rowW / 2 + 40, 0, 72, 72, {1, 0.8f, 0.2f, 0.6f});
    circle->setFill(FillMethod::Radial);
    circle->fillAmount = 0.07f * (i + 1);
    circle->shape = "circle";
    GameObject* buy = element(e, row, "BuyBtn", rowW / 2 - 70, 0, 120, 56);
    auto* bb = buy->addComponent<UiImage>();
    bb->color = {0.2f, 0.6f, 0.86f, 1};
    bb->shape = "rounded";
    buy->addComponent<UiButton>();
    label(e, buy, "Text01", 0, 10, 110, "Buy x1", 16);
    label(e, buy, "Text02", 0, -12, 110, "$" + std::to_string(4 * (i + 1)) + ".00<size=10> Million", 14);
    label(e, row, "Level", -rowW / 2 + 40, -34, 60, std::to_string(25 * (i + 1)), 14);
    image(e, row, "Manager", rowW / 2 - 150, 20, 24, 24, {1, 1, 1, 1})->sprite.name = "programmer";
    if (i % 2 == 0) label(e, row, "Timer", rowW / 2 - 150, -20, 80, "00:00:0" + std::to_string(i), 12);
    image(e, row, "Badge", -rowW / 2 + 70, 30, 20, 20, {1, 1, 1, 1})->sprite.name = "badge";
    label(e, row, "Multiplier", rowW / 2 - 150, 0, 60, "x" + std::to_string(i + 2), 12);
  }
  return cash;
}

// The busy screen: both layouts under a canvas, the portrait one hidden.
struct BusyScreen {
  static UiSystem& installed(Engine& e) {
    installAddOns(e);
    return UiSystem::of(e);
  }
  BusyScreen() : ui(installed(engine)) {
    engine.device().screenWidth = 960;
    engine.device().screenHeight = 540;
    root = engine.createObject("Canvas");
    auto* r = root->addComponent<UiRect>();
    r->setAnchors({0, 0}, {1, 1});
    r->setSize(0, 0);
    cash = buildLayout(engine, root, "LandScape", 960, 540, false);
    buildLayout(engine, root, "Portrait", 540, 960, true)->gameObject().parent()->setActive(false);
  }
  void earn() {
    money *= 1.0001;
    cash->text = "$" + std::to_string(static_cast<long long>(money));
  }
  Engine engine;
  UiSystem& ui;
  GameObject* root = nullptr;
  UiText* cash = nullptr;
  double money = 1234567;
};

#if VARNHOLT_HAS_WINDOW
// A 960 x 540 surface in the pixel format of an X11 window, and SDL's software renderer on it.
struct SoftwareTarget {
  SoftwareTarget() {
    SDL_SetMainReady();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

void BM_DrawFrame300(benchmark::State& state) {
  BusyScreen screen;
  std::size_t all = 0;
  std::vector<GameObject*> stack{screen.root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->getComponent<UiRect>() && o != screen.root) ++all;
    for (const auto& c : o->children()) stack.push_back(c.get());
  }
  SoftwareTarget target;
  UiPainter painter(target.renderer, VARNHOLT_ASSETS_DIR);
  painter.draw(screen.ui);  // loads sprites and fonts once
  // VARNHOLT_BENCH_SHOT=file.png keeps a picture of the screen measured.
  if (const char* shot = std::getenv("VARNHOLT_BENCH_SHOT")) IMG_SavePNG(target.surface, shot);
  for (auto _ : state) {
    screen.earn();
    painter.draw(screen.ui);
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = static_cast<double>(all);
  state.counters["drawn"] = static_cast<double>(screen.ui.drawList().size());
}
BENCHMARK(BM_DrawFrame300)->Unit(benchmark::kMillisecond);

void updateFrames(benchmark::State& state, bool cashChanges) {
  BusyScreen screen;
  SoftwareTarget target;
  UiPainter painter(target.renderer, VARNHOLT_ASSETS_DIR);
  painter.setDrawInPlace(true);  // as on the window's own surface
  painter.update(screen.ui);
  long long pixels = 0;
  for (auto _ : state) {
    if (cashChanges) screen.earn();
    painter.update(screen.ui);
    SDL_RenderFlush(target.renderer);
    pixels += painter.lastUpdate().pixels;
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
void BM_UpdateFrame300(benchmark::State& state) { updateFrames(state, true); }
void BM_UpdateStillFrame300(benchmark::State& state) { updateFrames(state, false); }
BENCHMARK(BM_UpdateFrame300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStillFrame300)->Unit(benchmark::kMillisecond);
#endif

// The UI model's share of a frame: layout, draw list and a hit test, no pixels.
void BM_LayoutAndHitTest300(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.ui.drawList().size());
    benchmark::DoNotOptimize(screen.ui.hitTest({200, 100}).button);
  }
}
BENCHMARK(BM_LayoutAndHitTest300)->Unit(benchmark::kMicrosecond);

// What the UI does every frame on its own (tweens, layout offsets, list rows).
void BM_UiFrameStep300(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) screen.ui.frame();
}
BENCHMARK(BM_UiFrameStep300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vh
