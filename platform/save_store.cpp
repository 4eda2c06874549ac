#include "platform/save_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace vh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTagSeparator = "?tag=";
// Written in the file header so that a database of another program is never taken
// for a save: "VHLT".
constexpr int kApplicationId = 0x56484C54;
constexpr int kSchemaVersion = 1;
// The change log is folded into the database once it holds this much: about four
// minutes of ten managed businesses, a few pages of the database each time.
constexpr std::size_t kFoldBytes = 64 * 1024;

// The value column has no declared type on purpose: no affinity, so SQLite keeps
// each value exactly as bound (a REAL stays a REAL, -0.0 included).
constexpr const char* kCreateSchema =
    "CREATE TABLE save_values("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value"
    ") WITHOUT ROWID";

bool isTagged(std::string_view key) { return key.find(kTagSeparator) != std::string_view::npos; }

bool isKnownKind(std::int64_t k) { return k >= 1 && k <= 8; }

// Doubles in arrays are packed little-endian whatever the device, so a save copied
// between machines reads the same.
std::string packDoubles(const std::vector<double>& values) {
  std::string out(values.size() * 8, '\0');
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto bits = std::bit_cast<std::uint64_t>(values[i]);
    for (int b = 0; b < 8; ++b) out[i * 8 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  return out;
}

std::vector<double> unpackDoubles(const unsigned char* bytes, std::size_t size) {
  std::vector<double> out(size / 8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= std::uint64_t{bytes[i * 8 + b]} << (8 * b);
    out[i] = std::bit_cast<double>(bits);
  }
  return out;
}

std::string packBools(const std::vector<bool>& values) {
  std::string out(values.size(), '\0');
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i] ? 1 : 0;
  return out;
}

bool sameValue(const auto& a, const auto& b) {
  using A = std::decay_t<decltype(a)>;
  using B = std::decay_t<decltype(b)>;
  if constexpr (!std::is_same_v<A, B>) {
    return false;
  } else if constexpr (std::is_same_v<A, float>) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  } else if constexpr (std::is_same_v<A, double>) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  } else if constexpr (std::is_same_v<A, std::vector<double>>) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
    }
    return true;
  } else {
    return a == b;
  }
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

bool pathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.string() + std::string(suffix));
}

// Why a file on disk cannot be a database at all, or nothing when it may be one
// (missing, empty, or starting like one). The smallest database is one page of
// 512 bytes that opens with SQLite's signature.
std::optional<std::string> notADatabase(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) return std::nullopt;
  static constexpr std::string_view kSignature{"SQLite format 3\0", 16};
  std::string head(kSignature.size(), '\0');
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
  } else {
    return std::nullopt;  // unreadable: SQLite's open says why
  }
  if (size < 512 || head != kSignature) return "not a database (" + std::to_string(size) + " bytes)";
  return std::nullopt;
}

}  // namespace

// Folds the write-ahead log back into the file, on its own thread and connection.
// A checkpoint syncs the disk even under synchronous=NORMAL (milliseconds); inside
// a frame's commit that would be a visible hitch every few seconds of play.
class Checkpointer {
 public:
  // Wakes up once the log holds this many pages (256 KB): the log stays small, and
  // a checkpoint copies few pages.
  static constexpr int kPages = 64;
  // The helper can only rewind the log when it catches up between two commits. If
  // commits come back to back long enough to outrun it, the main thread checkpoints
  // itself at this size, a one-off hitch instead of a log that grows all session.
  static constexpr int kHardPages = 1024;

  explicit Checkpointer(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
      return;
    }
    // A connection that has not read the file yet does not know it is in WAL mode,
    // and its checkpoints would silently do nothing.
    sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    thread_ = std::thread([this] { run(); });
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    sqlite3_close_v2(db_);
  }
  bool running() const { return thread_.joinable(); }

  void request() {
    {
      std::lock_guard lock(mutex_);
      requested_ = true;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return requested_ || stop_; });
      if (stop_) return;
      requested_ = false;
      lock.unlock();
      // Passive: never blocks the main thread's commits. What it cannot finish
      // now, the next request does; a kill in the middle loses nothing.
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
  }

  sqlite3* db_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
};

