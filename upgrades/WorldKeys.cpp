/*
 * Maps each world scene to the keys of its upgrade catalogue and its milestone set. The table can
 * come from a file, from memory or from the engine's shared tables, and all three routes pass
 * through one row check that refuses the whole table at the first bad line. The shared route logs
 * a failure and gives null, while the other two report it to the caller.
 */
#include "upgrades/WorldKeys.h"

#include "platform/log.h"
#include "platform/tables.h"

namespace {

const std::vector<std::string> kColumns = {"scene", "upgrade catalogue key", "milestone set key"};

}  // namespace

std::optional<WorldKeys> WorldKeys::from(const vh::Table& table, std::string* error) {
  WorldKeys w;
  for (const auto& row : table.rows()) {
    std::optional<vh::DataError> bad;
    if (row.cells[0].empty()) bad = table.errorAt(row, 0, "a line needs a scene");
    // The upgrade key names a file under data/upgrades/: it must stay there.
    for (std::size_t c = 1; c < 3 && !bad; ++c) {
      if (!staysInside(row.cells[c])) bad = table.errorAt(row, c, "\"" + row.cells[c] + "\" is not a plain name");
    }
    if (bad) {
      if (error) *error = bad->text();
      return std::nullopt;
    }
    // A scene listed twice keeps the keys of its later line.
    w.keys_[row.cells[0]] = Keys{row.cells[1], row.cells[2]};
  }
  return w;
}

std::optional<WorldKeys> WorldKeys::load(const std::filesystem::path& file, std::string* error) {
  // The file's own folder becomes the root of a temporary tables object, so the file is then asked
  // for by name alone.
  vh::Tables tables(file.parent_path());
  vh::DataError bad;
  const auto* table = tables.table(file.filename(), kColumns, &bad);
  if (!table) {
    if (error) *error = bad.text();
    return std::nullopt;
  }
  return from(*table, error);
}

std::optional<WorldKeys> WorldKeys::parse(std::string_view text, std::string* error) {
  vh::DataError bad;
  auto table = vh::Table::parse(text, "", kColumns, &bad);
  if (!table) {
    if (error) *error = bad.text();
    return std::nullopt;
  }
  return from(*table, error);
}

const WorldKeys* WorldKeys::of(vh::Tables& tables) {
  const auto& loaded = tables.derived<std::optional<WorldKeys>>("WorldKeys", [&tables]() -> std::optional<WorldKeys> {
    vh::DataError bad;
    std::string error;
    const auto* table = tables.table("world_keys.tsv", kColumns, &bad);
    auto keys = table ? from(*table, &error) : std::nullopt;
    // A table that could not be read has its reason in `bad`, whereas a refused line has already
    // filled `error`.
    if (!table) error = bad.text();
    if (!keys) vh::logLine("No Data: " + error);
    return keys;
  });
  return loaded ? &*loaded : nullptr;
}

// Accepts a single path component: "Las Vegas" passes, while an empty name, ".." and "a/b" do not.
bool WorldKeys::staysInside(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

// An unlisted scene serves as its own key, so a caller that must tell the difference has to ask
// `has` first.
std::string WorldKeys::upgradeKey(std::string_view scene) const {
  auto it = keys_.find(scene);
  return it == keys_.end() ? std::string(scene) : it->second.upgrades;
}

std::string WorldKeys::milestoneKey(std::string_view scene) const {
  auto it = keys_.find(scene);
  return it == keys_.end() ? std::string(scene) : it->second.milestones;
}
