// The life of a headless game as the driver plays it (the SQLite save in a fresh
// data folder, the log file, the virtual clock):
// - a cold start of MainScene to its first frame, and the quit after it;
// - the heap of an idle MainScene (nothing bought) after one hour and after
//   twenty-four hours of game time: what a day of play leaves behind.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/session.h"
#include "platform/log.h"

namespace {

std::filesystem::path freshDataDir(const std::string& what) {
  static int serial = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("varnholt-bench-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  return dir;
}

vh::LaunchOptions headless(const std::filesystem::path& dir) {
  vh::LaunchOptions o;
  o.headless = true;
  o.dataDir = dir;
  o.assets = VARNHOLT_ASSETS_DIR;
  o.scene = "MainScene";
  o.clock = "2024-01-01T00:00:00+00:00";
  return o;
}

void BM_MainSceneColdStartFirstFrameAndQuit(benchmark::State& state) {
  vh::log::setStderr(false);
  for (auto _ : state) {
    state.PauseTiming();
    const auto dir = freshDataDir("start");
    state.ResumeTiming();
    {
      vh::Session session(headless(dir), true);
      std::string error;
      if (!session.start(error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      session.step(1.0 / 60);
      session.engine().quit();
    }
    state.PauseTiming();
    vh::log::closeFile();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainSceneColdStartFirstFrameAndQuit)->Unit(benchmark::kMillisecond);

// Bytes the program holds on the heap now.
double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// Game time runs in frames of a tenth of a second, so a day takes 864,000 frames;
// the heap is read every game minute and its highest reading kept.
void BM_IdleMainSceneHeapOverADay(benchmark::State& state) {
  vh::log::setStderr(false);
  constexpr double kFrame = 0.1;
  constexpr int kFramesPerMinute = 600;
  for (auto _ : state) {
    const auto dir = freshDataDir("day");
    double peakFirstHour = 0, peakDay = 0, atStart = 0;
    {
      vh::Session session(headless(dir), true);
      std::string error;
      if (!session.start(error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      session.step(kFrame);
      atStart = heapInUse();
      for (int minute = 1; minute <= 24 * 60; ++minute) {
        for (int f = 0; f < kFramesPerMinute; ++f) session.step(kFrame);
        const double now = heapInUse();
        peakDay = std::max(peakDay, now);
        if (minute <= 60) peakFirstHour = std::max(peakFirstHour, now);
      }
      session.engine().quit();
    }
    vh::log::closeFile();
    std::filesystem::remove_all(dir);
    state.counters["heap_start_MB"] = atStart / 1e6;
    state.counters["peak_1h_MB"] = peakFirstHour / 1e6;
    state.counters["peak_24h_MB"] = peakDay / 1e6;
    state.counters["growth_24h_vs_1h_MB"] = (peakDay - peakFirstHour) / 1e6;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
  }
}
BENCHMARK(BM_IdleMainSceneHeapOverADay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
