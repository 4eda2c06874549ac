// Which built-in tables a world scene uses (data/world_keys.tsv): the key of its
// upgrade catalogues and the key of its milestone set. A scene without a line
// keeps its own name as the key, and the tables answer it with their fallback.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class WorldKeys {
 public:
  struct Keys {
    std::string upgrades;
    std::string milestones;
  };

  // Lines "scene<TAB>upgrade key<TAB>milestone key"; '#' starts a comment line.
  static std::optional<WorldKeys> load(const std::filesystem::path& file, std::string* error = nullptr);
  static std::optional<WorldKeys> parse(std::string_view text, std::string* error = nullptr);

  std::string upgradeKey(std::string_view scene) const;
  std::string milestoneKey(std::string_view scene) const;
  std::size_t size() const { return keys_.size(); }

 private:
  std::map<std::string, Keys, std::less<>> keys_;
};
