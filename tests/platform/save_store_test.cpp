/*
 * Exercises SaveStore through its public calls and, where the file itself matters, through raw
 * bytes and a second SQLite connection. Tests about keys and values alone use an in-memory store;
 * the others open a store on a TempDir, let it commit and close, then open the folder again so
 * that the values checked came from disk. A Log passed as the sink collects the store's messages,
 * and an empty Log after a reopen shows that loading found nothing to report. Stores sit in inner
 * blocks because closing one writes out what is pending, which has to happen before the files are
 * looked at. The later tests prepare cut-off, damaged, foreign or locked files and check what open
 * makes of them.
 */
#include "platform/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace vh {
namespace {

namespace fs = std::filesystem;
using Kind = SaveStore::Kind;

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  // The process id keeps test processes running side by side apart, and the counter does the same
  // for several folders within one test. Declare a TempDir before the stores that use it: locals
  // are destroyed in reverse order, so the stores close before the folder goes.
  TempDir() {
    static std::atomic<int> counter{0};
    // Null when no test is running, hence the "x" further down.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("varnholt_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
             (test ? test->name() : "x"));
    // A crashed earlier run may have had the same process id and left its folder behind; clearing
    // it first lets the test start empty.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Uses the error_code overload because an exception leaving a destructor would end the whole
  // test process.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path file() const { return path_ / SaveStore::kFileName; }

 private:
  fs::path path_;
};

