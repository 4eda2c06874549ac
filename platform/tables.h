// The game's built-in data files (data/...): tab-separated tables and JSON with
// comments, read through one service so that every reader parses the same way and
// reports a bad file the same way: "file line L, column C: what is wrong".
//
// - Lifetime: one Tables per engine (Tables::of), living as long as the engine.
//   Each file is read and parsed once, on first use, and kept: the built-in data
//   never changes while the game runs. A file that is missing or does not parse is
//   remembered as such too, so its log line is written once.
// - Threads: main thread only.
// - Tables: '#' starts a comment line and blank lines are skipped. The first other
//   line is the header row naming the columns, tab-separated; each row after it is
//   one line, its cells tab-separated. A reader asks for the columns it needs by
//   name, so a designer may reorder them. Text handed in without a header row (a
//   test's or a tool's) takes the reader's columns in the reader's order.
// - JSON: standard JSON plus // and /* */ comments, so a generated file can open
//   with a line naming the tool that writes it. Object keys keep their order.
// - Never throws, never aborts on a bad file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_text.h"

namespace vh {

class Engine;

// Where a data file went wrong. Line and column count from 1; 0 when unknown
// (a file that cannot be read at all).
struct DataError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string what;
  // "file line L, column C: what" (without the parts that are unknown).
  std::string text() const;
};

// A parsed table: its columns as the reader asked for them, each row's cells in
// that order.
class Table {
 public:
  struct Row {
    int line = 0;                    // in the file, from 1
    std::vector<std::string> cells;  // one per asked-for column
    std::vector<int> columns;        // where each cell starts on its line, from 1
  };

  const std::string& file() const { return file_; }
  const std::vector<std::string>& columnNames() const { return names_; }
  const std::vector<Row>& rows() const { return rows_; }

  // The error naming this cell of this row.
  DataError errorAt(const Row& row, std::size_t column, std::string what) const;
  // A cell read as a finite number (the whole cell, nothing after it), or the error.
  std::optional<double> number(const Row& row, std::size_t column, DataError* error) const;
  // A cell read as a whole number that fits an int, or the error.
  std::optional<int> integer(const Row& row, std::size_t column, DataError* error) const;

  // `columns` are the names the reader needs. Extra columns of the file are
  // ignored; a missing one, or a row with fewer cells, is an error.
  static std::optional<Table> parse(std::string_view text, std::string file, const std::vector<std::string>& columns,
                                    DataError* error);

 private:
  std::string file_;
  std::vector<std::string> names_;
  std::vector<Row> rows_;
};

// JSON with comments, with the error's line and column.
std::optional<Json> parseJsonWithComments(std::string_view text, std::string file, DataError* error);

class Tables {
 public:
  // Files are named relative to this folder (the game's data/).
  explicit Tables(std::filesystem::path assets);
  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;

  // The engine's own, reading the engine's assets folder.
  static Tables& of(Engine& engine);

  const std::filesystem::path& assets() const { return assets_; }

  // The table at `file` (relative to the assets folder) with these columns, or
  // null with the error. Asking again gives the same table (or the same error).
  const Table* table(const std::filesystem::path& file, const std::vector<std::string>& columns,
                     DataError* error = nullptr);
  // The JSON document at `file`, or null with the error.
  const Json* json(const std::filesystem::path& file, DataError* error = nullptr);

  // What a reader builds from its files (a catalogue out of a table), built once
  // per engine under the reader's name and kept with the files.
  template <class T, class Build>
  const T& derived(const std::string& name, Build build) {
    auto& slot = derived_[name];
    if (!slot) slot = std::make_shared<T>(build());
    return *static_cast<const T*>(slot.get());
  }

  // The number of file reads so far (each file once), for tests of the cache.
  int reads() const { return reads_; }

 private:
  std::optional<std::string> slurp(const std::filesystem::path& file, DataError* error);

  template <class T>
  struct Cached {
    std::optional<T> value;
    DataError error;
  };
  std::filesystem::path assets_;
  std::map<std::string, Cached<Table>> tables_;  // by file and columns
  std::map<std::string, Cached<Json>> documents_;
  std::map<std::string, std::shared_ptr<void>> derived_;
  int reads_ = 0;
};

}  // namespace vh