// The connection and the statements a frame's commit runs, prepared once.
struct SaveStore::Database {
  sqlite3* db = nullptr;
  std::unique_ptr<Checkpointer> checkpointer;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* end = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* wipe = nullptr;
  // The change log (FrameWrites::ChangeLog): open for appending, its size, and
  // the keys whose changes it holds and the database does not yet.
  int changeLog = -1;
  std::size_t changeLogBytes = 0;
  fs::path changeLogPath;
  bool changeLogHolds = false;  // the file on disk holds changes the database lacks
  std::set<std::string, std::less<>> unfolded;
  bool unfoldedWipe = false;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    if (changeLog >= 0) ::close(changeLog);
    checkpointer.reset();  // before the last connection closes and checkpoints itself
    for (sqlite3_stmt* s : {begin, end, rollback, upsert, erase, wipe}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
  int errorCode() const { return db ? sqlite3_extended_errcode(db) & 0xFF : SQLITE_NOMEM; }

  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool prepare(const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
  }

  // Runs a statement that yields one integer (a pragma or a count).
  std::optional<std::int64_t> queryInt(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::int64_t> result;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      result = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    return result;
  }

  std::optional<std::string> queryText(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      result = text ? text : "";
    }
    sqlite3_finalize(s);
    return result;
  }

  bool createSchema() {
    std::string sql = std::string("BEGIN;") + kCreateSchema + ";PRAGMA application_id=" +
                      std::to_string(kApplicationId) +
                      ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
    if (exec(sql.c_str())) return true;
    exec("ROLLBACK");
    return false;
  }

  bool prepareAll() {
    return prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", end) &&
           prepare("ROLLBACK", rollback) &&
           prepare("INSERT INTO save_values(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   upsert) &&
           prepare("DELETE FROM save_values WHERE key = ?1", erase) &&
           prepare("DELETE FROM save_values", wipe);
  }

  // Hands checkpoints to the helper thread. Falls back to SQLite's own (in the
  // commit) if the thread cannot start.
  void startCheckpointer(const fs::path& file) {
    checkpointer = std::make_unique<Checkpointer>(file);
    if (!checkpointer->running()) {
      checkpointer.reset();
      return;
    }
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3* db, const char*, int pages) {
          if (pages >= Checkpointer::kHardPages) {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
          } else if (pages >= Checkpointer::kPages) {
            static_cast<Database*>(self)->checkpointer->request();
          }
          return SQLITE_OK;
        },
        this);
  }

  // Steps a statement that returns no rows and resets it for the next frame.
  bool run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }
};

namespace {

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // A null pointer would bind NULL; an empty key or string must stay text.
  sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

void bindBytes(sqlite3_stmt* s, int index, const std::string& bytes) {
  // Same for an empty list: a zero-length blob, not NULL.
  sqlite3_bind_blob(s, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                    SQLITE_TRANSIENT);
}

// NaN has no REAL form in SQLite (it becomes NULL), so a NaN keeps its exact bits in
// a blob; every other float or double is a REAL, which is exact for both.
template <class F>
void bindFloating(sqlite3_stmt* s, int index, F value) {
  if (std::isnan(value)) {
    std::string bits(sizeof(F), '\0');
    auto raw = std::bit_cast<std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>>(value);
    for (std::size_t b = 0; b < sizeof(F); ++b) bits[b] = static_cast<char>((raw >> (8 * b)) & 0xFF);
    bindBytes(s, index, bits);
  } else {
    sqlite3_bind_double(s, index, static_cast<double>(value));
  }
}

template <class F>
std::optional<F> columnFloating(sqlite3_stmt* s, int index) {
  using Raw = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
  switch (sqlite3_column_type(s, index)) {
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(s, index);
      // Narrowing a double past the float's range is undefined; such a value was
      // not written by us.
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
        return std::nullopt;
      }
      F f = static_cast<F>(d);
      // A float is stored widened; anything that does not narrow back exactly was
      // not written by us.
      if (static_cast<double>(f) != d && !std::isinf(d)) return std::nullopt;
      return f;
    }
    case SQLITE_BLOB: {
      if (sqlite3_column_bytes(s, index) != static_cast<int>(sizeof(F))) return std::nullopt;
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, index));
      Raw raw = 0;
      for (std::size_t b = 0; b < sizeof(F); ++b) raw |= Raw{bytes[b]} << (8 * b);
      return std::bit_cast<F>(raw);
    }
    default:
      return std::nullopt;
  }
}

