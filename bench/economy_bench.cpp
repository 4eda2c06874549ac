// Economy benchmarks: the pricing of a MAX buy at any cash and the big-number
// words, both polled many times a second by every row on screen.
#include <benchmark/benchmark.h>

#include "economy/NumberWords.h"
#include "economy/UnitPricing.h"
#include "platform/culture.h"

static void BM_MaxPricingAt1e300Cash(benchmark::State& state) {
  double cash = 1e300;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cash);
    benchmark::DoNotOptimize(UnitPricing::priceMax(4, 0.07, 10, cash));
  }
}
BENCHMARK(BM_MaxPricingAt1e300Cash);

static void BM_MaxPricingAtSmallCash(benchmark::State& state) {
  double cash = 2500;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cash);
    benchmark::DoNotOptimize(UnitPricing::priceMax(4, 0.07, 10, cash));
  }
}
BENCHMARK(BM_MaxPricingAtSmallCash);

// MoneyManager::GetStringForValue over values of every form it writes (whole,
// two decimals, each word range): the cost of one money label. Target: under 200 ns.
static void BM_NumberWords(benchmark::State& state) {
  const vh::Culture en;
  const double values[] = {42, 5.996, 999999.5, 1250000, 12345678, 3.3e15, 2e306};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberWords::withWords(en, NumberWords::kPowerWords, values[i]));
    i = (i + 1) % std::size(values);
  }
}
BENCHMARK(BM_NumberWords);

static void BM_NumberWordsOf(benchmark::State& state) {
  const vh::Culture en;
  const double values[] = {42, 5.996, 1234.56, 1250000, 2e306};
  double v = values[state.range(0)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(NumberWords::withWords(en, NumberWords::kPowerWords, v));
  }
}
BENCHMARK(BM_NumberWordsOf)->DenseRange(0, 4);

static void BM_CultureFormatN2(benchmark::State& state) {
  const vh::Culture en;
  double v = 1.2345;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(en.formatN(v, 2));
  }
}
BENCHMARK(BM_CultureFormatN2);
