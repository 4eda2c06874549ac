#include "economy/MoneyUnitHandler.h"

#include <cctype>
#include <cmath>

#include "economy/NumberWords.h"
#include "platform/culture.h"

VH_COMPONENT(MoneyUnitHandler);

void MoneyUnitHandler::fields(vh::Fields<MoneyUnitHandler>& f) {
  f("millionsNumbers", &MoneyUnitHandler::millionsNumbers);
  f("numberCounter", &MoneyUnitHandler::numberCounter);
  f("moneyUnit", &MoneyUnitHandler::moneyUnit);
}

MoneyUnitHandler::MoneyUnitHandler() {
  constexpr int kRows = 100;
  millionsNumbers.reserve(kRows);
  numberCounter.reserve(kRows);
  moneyUnit.reserve(kRows);
  for (int k = 0; k < kRows; ++k) {
    const double power = std::pow(10.0, 6 + 3 * k);
    millionsNumbers.push_back(power - 1);
    numberCounter.push_back(power);
    // 10^(6+3k) is 1000^(k+2): the wallet's word for that power, in lower case.
    std::string word(NumberWords::kPowerWords[static_cast<std::size_t>(k + 2)]);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    moneyUnit.push_back(std::move(word));
  }
}

std::string MoneyUnitHandler::GetStringForValue(double value) const {
  return NumberWords::fromTable(culture(), millionsNumbers, numberCounter, moneyUnit, value, 2, 2);
}