// ---- the change log -------------------------------------------------------
// A frame's changes as one record appended with one write: "VHCL", the length of
// what follows the checksum, its FNV-1a checksum, then the changes, each
// 'S' key kind value | 'E' key | 'W' (everything removed), lengths as 32-bit
// little-endian numbers and values as the database's blobs hold them. A record
// that is cut short or does not match its checksum ends the log: what follows it
// is not read.
constexpr std::string_view kChangeLogMagic = "VHCL";
constexpr std::size_t kChangeLogHeader = 16;

void putU32(std::string& out, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
}
void putU64(std::string& out, std::uint64_t v) {
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
}
std::uint64_t readLittle(const char* p, int bytes) {
  std::uint64_t v = 0;
  for (int b = 0; b < bytes; ++b) v |= std::uint64_t{static_cast<unsigned char>(p[b])} << (8 * b);
  return v;
}
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}
void putText(std::string& out, std::string_view text) {
  putU32(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

// Walks a change log's text, one valid record at a time.
class ChangeLogReader {
 public:
  explicit ChangeLogReader(std::string_view text) : text_(text) {}
  // The changes of the next record, or nothing at the end (or at a bad record).
  std::optional<std::string_view> next() {
    if (text_.size() - pos_ < kChangeLogHeader) return std::nullopt;
    const char* head = text_.data() + pos_;
    if (std::string_view(head, 4) != kChangeLogMagic) return std::nullopt;
    const std::size_t size = readLittle(head + 4, 4);
    if (text_.size() - pos_ - kChangeLogHeader < size) return std::nullopt;
    std::string_view body(head + kChangeLogHeader, size);
    if (checksum(body) != readLittle(head + 8, 8)) return std::nullopt;
    pos_ += kChangeLogHeader + size;
    return body;
  }
  std::size_t unread() const { return text_.size() - pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string_view SaveStore::kindName(Kind kind) {
  switch (kind) {
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::String: return "string";
    case Kind::BoolList: return "bool list";
    case Kind::BoolArray: return "bool array";
    case Kind::DoubleArray: return "double array";
  }
  return "unknown";
}

SaveStore::SaveStore(LogSink log) : log_(std::move(log)) {}
SaveStore::SaveStore(SaveStore&&) noexcept = default;
SaveStore& SaveStore::operator=(SaveStore&& other) noexcept {
  if (this != &other) {
    finishWrites();
    log_ = std::move(other.log_);
    db_ = std::move(other.db_);
    values_ = std::move(other.values_);
    pending_ = std::move(other.pending_);
    wipePending_ = std::exchange(other.wipePending_, false);
    commitFailing_ = other.commitFailing_;
  }
  return *this;
}

SaveStore::~SaveStore() {
  // Quitting without the final commit would lose the last frame; take it here.
  finishWrites();
}

void SaveStore::finishWrites() {
  if (!db_) return;
  commit();
  Database& d = *db_;
  if (d.changeLog < 0) return;
  // A clean close leaves the save in save.db alone.
  if (writeDatabase()) {
    ::close(d.changeLog);
    d.changeLog = -1;
    std::error_code ec;
    fs::remove(withSuffix(fs::path(sqlite3_db_filename(d.db, "main")), "-recent"), ec);
  }
}

void SaveStore::setLogSink(LogSink log) { log_ = std::move(log); }

void SaveStore::log(std::string line) const {
  if (log_) {
    log_(std::move(line));
  } else {
    line += '\n';
    std::fputs(line.c_str(), stderr);
  }
}

std::string SaveStore::tagKey(std::string_view record, std::string_view tag) {
  std::string key;
  key.reserve(record.size() + kTagSeparator.size() + tag.size());
  key.append(record).append(kTagSeparator).append(tag);
  return key;
}

SaveStore SaveStore::inMemory(LogSink log) {
  SaveStore store(std::move(log));
  store.startInMemory();
  return store;
}

// Same statements as a file, so the in-memory store runs the same commit path.
void SaveStore::startInMemory() {
  values_.clear();
  pending_.clear();
  wipePending_ = false;
  db_ = std::make_unique<Database>();
  if (sqlite3_open_v2(":memory:", &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK ||
      !db_->createSchema() || !db_->prepareAll()) {
    // Nothing left to write to; the values still live in memory for this run.
    log("save: cannot create an in-memory database (" + db_->error() + "); changes are kept in memory only");
    db_.reset();
  }
}

SaveStore SaveStore::open(const fs::path& dataFolder, LogSink log, FrameWrites writes) {
  SaveStore store(std::move(log));
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  const fs::path file = dataFolder / kFileName;

  std::string why;
  LoadResult result = store.load(file, why, writes);
  if (result == LoadResult::Loaded) return store;

  if (result == LoadResult::Busy || !pathTaken(file)) {
    // Another instance holds the file, or the folder cannot be written: the file (if
    // any) is someone's good save, so leave it alone and play without saving.
    store.log("save: cannot use " + file.string() + " (" + why + "); this session is not saved");
    store.startInMemory();
    return store;
  }

  // Never overwrite an earlier set-aside file, even one from the same second.
  const std::string base = file.string() + ".corrupt-" + utcStamp();
  fs::path aside = base;
  for (int n = 1; pathTaken(aside) || pathTaken(withSuffix(aside, "-wal")) || pathTaken(withSuffix(aside, "-recent"));
       ++n) {
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    store.log("save: " + file.string() + " cannot be read (" + why + ") nor moved aside (" +
              ec.message() + "); this session is not saved");
    store.startInMemory();
    return store;
  }
  // The logs and index travel with it, so the set-aside copy can still be opened.
  for (std::string_view suffix : {"-wal", "-shm", "-recent"}) {
    if (pathTaken(withSuffix(file, suffix))) fs::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ec);
  }
  store.log("save: " + file.string() + " cannot be read (" + why + "); moved it to " + aside.string() +
            " and started an empty save");

  result = store.load(file, why, writes);
  if (result != LoadResult::Loaded) {
    store.log("save: cannot create " + file.string() + " (" + why + "); this session is not saved");
    store.startInMemory();
  }
  return store;
}

SaveStore::LoadResult SaveStore::load(const fs::path& file, std::string& why, FrameWrites writes) {
  values_.clear();
  pending_.clear();
  wipePending_ = false;
  db_ = std::make_unique<Database>();
  Database& d = *db_;

  auto fail = [&](std::string reason) {
    why = std::move(reason);
    const bool busy = d.errorCode() == SQLITE_BUSY || d.errorCode() == SQLITE_LOCKED;
    values_.clear();
    db_.reset();  // closed before anyone renames the file
    return busy ? LoadResult::Busy : LoadResult::Unreadable;
  };

  // SQLite takes a file shorter than one page for an empty database and would
  // write over it: whatever is there that is not a database stays untouched. Only
  // an empty file holds nothing to keep (a save killed before its first checkpoint
  // has its values in the log beside it).
  if (auto why = notADatabase(file)) return fail(std::move(*why));
  if (sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    return fail("cannot open: " + d.error());
  }
  // Until the file is known to be ours nothing may write to it, not even the
  // checkpoint SQLite runs when a connection closes: a bad file is kept as it was.
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(d.db, 500);

  auto tables = d.queryInt("SELECT count(*) FROM sqlite_schema");
  if (!tables) return fail(d.error());
  auto appId = d.queryInt("PRAGMA application_id");
  auto version = d.queryInt("PRAGMA user_version");
  if (!appId || !version) return fail(d.error());
  const bool fresh = *tables == 0 && *appId == 0 && *version == 0;

  if (!fresh) {
    if (*appId != kApplicationId) return fail("not a save of this game");
    if (*version != kSchemaVersion) return fail("unknown save version " + std::to_string(*version));
    auto check = d.queryText("PRAGMA quick_check");
    if (!check) return fail(d.error());
    if (*check != "ok") return fail("damaged: " + *check);

    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d.db, "SELECT key, kind, value FROM save_values", -1, &s, nullptr) != SQLITE_OK) {
      return fail(d.error());
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
      const std::int64_t rawKind = sqlite3_column_int64(s, 1);
      const int type = sqlite3_column_type(s, 2);
      const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(s, 2));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 2));
      std::optional<Entry> entry;
      if (isKnownKind(rawKind)) {
        const auto kind = static_cast<Kind>(rawKind);
        switch (kind) {
          case Kind::Bool:
            if (type == SQLITE_INTEGER && (sqlite3_column_int64(s, 2) & ~std::int64_t{1}) == 0) {
              entry = Entry{kind, sqlite3_column_int64(s, 2) == 1};
            }
            break;
          case Kind::Int: {
            const std::int64_t v = sqlite3_column_int64(s, 2);
            if (type == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
              entry = Entry{kind, static_cast<std::int32_t>(v)};
            }
            break;
          }
          case Kind::Float:
            if (auto f = columnFloating<float>(s, 2)) entry = Entry{kind, *f};
            break;
          case Kind::Double:
            if (auto f = columnFloating<double>(s, 2)) entry = Entry{kind, *f};
            break;
          case Kind::String:
            if (type == SQLITE_TEXT) {
              const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
              entry = Entry{kind, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)))};
            }
            break;
          case Kind::BoolList:
          case Kind::BoolArray:
            if (type == SQLITE_BLOB) {
              std::vector<bool> flags(size);
              bool ok = true;
              for (std::size_t i = 0; i < size; ++i) {
                ok = ok && blob[i] <= 1;
                flags[i] = blob[i] == 1;
              }
              if (ok) entry = Entry{kind, std::move(flags)};
            }
            break;
          case Kind::DoubleArray:
            if (type == SQLITE_BLOB && size % 8 == 0) entry = Entry{kind, unpackDoubles(blob, size)};
            break;
        }
      }
      if (entry) {
        values_.emplace(std::move(key), std::move(*entry));
      } else {
        // One value that does not decode costs that key only: it reads as missing
        // (its owner starts it afresh) and the rest of the save loads. The row stays
        // in the file as it was until the game saves the key again.
        const std::string kind = isKnownKind(rawKind) ? std::string(kindName(static_cast<Kind>(rawKind)))
                                                      : "unknown kind " + std::to_string(rawKind);
        log("save: key \"" + key + "\" holds a value that is not a " + kind + "; it counts as missing");
      }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return fail(d.error());
  }

  // The file is ours (or new): from here on it is written.
  auto mode = d.queryText("PRAGMA journal_mode=WAL");
  if (!mode || *mode != "wal") return fail("cannot switch to WAL: " + (mode ? *mode : d.error()));
  // NORMAL, not FULL: see the durability note in the header.
  if (!d.exec("PRAGMA synchronous=NORMAL")) return fail(d.error());
  // After a long session the log file shrinks back once checkpointed.
  d.exec("PRAGMA journal_size_limit=524288");
  if (fresh && !d.createSchema()) return fail("cannot create tables: " + d.error());
  if (!d.prepareAll()) return fail(d.error());
  // A clean quit folds the log back into the file, so save.db alone is the save.
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // A frame never waits on a lock held by someone else: the commit fails at once
  // and the next frame tries again.
  sqlite3_busy_timeout(d.db, 0);
  d.startCheckpointer(file);

  // The frames a killed run had only in its change log come back, and go into
  // the database now.
  const fs::path changeLog = withSuffix(file, "-recent");
  d.changeLogPath = changeLog;
  replayChanges(changeLog);
  if (d.changeLogHolds && !writeDatabase()) {
    log("save: cannot fold " + changeLog.string() + " into the save yet; will retry");
  }
  if (writes == FrameWrites::ChangeLog) {
    d.changeLog = ::open(changeLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (d.changeLog < 0) {
      log("save: cannot open " + changeLog.string() + " (" + std::strerror(errno) +
          "); every frame writes the save itself");
    } else {
      struct stat st {};
      if (::fstat(d.changeLog, &st) == 0) d.changeLogBytes = static_cast<std::size_t>(st.st_size);
    }
  }
  // An emptied change log stays: another copy of the game may have it open.
  return LoadResult::Loaded;
}

