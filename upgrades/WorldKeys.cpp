#include "upgrades/WorldKeys.h"

#include <fstream>
#include <sstream>
#include <vector>

std::optional<WorldKeys> WorldKeys::load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

std::optional<WorldKeys> WorldKeys::parse(std::string_view text, std::string* error) {
  WorldKeys w;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
      std::size_t tab = line.find('\t', start);
      cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (cells.size() != 3 || cells[0].empty()) {
      if (error) *error = "line " + std::to_string(lineNo) + ": not scene, upgrade key, milestone key";
      return std::nullopt;
    }
    w.keys_[cells[0]] = Keys{cells[1], cells[2]};
  }
  return w;
}

std::string WorldKeys::upgradeKey(std::string_view scene) const {
  auto it = keys_.find(scene);
  return it == keys_.end() ? std::string(scene) : it->second.upgrades;
}

std::string WorldKeys::milestoneKey(std::string_view scene) const {
  auto it = keys_.find(scene);
  return it == keys_.end() ? std::string(scene) : it->second.milestones;
}
