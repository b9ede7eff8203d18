// The idle-session sweep against what every request does with the session table, finding its session by
// its id: the sweep holds the table's lock while it looks at every session, so a request that comes
// meanwhile waits up to one sweep. Sessions as open pages keep them (started, active), none of them due to
// end. Baseline in the same run: one find (find_ns); sweep_over_find: how many finds one sweep is worth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/session.h"
#include "platform/web/session_manager.h"

namespace {

struct Table {
  explicit Table(int sessions) : manager(Config(sessions)) {
    for (int i = 0; i < sessions; ++i) {
      auto s = manager.create("10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250));
      s->claimForStart();
      ids.push_back(s->id());
    }
  }
  static web::WebConfig Config(int sessions) {
    web::WebConfig c;
    c.maxSessions = static_cast<std::size_t>(sessions) + 1;
    return c;
  }
  web::SessionManager manager;
  std::vector<std::string> ids;
};

Table& TableOf(int sessions) {
  static std::unique_ptr<Table> table;
  if (!table || table->ids.size() != static_cast<std::size_t>(sessions))
    table = std::make_unique<Table>(sessions);
  return *table;
}

using Clock = std::chrono::steady_clock;

// Nanoseconds per find of a session by its id.
double FindNanos(Table& t) {
  constexpr int kFinds = 200000;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kFinds; ++i)
    benchmark::DoNotOptimize(t.manager.find(t.ids[static_cast<std::size_t>(i) % t.ids.size()]));
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFinds;
}

void BM_IdleSweep(benchmark::State& state) {
  Table& t = TableOf(static_cast<int>(state.range(0)));
  const double find = FindNanos(t);
  double swept = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(t.manager.expireIdle(web::Session::Clock::now()));
    swept += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  state.counters["find_ns"] = find;
  state.counters["sweep_over_find"] = swept / static_cast<double>(state.iterations()) / find;
}

}  // namespace

BENCHMARK(BM_IdleSweep)->ArgName("sessions")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