// Collects the messages of one store. The sink holds a pointer to this object, so a Log must stay
// where it is and outlive the store, which may still log while it closes.
struct Log {
  std::vector<std::string> lines;
  SaveStore::LogSink sink() {
    return [this](std::string line) { lines.push_back(std::move(line)); };
  }
  // True if a single line contains all the words, in whatever order. Words spread over two lines
  // do not count, and without any line the answer is false even for an empty word list.
  bool any(const std::vector<std::string>& words) const {
    for (const auto& line : lines) {
      bool all = true;
      for (const auto& w : words) all = all && line.find(w) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
};

// Reads the raw bytes; istreambuf_iterator skips no whitespace and binary mode translates nothing.
// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, so a shorter text leaves no tail of the old file behind.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists the saves that were moved out of the way. Their -wal and -shm companions are left out so
// that one bad save counts once, and the list is sorted because directory_iterator promises no
// order.
std::vector<fs::path> setAsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      out.push_back(e.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Floating-point values are compared as bits because == is too weak here: a NaN never equals
// itself, while -0.0 == 0.0 holds although the bits are 0x8000000000000000 and 0.
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

// --- Records and tags -------------------------------------------------------

TEST(SaveStoreTest, TagKeyJoinsRecordAndTag) {
  EXPECT_EQ(SaveStore::tagKey("btnName_Miner", "Level"), "btnName_Miner?tag=Level");
  // The separator stays even when both parts are empty, so a tag key can be told from a plain one
  // by its text alone.
  EXPECT_EQ(SaveStore::tagKey("", ""), "?tag=");
}

// A record has no entry of its own; it exists as long as some key starts with its name followed by
// "?tag=". The near misses below catch a bare prefix search, which would also find btnName_Miner
// when asked for btnName_Mine.
TEST(SaveStoreTest, ExistsForRecordTagAndPlainKey) {
  SaveStore save = SaveStore::inMemory();
  save.setInt(SaveStore::tagKey("btnName_Miner", "Level"), 3);
  save.setDouble("TotalMoney_Bitcoin", 12.5);
  save.setBool("btnName_Plain", true);

  struct Case {
    std::string key;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"btnName_Miner", true},                 // a record with a tag
      {"btnName_Miner?tag=Level", true},       // the tag itself
      {"btnName_Miner?tag=Amount", false},     // another tag of the same record
      {"btnName_Miner?tag=", false},           // the bare separator is not a tag
      {"btnName_Mine", false},                 // a shorter name is not the record
      {"btnName_MinerX", false},               // nor a longer one
      {"btnName_", false},
      {"TotalMoney_Bitcoin", true},            // a plain key
      {"TotalMoney_", false},
      {"btnName_Plain", true},                 // a record saved itself, without tags
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(save.exists(c.key), c.exists) << c.key;

  EXPECT_EQ(save.kindOf("btnName_Miner?tag=Level"), Kind::Int);
  // Here exists and kindOf differ on purpose: the record exists through its Level tag, but no
  // value is stored under the bare name.
  EXPECT_EQ(save.kindOf("btnName_Miner"), std::nullopt) << "a bare record holds no value";
}

TEST(SaveStoreTest, RemovingARecordRemovesAllItsTagsAndNothingElse) {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    // Both records get the same tags with different values, 1 and 2, so a removal that reaches too
    // far shows up as a missing 2.
    for (const char* tag : {"Status", "Level", "Amount", "HasManager", "time_GenLeft"}) {
      save.setInt(SaveStore::tagKey("btnName_Miner", tag), 1);
      save.setInt(SaveStore::tagKey("btnName_MinerX", tag), 2);
    }
    save.setBool("btnName_Miner", true);
    save.setInt("btnName_Miner_Bonus", 7);  // shares the prefix, is no tag of the record
    // Committing before the removal matters: the rows are in the file now, so the store must
    // delete them there and cannot merely drop pending changes.
    ASSERT_TRUE(save.commit());

    save.remove("btnName_Miner");
    EXPECT_FALSE(save.exists("btnName_Miner"));
    EXPECT_FALSE(save.exists("btnName_Miner?tag=Level"));
    EXPECT_TRUE(save.exists("btnName_MinerX"));
    EXPECT_EQ(save.getInt("btnName_MinerX?tag=Level"), 2);
    EXPECT_EQ(save.getInt("btnName_Miner_Bonus"), 7);
    ASSERT_TRUE(save.commit());
  }
  // The deletes reached the file too.
  SaveStore again = SaveStore::open(dir.path());
  // The order is by byte value: 'X' (0x58) comes before '_' (0x5F), so the MinerX tags precede
  // btnName_Miner_Bonus, and the capitals of Status come before the small t of time_GenLeft.
  EXPECT_EQ(again.keys(), (std::vector<std::string>{
                              "btnName_MinerX?tag=Amount", "btnName_MinerX?tag=HasManager",
                              "btnName_MinerX?tag=Level", "btnName_MinerX?tag=Status",
                              "btnName_MinerX?tag=time_GenLeft", "btnName_Miner_Bonus"}));
}

// A key with a tag removes one entry, while a bare record name removes the whole group. The record
// disappears by itself once its last tag is gone.
TEST(SaveStoreTest, RemovingATagRemovesOnlyThatTag) {
  SaveStore save = SaveStore::inMemory();
  save.setInt("btnName_Miner?tag=Level", 4);
  save.setBool("btnName_Miner?tag=HasManager", true);

  save.remove("btnName_Miner?tag=Level");
  EXPECT_FALSE(save.exists("btnName_Miner?tag=Level"));
  EXPECT_TRUE(save.exists("btnName_Miner?tag=HasManager"));
  EXPECT_TRUE(save.exists("btnName_Miner")) << "the record lives while it has a tag";

  save.remove("btnName_Miner?tag=HasManager");
  EXPECT_FALSE(save.exists("btnName_Miner")) << "a record without tags is gone";

  save.remove("never_saved");  // harmless
  EXPECT_TRUE(save.keys().empty());
}

// --- Values -----------------------------------------------------------------

// Every kind with its awkward values. Each case saves one key and checks it,
// first in memory, then after a commit and a reopen from the file.
struct RoundTrip {
  // The key is handed in by the caller, so the same pair of functions can run against the store
  // that saved the value and against the one reopened from the file.
  std::string name;
  Kind kind;
  std::function<void(SaveStore&, const std::string&)> set;
  std::function<void(const SaveStore&, const std::string&)> check;
};

// Each check reads with a fallback that differs from the saved value, such as 99, the opposite
// bool or three trues. A lost key or a wrong kind therefore fails the check and cannot pass by
// luck; keep that in mind when adding a value.
std::vector<RoundTrip> roundTrips() {
  std::vector<RoundTrip> cases;
  auto addFloat = [&](std::string name, float v) {
    // The value is captured by copy because the helper has returned long before the functions run.
    cases.push_back({name, Kind::Float, [v](SaveStore& s, const std::string& k) { s.setFloat(k, v); },
                     [v](const SaveStore& s, const std::string& k) {
                       EXPECT_EQ(bitsOf(s.getFloat(k, 99.0f)), bitsOf(v)) << k;
                     }});
  };
  auto addDouble = [&](std::string name, double v) {
    cases.push_back({name, Kind::Double, [v](SaveStore& s, const std::string& k) { s.setDouble(k, v); },
                     [v](const SaveStore& s, const std::string& k) {
                       EXPECT_EQ(bitsOf(s.getDouble(k, 99.0)), bitsOf(v)) << k;
                     }});
  };
  auto addInt = [&](std::string name, std::int32_t v) {
    cases.push_back({name, Kind::Int, [v](SaveStore& s, const std::string& k) { s.setInt(k, v); },
                     [v](const SaveStore& s, const std::string& k) { EXPECT_EQ(s.getInt(k, 99), v) << k; }});
  };
  auto addBool = [&](std::string name, bool v) {
    // A bool has only two values, so the fallback has to be the opposite of the saved one to prove
    // that the value was read.
    cases.push_back({name, Kind::Bool, [v](SaveStore& s, const std::string& k) { s.setBool(k, v); },
                     [v](const SaveStore& s, const std::string& k) { EXPECT_EQ(s.getBool(k, !v), v) << k; }});
  };
  auto addString = [&](std::string name, std::string v) {
    cases.push_back({name, Kind::String, [v](SaveStore& s, const std::string& k) { s.setString(k, v); },
                     [v](const SaveStore& s, const std::string& k) {
                       EXPECT_EQ(s.getString(k, "fallback"), v) << k;
                     }});
  };
  auto addBoolList = [&](std::string name, std::vector<bool> v) {
    cases.push_back({name, Kind::BoolList, [v](SaveStore& s, const std::string& k) { s.setBoolList(k, v); },
                     [v](const SaveStore& s, const std::string& k) {
                       EXPECT_EQ(s.getBoolList(k, {true, true, true}), v) << k;
                     }});
  };
  auto addBoolArray = [&](std::string name, std::vector<bool> v) {
    cases.push_back({name, Kind::BoolArray, [v](SaveStore& s, const std::string& k) { s.setBoolArray(k, v); },
                     [v](const SaveStore& s, const std::string& k) {
                       EXPECT_EQ(s.getBoolArray(k, {true, true, true}), v) << k;
                     }});
  };
  auto addDoubles = [&](std::string name, std::vector<double> v) {
    cases.push_back({name, Kind::DoubleArray,
                     [v](SaveStore& s, const std::string& k) { s.setDoubleArray(k, v); },
                     [v](const SaveStore& s, const std::string& k) {
                       const auto got = s.getDoubleArray(k, {1.0, 2.0, 3.0});
                       // The size is asserted first because the loop indexes got by the length of
                       // v. ASSERT leaves only this lambda, so the remaining cases still run.
                       ASSERT_EQ(got.size(), v.size()) << k;
                       for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(bitsOf(got[i]), bitsOf(v[i])) << k;
                     }});
  };

  using FL = std::numeric_limits<float>;
  using DL = std::numeric_limits<double>;
  addBool("bool_true", true);
  addBool("bool_false", false);
  addInt("int_zero", 0);
  addInt("int_min", std::numeric_limits<std::int32_t>::min());
  addInt("int_max", std::numeric_limits<std::int32_t>::max());
  addFloat("float_tenth", 0.1f);  // not a short decimal: must not pass through text
  addFloat("float_minus_zero", -0.0f);
  addFloat("float_denormal", FL::denorm_min());
  addFloat("float_max", FL::max());
  addFloat("float_whole", 3.0f);  // a whole number stays a float, not an int
  addFloat("float_inf", FL::infinity());
  addFloat("float_minus_inf", -FL::infinity());
  addFloat("float_nan", FL::quiet_NaN());
  // A negative quiet NaN with the payload 0x12345. SQLite stores a NaN bound as a real as NULL, so
  // the NaN cases pass only if the bits are kept in some other form.
  addFloat("float_nan_payload", std::bit_cast<float>(std::uint32_t{0xFFC12345}));
  addDouble("double_tenth", 0.1);
  addDouble("double_third", 1.0 / 3.0);
  addDouble("double_minus_zero", -0.0);
  addDouble("double_denormal", DL::denorm_min());
  addDouble("double_max", DL::max());
  // The literal is 2^53 + 1, which a double cannot hold, so it rounds to 2^53; times 1024 that
  // makes 2^63, one more than the largest signed 64-bit integer. A store that kept whole doubles
  // as integers would fail here.
  addDouble("double_big_whole", 9007199254740993.0 * 1024);
  addDouble("double_inf", DL::infinity());
  addDouble("double_minus_inf", -DL::infinity());
  addDouble("double_nan", DL::quiet_NaN());
  addDouble("double_nan_payload", std::bit_cast<double>(std::uint64_t{0x7FF800000000BEEF}));
  addString("string_empty", "");
  addString("string_text", "Bitcoin");
  addString("string_utf8", "Z\xC3\xBCrich \xE2\x82\xAC");
  // The length is given because the constructor taking only a literal would stop at the NUL and
  // save just "a".
  addString("string_nul_inside", std::string("a\0b", 3));
  addString("string_sql", "'); DROP TABLE save_values; --");
  addString("string_stamp", "638412345678901234");  // digits stay text
  // An empty list is a value of its own: the read must give the empty list and not the fallback of
  // three trues.
  addBoolList("boollist_empty", {});
  addBoolList("boollist_flags", {true, false, false, true, true});
  addBoolList("boollist_long", std::vector<bool>(1000, true));
  addBoolArray("boolarray_empty", {});
  addBoolArray("boolarray_tutorial", std::vector<bool>(14, false));
  addBoolArray("boolarray_mixed", {false, true});
  addDoubles("doubles_empty", {});
  addDoubles("doubles_odd", {1.5, -0.0, DL::infinity(), DL::quiet_NaN(), 0.1, DL::denorm_min()});
  return cases;
}

TEST(SaveStoreTest, EveryKindReadsBackExactlyInMemoryAndFromTheFile) {
  TempDir dir;
  const auto cases = roundTrips();
  // Tricky keys too: they are bound as parameters, never pasted into SQL.
  auto keyOf = [](const RoundTrip& c) { return "k'\"; --" + c.name + "?tag=" + c.name; };
  {
    SaveStore save = SaveStore::open(dir.path());
    for (const auto& c : cases) {
      c.set(save, keyOf(c));
      EXPECT_EQ(save.kindOf(keyOf(c)), c.kind) << c.name;
      // Checked before the commit as well, which shows whether a failure lies in the value held in
      // memory or in its way through the file.
      c.check(save, keyOf(c));
    }
    ASSERT_TRUE(save.commit());
  }
  Log log;
  SaveStore again = SaveStore::open(dir.path(), log.sink());
  // The front() after << is evaluated only when the expectation fails, that is when there is at
  // least one line, so an empty log is no problem here.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(again.keys().size(), cases.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(again.kindOf(keyOf(c)), c.kind);
    c.check(again, keyOf(c));
  }
}

// The first value is committed before the second is set, so the second commit has to replace a row
// that is already in the file, its kind included.
TEST(SaveStoreTest, SavingAgainReplacesValueAndKind) {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    save.setInt("Level", 1);
    ASSERT_TRUE(save.commit());
    save.setString("Level", "one");
    ASSERT_TRUE(save.commit());
  }
  SaveStore again = SaveStore::open(dir.path());
  EXPECT_EQ(again.kindOf("Level"), Kind::String);
  EXPECT_EQ(again.getString("Level"), "one");
}