bool SaveStore::exists(std::string_view key) const {
  if (values_.find(key) != values_.end()) return true;
  if (isTagged(key)) return false;
  const std::string prefix = tagKey(key, "");
  auto it = values_.lower_bound(prefix);
  return it != values_.end() && it->first.starts_with(prefix);
}

std::optional<SaveStore::Kind> SaveStore::kindOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.kind;
}

std::vector<std::string> SaveStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, entry] : values_) out.push_back(key);
  return out;
}

void SaveStore::put(std::string_view key, Kind kind, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{kind, std::move(value)}).first;
  } else {
    // Many values are saved again every frame unchanged; that costs no write.
    if (it->second.kind == kind && std::visit([](const auto& a, const auto& b) { return sameValue(a, b); },
                                              it->second.value, value)) {
      return;
    }
    it->second = Entry{kind, std::move(value)};
  }
  if (pending_.find(key) == pending_.end()) pending_.insert(it->first);
}

void SaveStore::setBool(std::string_view key, bool value) { put(key, Kind::Bool, value); }
void SaveStore::setInt(std::string_view key, std::int32_t value) { put(key, Kind::Int, value); }
void SaveStore::setFloat(std::string_view key, float value) { put(key, Kind::Float, value); }
void SaveStore::setDouble(std::string_view key, double value) { put(key, Kind::Double, value); }
void SaveStore::setString(std::string_view key, std::string value) { put(key, Kind::String, std::move(value)); }
void SaveStore::setBoolList(std::string_view key, std::vector<bool> value) {
  put(key, Kind::BoolList, std::move(value));
}
void SaveStore::setBoolArray(std::string_view key, std::vector<bool> value) {
  put(key, Kind::BoolArray, std::move(value));
}
void SaveStore::setDoubleArray(std::string_view key, std::vector<double> value) {
  put(key, Kind::DoubleArray, std::move(value));
}

