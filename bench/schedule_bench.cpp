// A frame of the main world while the events schedule counts five events down
// (two starting, three running, each text rewritten every frame), the same
// frame with no event active, and the schedule service's own per-frame step:
// the events' share of a frame (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "worlds/TimeOnlineManagerEvent.h"

namespace {

// Far from their starts and ends, so no countdown ends however long a run lasts.
const char* const kFiveCounting = R"({"Event_Palvex": {
  "BirthdayDash_Event": {"Starting_Time": "10/28/2024 09:00PM", "End_Time": "11/20/2026 09:00PM", "Start_Event": true},
  "BillionairesClub_Event": {"Starting_Time": "11/10/2025 10:00AM", "End_Time": "11/27/2025 10:00AM", "Start_Event": true},
  "Graveyard_Event": {"Starting_Time": "10/30/2025 11:15PM", "End_Time": "11/06/2025 11:15PM", "Start_Event": "true"},
  "IndependenceDay_Event": {"Starting_Time": "10/01/2024 12:00AM", "End_Time": "12/08/2026 12:00AM", "Start_Event": true},
  "Coachella_Event": {"Starting_Time": "10/11/2024 12:00PM", "End_Time": "12/20/2026 12:00PM", "Start_Event": true}
}})";
const char* const kNoEvents = R"({"Event_Palvex": {}})";
const char* const kClock = R"({"utc_datetime": "2024-10-30T21:15:03.120394+00:00"})";

// The main world after its first refresh, with the schedule put in place.
std::unique_ptr<vh::Engine> mainWorld(const char* schedule) {
  vh::EngineServices s;
  s.assets = VARNHOLT_ASSETS_DIR;
  auto engine = std::make_unique<vh::Engine>(std::move(s));
  vh::installAddOns(*engine);
  if (!engine->loadSceneNow("MainScene")) return nullptr;
  engine->bus().listen("OnCheckInvestors", [](const vh::Message&) {});
  // Past the world's own refresh 1 s in, so nothing replaces the schedule below.
  for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);
  TimeOnlineManagerEvent* service = TimeOnlineManagerEvent::of(*engine);
  if (!service) return nullptr;
  service->refreshWith({true, schedule}, {true, kClock});
  for (int i = 0; i < 60; ++i) engine->frame(1.0 / 60);
  return engine;
}

void BM_MainWorldFrameFiveCountingEvents(benchmark::State& state) {
  auto engine = mainWorld(kFiveCounting);
  if (!engine || !TimeOnlineManagerEvent::of(*engine)->hasActiveEvent) {
    state.SkipWithError("no world with five counting events");
    return;
  }
  for (auto _ : state) engine->frame(1.0 / 60);
}
BENCHMARK(BM_MainWorldFrameFiveCountingEvents)->Unit(benchmark::kMicrosecond);

void BM_MainWorldFrameNoEvent(benchmark::State& state) {
  auto engine = mainWorld(kNoEvents);
  if (!engine || TimeOnlineManagerEvent::of(*engine)->hasActiveEvent) {
    state.SkipWithError("no world without events");
    return;
  }
  for (auto _ : state) engine->frame(1.0 / 60);
}
BENCHMARK(BM_MainWorldFrameNoEvent)->Unit(benchmark::kMicrosecond);

// The service's step alone, as the frame runs it: five countdowns and texts.
void BM_ScheduleStepFiveCountingEvents(benchmark::State& state) {
  auto engine = mainWorld(kFiveCounting);
  TimeOnlineManagerEvent* service = engine ? TimeOnlineManagerEvent::of(*engine) : nullptr;
  if (!service || !service->hasActiveEvent) {
    state.SkipWithError("no world with five counting events");
    return;
  }
  for (auto _ : state) {
    service->onFrame();
    benchmark::DoNotOptimize(service->textTimer.data());
  }
}
BENCHMARK(BM_ScheduleStepFiveCountingEvents)->Unit(benchmark::kNanosecond);

}  // namespace