// A missing key is normal on a first start, so it must not fill the log. Only a key that is there
// with another kind is worth a line, as the next test shows.
TEST(SaveStoreTest, MissingKeyGivesTheFallbackSilently) {
  Log log;
  SaveStore save = SaveStore::inMemory(log.sink());
  EXPECT_EQ(save.getInt("nothing", 42), 42);
  EXPECT_EQ(save.getDouble("nothing", 2.5), 2.5);
  EXPECT_EQ(save.getString("nothing", "x"), "x");
  EXPECT_EQ(save.getBoolArray("nothing", {true}), std::vector<bool>{true});
  EXPECT_EQ(save.getInt("btnName_Miner", 5), 5) << "a record name alone holds no value";
  EXPECT_TRUE(log.lines.empty());
}

// Kinds are never converted, not even where nothing would be lost, as with the float 1.5 read as a
// double. Every fallback differs from what a conversion would give, so a silent conversion is
// noticed.
TEST(SaveStoreTest, WrongKindGivesTheFallbackAndLogsKeyAndBothKinds) {
  struct Case {
    std::string name;
    std::function<void(SaveStore&)> set;
    std::function<void(const SaveStore&)> readWrong;  // asserts it got its fallback
    std::string stored, asked;
  };
  const std::vector<Case> cases = {
      {"float read as double", [](SaveStore& s) { s.setFloat("k", 1.5f); },
       [](const SaveStore& s) { EXPECT_EQ(s.getDouble("k", -1.0), -1.0); }, "float", "double"},
      {"double read as float", [](SaveStore& s) { s.setDouble("k", 1.5); },
       [](const SaveStore& s) { EXPECT_EQ(s.getFloat("k", -1.0f), -1.0f); }, "double", "float"},
      {"bool read as int", [](SaveStore& s) { s.setBool("k", true); },
       [](const SaveStore& s) { EXPECT_EQ(s.getInt("k", 7), 7); }, "bool", "int"},
      {"int read as bool", [](SaveStore& s) { s.setInt("k", 1); },
       [](const SaveStore& s) { EXPECT_EQ(s.getBool("k", false), false); }, "int", "bool"},
      {"int read as string", [](SaveStore& s) { s.setInt("k", 3); },
       [](const SaveStore& s) { EXPECT_EQ(s.getString("k", "d"), "d"); }, "int", "string"},
      {"list read as array", [](SaveStore& s) { s.setBoolList("k", {true}); },
       [](const SaveStore& s) { EXPECT_EQ(s.getBoolArray("k", {false, false}), (std::vector<bool>{false, false})); },
       "bool list", "bool array"},
      {"array read as list", [](SaveStore& s) { s.setBoolArray("k", {true}); },
       [](const SaveStore& s) { EXPECT_TRUE(s.getBoolList("k").empty()); }, "bool array", "bool list"},
      {"doubles read as double", [](SaveStore& s) { s.setDoubleArray("k", {1.0}); },
       [](const SaveStore& s) { EXPECT_EQ(s.getDouble("k", 4.0), 4.0); }, "double array", "double"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    // A new store and Log per case keep the count of exactly one line meaningful and let all cases
    // use the same key "k".
    SaveStore save = SaveStore::inMemory(log.sink());
    c.set(save);
    c.readWrong(save);
    ASSERT_EQ(log.lines.size(), 1u);
    // The comma closes the stored kind: "a bool," does not match a line that says "a bool list,".
    // Changing the wording of the log message means changing these fragments too.
    EXPECT_TRUE(log.any({"\"k\"", "a " + c.stored + ",", "as a " + c.asked})) << log.lines[0];
  }
}

TEST(SaveStoreTest, KeysAreListedSorted) {
  SaveStore save = SaveStore::inMemory();
  save.setInt("b", 1);
  save.setInt("a?tag=x", 1);
  save.setInt("a", 1);
  // A key sorts before any longer key that starts with it, so the plain "a" comes ahead of its
  // tag.
  EXPECT_EQ(save.keys(), (std::vector<std::string>{"a", "a?tag=x", "b"}));
}

// --- Commits and the file ---------------------------------------------------

TEST(SaveStoreTest, ValuesPersistAcrossReopen) {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    save.setDouble("TotalMoney_Bitcoin", 1234.5678);
    save.setInt("btnName_Miner?tag=Level", 25);
    ASSERT_TRUE(save.commit());
  }
  SaveStore again = SaveStore::open(dir.path());
  EXPECT_EQ(again.getDouble("TotalMoney_Bitcoin"), 1234.5678);
  EXPECT_EQ(again.getInt("btnName_Miner?tag=Level"), 25);
}

