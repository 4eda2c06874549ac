// A busy frame's saves: 20 values changed (wallet doubles, counters, row record
// tags) and the end-of-frame commit, on a real file in a temporary folder, with a
// save already the size of a played game. Target: under 200 us per frame.
#include "platform/save_store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vh::SaveStore;

struct BenchFolder {
  fs::path path = fs::temp_directory_path() / ("varnholt_save_bench_" + std::to_string(::getpid()));
  BenchFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const std::vector<std::string> kRows = {"Miner",  "Farm",  "Rig",     "Exchange", "Vault",
                                        "Server", "Cloud", "Startup", "Bank",     "Satellite"};
const std::vector<std::string> kTags = {
    "Status",   "Level",       "Amount",        "AmountUpgrade", "percentIncrease",
    "HasManager", "HasAccountant", "progressTime", "time_GenLeft", "UpgradeLevel",
    "Unlocked", "UpgradeprofitMultiplier", "UnlockedprofitMultiplier", "angelMultiplier",
    "PermanentMultiplier"};

// Ten rows with fifteen tags each plus the world's other keys: a mid-game save.
void fillLikeAPlayedGame(SaveStore& save) {
  for (const auto& row : kRows) {
    for (const auto& tag : kTags) save.setDouble(SaveStore::tagKey("btnName_" + row, tag), 1.0);
  }
  for (int i = 0; i < 150; ++i) save.setInt("Misc_" + std::to_string(i) + "_Bitcoin", i);
  save.setBoolList("UpgradeList_Bitcoin", std::vector<bool>(240, false));
  save.setBoolArray("TotalTutorial", std::vector<bool>(14, true));
  save.commit();
}

// Arg 0: a transaction per commit; arg 1: the played game's change log.
void BM_TwentySavesAndCommit(benchmark::State& state) {
  BenchFolder folder;
  SaveStore save = SaveStore::open(folder.path, [](std::string) {},
                                   state.range(0) == 0 ? SaveStore::FrameWrites::EachCommit
                                                       : SaveStore::FrameWrites::ChangeLog);
  fillLikeAPlayedGame(save);

  // Keys built once, as the components keep theirs.
  std::vector<std::string> ints, doubles, tagged;
  for (int i = 0; i < 6; ++i) ints.push_back("Misc_" + std::to_string(i) + "_Bitcoin");
  for (const char* k : {"TotalMoney_Bitcoin", "TotalSeasonEarning_Bitcoin", "TotalLifeTimeEarning_Bitcoin",
                        "TotalGold", "TotalAngel_Bitcoin", "AdMultiplierTime_Bitcoin"}) {
    doubles.push_back(k);
  }
  for (int r = 0; r < 4; ++r) {
    tagged.push_back(SaveStore::tagKey("btnName_" + kRows[r], "time_GenLeft"));
    tagged.push_back(SaveStore::tagKey("btnName_" + kRows[r], "Level"));
  }

  std::int64_t frame = 0;
  std::int64_t retried = 0;
  for (auto _ : state) {
    ++frame;  // every value really changes, so every save is written
    for (const auto& k : ints) save.setInt(k, static_cast<std::int32_t>(frame));
    for (const auto& k : doubles) save.setDouble(k, static_cast<double>(frame) * 1.37);
    for (std::size_t i = 0; i < tagged.size(); ++i) {
      if (i % 2 == 0) {
        save.setFloat(tagged[i], static_cast<float>(frame) * 0.25f);
      } else {
        save.setInt(tagged[i], static_cast<std::int32_t>(frame));
      }
    }
    // A commit that meets the checkpointer's lock fails at once and the next frame
    // writes both frames' changes; count those rather than stop.
    if (!save.commit()) ++retried;
  }
  state.counters["retried"] = static_cast<double>(retried);
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_TwentySavesAndCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Loading that save at launch, for reference.
void BM_OpenPlayedSave(benchmark::State& state) {
  BenchFolder folder;
  {
    SaveStore save = SaveStore::open(folder.path, [](std::string) {});
    fillLikeAPlayedGame(save);
  }
  for (auto _ : state) {
    SaveStore save = SaveStore::open(folder.path, [](std::string) {});
    benchmark::DoNotOptimize(save.exists("btnName_Miner"));
  }
}
BENCHMARK(BM_OpenPlayedSave)->Unit(benchmark::kMicrosecond);

}  // namespace
