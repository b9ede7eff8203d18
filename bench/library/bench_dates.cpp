// Hijri conversions both ways and moving dates by days: the calendar dialog, date texts and day lists call
// them for every day they show.
#include <benchmark/benchmark.h>

#include "library/int_date.h"

namespace {

void BM_GregorianToHijri(benchmark::State& state) {
  int date = 19000101;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lib::ConvertDate(date));
    date = date >= 20991231 ? 19000101 : date + (date % 100 >= 28 ? 100 - date % 100 + 1 : 1);
  }
}
BENCHMARK(BM_GregorianToHijri);

void BM_HijriToGregorian(benchmark::State& state) {
  int date = 13000101;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lib::ConvertDate(date));
    date = date >= 14991229 ? 13000101 : date + (date % 100 >= 29 ? 100 - date % 100 + 1 : 1);
  }
}
BENCHMARK(BM_HijriToGregorian);

void BM_IntDateAddDays(benchmark::State& state) {
  const int start = static_cast<int>(state.range(0));
  int days = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lib::IntDateAddDays(start, days));
    days = (days + 37) % 3650;
  }
}
BENCHMARK(BM_IntDateAddDays)->Arg(20190420)->Arg(14400815);

}  // namespace
BENCHMARK_MAIN();
