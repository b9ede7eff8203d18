// GetNextID under contention: several sessions, each on its own connection, taking a key and inserting the
// row in one transaction on one SQLite table, as invoice and voucher saves do.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "library/tx11_ado_connection.h"

namespace {

// One database file for the whole run, removed at exit.
struct BenchDatabase {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench_next_id_" + std::to_string(getpid()));
  db::ConnectionParams params;

  BenchDatabase() {
    std::filesystem::create_directories(dir);
    params = db::ConnectionParams{db::Engine::SQLite, (dir / "bench.db").string(), true};
    lib::Tx11AdoConnection c(params);
    c.Open();
    c.Exec(
        "CREATE TABLE Bills (Bill_id INTEGER PRIMARY KEY, Code VARCHAR(20), Session INTEGER); "
        "CREATE TABLE TextBills (Code VARCHAR(20) PRIMARY KEY)");
  }
  ~BenchDatabase() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

const db::ConnectionParams& Params() {
  static BenchDatabase database;
  return database.params;
}

void BM_GetNextIdAndInsert(benchmark::State& state) {
  const bool textKey = state.range(0) != 0;
  lib::Tx11AdoConnection conn(Params());
  conn.Open();
  for (auto _ : state) {
    db::Transaction tx(conn.Database());
    if (textKey) {
      db::Variant key = conn.GetNextID("TextBills", "Code", "");
      if (!conn.Exec("INSERT INTO TextBills VALUES (?)", db::Row{key}))
        state.SkipWithError(conn.ErrorMessage.c_str());
    } else {
      db::Variant key = conn.GetNextID("Bills", "Bill_id", "");
      if (!conn.Exec("INSERT INTO Bills VALUES (?, NULL, ?)",
                     db::Row{key, db::Variant(state.thread_index())}))
        state.SkipWithError(conn.ErrorMessage.c_str());
    }
    tx.Commit();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetNextIdAndInsert)
    ->ArgName("text_key")
    ->Arg(0)
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->UseRealTime();
BENCHMARK(BM_GetNextIdAndInsert)->ArgName("text_key")->Arg(1)->Threads(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
