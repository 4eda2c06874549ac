#include "economy/UnitPricing.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace UnitPricing {

namespace {

// Up to this many units a sum is added term by term, exactly as the rule adds
// them; beyond it the geometric series is summed in closed form.
constexpr int kAddedTerms = 16;

// A fixed count of units is added unit by unit up to this many.
constexpr int kCountAdded = 1000;

// At the edge of a sum the count is settled by adding up to this many units.
constexpr int kExactLimit = 1 << 16;

// The most units a buy may add from `level` without the level leaving an int.
int maxCount(int level) { return level < 0 ? INT_MAX : INT_MAX - level; }

// Sums of n units from one level, by the geometric series
// cost(from) × (q^n − 1) / (q − 1), with what does not depend on n worked out once.
struct Series {
  double firstUnit, rate;
  int from;
  double q, c0, lq;
  Series(double a, double r, int l)
      : firstUnit(a), rate(r), from(l), q(1.0 + r), c0(compound_amount(a, r, l)), lq(q > 0.0 ? std::log(q) : 0.0) {}

  double closedForm(long long n) const {
    const double dn = static_cast<double>(n);
    if (q == 1.0) return c0 * dn;
    if (q > 0.0) return c0 * (std::expm1(dn * lq) / rate);
    // q of 0 or below: prices alternate or vanish; the plain formula still holds.
    return c0 * ((std::pow(q, dn) - 1.0) / rate);
  }

  double sum(long long n) const {
    if (n <= kAddedTerms) {
      double s = 0;
      for (long long k = 0; k < n; ++k) s += compound_amount(firstUnit, rate, from + static_cast<int>(k));
      return s;
    }
    return closedForm(n);
  }
};

double runningSum(double firstUnit, double rate, int from, long long n) { return Series(firstUnit, rate, from).sum(n); }

// First guess of the largest n with sum(n) < cash, from the closed form;
// the caller corrects it at the boundary.
long long guessMaxCount(double c0, double rate, double cash, long long cap) {
  const double q = 1.0 + rate;
  double n;
  if (q == 1.0) {
    n = std::ceil(cash / c0) - 1.0;
  } else if (q > 1.0) {
    // q^n < 1 + cash (q − 1) / c0
    double x = cash * rate / c0;
    double logRhs = std::isfinite(x) ? std::log1p(x) : std::log(cash) + std::log(rate) - std::log(c0);
    n = std::floor(logRhs / std::log(q));
  } else if (q > 0.0) {
    // Falling prices: q^n > 1 − cash (1 − q) / c0; no bound when the right side is 0 or less.
    double rhs = 1.0 - cash * (-rate) / c0;
    if (rhs <= 0.0) return cap;
    n = std::floor(std::log(rhs) / std::log(q));
  } else {
    n = 1.0;
  }
  if (!(n >= 0.0)) return 0;
  return n >= static_cast<double>(cap) ? cap : static_cast<long long>(n);
}

}  // namespace

double compound_amount(double principle, double rate, int level) {
  return principle * std::pow(1.0 + rate, level);
}

double firstUnitPrice(double upgradeAmount, bool hasAccountant) {
  return hasAccountant ? upgradeAmount * (1.0 - 0.1) : upgradeAmount;
}

double sumOfUnits(double firstUnit, double rate, int from, int n) {
  if (n < 1) return 0;
  // The buy amounts of the game (10, 100, the adviser's) are added unit by unit.
  if (n <= kCountAdded) {
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += compound_amount(firstUnit, rate, from + k);
    return sum;
  }
  return runningSum(firstUnit, rate, from, n);
}

PendingBuy priceOne(double firstUnit, double rate, int level) {
  if (level == INT_MAX) return {compound_amount(firstUnit, rate, level), level, 0};
  return {compound_amount(firstUnit, rate, level), level + 1, 1};
}

