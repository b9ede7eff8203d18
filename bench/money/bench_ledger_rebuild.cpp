// The rebuild of every patient ledger, the cash ledger, the balance copies and the paid amounts from the
// bills and vouchers (RecalculateCustLedger for all patients), at 10,000 and 100,000 bills with as many
// vouchers, on each engine, for two kinds of books:
//   kept  the books as the program keeps them: every invoice's paid amount and every voucher's doctor and
//         clinic already right, the ledgers rebuilt from scratch (what a rebuild on a clinic's books does);
//   wrong every paid amount 0 and every voucher's doctor and clinic 0 besides (a generated or damaged book:
//         every one of those rows is written again).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>

#include "accounts/vouchers/ledger_rebuild.h"
#include "bench/money/bench_books.h"
#include "library/tx11_ado_connection.h"

namespace {

using moneybench::BenchDatabase;

// One database per engine and size for the whole run (the PostgreSQL ones are dropped at exit).
BenchDatabase& Books(db::Engine engine, int bills) {
  static std::map<std::pair<db::Engine, int>, std::unique_ptr<BenchDatabase>> made;
  auto& slot = made[{engine, bills}];
  if (!slot) slot = std::make_unique<BenchDatabase>(engine, moneybench::BookSize{bills / 10, bills}, false);
  return *slot;
}

void Spoil(db::Connection& db) {
  db.Execute("Update Bills_a Set Amount = 0");
  db.Execute("Update Vouchers Set Doctor_id = 0, Clinic_id = 0");
}

void BM_LedgerRebuild(benchmark::State& state, db::Engine engine) {
  const int bills = static_cast<int>(state.range(0));
  const bool wrong = state.range(1) != 0;
  if (engine == db::Engine::PostgreSQL && !moneybench::PostgresUnavailable().empty()) {
    state.SkipWithError(moneybench::PostgresUnavailable().c_str());
    return;
  }
  lib::Tx11AdoConnection conn(Books(engine, bills).params());
  conn.Open();
  // A right book is rebuilt once first, so the loop measures a rebuild that finds nothing to mend.
  if (!wrong) {
    if (accounts::VoucherResult r = accounts::RecalculateCustLedger(conn, 0); !r) {
      state.SkipWithError(r.English.c_str());
      return;
    }
  }
  uint64_t statements = 0;
  for (auto _ : state) {
    if (wrong) {
      state.PauseTiming();
      Spoil(conn.Database());
      state.ResumeTiming();
    }
    const uint64_t before = conn.Database().StatementCount();
    accounts::VoucherResult r = accounts::RecalculateCustLedger(conn, 0);
    statements += conn.Database().StatementCount() - before;
    if (!r) {
      state.SkipWithError(r.English.c_str());
      return;
    }
  }
  state.counters["statements"] =
      benchmark::Counter(static_cast<double>(statements) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * 2 * bills);
}

BENCHMARK_CAPTURE(BM_LedgerRebuild, SQLite, db::Engine::SQLite)
    ->ArgNames({"bills", "wrong"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LedgerRebuild, PostgreSQL, db::Engine::PostgreSQL)
    ->ArgNames({"bills", "wrong"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
