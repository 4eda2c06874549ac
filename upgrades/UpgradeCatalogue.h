// The built-in upgrade catalogues: per list (cash or programmer) and world key an
// ordered grid of rows {title, price, target code, factor}, read from
// data/upgrades/<list>/<key>.tsv, and the derivation that turns a grid into the
// arrays an upgrade list shows (prices, factors, target names, descriptions).
// Which key a world scene takes is the shared table data/world_keys.tsv.
//
// Plain functions on plain records: nothing here touches a scene. The files come
// through the engine's tables (read once per engine); a list reads its catalogue
// when it becomes active.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/culture.h"

namespace vh {
class Tables;
}

namespace UpgradeCatalogue {

enum class List { Cash, Programmer };

struct Row {
  std::string title;
  double price = 0;
  double code = 0;
  double factor = 0;
};

// "cash" / "programmer".
std::string_view listFolder(List list);
// data/upgrades/<list>/<key with spaces as "_">.tsv under the assets folder.
std::filesystem::path fileOf(const std::filesystem::path& assets, List list, std::string_view key);

// The rows of one catalogue in file order; nullopt (with the file, line and
// column in *error) when the file is missing, a key would leave the data folder,
// or a row does not read: a price, code or factor that is not a finite number
// refuses the catalogue.
std::optional<std::vector<Row>> read(vh::Tables& tables, List list, std::string_view key,
                                     std::string* error = nullptr);
// The same from a data folder of its own (tests and tools), read afresh.
std::optional<std::vector<Row>> read(const std::filesystem::path& assets, List list, std::string_view key,
                                     std::string* error = nullptr);
// The same from text already in memory.
std::optional<std::vector<Row>> parse(std::string_view text, std::string* error = nullptr);

// The catalogue key of a world scene ("Resort" -> "Las Vegas"), from
// data/world_keys.tsv; nullopt for a scene the table does not name.
std::optional<std::string> keyForScene(vh::Tables& tables, std::string_view scene);
std::optional<std::string> keyForScene(const std::filesystem::path& assets, std::string_view scene);

// The target name of a code, built from the world's business codes.
// 2k -> codes[k], 20 -> "All", 22 -> "Investor", 30 + k -> codes[k] + "_Level"
// (programmer list only); anything else, or a business the world lacks, "".
std::string OnCheckName(List list, double code, const std::vector<std::string>& codes);

// The description of a code with its factor, the factor in the culture's
// default number text.
std::string OnCheckNameDiscription(List list, double code, double factor,
                                   const std::vector<std::string>& displayNames, const vh::Culture& culture);

// The derivation (OnStarResetupAll), folded into the lists' loading: the arrays
// of a list, one element per grid row, in grid order. The cash list keeps its
// factors in single precision (3.1415926 is held as 3.1415925) while its
// descriptions are written from the double.
struct Derived {
  std::vector<double> CostUpgrade;
  std::vector<double> profitAdd;        // programmer list: the factor as it is
  std::vector<float> profitAddSingle;   // cash list: the factor in single precision
  std::vector<std::string> profitStringAdd;
  std::vector<std::string> profitStringAddDiscription;
  std::vector<std::string> UpgradeNames;
};
Derived derive(List list, const std::vector<Row>& rows, const std::vector<std::string>& codes,
               const std::vector<std::string>& displayNames, const vh::Culture& culture);

}  // namespace UpgradeCatalogue
