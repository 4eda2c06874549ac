#include "app/session.h"

#include "platform/add_ons.h"
#include "platform/ads.h"
#include "platform/cloud_database.h"
#include "platform/culture.h"
#include "platform/local_ad_network.h"
#include "platform/local_identity.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/notifications.h"
#include "platform/worker_thread_ad_network.h"

namespace vh {

namespace {

// The engine owns its clock; a session's virtual clock must outlive relaunches,
// so the engine gets a window onto it.
class SharedClock final : public WallClock {
 public:
  explicit SharedClock(std::shared_ptr<WallClock> c) : clock_(std::move(c)) {}
  UtcTime utcNow() const override { return clock_->utcNow(); }
  int localOffsetAt(UtcTime instant) const override { return clock_->localOffsetAt(instant); }

 private:
  std::shared_ptr<WallClock> clock_;
};

}  // namespace

Session::Session(const LaunchOptions& options, bool virtualClock) : options_(options) {
  if (virtualClock) {
    SystemWallClock system;
    UtcTime start = system.utcNow();
    if (options.clock) {
      if (auto t = Culture::invariant().parseIso8601(*options.clock)) start = *t;
    }
    virtual_ = std::make_shared<FakeWallClock>(start, system.localOffsetAt(start));
  }
}

Session::~Session() {
  if (engine_ && !engine_->quitting()) engine_->quit();
}

std::unique_ptr<Engine> Session::makeEngine() {
  EngineServices s;
  s.assets = options_.assets;
  s.save = std::make_unique<SaveStore>(SaveStore::open(
      options_.dataDir, [](std::string line) { logLine(line); }, SaveStore::FrameWrites::ChangeLog));
  if (virtual_) {
    s.clock = std::make_unique<SharedClock>(virtual_);
  } else {
    s.clock = std::make_unique<SystemWallClock>();
  }
  auto culture = Culture::byName(options_.culture);
  if (!culture) logLine("Unknown culture " + options_.culture + "; using en-US");
  s.culture = std::make_unique<Culture>(culture ? *culture : Culture());
  // A relaunch under "--seed" starts the same sequence again, as a new process would.
  if (options_.seed) {
    s.random = std::make_unique<SeededRandom>(*options_.seed);
  } else {
    s.random = std::make_unique<DeviceRandom>();
  }
  s.files = std::make_unique<DataFolder>(options_.dataDir);
  auto engine = std::make_unique<Engine>(std::move(s));
  installAddOns(*engine);
  if (!options_.services.empty()) {
    Net::of(*engine).loadEndpoints(options_.services);
    Cloud::of(*engine).chooseBackend();
  }
  // Headless runs keep the fakes a script tells; a window plays the local ads.
  const std::string ads = options_.ads.empty() ? (virtual_ ? "fake" : "local") : options_.ads;
  if (ads == "local") {
    // The second network's events come on a thread of their own, as the service
    // it stands for gives them.
    Ads::of(*engine).setNetworks(std::make_unique<LocalAdNetwork>(*engine),
                                 std::make_unique<WorkerThreadAdNetwork>(std::make_unique<LocalAdNetwork>(*engine)));
  }
  // Likewise the identity: a script tells the fixed fake one; a window signs in
  // as the local player of its data folder.
  const std::string identity = options_.identity.empty() ? (virtual_ ? "fake" : "local") : options_.identity;
  if (identity == "local") useLocalIdentity(*engine);
  // The reminders reach the desktop from a window only; a headless run keeps the record.
  if (!virtual_) useDesktopReminders(*engine);
  return engine;
}

bool Session::start(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  log::openFile(options_.dataDir / "varnholt.log");
  engine_ = makeEngine();
  if (!engine_->loadSceneNow(options_.scene)) {
    error = engine_->loadError();
    return false;
  }
  return true;
}

void Session::relaunch(std::string& error) {
  if (engine_ && !engine_->quitting()) engine_->quit();
  engine_.reset();
  engine_ = makeEngine();
  if (!engine_->loadSceneNow(options_.scene)) error = engine_->loadError();
}

void Session::reinstall(std::string& error) {
  if (engine_ && !engine_->quitting()) engine_->quit();
  engine_.reset();
  log::closeFile();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(options_.dataDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("cloud.db", 0) == 0 || name == "identity.json") continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
  log::openFile(options_.dataDir / "varnholt.log");
  engine_ = makeEngine();
  if (!engine_->loadSceneNow(options_.scene)) error = engine_->loadError();
}

void Session::step(double seconds) {
  // The wall clock runs on while the app is paused; game time does not.
  if (virtual_) virtual_->advanceSeconds(seconds);
  engine_->frame(seconds);
}

}  // namespace vh