TEST(SaveStoreTest, PendingChangesReachTheFileOnlyAtCommit) {
  TempDir dir;
  SaveStore save = SaveStore::open(dir.path());
  save.setInt("kept", 1);
  ASSERT_TRUE(save.commit());

  save.setInt("new", 2);
  // Three changes to one key within a frame: only the last may reach the file. The commit below
  // has to turn 1 into 4, not delete the row because of the remove in between.
  save.setInt("kept", 3);
  save.remove("kept");
  save.setInt("kept", 4);
  EXPECT_TRUE(save.dirty());
  EXPECT_EQ(save.getInt("new"), 2) << "reads see the change at once";
  {
    // A second store on the same folder, opened while the first is still open, sees the last
    // commit only: "kept" is still 1 and "new" is absent.
    SaveStore reader = SaveStore::open(dir.path());
    EXPECT_FALSE(reader.exists("new"));
    EXPECT_EQ(reader.getInt("kept"), 1);
  }
  ASSERT_TRUE(save.commit());
  EXPECT_FALSE(save.dirty());
  SaveStore reader = SaveStore::open(dir.path());
  EXPECT_EQ(reader.getInt("new"), 2);
  EXPECT_EQ(reader.getInt("kept"), 4);
}

// No commit is called here, so the value can reach the file only through the destructor.
TEST(SaveStoreTest, DestructionCommitsWhatIsPending) {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    save.setString("sysString", "638412345678901234");
  }
  EXPECT_EQ(SaveStore::open(dir.path()).getString("sysString"), "638412345678901234");
}

// The pending change "a" travels with the move: second writes both keys although it set only "b"
// itself. The source is still destroyed at the end of the test and must cope with having nothing
// left.
TEST(SaveStoreTest, MovedStoreKeepsWorkingAndCommitsOnce) {
  TempDir dir;
  SaveStore first = SaveStore::open(dir.path());
  first.setInt("a", 1);
  SaveStore second = std::move(first);
  second.setInt("b", 2);
  ASSERT_TRUE(second.commit());
  SaveStore reader = SaveStore::open(dir.path());
  EXPECT_EQ(reader.getInt("a"), 1);
  EXPECT_EQ(reader.getInt("b"), 2);
}

// The removal must be applied before the saves that follow it, although both go out in one commit.
// In the other order "fresh" would be deleted with the rest.
TEST(SaveStoreTest, RemoveAllEmptiesTheFileButKeepsLaterSavesOfTheSameFrame) {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    save.setInt("old", 1);
    save.setInt("btnName_Miner?tag=Level", 2);
    ASSERT_TRUE(save.commit());
    save.removeAll();
    EXPECT_FALSE(save.exists("old"));
    save.setInt("fresh", 3);
    ASSERT_TRUE(save.commit());
  }
  SaveStore again = SaveStore::open(dir.path());
  EXPECT_EQ(again.keys(), std::vector<std::string>{"fresh"});
}

