/*
 * Supplies the word list and the matching table of powers for writing big numbers. powerOf1000
 * turns a value into an index; the header's templates divide by the power at that index and take
 * the word there. Both arrays have 103 entries and share this index, so neither can change order
 * or length alone.
 */
#include "economy/NumberWords.h"

#include <algorithm>

namespace NumberWords {

// Position is the meaning here: a word added or dropped in the middle renames every larger number,
// also in MoneyUnitHandler, which reads from index 2. Too few words would still compile and leave
// empty ones at the end.
const std::array<std::string_view, 103> kPowerWords = {
    "Hundred", "Thousand", "Million", "Billion", "Trillion", "Quadrillion", "Quintillion", "Sextillion",
    "Septillion", "Octillion", "Nonillion", "Decillion", "Undecillion", "Duodecillion", "Tredecillion",
    "Quattuordecillion", "Quindecillion", "Sexdecillion", "Septendecillion", "Octodecillion", "Novemdecillion",
    "Vigintillion", "Unvigintillion", "Duovigintillion", "Tresvigintillion", "Quattuorvigintillion",
    "Quinvigintillion", "Sexvigintillion", "Septenvigintillion", "Octovigintillion", "Novemvigintillion",
    "Trigintillion", "Untrigintillion", "Duotrigintillion", "Tretrigintillion", "Quattuortrigintillion",
    "Quintrigintillion", "Sextrigintillion", "Septentrigintillion", "Octotrigintillion", "Novemtrigintillion",
    "Quadragintillion", "Unquadragintillion", "Duoquadragintillion", "Trequadragintillion",
    "Quattuorquadragintillion", "Quinquadragintillion", "Sexquadragintillion", "Septquadragintillion",
    "Octoquadragintillion", "Novemquadragintillion", "Quinquagintillion", "Unquinquagintillion",
    "Duoquinquagintillion", "Trequinquagintillion", "Quattuorquinquagintillion", "Quinquinquagintillion",
    "Sexquinquagintillion", "Septquinquagintillion", "Octoquinquagintillion", "Novemquinquagintillion",
    "Sexagintillion", "Unsexagintillion", "Duosexagintillion", "Tresexagintillion", "Quattuorsexagintillion",
    "Quinsexagintillion", "Sexsexagintillion", "Septsexagintillion", "Octosexagintillion", "Novemsexagintillion",
    "Septuagintillion", "Unseptuagintillion", "Duoseptuagintillion", "Treseptuagintillion",
    "Quattuorseptuagintillion", "Quinseptuagintillion", "Sexseptuagintillion", "Septseptuagintillion",
    "Octoseptuagintillion", "Novemseptuagintillion", "Octogintillion", "Unoctogintillion", "Duooctogintillion",
    "Treoctogintillion", "Quattuoroctogintillion", "Quinoctogintillion", "Sexoctogintillion",
    "Septoctogintillion", "Octooctogintillion", "Novemoctogintillion", "Nonagintillion", "Unnonagintillion",
    "Duononagintillion", "Trenonagintillion", "Quattuornonagintillion", "Quinnonagintillion",
    "Sexnonagintillion", "Septnonagintillion", "Onctononagintillion", "Novemnonagintillion", "Centillion",
    "Uncentillion",
};

const std::array<double, 103>& powersOf1000() {
  // Filled on the first call and shared by later ones. The last entry, 10^306, still fits in a
  // double.
  static const std::array<double, 103> table = [] {
    std::array<double, 103> t{};
    for (std::size_t a = 0; a < t.size(); ++a) t[a] = std::pow(1000.0, static_cast<double>(a));
    return t;
  }();
  return table;
}

int powerOf1000(double value) {
  // The last power the value reaches, counting up from 0; 1000^103 is beyond
  // every finite double, so the table never runs out. The table rises, so the
  // first power above the value is found by halving.
  const auto& p = powersOf1000();
  // Starting at the second entry keeps the result at 0 or more, even for a value under 1000. The
  // search looks for a strictly greater power, so an exact power counts as reached: 10^6 stops at
  // index 3 and returns 2, Million. For 10^307 it runs to the end, 103, and returns 102.
  auto above = std::upper_bound(p.begin() + 1, p.end(), value);
  return static_cast<int>(above - p.begin()) - 1;
}

}  // namespace NumberWords
