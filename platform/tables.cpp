/*
 * Turns data text into tables or JSON and keeps the results. A request builds a key, looks it up
 * in a map and, on a miss, goes through slurp and then a parser; the outcome, value or error, is
 * stored under that key. The two parsers also work alone on text handed to them. Failures travel
 * as an empty optional or a null pointer, with a DataError filled in when the caller passed one.
 * Parsed tables hold their own strings, so the source text can go once parsing is done.
 */
#include "platform/tables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>
#include <utility>

#include "platform/engine.h"

namespace vh {

namespace fs = std::filesystem;

std::string DataError::text() const {
  std::string out = file.empty() ? "text" : file;
  if (line > 0) {
    out += " line " + std::to_string(line);
    if (column > 0) out += ", column " + std::to_string(column);
  }
  return out + ": " + what;
}

namespace {

// The text is a view into the caller's string, which must outlive the Line.
struct Line {
  std::string_view text;
  int number;
};

// Skipped lines still count, so numbers match the file: for "# note", an empty line, then "id",
// the result is one Line with number 3. Only a '#' in the first byte makes a comment; a line of
// blanks is content.
std::vector<Line> contentLines(std::string_view text) {
  std::vector<Line> out;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++number;
    // Files with CRLF line ends would otherwise keep the '\r' in the last cell, and the last
    // header name would not match.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    out.push_back({line, number});
  }
  return out;
}

// The cells of a line and the column (from 1) where each starts.
void splitTabs(std::string_view line, std::vector<std::string_view>& cells, std::vector<int>& starts) {
  // Empty cells are kept: "a", two tabs, "b" gives "a", "", "b" with starts 1, 3, 4. Starts count
  // bytes, a tab being one.
  cells.clear();
  starts.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    starts.push_back(static_cast<int>(start) + 1);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

// The column is an index into the asked-for columns, not the file's; row.columns turns it into the
// place on the line. An index out of range gives column 0 and the name "?".
DataError Table::errorAt(const Row& row, std::size_t column, std::string what) const {
  const int at = column < row.columns.size() ? row.columns[column] : 0;
  const std::string name = column < names_.size() ? names_[column] : "?";
  return DataError{file_, row.line, at, name + ": " + std::move(what)};
}

// The column must be a valid index into the row's cells. from_chars ignores the locale and skips
// no leading blanks or '+', so " 5" and "+5" are refused, as is an empty cell.
std::optional<double> Table::number(const Row& row, std::size_t column, DataError* error) const {
  const std::string& cell = row.cells.at(column);
  double value = 0;
  const char* end = cell.data() + cell.size();
  auto [p, ec] = std::from_chars(cell.data(), end, value);
  if (ec == std::errc() && p == end && std::isfinite(value)) return value;
  // from_chars reads "inf" and "nan" and refuses what overflows: none is a price.
  if (error) *error = errorAt(row, column, "\"" + cell + "\" is not a finite number");
  return std::nullopt;
}

std::optional<int> Table::integer(const Row& row, std::size_t column, DataError* error) const {
  const std::string& cell = row.cells.at(column);
  int value = 0;
  const char* end = cell.data() + cell.size();
  auto [p, ec] = std::from_chars(cell.data(), end, value);
  // Reaching the end matters: "12.5" parses as 12 and stops at the dot, so it is refused. A value
  // too large for an int sets ec and gets the same message.
  if (ec == std::errc() && p == end) return value;
  if (error) *error = errorAt(row, column, "\"" + cell + "\" is not a whole number");
  return std::nullopt;
}

// Text without content lines gives a table with no rows, not an error. The first bad row ends the
// parse, and no partial table comes back.
std::optional<Table> Table::parse(std::string_view text, std::string file, const std::vector<std::string>& columns,
                                  DataError* error) {
  Table t;
  t.file_ = std::move(file);
  t.names_ = columns;
  auto fail = [&](int line, int column, std::string what) {
    if (error) *error = DataError{t.file_, line, column, std::move(what)};
    return std::nullopt;
  };
  const auto lines = contentLines(text);
  std::vector<std::string_view> cells;
  std::vector<int> starts;
  // Where each asked-for column sits in the file's rows.
  std::vector<std::size_t> at(columns.size());
  // Without a header, asked-for column i is simply cell i.
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = i;
  std::size_t first = 0;
  if (!lines.empty()) {
    splitTabs(lines[0].text, cells, starts);
    bool named = false;
    // One matching name is enough to make the first line a header. A header with one misspelt name
    // is then reported as lacking that column instead of being read as data.
    for (const auto& c : cells) {
      for (const auto& want : columns) named = named || c == want;
    }
    if (named) {
      first = 1;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        std::size_t k = 0;
        while (k < cells.size() && cells[k] != columns[i]) ++k;
        if (k == cells.size()) {
          return fail(lines[0].number, 1, "the header row has no column \"" + columns[i] + "\" (wanted: " +
                                              joined(columns) + ")");
        }
        // Asking for id and price under the header "price, note, id" gives at = {2, 0}. If a name
        // occurs twice, its first place is used.
        at[i] = k;
      }
    }
  }
  // Only the furthest cell in use must exist: at = {2, 0} needs 3 cells, and a row may stop short
  // of later columns nobody asked for.
  std::size_t needed = 0;
  for (std::size_t k : at) needed = std::max(needed, k + 1);
  for (std::size_t l = first; l < lines.size(); ++l) {
    splitTabs(lines[l].text, cells, starts);
    if (cells.size() < needed) {
      // Points just past the end of the line, where the missing cell would begin.
      return fail(lines[l].number, static_cast<int>(lines[l].text.size()) + 1,
                  "expected " + std::to_string(needed) + " tab-separated cells (" + joined(columns) + "), found " +
                      std::to_string(cells.size()));
    }
    Row row;
    row.line = lines[l].number;
    for (std::size_t k : at) {
      row.cells.emplace_back(cells[k]);
      row.columns.push_back(starts[k]);
    }
    t.rows_.push_back(std::move(row));
  }
  return t;
}

namespace {

// The line and column (from 1) of a byte of the text.
std::pair<int, int> positionOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, static_cast<int>(offset - lineStart) + 1};
}

}  // namespace

