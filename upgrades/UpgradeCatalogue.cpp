/*
 * Turns a tab-separated catalogue into checked rows, and those rows into the parallel arrays an
 * upgrade list displays. A scene name is first mapped to a key, the key to a file path, and the
 * parsed table then goes through one shared row check whether it came from a file or from memory.
 * Failures travel back as nullopt with a text in the optional error argument, so a caller gets a
 * whole catalogue or none. Target codes are decoded only when names and descriptions are built.
 */
#include "upgrades/UpgradeCatalogue.h"

#include "platform/tables.h"
#include "upgrades/WorldKeys.h"

namespace UpgradeCatalogue {

namespace {

const std::vector<std::string> kColumns = {"title", "price", "target code", "factor"};

// Converts a parsed table row by row; the first bad row discards the rows already collected,
// because bought flags and cards go by row position and a skipped row would shift those after it.
std::optional<std::vector<Row>> rowsOf(const vh::Table& table, std::string* error) {
  std::vector<Row> rows;
  vh::DataError bad;
  for (const auto& line : table.rows()) {
    Row r;
    r.title = line.cells[0];
    // Each number is read only if the one before it was, so an unreadable price leaves code and
    // factor empty too, testing the factor covers all three, and the error still points at the
    // first bad cell.
    auto price = table.number(line, 1, &bad);
    auto code = price ? table.number(line, 2, &bad) : std::nullopt;
    auto factor = code ? table.number(line, 3, &bad) : std::nullopt;
    // Checked after the numbers so that a missing title replaces any number error for the same
    // row.
    if (r.title.empty()) bad = table.errorAt(line, 0, "a row needs a title");
    if (r.title.empty() || !factor) {
      if (error) *error = bad.text();
      return std::nullopt;
    }
    r.price = *price;
    r.code = *code;
    r.factor = *factor;
    rows.push_back(std::move(r));
  }
  return rows;
}

// The business a code names, or -1: 2k for k in 0..9 (cash and programmer), or
// 30 + k in the programmer list when `levels` is set.
int businessOf(double code, int base, int step) {
  // The comparison is exact: with base 0 and step 2, code 6 gives 3, while 7 or 6.5 match nothing
  // and give -1.
  for (int k = 0; k < 10; ++k) {
    if (code == static_cast<double>(base + step * k)) return k;
  }
  return -1;
}

// Null stands for a position the world has no entry for, which the callers turn into an empty
// text.
const std::string* at(const std::vector<std::string>& v, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < v.size() ? &v[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

std::string_view listFolder(List list) { return list == List::Cash ? "cash" : "programmer"; }

// The key "Las Vegas" in the cash list becomes upgrades/cash/Las_Vegas.tsv below the assets
// folder.
std::filesystem::path fileOf(const std::filesystem::path& assets, List list, std::string_view key) {
  std::string stem(key);
  for (char& c : stem) {
    if (c == ' ') c = '_';
  }
  return assets / "upgrades" / std::string(listFolder(list)) / (stem + ".tsv");
}

std::optional<std::vector<Row>> parse(std::string_view text, std::string* error) {
  vh::DataError bad;
  auto table = vh::Table::parse(text, "", kColumns, &bad);
  if (!table) {
    if (error) *error = bad.text();
    return std::nullopt;
  }
  return rowsOf(*table, error);
}

std::optional<std::vector<Row>> read(vh::Tables& tables, List list, std::string_view key, std::string* error) {
  // The key becomes part of a path, so it is checked before the path is built.
  if (!WorldKeys::staysInside(key)) {
    if (error) *error = "the catalogue key \"" + std::string(key) + "\" is not a plain name";
    return std::nullopt;
  }
  vh::DataError bad;
  // The empty assets part keeps the path relative, as the tables object already has its own root
  // folder.
  const auto* table = tables.table(fileOf({}, list, key), kColumns, &bad);
  if (!table) {
    if (error) *error = bad.text();
    return std::nullopt;
  }
  return rowsOf(*table, error);
}

std::optional<std::vector<Row>> read(const std::filesystem::path& assets, List list, std::string_view key,
                                     std::string* error) {
  vh::Tables tables(assets);
  return read(tables, list, key, error);
}

std::optional<std::string> keyForScene(vh::Tables& tables, std::string_view scene) {
  const WorldKeys* worlds = WorldKeys::of(tables);
  // Without this test an unknown scene would get its own name back from upgradeKey instead of
  // nullopt.
  if (!worlds || !worlds->has(scene)) return std::nullopt;
  return worlds->upgradeKey(scene);
}

std::optional<std::string> keyForScene(const std::filesystem::path& assets, std::string_view scene) {
  vh::Tables tables(assets);
  return keyForScene(tables, scene);
}

std::string OnCheckName(List list, double code, const std::vector<std::string>& codes) {
  // Even codes 0 to 18 are businesses, so 20 and 22 below cannot collide with them; a business
  // beyond the end of the list ends here with an empty name.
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

// Follows the same order of cases as OnCheckName. With a factor of 3, code 20 reads "All profit
// x3", and code 32 in the programmer list reads "+3 " and the third display name.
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
    // Only one of the two factor arrays is filled, depending on the list; the other stays empty,
    // so a caller must take the one that belongs to its list.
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
