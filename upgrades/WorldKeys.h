// Which built-in tables a world scene uses (data/world_keys.tsv): the key of its
// upgrade catalogues and the key of its milestone set. A scene without a line
// keeps its own name as the key, and the tables answer it with their fallback.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vh {
class Table;
class Tables;
}  // namespace vh

class WorldKeys {
 public:
  struct Keys {
    std::string upgrades;
    std::string milestones;
  };

  // Lines "scene<TAB>upgrade key<TAB>milestone key" under the header row
  // "scene	upgrade catalogue key	milestone set key"; '#' starts a comment line.
  // A key is a plain name: one that could lead out of the data folder (a path,
  // "..") refuses the file, with its line.
  static std::optional<WorldKeys> load(const std::filesystem::path& file, std::string* error = nullptr);
  static std::optional<WorldKeys> parse(std::string_view text, std::string* error = nullptr);
  // data/world_keys.tsv of these tables, read once per engine; null (logged once)
  // when it is missing or refused.
  static const WorldKeys* of(vh::Tables& tables);

  // True for a name that names a file inside its folder: not empty, no separator,
  // no "." or "..".
  static bool staysInside(std::string_view name);

  bool has(std::string_view scene) const { return keys_.find(scene) != keys_.end(); }
  std::string upgradeKey(std::string_view scene) const;
  std::string milestoneKey(std::string_view scene) const;
  std::size_t size() const { return keys_.size(); }

 private:
  static std::optional<WorldKeys> from(const vh::Table& table, std::string* error);

  std::map<std::string, Keys, std::less<>> keys_;
};
