// The embedded local document store: the cloud database kept on this device,
// in its own SQLite file (`cloud.db` in the data folder), one JSON text per node.
//
// - A node is written whole and read whole by its exact path; a watch reports
//   the node at its path (the current value first, then after each write of it).
// - Threads: every read, write and report runs on the store's one worker
//   thread, in the order asked; frame() (main thread) returns once the worker
//   has done all that was asked before it. The store's own file access on the
//   main thread (read, the driver's "print cloud") takes the same lock.
// - The connected flag (true at start): ".info/connected" watchers are told at
//   each change. While not connected, writes are held, in order, and land when
//   the store is connected again; watched values are still reported (what the
//   device last had of them).
// - Its file, opened at the first read or write, outlives a reinstall (the
//   driver's "reinstall" keeps it), as a cloud would. A file that is not a
//   database is moved aside as "cloud.db.corrupt-<time>" and the store starts
//   empty; one that cannot be made leaves the store empty for the run (one log
//   line each).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/cloud_database.h"

namespace vh {

class LocalCloudStore final : public CloudDatabase {
 public:
  // `file`: the database file; `stamp`: a time text for a file moved aside.
  LocalCloudStore(std::filesystem::path file, std::string stamp);
  ~LocalCloudStore() override;

  std::string_view kind() const override { return "local"; }
  void watch(WatchId id, const std::string& path) override;
  void unwatch(WatchId id) override;
  void setRawJson(const std::string& path, std::string json) override;
  void frame() override { settle(); }

  void setConnected(bool connected);
  bool connected() const { return connected_.load(); }

  // Waits until the worker has done everything asked of it so far.
  void settle();
  // A node's text as stored now, after what was asked so far (driver, tests).
  std::optional<std::string> read(const std::string& path);

 private:
  void post(std::function<void()> job);
  void run();
  void open(const std::string& stamp);
  void store(const std::string& path, const std::string& json);
  std::optional<std::string> load(const std::string& path);
  void reportPath(const std::string& path, const std::string& raw);

  std::filesystem::path file_;
  std::string stamp_;
  bool opened_ = false;  // under dbMutex_
  struct Db;
  std::unique_ptr<Db> db_;
  std::mutex dbMutex_;

  std::atomic<bool> connected_{true};
  // Worker-owned: the watches and the writes held while not connected.
  std::unordered_map<WatchId, std::string> watches_;
  std::vector<std::pair<std::string, std::string>> held_;

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace vh