template <class T>
T SaveStore::read(std::string_view key, Kind kind, T fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (it->second.kind != kind) {
    log("save: key \"" + std::string(key) + "\" holds a " + std::string(kindName(it->second.kind)) +
        ", read as a " + std::string(kindName(kind)) + "; using the default");
    return fallback;
  }
  return std::get<T>(it->second.value);
}

bool SaveStore::getBool(std::string_view key, bool fallback) const { return read(key, Kind::Bool, fallback); }
std::int32_t SaveStore::getInt(std::string_view key, std::int32_t fallback) const {
  return read(key, Kind::Int, fallback);
}
float SaveStore::getFloat(std::string_view key, float fallback) const { return read(key, Kind::Float, fallback); }
double SaveStore::getDouble(std::string_view key, double fallback) const {
  return read(key, Kind::Double, fallback);
}
std::string SaveStore::getString(std::string_view key, std::string fallback) const {
  return read(key, Kind::String, std::move(fallback));
}
std::vector<bool> SaveStore::getBoolList(std::string_view key, std::vector<bool> fallback) const {
  return read(key, Kind::BoolList, std::move(fallback));
}
std::vector<bool> SaveStore::getBoolArray(std::string_view key, std::vector<bool> fallback) const {
  return read(key, Kind::BoolArray, std::move(fallback));
}
std::vector<double> SaveStore::getDoubleArray(std::string_view key, std::vector<double> fallback) const {
  return read(key, Kind::DoubleArray, std::move(fallback));
}