// Saving an unchanged value every frame must cost no write, so a set compares with the stored
// value first. That comparison goes by kind and bits, for array elements too.
TEST(SaveStoreTest, SavingTheSameBitsIsNoChangeButMinusZeroIs) {
  SaveStore save = SaveStore::inMemory();
  save.setDouble("d", 0.0);
  save.setDoubleArray("a", {0.0});
  save.setString("s", "x");
  ASSERT_TRUE(save.commit());

  save.setDouble("d", 0.0);
  save.setDoubleArray("a", {0.0});
  save.setString("s", "x");
  EXPECT_FALSE(save.dirty());

  save.setDouble("d", -0.0);  // equal by ==, different bits: a real change
  EXPECT_TRUE(save.dirty());
  ASSERT_TRUE(save.commit());
  // The arrays {0.0} and {-0.0} are equal under the vector's ==, so this fails if the store
  // compares whole vectors that way.
  save.setDoubleArray("a", {-0.0});
  EXPECT_TRUE(save.dirty());
  ASSERT_TRUE(save.commit());
  // "s" held a string until now; the change of kind alone makes the store dirty.
  save.setFloat("s", 0.0f);  // same key, other kind
  EXPECT_TRUE(save.dirty());
  ASSERT_TRUE(save.commit());
  save.setBoolList("flags", {true});
  ASSERT_TRUE(save.commit());
  save.setBoolArray("flags", {true});  // same flags, other kind
  EXPECT_TRUE(save.dirty());
  EXPECT_EQ(save.kindOf("flags"), Kind::BoolArray);
}

// A commit that fails must lose nothing: both changes stay pending and go out together in the
// first commit that succeeds.
TEST(SaveStoreTest, FailedCommitKeepsChangesPendingAndRetries) {
  TempDir dir;
  Log log;
  SaveStore save = SaveStore::open(dir.path(), log.sink());
  // Another writer holds the file, as a second copy of the game would.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for the first
  // write and block nobody yet. The store is opened before this, so only its commits meet the
  // lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  save.setInt("x", 1);
  EXPECT_FALSE(save.commit());
  save.setInt("y", 2);
  EXPECT_FALSE(save.commit());
  EXPECT_TRUE(save.dirty());
  // Two commits have failed by now, but only the first is logged. With a commit each frame, a line
  // per failure would flood the log.
  EXPECT_EQ(log.lines.size(), 1u) << "one line per failing stretch, not per frame";
  EXPECT_TRUE(log.any({"commit failed"}));

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(save.commit());
  EXPECT_FALSE(save.dirty());
  // The end of the failing stretch is logged as well, so a reader of the log knows that the
  // changes did arrive.
  EXPECT_TRUE(log.any({"works again"}));
  SaveStore reader = SaveStore::open(dir.path());
  EXPECT_EQ(reader.getInt("x"), 1);
  EXPECT_EQ(reader.getInt("y"), 2);
}

// The game loop can call commit each frame without asking dirty first.
TEST(SaveStoreTest, CommitWithNothingPendingSucceeds) {
  TempDir dir;
  SaveStore save = SaveStore::open(dir.path());
  EXPECT_FALSE(save.dirty());
  EXPECT_TRUE(save.commit());
}

// The promise of the durability comment in the header: a process killed at any
// moment keeps every value of its last completed commit. The child saves, commits,
// and reports each committed index through a pipe; it is killed mid-loop.
// Checkpoints are ours to run (off the main thread): without them the log would
// grow by a few pages every frame, for the whole session.
TEST(SaveStoreTest, WriteAheadLogStaysBoundedOverALongSession) {
  TempDir dir;
  SaveStore save = SaveStore::open(dir.path());
  const fs::path wal = dir.path() / "save.db-wal";
  std::uintmax_t largest = 0;
  for (std::int32_t frame = 0; frame < 6000; ++frame) {
    // The keys are k0, k131, k262 and so on up to k917, and each gets the frame number, so no
    // commit in this loop is empty.
    for (int k = 0; k < 8; ++k) save.setInt(std::string("k").append(std::to_string(k * 131)), frame);
    ASSERT_TRUE(save.commit());
    std::error_code ec;
    const auto size = fs::file_size(wal, ec);
    // On an error file_size returns the largest possible value, which would win the max and fail
    // the test, so a log file that is absent at this moment is skipped.
    if (!ec) largest = std::max(largest, size);
  }
  // Unchecked, 6000 commits of two or more pages would be over 48 MB.
  EXPECT_LT(largest, 16u << 20);
  EXPECT_EQ(save.getInt("k0"), 5999);
}

// One of 50 row tags the child below keeps overwriting. (Built with append: g++ 12
// warns falsely about "literal" + std::string at -O3.)
std::string slotKey(std::int32_t i) {
  // Indexes 50 apart share a key: 0, 50 and 100 all write v0. Only the values of the last 50
  // indexes can therefore still be read at the end.
  return SaveStore::tagKey("btnName_Miner", std::string("v").append(std::to_string(i % 50)));
}

