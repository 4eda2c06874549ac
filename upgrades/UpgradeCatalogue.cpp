#include "upgrades/UpgradeCatalogue.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace UpgradeCatalogue {

namespace {

bool readDouble(std::string_view s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t t = line.find('\t', start);
    out.push_back(line.substr(start, t == std::string_view::npos ? std::string_view::npos : t - start));
    if (t == std::string_view::npos) break;
    start = t + 1;
  }
  return out;
}

std::optional<std::string> slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The business a code names, or -1: 2k for k in 0..9 (cash and programmer), or
// 30 + k in the programmer list when `levels` is set.
int businessOf(double code, int base, int step) {
  for (int k = 0; k < 10; ++k) {
    if (code == static_cast<double>(base + step * k)) return k;
  }
  return -1;
}

const std::string* at(const std::vector<std::string>& v, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < v.size() ? &v[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

std::string_view listFolder(List list) { return list == List::Cash ? "cash" : "programmer"; }

std::filesystem::path fileOf(const std::filesystem::path& assets, List list, std::string_view key) {
  std::string stem(key);
  for (char& c : stem) {
    if (c == ' ') c = '_';
  }
  return assets / "upgrades" / std::string(listFolder(list)) / (stem + ".tsv");
}

std::optional<std::vector<Row>> parse(std::string_view text, std::string* error) {
  std::vector<Row> rows;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto cols = splitTabs(line);
    Row r;
    if (cols.size() != 4 || cols[0].empty() || !readDouble(cols[1], r.price) || !readDouble(cols[2], r.code) ||
        !readDouble(cols[3], r.factor)) {
      if (error) *error = "line " + std::to_string(lineNo) + ": expected title, price, target code and factor";
      return std::nullopt;
    }
    r.title = std::string(cols[0]);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::optional<std::vector<Row>> read(const std::filesystem::path& assets, List list, std::string_view key,
                                     std::string* error) {
  const auto path = fileOf(assets, list, key);
  auto text = slurp(path);
  if (!text) {
    if (error) *error = "missing " + path.string();
    return std::nullopt;
  }
  std::string why;
  auto rows = parse(*text, &why);
  if (!rows && error) *error = path.string() + ": " + why;
  return rows;
}

std::optional<std::string> keyForScene(const std::filesystem::path& assets, std::string_view scene) {
  auto text = slurp(assets / "world_keys.tsv");
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    auto cols = splitTabs(line);
    if (cols.size() >= 2 && cols[0] == scene) return std::string(cols[1]);
  }
  return std::nullopt;
}

std::string OnCheckName(List list, double code, const std::vector<std::string>& codes) {
  if (int k = businessOf(code, 0, 2); k >= 0) {
    const std::string* c = at(codes, k);
    return c ? *c : "";
  }
  if (code == 20) return "All";
  if (code == 22) return "Investor";
  if (list == List::Programmer) {
    if (int k = businessOf(code, 30, 1); k >= 0) {
      const std::string* c = at(codes, k);
      return c ? *c + "_Level" : "";
    }
  }
  return "";
}

std::string OnCheckNameDiscription(List list, double code, double factor, const std::vector<std::string>& displayNames,
                        const vh::Culture& culture) {
  const std::string f = culture.toText(factor);
  if (int k = businessOf(code, 0, 2); k >= 0) {
    const std::string* n = at(displayNames, k);
    return n ? *n + " profit x" + f : "";
  }
  if (code == 20) return "All profit x" + f;
  if (code == 22) return "GodFather effectiveness +" + f + "%";
  if (list == List::Programmer) {
    if (int k = businessOf(code, 30, 1); k >= 0) {
      const std::string* n = at(displayNames, k);
      return n ? "+" + f + " " + *n : "";
    }
  }
  return "";
}

Derived derive(List list, const std::vector<Row>& rows, const std::vector<std::string>& codes,
               const std::vector<std::string>& displayNames, const vh::Culture& culture) {
  Derived d;
  const std::size_t n = rows.size();
  d.CostUpgrade.reserve(n);
  d.profitStringAdd.reserve(n);
  d.profitStringAddDiscription.reserve(n);
  d.UpgradeNames.reserve(n);
  for (const Row& r : rows) {
    d.CostUpgrade.push_back(r.price);
    if (list == List::Cash) {
      d.profitAddSingle.push_back(static_cast<float>(r.factor));
    } else {
      d.profitAdd.push_back(r.factor);
    }
    d.profitStringAdd.push_back(OnCheckName(list, r.code, codes));
    d.profitStringAddDiscription.push_back(OnCheckNameDiscription(list, r.code, r.factor, displayNames, culture));
    d.UpgradeNames.push_back(r.title);
  }
  return d;
}

}  // namespace UpgradeCatalogue