void SaveStore::eraseKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  pending_.insert(it->first);
  values_.erase(it);
}

void SaveStore::remove(std::string_view key) {
  eraseKey(key);
  if (isTagged(key)) return;
  // A record takes all its tags with it; "btnName_MinerX?tag=..." does not share the
  // prefix "btnName_Miner?tag=", so a neighbour with a longer name survives.
  const std::string prefix = tagKey(key, "");
  for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix);) {
    pending_.insert(it->first);
    it = values_.erase(it);
  }
}

void SaveStore::removeAll() {
  values_.clear();
  pending_.clear();
  wipePending_ = true;
}

bool SaveStore::dirty() const { return wipePending_ || !pending_.empty(); }

bool SaveStore::commit() {
  if (!dirty()) return true;
  if (!db_) {
    // Memory only: there is nowhere to write, and nothing is lost by forgetting.
    pending_.clear();
    wipePending_ = false;
    return true;
  }
  Database& d = *db_;
  if (d.changeLog >= 0 && appendChanges()) {
    d.unfolded.insert(pending_.begin(), pending_.end());
    d.unfoldedWipe = d.unfoldedWipe || wipePending_;
    pending_.clear();
    wipePending_ = false;
    // A failed fold keeps everything in the change log and tries at the next one.
    if (d.changeLogBytes >= kFoldBytes) writeDatabase();
    return true;
  }
  // No change log, or it cannot be written (a full disk): the database itself.
  return writeDatabase();
}

