// One full cloud save cycle of a signed-in player whose question is settled, in
// the main world as the driver plays it (the SQLite save, the local document
// store in a fresh data folder): the mirror read, refreshed from the saved keys
// (ten rows, three milestones, both upgrade lists as the world keeps them) and
// written, then its text written to the user's node and the store's worker
// done with it. Target: under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/session.h"
#include "platform/cloud_database.h"
#include "platform/cloud_local_store.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "services/FirebaseDataBaseScript.h"

namespace {

void BM_CloudSaveCycle(benchmark::State& state) {
  vh::log::setStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("varnholt-bench-cloud-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  vh::LaunchOptions o;
  o.headless = true;
  o.dataDir = dir;
  o.assets = VARNHOLT_ASSETS_DIR;
  o.clock = "2024-01-01T00:00:00+00:00";
  {
    vh::Session session(o, true);
    std::string error;
    if (!session.start(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    vh::Engine& engine = session.engine();
    vh::Identity::of(engine).fakeDeps()->setAvailable(false);
    for (int i = 0; i < 60 * 6; ++i) session.step(1.0 / 60);
    vh::SaveStore& save = engine.save();
    save.setInt("OnShowRestorDataPopup", 1);
    save.setInt("GoldUnlock_Bitcoin", 3);
    save.setInt(vh::SaveStore::tagKey("btnName_DodgeCoin", "Level"), 25);
    vh::GameObject* tracker = engine.findAny("TimeTracker");
    auto* cloudSave = tracker ? tracker->getComponent<FirebaseDataBaseScript>() : nullptr;
    vh::Cloud& cloud = vh::Cloud::of(engine);
    if (!cloudSave || engine.sceneName() != "MainScene" || !cloud.local()) {
      const std::string why = "no signed-in main world with the local store (scene " + engine.sceneName() + ")";
      state.SkipWithError(why.c_str());
      return;
    }
    const std::string node = "users/" + std::string(vh::kFakeUid) + "/android";
    for (auto _ : state) {
      cloudSave->OnSaveDataBase();
      // The upload itself, without its 3 s of play: the mirror's text to the node.
      cloudSave->stopAllRoutines();
      cloud.setRawJson(node, *engine.files().readText(FirebaseDataBaseScript::kMirror));
      cloud.local()->settle();
    }
    state.counters["mirror_bytes"] = static_cast<double>(*engine.files().fileSize(FirebaseDataBaseScript::kMirror));
    engine.quit();
  }
  vh::log::closeFile();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CloudSaveCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
