// Amount parsing, formatting, multiplication and division.

#include <benchmark/benchmark.h>

#include "framework/values/num.h"
#include "framework/values/numtext.h"

namespace {

CNum2 Amount(int64_t raw) {
  CNum2 n;
  n.SetRaw(raw, false, 6);
  return n;
}

void BM_ParseGroupedAmount(benchmark::State& state) {
  const char* const texts[] = {"1\xA0" "234\xA0" "567,89", "-12,5", "999 999 999,995", "0,01"};
  CNum2 n;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(n.SetText(texts[i++ % 4], 1, 1));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ParseGroupedAmount);

void BM_FormatGroupedAmount(benchmark::State& state) {
  const CNum2 n = Amount(-1234567890000);
  for (auto _ : state) benchmark::DoNotOptimize(n.GetText(kStyleGrouped, 1, 0));
}
BENCHMARK(BM_FormatGroupedAmount);

void BM_FormatHook(benchmark::State& state) {
  const CNum2 n = Amount(1234567800000);
  for (auto _ : state) benchmark::DoNotOptimize(n.Format("%2hE", 4, 'E', 'h'));
}
BENCHMARK(BM_FormatHook);

void BM_MultiplyFast(benchmark::State& state) {
  CNum2 a = Amount(1234567890000);
  const CNum4 b = [] {
    CNum4 rate;
    rate.SetRaw(314200, false, 6);
    return rate;
  }();
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(a * b);
  }
}
BENCHMARK(BM_MultiplyFast);

void BM_MultiplyNum(benchmark::State& state) {
  CNum2 a = Amount(1234567890000), b = Amount(25500000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(MultiplyNumTo<CNum2>(a, b, false));
  }
}
BENCHMARK(BM_MultiplyNum);

void BM_DivideNum(benchmark::State& state) {
  CNum2 a = Amount(1234567890000), b = Amount(3000000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(DivideNumTo<CNum2>(a, b, false));
  }
}
BENCHMARK(BM_DivideNum);

}  // namespace
