/*
 * Runs DataFolder against a real temporary tree on disk, then checks the JSON text helpers and the
 * default folder lookup on their own. Tests built on FilesTest get a new tree each, so they share
 * no files and can run in any order. Results are read back through DataFolder itself and, where a
 * write must not have escaped or a refused path must leave nothing behind, through plain
 * std::filesystem and streams as an independent witness. The fixture and the environment helper
 * rely on POSIX calls and symbolic links.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vh {
namespace {

namespace fs = std::filesystem;

// A fresh folder holding the data folder ("data") and a neighbour outside it
// ("outside") that no operation may touch.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "varnholt-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Set only after mkdtemp succeeded; the fatal assertion above leaves SetUp early, so base_
    // never names a folder that was not created here.
    base_ = pattern;
    fs::create_directories(base_ / "data");
    fs::create_directories(base_ / "outside");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // test body starts.
    std::ofstream(base_ / "outside" / "secret.txt") << "keep";
  }
  void TearDown() override { fs::remove_all(base_); }

  DataFolder folder() const { return DataFolder(base_ / "data"); }
  fs::path outside() const { return base_ / "outside"; }
  fs::path data() const { return base_ / "data"; }

  fs::path base_;
};

TEST_F(FilesTest, TextAndBytesRoundTrip) {
  const DataFolder files = folder();
  struct Case {
    std::string path;
    std::string content;
  };
  // The PNG case passes its length, 7, because a plain literal would end at the zero byte after 4
  // characters. The other cases cover missing parent folders, empty content, which must read back
  // as an empty string and not as a failure, and "." parts in a path.
  const std::vector<Case> cases = {
      {"GameData_Bitcoin.json", "{\"a\":1}"},
      {"icons/digitalGood1_Icon3.png", std::string("\x89PNG\0\r\n", 7)},
      {"deep/er/still/file.txt", ""},
      {"./dotted/./name.txt", "x"},
  };
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(files.writeText(c.path, c.content, &error)) << c.path << ": " << error;
    EXPECT_TRUE(files.exists(c.path)) << c.path;
    EXPECT_EQ(files.readText(c.path), c.content) << c.path;
    const auto bytes = files.readBytes(c.path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.content);
  }
  // Zero bytes at both ends and 255 show that no byte is treated as a terminator or changed on the
  // way.
  const std::vector<std::uint8_t> raw = {0, 1, 2, 255, 0};
  ASSERT_TRUE(files.writeBytes("raw.bin", raw));
  EXPECT_EQ(files.readBytes("raw.bin"), raw);
}

TEST_F(FilesTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  const DataFolder files = folder();
  ASSERT_TRUE(files.writeText("save.json", "a much longer first version"));
  // The second text is shorter on purpose: if the write did not cut the old content, the tail of
  // the first version would still follow "short".
  ASSERT_TRUE(files.writeText("save.json", "short"));
  EXPECT_EQ(files.readText("save.json"), "short");
  EXPECT_EQ(files.list(), (std::vector<std::string>{"save.json"}));
}

TEST_F(FilesTest, ExistsRemoveAndList) {
  const DataFolder files = folder();
  ASSERT_TRUE(files.writeText("b.txt", "1"));
  ASSERT_TRUE(files.writeText("a.txt", "2"));
  ASSERT_TRUE(files.writeText("sub/c.txt", "3"));
  // Names come back sorted although b.txt was written first, and the listing is one level deep:
  // c.txt shows only through its folder "sub".
  EXPECT_EQ(files.list(), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
  EXPECT_EQ(files.list("sub"), (std::vector<std::string>{"c.txt"}));
  // A missing folder gives nullopt, which callers can tell apart from an empty list.
  EXPECT_EQ(files.list("missing"), std::nullopt);

  EXPECT_TRUE(files.remove("b.txt"));
  EXPECT_FALSE(files.exists("b.txt"));
  EXPECT_TRUE(files.remove("b.txt"));  // already gone
  std::string error;
  EXPECT_FALSE(files.readText("b.txt", &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(files.remove("sub", &error));  // not empty
  EXPECT_TRUE(files.exists("sub/c.txt"));
}

TEST_F(FilesTest, AppendAddsAtTheEndAndRenameReplacesTheTarget) {
  const DataFolder files = folder();
  ASSERT_TRUE(files.appendText("logs/a.jsonl", "one\n"));  // made with its folder
  ASSERT_TRUE(files.appendText("logs/a.jsonl", "two\n"));
  EXPECT_EQ(files.readText("logs/a.jsonl"), "one\ntwo\n");
  // Two lines of three letters and a newline each: 4 + 4 = 8 bytes.
  EXPECT_EQ(files.fileSize("logs/a.jsonl"), 8u);
  EXPECT_EQ(files.fileSize("logs/missing"), std::nullopt);
  EXPECT_EQ(files.fileSize("logs"), std::nullopt) << "a folder has no file size";

  // The target exists beforehand, so the rename has to replace "older" and not fail or append to
  // it.
  ASSERT_TRUE(files.writeText("logs/a.jsonl.1", "older"));
  ASSERT_TRUE(files.rename("logs/a.jsonl", "logs/a.jsonl.1"));
  EXPECT_FALSE(files.exists("logs/a.jsonl"));
  EXPECT_EQ(files.readText("logs/a.jsonl.1"), "one\ntwo\n");
  std::string error;
  EXPECT_FALSE(files.rename("logs/a.jsonl", "logs/b", &error)) << "nothing to rename";
  EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, FirstWriteCreatesTheFolder) {
  const DataFolder files(base_ / "not-yet" / "there");
  // Constructing a DataFolder creates nothing on disk; the first write makes both missing levels.
  EXPECT_EQ(files.list(), std::nullopt);
  ASSERT_TRUE(files.writeText("x.txt", "1"));
  EXPECT_EQ(files.readText("x.txt"), "1");
}

TEST_F(FilesTest, PathsLeavingTheFolderAreRefused) {
  fs::create_symlink(outside(), data() / "out");
  fs::create_symlink(outside() / "secret.txt", data() / "secret-link.txt");
  fs::create_symlink(base_ / "nowhere", data() / "dangling");
  // A relative link target is resolved from the folder holding the link, so this one also ends up
  // at base_/outside.
  fs::create_symlink("../outside", data() / "relative-out");
  const DataFolder files = folder();
  // Covers the empty path, climbing with "..", absolute paths, links to a folder or a file
  // outside, and a link whose target does not exist. The last entry gives its length, 8, to keep
  // the zero byte; without it the string would be the acceptable name "bad".
  const std::vector<std::string> refused = {
      "",
      "../outside/secret.txt",
      "a/../../outside/secret.txt",
      "..",
      (outside() / "secret.txt").string(),
      "/etc/passwd",
      "out/secret.txt",
      "out/new.txt",
      "secret-link.txt",
      "relative-out/secret.txt",
      "dangling/new.txt",
      std::string("bad\0name", 8),
  };
  for (const std::string& path : refused) {
    std::string error;
    EXPECT_FALSE(files.readText(path, &error).has_value()) << path;
    EXPECT_FALSE(error.empty()) << path;
    // Cleared so that the write has to supply its own message and cannot pass on the one left by
    // the read.
    error.clear();
    EXPECT_FALSE(files.writeText(path, "overwritten", &error)) << path;
    EXPECT_FALSE(error.empty()) << path;
    EXPECT_FALSE(files.exists(path)) << path;
    EXPECT_FALSE(files.remove(path)) << path;
    EXPECT_FALSE(files.readJson(path).has_value()) << path;
    EXPECT_FALSE(files.appendText(path, "appended")) << path;
    EXPECT_FALSE(files.fileSize(path).has_value()) << path;
    // Written anew in each round so the rename has a valid source, which leaves the refused path
    // as the only reason to fail.
    ASSERT_TRUE(files.writeText("inside.txt", "in"));
    EXPECT_FALSE(files.rename("inside.txt", path)) << path;
    EXPECT_FALSE(files.rename(path, "taken.txt")) << path;
    EXPECT_EQ(files.readText("inside.txt"), "in") << path;
  }
  EXPECT_FALSE(files.exists("taken.txt"));
  EXPECT_EQ(files.list("out"), std::nullopt);
  EXPECT_EQ(files.list(".."), std::nullopt);

  std::ifstream secret(outside() / "secret.txt");
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string kept((std::istreambuf_iterator<char>(secret)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep");
  // One entry means secret.txt is still alone, so nothing such as out/new.txt was created through
  // a link.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside()), fs::directory_iterator()), 1);
  // Writing through the dangling link must not bring its target into being either.
  EXPECT_FALSE(fs::exists(base_ / "nowhere"));
}

TEST_F(FilesTest, LinksThatStayInsideAreFollowed) {
  fs::create_directories(data() / "real");
  fs::create_symlink(data() / "real", data() / "alias");
  const DataFolder files = folder();
  ASSERT_TRUE(files.writeText("alias/f.txt", "via link"));
  EXPECT_EQ(files.readText("real/f.txt"), "via link");
  // ".." is refused even where it would come back inside.
  EXPECT_FALSE(files.writeText("real/../b.txt", "inside"));
  EXPECT_FALSE(fs::exists(data() / "b.txt"));
}

TEST_F(FilesTest, JsonKeepsKeyOrderAndReportsMalformedText) {
  const DataFolder files = folder();
  Json document;
  // The keys are added out of alphabetical order, so a sorting container would put "alpha" first
  // and fail the exact text comparison below.
  document["zeta"] = 1;
  document["alpha"] = "two";
  document["Generators"]["Generator_10"] = true;
  document["Generators"]["Generator_2"] = false;
  ASSERT_TRUE(files.writeJson("GameData_Bitcoin.json", document));
  EXPECT_EQ(files.readText("GameData_Bitcoin.json"),
            R"({"zeta":1,"alpha":"two","Generators":{"Generator_10":true,"Generator_2":false}})");
  const auto back = files.readJson("GameData_Bitcoin.json");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, document);
  EXPECT_EQ(back->begin().key(), "zeta");

  struct Case {
    const char* text;
    bool reads;
  };
  // Failing inputs include an empty file, a cut-off literal and extra text after a complete value,
  // so a valid beginning alone is not enough. The error must be empty exactly when a value is
  // returned.
  const std::vector<Case> cases = {
      {"{\"Event_Palvex\":{}}", true}, {"[1,2,3]", true}, {"{", false}, {"", false},
      {"{\"a\":}", false},             {"nul", false},    {"{} trailing", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(files.writeText("feed.json", c.text));
    std::string error;
    const auto value = files.readJson("feed.json", &error);
    EXPECT_EQ(value.has_value(), c.reads) << c.text;
    EXPECT_EQ(error.empty(), c.reads) << c.text << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(files.readJson("missing.json", &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(JsonTextTest, ParsesWithoutThrowing) {
  std::string error;
  EXPECT_TRUE(parseJson(R"({"utc_datetime":"2024-10-30T21:15:03.120394+00:00"})", &error).has_value());
  EXPECT_FALSE(parseJson("<html>502 Bad Gateway</html>", &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(jsonText(Json{{"b", 1}, {"a", 2}}), R"({"b":1,"a":2})");
  // The byte FF is not valid UTF-8; it is written as the three-byte replacement character U+FFFD
  // between quotes, and the call does not fail.
  EXPECT_EQ(jsonText(Json("\xFF")), "\"\xEF\xBF\xBD\"");
}

// Sets an environment variable for the lifetime of the object, or removes it when value is null,
// and puts the earlier state back on destruction. Only the name pointer is kept, so the name must
// outlive the object; string literals do.
class EnvironmentScope {
 public:
  EnvironmentScope(const char* name, const char* value) : name_(name) {
    // Has to run before the variable changes. The value is copied because the storage getenv
    // points to may be altered by setenv, and an empty optional records that the variable was not
    // set at all, unlike an empty value.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvironmentScope() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultDataFolderTest, FollowsTheDataHomeConvention) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* folder;
  };
  // An unset, empty or relative data home all fall back to .local/share under the home folder;
  // only an absolute one is used.
  const std::vector<Case> cases = {
      {"/xdg/data", "/home/player", "/xdg/data/varnholt"},
      {nullptr, "/home/player", "/home/player/.local/share/varnholt"},
      {"", "/home/player", "/home/player/.local/share/varnholt"},
      {"relative/data", "/home/player", "/home/player/.local/share/varnholt"},
  };
  for (const Case& c : cases) {
    // Both scopes end with each round, so every case starts from the original environment. The
    // expected folders need not exist, since only paths are compared.
    const EnvironmentScope dataHome("XDG_DATA_HOME", c.dataHome);
    const EnvironmentScope home("HOME", c.home);
    EXPECT_EQ(defaultDataFolder(), fs::path(c.folder));
  }
}

}  // namespace
}  // namespace vh