bool SaveStore::writeDatabase() {
  Database& d = *db_;
  const bool wipe = wipePending_ || d.unfoldedWipe;
  bool ok = d.run(d.begin);
  if (ok && wipe) ok = d.run(d.wipe);
  // Keys of the change log first, then the pending ones; each written as it is now.
  std::set<std::string, std::less<>> keys = d.unfolded;
  keys.insert(pending_.begin(), pending_.end());
  for (auto key = keys.begin(); ok && key != keys.end(); ++key) {
    auto it = values_.find(*key);
    if (it == values_.end()) {
      bindText(d.erase, 1, *key);
      ok = d.run(d.erase);
      continue;
    }
    sqlite3_stmt* s = d.upsert;
    bindText(s, 1, *key);
    sqlite3_bind_int(s, 2, static_cast<int>(it->second.kind));
    const Value& v = it->second.value;
    switch (it->second.kind) {
      case Kind::Bool: sqlite3_bind_int(s, 3, std::get<bool>(v) ? 1 : 0); break;
      case Kind::Int: sqlite3_bind_int(s, 3, std::get<std::int32_t>(v)); break;
      case Kind::Float: bindFloating(s, 3, std::get<float>(v)); break;
      case Kind::Double: bindFloating(s, 3, std::get<double>(v)); break;
      case Kind::String: bindText(s, 3, std::get<std::string>(v)); break;
      case Kind::BoolList:
      case Kind::BoolArray: bindBytes(s, 3, packBools(std::get<std::vector<bool>>(v))); break;
      case Kind::DoubleArray: bindBytes(s, 3, packDoubles(std::get<std::vector<double>>(v))); break;
    }
    ok = d.run(s);
  }
  if (ok) ok = d.run(d.end);
  if (!ok) {
    const std::string error = d.error();
    if (!sqlite3_get_autocommit(d.db)) d.run(d.rollback);
    if (!commitFailing_) log("save: commit failed (" + error + "); will retry every frame");
    commitFailing_ = true;
    return false;
  }
  if (commitFailing_) log("save: commit works again");
  commitFailing_ = false;
  pending_.clear();
  wipePending_ = false;
  d.unfolded.clear();
  d.unfoldedWipe = false;
  // Everything the change log held is in the database now.
  if (d.changeLogHolds || d.changeLogBytes > 0) {
    const int rc = d.changeLog >= 0 ? ::ftruncate(d.changeLog, 0) : ::truncate(d.changeLogPath.c_str(), 0);
    if (rc == 0) {
      d.changeLogBytes = 0;
      d.changeLogHolds = false;
    }
  }
  return true;
}

std::string SaveStore::encode(const Entry& entry) {
  const Value& v = entry.value;
  std::string out;
  switch (entry.kind) {
    case Kind::Bool: out.push_back(std::get<bool>(v) ? 1 : 0); break;
    case Kind::Int: putU32(out, static_cast<std::uint32_t>(std::get<std::int32_t>(v))); break;
    case Kind::Float: putU32(out, std::bit_cast<std::uint32_t>(std::get<float>(v))); break;
    case Kind::Double: putU64(out, std::bit_cast<std::uint64_t>(std::get<double>(v))); break;
    case Kind::String: out = std::get<std::string>(v); break;
    case Kind::BoolList:
    case Kind::BoolArray: out = packBools(std::get<std::vector<bool>>(v)); break;
    case Kind::DoubleArray: out = packDoubles(std::get<std::vector<double>>(v)); break;
  }
  return out;
}

