// Hijri conversions both ways and moving dates by days: the calendar dialog, date texts and day lists call
// them for every day they show.
#include <benchmark/benchmark.h>

#include <vector>

#include "library/int_date.h"

namespace {

// Every day of 1900..2099 in one calendar or the other.
const std::vector<int>& EveryDay(bool hijri) {
  static const auto build = [](bool h) {
    std::vector<int> days;
    for (int date = 19000101; date <= 20991231; date = lib::IntDateAddDays(date, 1)) {
      days.push_back(h ? lib::ConvertDate(date) : date);
    }
    return days;
  };
  static const std::vector<int> gregorian = build(false), hijriDays = build(true);
  return hijri ? hijriDays : gregorian;
}

void BM_ConvertDate(benchmark::State& state) {
  const std::vector<int>& days = EveryDay(state.range(0) != 0);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lib::ConvertDate(days[i]));
    i = i + 1 == days.size() ? 0 : i + 1;
  }
}
// 0: Gregorian to Hijri; 1: Hijri to Gregorian.
BENCHMARK(BM_ConvertDate)->Arg(0)->Arg(1);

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
