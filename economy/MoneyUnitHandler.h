// A stand-alone number formatter with its own unit table, built when the
// component is made: for k from 0 to 99 the threshold 10^(6+3k) − 1, the divisor
// 10^(6+3k) and the lower-case word of 10^(6+3k), "million" to "centillion".
// GetStringForValue writes the value over the divisor of the highest threshold
// it exceeds, with two decimals and the word ("1.25 million"), and a smaller
// value in full with two decimals. Its one user is the stand-alone price check
// UpgradeCalutulator.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MoneyUnitHandler : public vh::Component {
 public:
  std::vector<double> millionsNumbers;  // the thresholds
  std::vector<double> numberCounter;    // the divisors
  std::vector<std::string> moneyUnit;   // the words

  MoneyUnitHandler();
  static void fields(vh::Fields<MoneyUnitHandler>& f);

  std::string GetStringForValue(double value) const;
};
