// The realtime cloud database: JSON nodes at slash-separated paths, watched and
// written whole.
//
// - Cloud::of(engine): the add-on (installed by installAddOns after the identity)
//   that the game talks to. subscribe(path) delivers the node's current value
//   first, then one value after every change; ".info/connected" carries a bool,
//   true while the database is reachable. setRawJson(path, json) replaces a
//   node whole and reports nothing back; a failed write is lost, the next one
//   makes it good.
// - Threads: a backend may report from any thread. A report only posts its
//   outcome through the bus ("OnCloudValue"); the add-on's listener applies it on
//   the main thread, in a later frame's bus step, so a subscriber's callback
//   always runs on the main thread and never inside subscribe() or setRawJson().
//   Cloud's per-frame step waits for the local store's worker to finish what was
//   asked of it, so a headless run delivers on the same frame every time.
// - Bad input: a value over 1 MiB, or one that is not JSON, reaches its
//   subscriber as `bad` with the reason, and the add-on logs one line; nothing
//   of it is kept.
// - Backends, chosen by the endpoint "cloud" of services.json: its local
//   stand-in (a file) is the embedded local document store, `cloud.db` in the
//   data folder (platform/cloud_local_store.h); an http or https address is the
//   JSON-over-HTTP database at that address (platform/cloud_http.h).
// - Nothing here logs a node's path or content: a path names the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/json_text.h"

namespace vh {

class Engine;

// The largest value a notification or a body may carry.
inline constexpr std::size_t kCloudMaxValueBytes = 1 << 20;

// The path of the connection state.
inline constexpr std::string_view kCloudConnectedPath = ".info/connected";

// One notification, as the main thread sees it.
struct CloudSnapshot {
  std::string path;
  // The node's raw JSON ("null" when nothing is there).
  std::string raw;
  // The parsed value (null when nothing is there or the value is bad).
  Json value;
  // The value was over the cap or not JSON; `why` says which.
  bool bad = false;
  std::string why;

  bool exists() const { return !bad && !value.is_null(); }
  // A child of an object value, or nullptr.
  const Json* child(std::string_view key) const;
};

// What a backend does; Cloud owns one and gives it the sink to report into.
class CloudDatabase {
 public:
  using WatchId = std::uint64_t;
  // Any thread: a watch's value, raw.
  using Report = std::function<void(WatchId id, std::string raw)>;

  virtual ~CloudDatabase() = default;
  virtual std::string_view kind() const = 0;
  // Set by Cloud before any watch.
  void setReport(Report report) { report_ = std::move(report); }

  // Start reporting `path` (its current value first) under `id`, until unwatch.
  virtual void watch(WatchId id, const std::string& path) = 0;
  virtual void unwatch(WatchId id) = 0;
  virtual void setRawJson(const std::string& path, std::string json) = 0;
  // Main thread, once a frame: move the backend on; returns once what was asked
  // so far has been reported (a backend with nothing of its own does nothing).
  virtual void frame() {}

 protected:
  void report(WatchId id, std::string raw) const {
    if (report_) report_(id, std::move(raw));
  }

 private:
  Report report_;
};

class LocalCloudStore;

class Cloud {
 public:
  using Subscription = std::uint64_t;
  using OnValue = std::function<void(const CloudSnapshot&)>;

  static Cloud& of(Engine& engine);
  static Cloud* find(const Engine* engine);

  // Chooses the backend from the endpoint "cloud".
  explicit Cloud(Engine& engine);
  ~Cloud();
  Cloud(const Cloud&) = delete;
  Cloud& operator=(const Cloud&) = delete;

  // Main thread. The callback runs on the main thread in a later frame.
  Subscription subscribe(std::string path, OnValue onValue);
  // A subscription ended: values still on their way are dropped.
  void unsubscribe(Subscription subscription);
  void setRawJson(const std::string& path, std::string json);
  std::size_t subscriptions() const { return subs_.size(); }

  // Chooses the backend again from the endpoint "cloud" (after the session read
  // another services file); subscriptions end.
  void chooseBackend();
  // Replaces the backend (tests, the session); subscriptions end.
  void use(std::unique_ptr<CloudDatabase> database);
  CloudDatabase& database() { return *db_; }
  // The local store when it is the backend, else nullptr (the driver's commands).
  LocalCloudStore* local();

  // The per-frame step (installAddOns ticks it).
  void frame();

 private:
  struct Sub {
    std::string path;
    OnValue onValue;
  };
  void deliver(Subscription id, const std::string& raw);

  Engine* engine_;
  std::unique_ptr<CloudDatabase> db_;
  // Ids are never used twice, so a value posted for a subscription that has
  // ended (or a backend that was replaced) finds nobody and is dropped.
  std::unordered_map<Subscription, Sub> subs_;
  Subscription next_ = 1;
};

// A snapshot of a raw value: the cap, then the parse.
CloudSnapshot cloudSnapshot(std::string path, std::string raw);

}  // namespace vh