std::optional<SaveStore::Entry> SaveStore::decode(Kind kind, std::string_view bytes) {
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  switch (kind) {
    case Kind::Bool:
      if (bytes.size() == 1 && raw[0] <= 1) return Entry{kind, raw[0] == 1};
      break;
    case Kind::Int:
      if (bytes.size() == 4) return Entry{kind, static_cast<std::int32_t>(readLittle(bytes.data(), 4))};
      break;
    case Kind::Float:
      if (bytes.size() == 4) return Entry{kind, std::bit_cast<float>(static_cast<std::uint32_t>(readLittle(bytes.data(), 4)))};
      break;
    case Kind::Double:
      if (bytes.size() == 8) return Entry{kind, std::bit_cast<double>(readLittle(bytes.data(), 8))};
      break;
    case Kind::String: return Entry{kind, std::string(bytes)};
    case Kind::BoolList:
    case Kind::BoolArray: {
      std::vector<bool> flags(bytes.size());
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (raw[i] > 1) return std::nullopt;
        flags[i] = raw[i] == 1;
      }
      return Entry{kind, std::move(flags)};
    }
    case Kind::DoubleArray:
      if (bytes.size() % 8 == 0) return Entry{kind, unpackDoubles(raw, bytes.size())};
      break;
  }
  return std::nullopt;
}

bool SaveStore::appendChanges() {
  Database& d = *db_;
  std::string body;
  if (wipePending_) body.push_back('W');
  for (const auto& key : pending_) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      body.push_back('E');
      putText(body, key);
      continue;
    }
    body.push_back('S');
    putText(body, key);
    body.push_back(static_cast<char>(it->second.kind));
    putText(body, encode(it->second));
  }
  std::string record(kChangeLogMagic);
  putU32(record, static_cast<std::uint32_t>(body.size()));
  putU64(record, checksum(body));
  record += body;
  // One write per frame; a short write leaves a record its checksum refuses, so
  // the database takes this frame instead.
  const ssize_t n = ::write(d.changeLog, record.data(), record.size());
  if (n == static_cast<ssize_t>(record.size())) {
    d.changeLogBytes += record.size();
    d.changeLogHolds = true;
    return true;
  }
  const std::string error = std::strerror(errno);
  // A cut-off record would hide every later one: take it back.
  if (n > 0 && ::ftruncate(d.changeLog, static_cast<off_t>(d.changeLogBytes)) != 0) d.changeLogHolds = true;
  if (!commitFailing_) log("save: cannot write the change log (" + error + "); writing the save itself");
  return false;
}

void SaveStore::replayChanges(const fs::path& changeLog) {
  std::ifstream in(changeLog, std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.empty()) return;
  db_->changeLogHolds = true;
  ChangeLogReader reader(text);
  while (auto body = reader.next()) {
    std::string_view rest = *body;
    auto takeText = [&rest](std::string_view& out) {
      if (rest.size() < 4) return false;
      const std::size_t size = readLittle(rest.data(), 4);
      if (rest.size() - 4 < size) return false;
      out = rest.substr(4, size);
      rest.remove_prefix(4 + size);
      return true;
    };
    while (!rest.empty()) {
      const char op = rest.front();
      rest.remove_prefix(1);
      std::string_view key, bytes;
      if (op == 'W') {
        removeAll();
      } else if (op == 'E' && takeText(key)) {
        eraseKey(key);
      } else if (op == 'S' && takeText(key) && !rest.empty()) {
        const auto kind = static_cast<std::uint8_t>(rest.front());
        rest.remove_prefix(1);
        std::optional<Entry> entry;
        if (takeText(bytes) && isKnownKind(kind)) entry = decode(static_cast<Kind>(kind), bytes);
        if (!entry) break;  // checked by its record's checksum: not written by us
        put(key, entry->kind, std::move(entry->value));
      } else {
        break;
      }
    }
  }
  if (reader.unread() > 0) {
    log("save: " + std::to_string(reader.unread()) + " bytes at the end of " + changeLog.string() +
        " do not read as changes (a cut-off write); the save has everything before them");
  }
}

}  // namespace vh
