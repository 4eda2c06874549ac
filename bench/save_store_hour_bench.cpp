// What a played hour costs the disk: MainScene headless at 60 frames a second with
// all ten businesses unlocked and managed, saving to a real file in a temporary
// folder exactly as the game does (opened as the session opens it, the engine
// committing at the end of every frame that changed something). Counts the bytes
// this process hands to write calls during the hour (the save's file, its
// write-ahead log and its change log are the only files written) and the largest
// each log grows. Target: under 2 MB an hour.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/add_ons.h"
#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;

const char* const kCodes[] = {"Miner", "ETH", "DodgeCoin", "BTCCash", "LiteCoin",
                              "Ripple", "NEO", "SmartContracts", "BlockChain", "ICO"};

// Bytes this process has passed to write calls so far, all threads together.
double bytesWrittenSoFar() {
  std::ifstream in("/proc/self/io");
  std::string name;
  double value = 0;
  while (in >> name >> value) {
    if (name == "wchar:") return value;
  }
  return 0;
}

void BM_SaveBytesPerHourOfManagedPlay(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("varnholt_save_hour_" + std::to_string(::getpid()));
  const int minutes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    fs::remove_all(folder);
    double written = 0;
    std::uintmax_t largestLog = 0;
    std::uintmax_t largestChanges = 0;
    {
      vh::EngineServices s;
      s.assets = VARNHOLT_ASSETS_DIR;
      s.save = std::make_unique<vh::SaveStore>(
          vh::SaveStore::open(folder, [](std::string) {}, vh::SaveStore::FrameWrites::ChangeLog));
      vh::Engine engine(std::move(s));
      vh::installAddOns(engine);
      if (!engine.loadSceneNow("MainScene")) {
        state.SkipWithError("MainScene did not load");
        return;
      }
      // The prestige manager is not in the game yet: take its message so the log stays quiet.
      engine.bus().listen("OnCheckInvestors", [](const vh::Message&) {});
      engine.bus().send("OnIncrementMoney", 1e15);
      for (int i = 0; i < 2; ++i) engine.frame(1.0 / 60);
      for (const char* code : kCodes) {
        engine.bus().send(std::string("OnUnlocked_Button_") + code, 0);
        engine.bus().send(std::string("OnHireManager") + code, 0);
      }
      for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);

      const double before = bytesWrittenSoFar();
      const fs::path wal = folder / "save.db-wal";
      const fs::path changes = folder / "save.db-recent";
      for (int frame = 0; frame < minutes * 60 * 60; ++frame) {
        engine.frame(1.0 / 60);
        if (frame % 60 == 0) {
          std::error_code ec;
          const auto walSize = fs::file_size(wal, ec);
          if (!ec) largestLog = std::max(largestLog, walSize);
          const auto changesSize = fs::file_size(changes, ec);
          if (!ec) largestChanges = std::max(largestChanges, changesSize);
        }
      }
      written = bytesWrittenSoFar() - before;
    }
    std::error_code ec;
    state.counters["bytes_per_hour"] = written * 60.0 / minutes;
    state.counters["largest_log_bytes"] = static_cast<double>(largestLog);
    state.counters["largest_change_log_bytes"] = static_cast<double>(largestChanges);
    state.counters["save_bytes"] = static_cast<double>(fs::file_size(folder / "save.db", ec));
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_SaveBytesPerHourOfManagedPlay)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
