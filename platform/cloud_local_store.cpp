/*
 * Keeps JSON texts by path in an SQLite table and tells the watchers of a path when it is written.
 * Most public calls queue a job; the single worker thread runs the jobs in turn, and only it
 * touches the watches and the held writes, so these need no lock. mutex_ guards the queue and its
 * flags, dbMutex_ the database, which read() also reaches from the calling thread. While not
 * connected, writes wait in held_ and go to the table when the connection returns.
 */
#include "platform/cloud_local_store.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/log.h"

namespace vh {

// Statements are finalized before the close, as sqlite3_close refuses a connection that still has
// any.
struct LocalCloudStore::Db {
  ~Db() {
    if (upsert) sqlite3_finalize(upsert);
    if (select) sqlite3_finalize(select);
    if (db) sqlite3_close(db);
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
};

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, json TEXT NOT NULL)";

}  // namespace

LocalCloudStore::LocalCloudStore(std::filesystem::path file, std::string stamp)
    : file_(std::move(file)), stamp_(std::move(stamp)) {
  worker_ = std::thread([this] { run(); });
}

LocalCloudStore::~LocalCloudStore() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between its test and its wait. run() still
    // empties the queue before it returns, so jobs already posted are done before the members go.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

// At the first read or write, not before: a run that never uses the cloud
// never touches its file.
void LocalCloudStore::open(const std::string& stamp) {
  // Set before the attempt, so a failed open is not tried again at each call.
  opened_ = true;
  std::error_code exists;
  // Asked before the attempt, which may itself create the file.
  const bool there = std::filesystem::exists(file_, exists);
  auto attempt = [this]() -> std::string {
    db_ = std::make_unique<Db>();
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // NOMUTEX leaves the locking to the caller; store() and load() hold dbMutex_ around each use.
    if (sqlite3_open_v2(file_.c_str(), &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      return "cannot open";
    }
    sqlite3_busy_timeout(db_->db, 500);
    // A write is one node replaced whole; the log-ahead journal keeps the file
    // whole through a crash without waiting for the disk at every write.
    sqlite3_exec(db_->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // SQLite reads the file lazily, so one that is no database is usually found out here and not
    // at the open.
    if (sqlite3_exec(db_->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_->db);
    if (sqlite3_prepare_v2(db_->db, "INSERT INTO nodes(path, json) VALUES(?1, ?2) "
                                    "ON CONFLICT(path) DO UPDATE SET json = excluded.json",
                           -1, &db_->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_->db, "SELECT json FROM nodes WHERE path = ?1", -1, &db_->select, nullptr) !=
            SQLITE_OK) {
      return sqlite3_errmsg(db_->db);
    }
    return "";
  };
  const std::string problem = attempt();
  if (problem.empty()) return;
  db_.reset();
  if (!there) {
    logLine("CloudStore: cannot make " + file_.filename().string() + " (" + problem +
            "); the store holds nothing this run");
    return;
  }
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + stamp;
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  logLine("CloudStore: " + file_.filename().string() + " is unreadable (" + problem + "); moved aside as " +
          aside.filename().string() + ", the store starts empty");
  if (!attempt().empty()) {
    db_.reset();
    logLine("CloudStore: cannot make " + file_.filename().string() + "; nodes live in memory for this run");
  }
}

void LocalCloudStore::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void LocalCloudStore::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, nothing left to do
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Marks the job that has left the queue but still runs; without it settle() could return too
    // early.
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// Must not be called from a job: busy_ is true then, and the wait would never end.
void LocalCloudStore::settle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

// Worker thread from here to reportPath, except read().

void LocalCloudStore::store(const std::string& path, const std::string& json) {
  std::lock_guard lock(dbMutex_);
  if (!opened_) open(stamp_);
  if (!db_) return;
  sqlite3_stmt* s = db_->upsert;
  sqlite3_bind_text(s, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_DONE) logLine(std::string("CloudStore: a write failed: ") + sqlite3_errmsg(db_->db));
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

std::optional<std::string> LocalCloudStore::load(const std::string& path) {
  std::lock_guard lock(dbMutex_);
  if (!opened_) open(stamp_);
  if (!db_) return std::nullopt;
  sqlite3_stmt* s = db_->select;
  sqlite3_bind_text(s, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  std::optional<std::string> out;
  if (sqlite3_step(s) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    out = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return out;
}

// Paths are matched exactly: a write to "a/b" tells no watcher of "a".
void LocalCloudStore::reportPath(const std::string& path, const std::string& raw) {
  for (const auto& [id, watched] : watches_) {
    if (watched == path) report(id, raw);
  }
}

void LocalCloudStore::watch(WatchId id, const std::string& path) {
  // Queued with the writes, so a watcher gets the value as it stands at its turn, then each later
  // write; "null" stands for an absent node.
  post([this, id, path] {
    watches_[id] = path;
    if (path == kCloudConnectedPath) {
      report(id, connected_.load() ? "true" : "false");
      return;
    }
    report(id, load(path).value_or("null"));
  });
}

void LocalCloudStore::unwatch(WatchId id) {
  post([this, id] { watches_.erase(id); });
}

void LocalCloudStore::setRawJson(const std::string& path, std::string json) {
  post([this, path, json = std::move(json)] {
    // Tested when the job runs, not when it is posted; setConnected() is queued too, so the calls
    // keep their order.
    if (!connected_.load()) {
      held_.emplace_back(path, json);
      return;
    }
    store(path, json);
    reportPath(path, json);
  });
}

void LocalCloudStore::setConnected(bool connected) {
  post([this, connected] {
    // exchange gives the old value, so a repeated call reports nothing and lands nothing.
    if (connected_.exchange(connected) == connected) return;
    reportPath(std::string(kCloudConnectedPath), connected ? "true" : "false");
    if (!connected) return;
    // What was written while away lands now, in the order it was written.
    std::vector<std::pair<std::string, std::string>> held;
    held.swap(held_);
    for (const auto& [path, json] : held) {
      store(path, json);
      reportPath(path, json);
    }
  });
}

std::optional<std::string> LocalCloudStore::read(const std::string& path) {
  // Waits first, so writes this thread has already posted are seen.
  settle();
  return load(path);
}

}  // namespace vh