std::optional<Json> parseJsonWithComments(std::string_view text, std::string file, DataError* error) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // parse_error derives from Json::exception, so its handler has to come first; it is the one
    // that carries a byte position.
    if (error) {
      // The parser counts the byte it stopped at from 1; turn it into a line and a column.
      const auto [line, column] = positionOf(text, e.byte > 0 ? e.byte - 1 : 0);
      std::string what = e.what();
      // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
      if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
      *error = DataError{std::move(file), line, column, std::move(what)};
    }
  } catch (const Json::exception& e) {
    // A number past a double's range ("number overflow parsing '1e999'"): the
    // parser names the text but not where it stood, so find it.
    std::string what = e.what();
    if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    // Both stay 0 if the quoted text isn't found, and DataError::text then leaves the position
    // out.
    int line = 0, column = 0;
    const auto open = what.find('\''), close = what.rfind('\'');
    if (open != std::string::npos && close > open) {
      if (auto at = text.find(what.substr(open + 1, close - open - 1)); at != std::string_view::npos) {
        std::tie(line, column) = positionOf(text, at);
      }
    }
    if (error) *error = DataError{std::move(file), line, column, std::move(what)};
  }
  return std::nullopt;
}

Tables::Tables(fs::path assets) : assets_(std::move(assets)) {}

Tables& Tables::of(Engine& engine) { return engine.tables(); }

std::optional<std::string> Tables::slurp(const fs::path& file, DataError* error) {
  // Counted before the open, so a failed attempt counts as a read as well.
  ++reads_;
  // Binary mode keeps the bytes as they are on disk, so columns and offsets match the file.
  std::ifstream in(assets_ / file, std::ios::binary);
  if (!in) {
    if (error) *error = DataError{(assets_ / file).string(), 0, 0, "cannot read the file"};
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const Table* Tables::table(const fs::path& file, const std::vector<std::string>& columns, DataError* error) {
  // The key is the path plus each column name after a tab. The same file asked for with other
  // columns, or in another order, is a separate entry and is read again.
  std::string key = file.generic_string();
  for (const auto& c : columns) key += '\t' + c;
  auto it = tables_.find(key);
  if (it == tables_.end()) {
    Cached<Table> entry;
    if (auto text = slurp(file, &entry.error)) {
      entry.value = Table::parse(*text, (assets_ / file).string(), columns, &entry.error);
    }
    // Failures are stored too, so asking again returns the same error without touching the disk.
    // The map's nodes do not move when it grows, so pointers handed out earlier stay valid.
    it = tables_.emplace(std::move(key), std::move(entry)).first;
  }
  // The caller's error is written only on failure; after a success it keeps whatever it held.
  if (!it->second.value && error) *error = it->second.error;
  return it->second.value ? &*it->second.value : nullptr;
}

// Same scheme as table(), but the path alone is the key, as a document has no column list.
const Json* Tables::json(const fs::path& file, DataError* error) {
  const std::string key = file.generic_string();
  auto it = documents_.find(key);
  if (it == documents_.end()) {
    Cached<Json> entry;
    if (auto text = slurp(file, &entry.error)) {
      entry.value = parseJsonWithComments(*text, (assets_ / file).string(), &entry.error);
    }
    it = documents_.emplace(key, std::move(entry)).first;
  }
  if (!it->second.value && error) *error = it->second.error;
  return it->second.value ? &*it->second.value : nullptr;
}

}  // namespace vh
