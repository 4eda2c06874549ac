/*
 * Checks how tab-separated tables and commented JSON are loaded, cached and reported when bad.
 * Each test that needs files writes them into a temporary folder and reads them through Tables,
 * while the parsers are also called directly on text. Failures come back as a null or empty result
 * plus a DataError that carries the place of the fault.
 */
#include "platform/tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A data folder of its own per test, removed afterwards.
struct DataFolder {
  // The process id keeps parallel runs apart and the test name keeps tests apart. It needs a
  // running test, since current_test_info() is null outside one.
  fs::path path = fs::temp_directory_path() /
                  ("varnholt_tables_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  DataFolder() {
    // A folder left by an earlier run with the same process id would otherwise add its files to
    // this test.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~DataFolder() {
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void write(const fs::path& file, const std::string& text) const {
    fs::create_directories((path / file).parent_path());
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete when a reader opens it.
    std::ofstream(path / file, std::ios::binary) << text;
  }
};

const std::vector<std::string> kColumns = {"title", "price"};

TEST(TablesTest, EachFileIsReadOncePerEngineAndTheEngineKeepsOneService) {
  DataFolder data;
  data.write("items.tsv", "# written by a tool\ntitle\tprice\nA\t1\n");
  data.write("doc.json", "// written by a tool\n{\"a\": 1}\n");
  EngineServices s;
  s.assets = data.path;
  Engine engine(std::move(s));
  Tables& tables = Tables::of(engine);
  EXPECT_EQ(&Tables::of(engine), &tables);
  EXPECT_EQ(tables.assets(), data.path);
  // Three rounds would make nine reads without the cache. The null answer for the missing file is
  // remembered too.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(tables.table("items.tsv", kColumns), nullptr);
    ASSERT_NE(tables.json("doc.json"), nullptr);
    EXPECT_EQ(tables.table("missing.tsv", kColumns), nullptr);
  }
  EXPECT_EQ(tables.reads(), 3) << "two files and one missing one, each tried once";
  // A file changed on disk is not read again: the built-in data is fixed for the run.
  data.write("items.tsv", "title\tprice\nB\t2\n");
  EXPECT_EQ(tables.table("items.tsv", kColumns)->rows().at(0).cells.at(0), "A");
  EXPECT_EQ((*tables.json("doc.json"))["a"], 1);
}

TEST(TablesTest, AHeaderRowNamesTheColumnsInAnyOrder) {
  DataError error;
  auto t = Table::parse("# comment\r\nprice\tnote\ttitle\r\n\n3.5\tx\tLite Mint\r\n# more\n7\t\tChain Works\n", "f.tsv",
                        kColumns, &error);
  ASSERT_TRUE(t) << error.text();
  ASSERT_EQ(t->rows().size(), 2u);
  EXPECT_EQ(t->rows()[0].cells, (std::vector<std::string>{"Lite Mint", "3.5"}));
  EXPECT_EQ(t->rows()[0].line, 4);
  EXPECT_EQ(t->rows()[0].columns, (std::vector<int>{7, 1}));
  EXPECT_EQ(t->number(t->rows()[1], 1, &error), 7.0);
  EXPECT_EQ(t->rows()[1].line, 6);
  // Text without a header row takes the reader's order.
  auto bare = Table::parse("A\t1\n", "", kColumns, &error);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->rows()[0].cells, (std::vector<std::string>{"A", "1"}));
}

// Every bad file is reported the same way: the file, the line and the column.
TEST(TablesTest, ABadFileIsReportedWithFileLineAndColumn) {
  struct Case {
    std::string name;
    std::string file;
    std::string text;
    std::string expected;  // in the error's text
  };
  // A fault is placed at the first character of the bad cell, or just past the end when something
  // is missing: "B" is one character long, so its missing price is at column 2. In the JSON syntax
  // case, column 14 is the second of the two commas.
  const std::vector<Case> cases = {
      {"header without a column", "a.tsv", "title\tcost\nA\t1\n", "a.tsv line 1, column 1: the header row has no column \"price\""},
      {"short row", "a.tsv", "title\tprice\nA\t1\nB\n", "a.tsv line 3, column 2: expected 2"},
      {"price of infinity", "a.tsv", "title\tprice\nA\tinf\n", "a.tsv line 2, column 3: price: \"inf\" is not a finite number"},
      {"price of nan", "a.tsv", "title\tprice\nA\t1\nB\tnan\n", "a.tsv line 3, column 3: price"},
      {"price past a double", "a.tsv", "title\tprice\nA\t1e999\n", "a.tsv line 2, column 3: price"},
      {"price with words after it", "a.tsv", "title\tprice\nAb\t12 coins\n", "a.tsv line 2, column 4: price"},
      {"json syntax", "b.json", "// c\n{\n  \"a\": [1, 2,, 3]\n}\n", "b.json line 3, column 14: syntax error"},
      {"json cut short", "b.json", "{\"a\": 1", "b.json line 1, column 8"},
      {"json unclosed comment", "b.json", "{\"a\": 1} /* no end", "b.json line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder data;
    data.write(c.file, c.text);
    Tables tables(data.path);
    DataError error;
    bool failed = false;
    if (c.file.ends_with(".json")) {
      failed = tables.json(c.file, &error) == nullptr;
    } else if (const Table* t = tables.table(c.file, kColumns, &error)) {
      // Number faults show up when a cell is read, after the table has parsed. The short circuit
      // stops at the first bad row, so a later one cannot overwrite its error.
      for (const auto& row : t->rows()) failed = failed || !t->number(row, 1, &error);
    } else {
      failed = true;
    }
    ASSERT_TRUE(failed);
    // The file is reported by its full path; the expected texts start at the bare file name inside
    // it.
    EXPECT_EQ(error.file.find((data.path / c.file).string()), 0u) << error.file;
    EXPECT_NE(error.text().find(c.expected), std::string::npos) << error.text();
  }
}

TEST(TablesTest, JsonTakesBothKindsOfCommentAndKeepsKeyOrder) {
  DataError error;
  auto doc = parseJsonWithComments("// written by tools/x.py\n{ /* first */ \"z\": 1, // one\n \"a\": [2] }\n",
                                   "x.json", &error);
  ASSERT_TRUE(doc) << error.text();
  // "z" was written before "a", so a container that sorts its keys would fail here.
  EXPECT_EQ(doc->begin().key(), "z");
  EXPECT_EQ((*doc)["a"][0], 2);
}

TEST(TablesTest, AMissingFileSaysSoWithItsPath) {
  DataFolder data;
  Tables tables(data.path);
  DataError error;
  EXPECT_EQ(tables.json("nope.json", &error), nullptr);
  // A file that could not be opened has no position, so the text carries neither line nor column.
  EXPECT_EQ(error.text(), (data.path / "nope.json").string() + ": cannot read the file");
}

}  // namespace
}  // namespace vh