TEST(SaveStoreTest, KilledProcessKeepsEverythingItCommitted) {
  // Both ways a commit reaches the disk: a transaction each, and the played game's change log.
  for (int round = 0; round < 6; ++round) {
    // Rounds 0 to 2 commit by transaction, rounds 3 to 5 through the change log.
    const auto writes = round < 3 ? SaveStore::FrameWrites::EachCommit : SaveStore::FrameWrites::ChangeLog;
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The fork comes before any store is opened on this folder, because an SQLite connection must
    // not be carried into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Parent and child each close the pipe end they do not use. If the parent kept the write end
    // open, its last read loop would never see the end of the pipe and would hang after the child
    // is dead.
    if (child == 0) {
      ::close(fds[0]);
      SaveStore save = SaveStore::open(dir.path(), [](std::string) {}, writes);
      for (std::int32_t i = 0;; ++i) {
        // Each commit holds three changes: a key of its own, an overwritten slot and the counter.
        // The checks at the end can thus tell whether a commit arrived whole.
        save.setInt("n_" + std::to_string(i), i);
        save.setDouble(slotKey(i), i * 0.1);
        save.setInt("counter", i);
        // _exit skips destructors and the test framework, so the child neither commits on the way
        // out nor goes on running the parent's tests. The codes 2 and 3 tell which step failed.
        if (!save.commit()) ::_exit(2);
        // The index is sent only after commit has returned true, so every number the parent reads
        // stands for a finished commit.
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
      }
    }
    ::close(fds[1]);
    // Let it run a while, with a different number of commits each round.
    std::int32_t last = -1;
    // Past a fold of the change log or two in the later rounds.
    const int before = round < 3 ? 150 + round * 97 : 600 + (round - 3) * 700;
    for (int got = 0; got < before; ++got) {
      // Blocks until the child reports. Indexes start at 0, so after the loop last is at least
      // before - 1.
      ASSERT_EQ(::read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a death by SIGKILL counts. A child that left through _exit or crashed would have made
    // the rest of the test meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
    // Whatever it reported before it died was committed.
    std::int32_t next;
    while (::read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) last = next;
    ::close(fds[0]);

    Log log;
    SaveStore save = SaveStore::open(dir.path(), log.sink());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_GE(last, before - 1);
    const std::int32_t counter = save.getInt("counter", -1);
    // The child may be killed between a commit and its report, so the file can be one commit ahead
    // of the last number read, but never behind it.
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs " << last;
    for (std::int32_t i = 0; i <= last; ++i) ASSERT_EQ(save.getInt("n_" + std::to_string(i), -1), i) << i;
    // With a counter of 149 this checks indexes 100 to 149, which fill the slots v0 to v49; older
    // values were overwritten. The max covers counters below 49. Since the range follows the
    // counter in the file, a commit that saved the counter without its slot fails here.
    for (std::int32_t i = std::max(0, counter - 49); i <= counter; ++i) {
      EXPECT_EQ(save.getDouble(slotKey(i)), i * 0.1);
    }
  }
}

// The played game's way: a frame's commit appends its changes to the change log
// and leaves the database alone; the log is folded into it when it fills and at
// close, so save.db alone is the save after a clean quit.
TEST(SaveStoreTest, TheChangeLogHoldsTheFramesAndIsFoldedIntoTheSave) {
  TempDir dir;
  const fs::path changes = dir.path() / "save.db-recent";
  // Looks into save.db with plain SQLite, past the store, so values that are only in the change
  // log stay unseen. Gives nullopt if the table or the row is missing. The key is pasted into the
  // statement and must not contain a quote.
  auto inDatabase = [&](const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> value;
    EXPECT_EQ(sqlite3_open_v2(dir.file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("SELECT value FROM save_values WHERE key = '") + key + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      value = sqlite3_column_int64(s, 0);
    }
    // Finalized before closing, since sqlite3_close refuses to close a connection with open
    // statements. Finalizing a null statement does nothing, which covers a failed prepare.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
  };
  {
    Log log;
    SaveStore save = SaveStore::open(dir.path(), log.sink(), SaveStore::FrameWrites::ChangeLog);
    save.setInt("TotalGold", 5);
    save.setBoolList("UpgradeList_Bitcoin", {true, false, true});
    save.setString("name", "");
    ASSERT_TRUE(save.commit());
    EXPECT_EQ(inDatabase("TotalGold"), std::nullopt) << "the frame went to the change log only";
    // Also shows that the change log is a file of its own next to the database and exists from the
    // first commit on.
    EXPECT_GT(fs::file_size(changes), 0u);
    // A reader meanwhile (the cloud copy, a second look) sees the frame all the same.
    EXPECT_EQ(SaveStore::open(dir.path(), [](std::string) {}).getInt("TotalGold"), 5);

    // Frames until the log fills: it is folded, and starts again small.
    std::uintmax_t largest = 0;
    for (std::int32_t frame = 0; frame < 6000; ++frame) {
      save.setDouble("TotalMoney_Bitcoin", frame * 1.5);
      save.setInt("btnName_Miner?tag=Level", frame);
      ASSERT_TRUE(save.commit());
      // This file_size throws if the file is absent, so the change log has to exist after every
      // commit, including one that folds it.
      largest = std::max(largest, fs::file_size(changes));
    }
    // The 6 KB above the threshold leave room for the commit that fills the log.
    EXPECT_LT(largest, 70u * 1024) << "folded once it holds 64 KB";
    // The key was first saved inside the loop, so a value above 0 in save.db can only have come
    // from a fold during these frames. A value of 0 would not count.
    EXPECT_GT(inDatabase("btnName_Miner?tag=Level").value_or(0), 0) << "folded at least once";
    save.remove("name");
    // The remove, the removeAll and the new TotalGold go out in a single commit, so the change log
    // has to keep their order. Replayed otherwise, the final 7 would be wiped or "name" would come
    // back.
    save.removeAll();
    save.setInt("TotalGold", 7);
    ASSERT_TRUE(save.commit());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
  EXPECT_FALSE(fs::exists(changes)) << "a clean close leaves save.db alone";
  EXPECT_EQ(inDatabase("TotalGold"), 7);
  SaveStore again = SaveStore::open(dir.path());
  EXPECT_EQ(again.keys(), std::vector<std::string>{"TotalGold"});
}

// A change log cut off in the middle of a record (a power cut) gives every frame
// before the cut, with a log line; a later session writes on as usual.
TEST(SaveStoreTest, ACutOffChangeLogKeepsTheFramesBeforeTheCut) {
  TempDir dir;
  TempDir copy;  // the files as a kill would leave them, taken while the store is open
  std::string whole;
  std::uintmax_t twoFrames = 0;
  {
    SaveStore save = SaveStore::open(dir.path(), [](std::string) {}, SaveStore::FrameWrites::ChangeLog);
    save.setInt("kept", 1);
    ASSERT_TRUE(save.commit());
    save.setDouble("kept too", -0.0);
    // A NaN with a payload and the -0.0 above check that the change log keeps exact bits, as the
    // database does.
    save.setFloat("nan", std::bit_cast<float>(0x7fc01234u));
    ASSERT_TRUE(save.commit());
    // The size after two commits is the offset at which the record of the third begins.
    twoFrames = fs::file_size(dir.path() / "save.db-recent");
    save.setInt("lost", 3);
    ASSERT_TRUE(save.commit());
    // Copied while the store is open, because closing it would fold the change log into save.db
    // and remove the file under test. The -wal goes along if present, since it can hold committed
    // pages that are not in save.db yet.
    for (const char* name : {"save.db", "save.db-wal"}) {
      if (fs::exists(dir.path() / name)) fs::copy_file(dir.path() / name, copy.path() / name);
    }
    whole = readFile(dir.path() / "save.db-recent");
  }
  // Makes sure the cut 9 bytes into the third record really falls inside it. Were the record that
  // short, nothing would be missing.
  ASSERT_GT(whole.size(), twoFrames + 9);
  writeFile(copy.path() / "save.db-recent", whole.substr(0, twoFrames + 9));
  Log log;
  {
    SaveStore save = SaveStore::open(copy.path(), log.sink(), SaveStore::FrameWrites::ChangeLog);
    EXPECT_EQ(save.getInt("kept"), 1);
    EXPECT_EQ(bitsOf(save.getDouble("kept too", 1.0)), bitsOf(-0.0));
    EXPECT_EQ(bitsOf(save.getFloat("nan")), 0x7fc01234u);
    EXPECT_FALSE(save.exists("lost"));
    ASSERT_EQ(log.lines.size(), 1u);
    // The 9 bytes are what is left of the third record, counted from the end of the last one that
    // reads.
    EXPECT_TRUE(log.any({"9 bytes at the end of", "save.db-recent", "do not read"})) << log.lines[0];
    save.setInt("later", 4);
    ASSERT_TRUE(save.commit());
  }
  Log quiet;
  SaveStore again = SaveStore::open(copy.path(), quiet.sink());
  // The unreadable tail must not outlive the session that found it, or each start would report it
  // again and later frames would lie behind it.
  EXPECT_TRUE(quiet.lines.empty()) << quiet.lines.front();
  EXPECT_EQ(again.getInt("later"), 4);
  EXPECT_EQ(again.getInt("kept"), 1);
}

// --- Bad files --------------------------------------------------------------

// A real save of a few pages, to be damaged by the cases below.
std::string healthySaveBytes() {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    for (int i = 0; i < 400; ++i) {
      save.setString("key_" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
    }
    EXPECT_TRUE(save.commit());
  }
  return readFile(dir.file());
}

// A database that is fine for SQLite but not laid out as ours.
std::string databaseBytes(const std::vector<std::string>& statements) {
  TempDir dir;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(dir.file().c_str(), &db), SQLITE_OK);
  for (const auto& sql : statements) EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
  return readFile(dir.file());
}

TEST(SaveStoreTest, UnreadableSaveIsSetAsideKeptAndReplacedByAnEmptyOne) {
  const std::string healthy = healthySaveBytes();
  // The damage below is done from offset 4096 on and relies on a second page being there.
  ASSERT_GT(healthy.size(), 8192u);
  std::string flipped = healthy;
  // The header and cell pointers of the table's root page: damage SQLite can see
  // (it keeps no checksums, so flipped text inside a value would pass unnoticed).
  for (std::size_t i = 4096; i < 4096 + 64; ++i) flipped[i] = static_cast<char>(~flipped[i]);

  // The table is laid out as ours, so in the newer-version case only the user_version of 9 can be
  // the reason to refuse the file.
  const std::string ourTable =
      "CREATE TABLE save_values(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
  struct Case {
    std::string name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"garbage", std::string(5000, '\x5A')},
      {"text file", "TotalMoney_Bitcoin=12\n"},
      {"truncated to half", healthy.substr(0, healthy.size() / 2)},
      {"truncated inside the header", healthy.substr(0, 60)},
      {"damaged page", flipped},
      {"another program's database", databaseBytes({"CREATE TABLE scores(name TEXT, points INTEGER)",
                                                    "INSERT INTO scores VALUES('x', 1)"})},
      {"newer save version", databaseBytes({ourTable, "PRAGMA application_id=1447578708", "PRAGMA user_version=9"})},
      // SQLite itself takes a file shorter than a page for an empty database.
      {"one byte", "x"},
      {"one zero byte", std::string(1, '\0')},
      {"the signature alone", std::string("SQLite format 3\0", 16)},
      {"less than a page of zeros", std::string(511, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file(), c.bytes);

    Log log;
    {
      SaveStore save = SaveStore::open(dir.path(), log.sink());
      EXPECT_TRUE(save.keys().empty());
      // Saving and committing shows that the store is not merely empty in memory but has a usable
      // file behind it.
      save.setInt("after", 1);
      EXPECT_TRUE(save.commit());
    }
    const auto aside = setAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), c.bytes) << "kept byte for byte";
    // The message has to name the full path, as it is the only hint to where the old save went.
    EXPECT_TRUE(log.any({"moved it to " + aside[0].string()})) << (log.lines.empty() ? "" : log.lines[0]);

    Log quiet;
    SaveStore fresh = SaveStore::open(dir.path(), quiet.sink());
    // The second open finds the replacement in order: nothing logged means that it was not set
    // aside in turn.
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_EQ(fresh.getInt("after"), 1) << "the new save is a working one";
  }
}

// A value that does not decode costs its own key, never the save: the key reads
// as missing, the log names it, every other key loads and the file stays in use.
TEST(SaveStoreTest, AValueThatDoesNotFitItsKindCountsAsMissingAndTheRestLoads) {
  // The rows are written by hand, with kind numbers as they stand in the file. Renumbering the
  // kinds would break these rows just as it would break existing saves.
  const std::string ourTable =
      "CREATE TABLE save_values(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
  struct Case {
    std::string name;
    std::string insert;  // the row of key "Bad"
    std::string logged;  // the kind the log line names
  };
  const std::vector<Case> cases = {
      {"float beyond the float's range", "INSERT INTO save_values VALUES('Bad', 3, -3e38)", "float"},
      {"float far beyond it", "INSERT INTO save_values VALUES('Bad', 3, 1e300)", "float"},
      {"float as text", "INSERT INTO save_values VALUES('Bad', 3, 'x')", "float"},
      {"int beyond 32 bits", "INSERT INTO save_values VALUES('Bad', 2, 4294967296)", "int"},
      {"int as text", "INSERT INTO save_values VALUES('Bad', 2, 'twelve')", "int"},
      {"bool of 2", "INSERT INTO save_values VALUES('Bad', 1, 2)", "bool"},
      {"string as a number", "INSERT INTO save_values VALUES('Bad', 5, 12)", "string"},
      {"double array of 7 bytes", "INSERT INTO save_values VALUES('Bad', 8, x'00000000000000')", "double array"},
      {"bool list holding 7", "INSERT INTO save_values VALUES('Bad', 6, x'0107')", "bool list"},
      {"unknown kind", "INSERT INTO save_values VALUES('Bad', 77, 1)", "unknown kind 77"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file(), databaseBytes({ourTable, "PRAGMA application_id=1447578708", "PRAGMA user_version=1",
                                         "INSERT INTO save_values VALUES('TotalMoney_Bitcoin', 4, 1234.5)",
                                         "INSERT INTO save_values VALUES('btnName_Miner?tag=Level', 2, 25)",
                                         c.insert}));
    Log log;
    {
      SaveStore save = SaveStore::open(dir.path(), log.sink());
      EXPECT_FALSE(save.exists("Bad"));
      EXPECT_EQ(save.getFloat("Bad", 7.0f), 7.0f) << "a missing key gives the fallback";
      EXPECT_EQ(save.getDouble("TotalMoney_Bitcoin"), 1234.5);
      EXPECT_EQ(save.getInt(SaveStore::tagKey("btnName_Miner", "Level")), 25);
      // Only the two good rows are listed, so the bad one is hidden from keys as well as from
      // exists.
      EXPECT_EQ(save.keys().size(), 2u);
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_TRUE(log.any({"\"Bad\"", c.logged, "missing"})) << log.lines[0];
      save.setDouble("TotalMoney_Bitcoin", 99);
      // Saved with kind Int over a row that may have had any other kind. The new row has to
      // replace the bad one, which is why the next open is silent.
      save.setInt("Bad", 3);  // its owner saves it afresh
    }
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());
    Log quiet;
    SaveStore again = SaveStore::open(dir.path(), quiet.sink());
    EXPECT_TRUE(quiet.lines.empty()) << quiet.lines.front();
    EXPECT_EQ(again.getDouble("TotalMoney_Bitcoin"), 99);
    EXPECT_EQ(again.getInt("Bad"), 3);
  }
}