PendingBuy priceMax(double firstUnit, double rate, int level, double cash) {
  const PendingBuy one = priceOne(firstUnit, rate, level);
  const double c0 = one.price;
  // Nothing fits, or a price of 0 or below (or not a number) that would never add
  // up; prices that turn 0 or negative after this unit (r of −1 or below) as well.
  if (!(cash > 0.0) || !(c0 > 0.0) || !(c0 < cash) || !(1.0 + rate > 0.0)) return one;
  const long long cap = maxCount(level);
  const Series series(firstUnit, rate, level);
  // Few units: add them one after the other, as the rule says. Skipped when the
  // cash is clearly beyond the first few units.
  if (cap <= kAddedTerms || !(series.closedForm(kAddedTerms) < cash * (1 - 1e-9))) {
    double sum = 0;
    for (int k = 0; k < kAddedTerms && k < cap; ++k) {
      const double before = sum;
      sum += compound_amount(firstUnit, rate, level + k);
      if (!(sum < cash)) return {before, level + k, k};  // k ≥ 1: cost(L) alone fits
    }
    if (cap <= kAddedTerms) return {sum, level + static_cast<int>(cap), static_cast<int>(cap)};
  }
  auto fits = [&](long long n) { return series.sum(n) < cash; };
  // Many: the closed form lands on the answer or next to it; from there gallop
  // to a bracket [lo fits, hi does not] and halve it, so even a poor guess costs
  // a few dozen sums at most.
  long long guess = std::clamp<long long>(guessMaxCount(c0, rate, cash, cap), kAddedTerms, cap);
  long long lo, hi;
  if (fits(guess)) {
    lo = guess;
    hi = guess + 1;
    for (long long step = 1; hi <= cap && fits(hi); step *= 2) {
      lo = hi;
      hi = std::min(cap + 1, lo + step);
    }
  } else {
    hi = guess;
    lo = guess - 1;
    for (long long step = 1; lo > kAddedTerms && !fits(lo); step *= 2) {
      hi = lo;
      lo = std::max<long long>(kAddedTerms, hi - step);
    }
  }
  // Here fits(lo) (the first kAddedTerms units fit) and hi is cap + 1 or does not fit.
  while (hi - lo > 1) {
    long long mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  // The closed form and the unit-by-unit sum part by a few roundings. Only when
  // the cash lies that close to a sum can they disagree on the count; then the
  // sum is added unit by unit, as the rule does (rare, and bounded).
  const double price = series.sum(lo);
  const double tolerance = 1e-15 * static_cast<double>(lo + kAddedTerms) * cash;
  const bool nearEdge = std::fabs(price - cash) <= tolerance ||
                        (lo < cap && std::fabs(series.sum(lo + 1) - cash) <= tolerance);
  if (nearEdge && lo < kExactLimit) {
    const PendingBuy exact = priceMaxByAdding(firstUnit, rate, level, cash, kExactLimit);
    if (exact.count > 0) return exact;
  }
  const int count = static_cast<int>(lo);
  return {price, level + count, count};
}

PendingBuy priceCount(double firstUnit, double rate, int level, double amount) {
  const int start = level == 0 ? 1 : level;
  // The whole part of the amount, kept where the level stays an int.
  double whole = std::isnan(amount) ? 0.0 : std::trunc(amount);
  whole = std::clamp(whole, -static_cast<double>(start), static_cast<double>(maxCount(start)));
  const int n = static_cast<int>(whole);
  return {sumOfUnits(firstUnit, rate, start, n), start + n, n};
}

PendingBuy pricePending(double firstUnit, double rate, int level, double amount, double cash) {
  if (amount == 1.0) return priceOne(firstUnit, rate, level);
  if (amount == 0.0) return priceMax(firstUnit, rate, level, cash);
  return priceCount(firstUnit, rate, level, amount);
}

PendingBuy priceMaxByAdding(double firstUnit, double rate, int level, double cash, int maxTerms) {
  const PendingBuy one = priceOne(firstUnit, rate, level);
  if (!(cash > 0.0)) return one;
  double sum = 0;
  double before = 0;  // the sum of the terms added but the last
  int terms = 0;
  while (sum < cash) {
    if (terms == maxTerms) return {sum, level + terms, -1};
    before = sum;
    sum += compound_amount(firstUnit, rate, level + terms);
    ++terms;
  }
  const int n = terms - 1;
  if (n >= 1) return {before, level + n, n};
  return one;
}

}  // namespace UnitPricing
