// A stand-alone big-number formatter a scene may carry: the wallet's table
// lookup with a unit table of its own, built when the component is made. Row k
// (0 to 99) starts above 10^(6+3k) − 1, divides by 10^(6+3k) and names it in
// lower case, "million" to "centillion". Every number is written with two
// decimals, with a word or without. It changes no state and saves nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MoneyUnitHandler : public vh::Component {
 public:
  // The unit table: threshold, divisor and word of each row.
  std::vector<double> millionsNumbers;
  std::vector<double> numberCounter;
  std::vector<std::string> moneyUnit;

  static void fields(vh::Fields<MoneyUnitHandler>& f);

  MoneyUnitHandler();

  // The first row from 99 down whose threshold the value exceeds: value / divisor,
  // two decimals, a space and the word; at or below every threshold the value
  // itself with two decimals.
  std::string GetStringForValue(double value) const;
};
