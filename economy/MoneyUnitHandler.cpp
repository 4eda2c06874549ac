/*
 * Builds a table of 100 rows, 10^6 to 10^303, and searches it from the largest down to write a
 * value as a number and a word. One index reads all three lists, so they must stay in step.
 */
#include "economy/MoneyUnitHandler.h"

#include <cctype>
#include <cmath>

#include "economy/NumberWords.h"
#include "platform/culture.h"

VH_COMPONENT(MoneyUnitHandler);

MoneyUnitHandler::MoneyUnitHandler() {
  for (int k = 0; k < 100; ++k) {
    const double divisor = std::pow(10.0, 6 + 3 * k);
    // From 10^18 up, a double cannot hold the 1 taken off, so threshold and divisor are equal:
    // exactly 10^18 fails the strict test and is written as 1000 quadrillion.
    millionsNumbers.push_back(divisor - 1);
    numberCounter.push_back(divisor);
    // 10^(6+3k) is 1000^(k+2).
    std::string word(NumberWords::kPowerWords[static_cast<std::size_t>(k + 2)]);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    moneyUnit.push_back(std::move(word));
  }
}

void MoneyUnitHandler::fields(vh::Fields<MoneyUnitHandler>& f) {
  f("millionsNumbers", &MoneyUnitHandler::millionsNumbers);
  f("numberCounter", &MoneyUnitHandler::numberCounter);
  f("moneyUnit", &MoneyUnitHandler::moneyUnit);
}

std::string MoneyUnitHandler::GetStringForValue(double value) const {
  // The table search of the wallet's formatters, two decimals in both cases.
  const double v = NumberWords::finiteForDisplay(value);
  const std::size_t rows = std::min({millionsNumbers.size(), numberCounter.size(), moneyUnit.size(), std::size_t{100}});
  for (std::size_t i = rows; i-- > 0;) {
    if (v > millionsNumbers[i]) return culture().formatN(v / numberCounter[i], 2) + " " + moneyUnit[i];
  }
  return culture().formatN(v, 2);
}