TEST(SaveStoreTest, SetAsideFilesNeverOverwriteEachOther) {
  TempDir dir;
  const std::vector<std::string> bad = {"first bad file", "second bad file", "third bad file"};
  for (const auto& bytes : bad) {
    writeFile(dir.file(), bytes);
    // The store is a temporary that closes at once; whatever save it leaves at the path is
    // overwritten with bad bytes by the next pass.
    SaveStore::open(dir.path(), [](std::string) {});  // all within the same second, likely
  }
  std::vector<std::string> kept;
  for (const auto& p : setAsideFiles(dir.path())) kept.push_back(readFile(p));
  // Contents are compared without regard to file names: what matters is that all three are still
  // there, not which name each one got.
  std::sort(kept.begin(), kept.end());
  auto expected = bad;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

// A lock is no damage. Were the file moved aside here, a player starting a second copy would lose
// sight of a good save.
TEST(SaveStoreTest, LockedSaveIsLeftAloneNotSetAside) {
  TempDir dir;
  {
    SaveStore save = SaveStore::open(dir.path());
    save.setInt("TotalGold", 50);
  }
  // Someone holds the whole file locked (rollback journal, exclusive lock).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file().c_str(), &other), SQLITE_OK);
  // Leaving write-ahead logging comes first because in that mode others can read beside a writer.
  // With a rollback journal the exclusive lock shuts readers out too. The store above is closed by
  // now, as the mode cannot change while another connection is open.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Taken after the journal mode was changed, since that change itself rewrites bytes in the
  // file's header.
  const std::string before = readFile(dir.file());
  {
    Log log;
    SaveStore save = SaveStore::open(dir.path(), log.sink());
    EXPECT_TRUE(log.any({"not saved"})) << (log.lines.empty() ? "" : log.lines[0]);
    save.setInt("TotalGold", 1);  // plays on, in memory
    EXPECT_EQ(save.getInt("TotalGold"), 1);
    // The commit reports success although nothing reaches the file: the store runs as an in-memory
    // one here, and the warning at open was the notice to the player.
    EXPECT_TRUE(save.commit());
  }
  EXPECT_TRUE(setAsideFiles(dir.path()).empty());
  EXPECT_EQ(readFile(dir.file()), before);
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Opens normally once the lock is gone and finds the old 50, not the 1 played in memory.
  EXPECT_EQ(SaveStore::open(dir.path()).getInt("TotalGold"), 50);
}

// Zero bytes is where the line is drawn: SQLite takes such a file as a new database and nothing
// can be lost, while a single byte is already set aside in the test above.
TEST(SaveStoreTest, EmptyFileIsANewSave) {
  TempDir dir;
  writeFile(dir.file(), "");
  Log log;
  SaveStore save = SaveStore::open(dir.path(), log.sink());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(setAsideFiles(dir.path()).empty());
}

TEST(SaveStoreTest, MissingDataFolderIsCreated) {
  TempDir dir;
  // Two levels are missing, so creating just the last folder would not be enough.
  const fs::path nested = dir.path() / "a" / "b";
  {
    SaveStore save = SaveStore::open(nested);
    save.setInt("x", 1);
  }
  EXPECT_TRUE(fs::exists(nested / SaveStore::kFileName));
  EXPECT_EQ(SaveStore::open(nested).getInt("x"), 1);
}

}  // namespace
}  // namespace vh
