// The saved progress: a typed key-value store whose keys may be records with tags
// ("btnName_Miner?tag=Level"). Every value carries its kind.
//
// - Threads: main thread only; nothing here locks. Behind the scenes one helper
//   thread with its own connection folds the write-ahead log back into the file,
//   so no frame's commit ever waits for the disk.
// - Reads never touch the disk: open() loads the whole save into memory once.
// - A set or remove is visible to reads at once and reaches the disk at the next
//   commit(), which writes every pending change in one transaction. The engine
//   commits at the end of each frame that changed something, and at pause and quit;
//   the destructor commits what is still pending.
// - Durability: the file runs in WAL mode with synchronous=NORMAL. When commit()
//   returns true the frame's changes are in the OS's hands, so they survive the
//   process being killed at any instant: a kill loses at most the frame in
//   progress. It does not wait for the disk itself (no fsync per frame): a power
//   cut may lose the last commits but never leaves a broken file.
// - What a commit writes: by default one transaction of the database (a page of
//   the write-ahead log at least). A played game opens its save with
//   FrameWrites::ChangeLog: a commit then appends just the changed values to a
//   small change log beside the save ("save.db-recent"), and the log is folded
//   into the database once it holds 64 KB, and at close. Opening a save reads
//   what a change log holds (a kill leaves one) whichever way it is opened.
//   The write-ahead log is folded back into the file every 64 pages, off the
//   main thread, so neither log grows with the session.
// - A save file that cannot be read (not a database, whatever its size, damaged,
//   someone else's tables) is renamed beside itself to "save.db.corrupt-<UTC time>",
//   untouched and never overwritten, a log line says where it went, and play starts
//   with an empty save. Only an empty file is taken as a new save: it holds nothing.
//   The store never throws and never aborts on a bad file or a failed write.
// - One value that does not decode as its kind (a float out of the float's range, a
//   kind this game does not know) makes that key alone count as missing, with a log
//   line naming it; every other key loads.
// - Values read back bit for bit as saved, -0, infinities and NaN (with its
//   payload) of float and double included.
// - Lifetime: movable, not copyable; one store per data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vh {

class SaveStore {
 public:
  // The numbers are written in the file: never renumber.
  enum class Kind : std::uint8_t {
    Bool = 1,
    Int = 2,  // 32-bit
    Float = 3,
    Double = 4,
    String = 5,
    BoolList = 6,   // a growable list of booleans
    BoolArray = 7,  // a fixed array of booleans; not interchangeable with BoolList
    DoubleArray = 8,
  };
  static std::string_view kindName(Kind kind);

  using LogSink = std::function<void(std::string)>;

  // The file inside the data folder.
  static constexpr std::string_view kFileName = "save.db";

  // How a commit reaches the disk (see "What a commit writes" above).
  enum class FrameWrites { EachCommit, ChangeLog };

  // Loads "save.db" from the data folder (created if missing). Never fails: a bad
  // file is set aside, and when the folder cannot be written at all the store works
  // from memory and says so in the log. An empty sink writes to stderr.
  static SaveStore open(const std::filesystem::path& dataFolder, LogSink log = {},
                        FrameWrites writes = FrameWrites::EachCommit);
  // The same store with nothing on disk, for tests and tools.
  static SaveStore inMemory(LogSink log = {});

  SaveStore(SaveStore&&) noexcept;
  SaveStore& operator=(SaveStore&&) noexcept;
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  ~SaveStore();

  void setLogSink(LogSink log);

  // record + "?tag=" + tag.
  static std::string tagKey(std::string_view record, std::string_view tag);

  // True for a saved key, a saved "record?tag=tag" key, and a record name that was
  // saved itself or has at least one tag.
  bool exists(std::string_view key) const;
  // The kind of a saved key; nothing for a missing key or a bare record name.
  std::optional<Kind> kindOf(std::string_view key) const;
  // Every saved key, sorted (for the cloud copy and debugging).
  std::vector<std::string> keys() const;

  // Saving under a key replaces its value and its kind.
  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setDouble(std::string_view key, double value);
  void setString(std::string_view key, std::string value);
  void setBoolList(std::string_view key, std::vector<bool> value);
  void setBoolArray(std::string_view key, std::vector<bool> value);
  void setDoubleArray(std::string_view key, std::vector<double> value);

  // A missing key gives the fallback. A key saved under another kind gives the
  // fallback too, and logs the key and both kinds: there is no conversion.
  bool getBool(std::string_view key, bool fallback = false) const;
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  double getDouble(std::string_view key, double fallback = 0.0) const;
  std::string getString(std::string_view key, std::string fallback = {}) const;
  std::vector<bool> getBoolList(std::string_view key, std::vector<bool> fallback = {}) const;
  std::vector<bool> getBoolArray(std::string_view key, std::vector<bool> fallback = {}) const;
  std::vector<double> getDoubleArray(std::string_view key, std::vector<double> fallback = {}) const;

  // A record name removes the record and every "record?tag=..." key; a tagged key
  // removes that tag only. Removing a missing key does nothing.
  void remove(std::string_view key);
  void removeAll();

  // True when something changed since the last successful commit. Saving a value
  // identical (bit for bit) to the stored one changes nothing.
  bool dirty() const;
  // Writes every pending change in one transaction. False when the write failed:
  // the changes stay pending and the next commit tries again (logged once until it
  // works again).
  bool commit();

 private:
  struct Database;
  using Value = std::variant<bool, std::int32_t, float, double, std::string, std::vector<bool>,
                             std::vector<double>>;
  struct Entry {
    Kind kind;
    Value value;
  };

  explicit SaveStore(LogSink log);
  void log(std::string line) const;
  void put(std::string_view key, Kind kind, Value value);
  void eraseKey(std::string_view key);
  template <class T>
  T read(std::string_view key, Kind kind, T fallback) const;

  enum class LoadResult { Loaded, Unreadable, Busy };
  LoadResult load(const std::filesystem::path& file, std::string& why, FrameWrites writes);
  void startInMemory();

  // The change log: a frame's changes appended as one record; the record's value
  // bytes and back; what a log left by an earlier run holds, applied to the values.
  bool appendChanges();
  static std::string encode(const Entry& entry);
  static std::optional<Entry> decode(Kind kind, std::string_view bytes);
  void replayChanges(const std::filesystem::path& changeLog);
  // One database transaction with every change not yet in it (the change log's
  // and the pending ones); on success the change log is emptied.
  bool writeDatabase();
  // commit() and fold the change log: at close and before a move.
  void finishWrites();

  LogSink log_;
  std::unique_ptr<Database> db_;
  std::map<std::string, Entry, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;  // keys changed since the last commit
  bool wipePending_ = false;                    // removeAll() since the last commit
  bool commitFailing_ = false;
};

}  // namespace vh
