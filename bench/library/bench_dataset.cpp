// A 10,000-row dataset on SQLite: opening and walking it (what a list screen does on every refresh) and
// Locate over it (what a search box does on every key).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"

namespace {

constexpr int kRows = 10000;

// One database file for the whole run, filled once and removed at exit.
struct BenchDatabase {
  // The process id keeps two runs at the same time from sharing a folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench_dataset_" + std::to_string(getpid()));
  lib::Tx11AdoConnection conn;

  BenchDatabase() {
    std::filesystem::create_directories(dir);
    conn.ConnectionParams = db::ConnectionParams{db::Engine::SQLite, (dir / "bench.db").string(), true};
    conn.Open();
    conn.Exec(
        "CREATE TABLE Cust (Cust_id INTEGER PRIMARY KEY, Name_e VARCHAR(50), Name_a VARCHAR(50), "
        "Amount NUMERIC(19,4), Reg_date INTEGER)");
    // One transaction around all the inserts spares SQLite a commit for each row.
    db::Transaction tx(conn.Database());
    // The remainder keeps dates between 20190101 and 20190128, so each is a real day.
    for (int i = 1; i <= kRows; ++i) {
      conn.Exec("INSERT INTO Cust VALUES (?, ?, ?, ?, ?)",
                db::Row{db::Variant(i), db::Variant("Patient " + std::to_string(i)), db::Variant("مريض"),
                        db::Variant(i * 1.25), db::Variant(20190101 + i % 28)});
    }
    tx.Commit();
  }
  ~BenchDatabase() {
    // The connection is closed before its file is removed. The error code keeps a failed removal
    // from throwing out of the destructor.
    conn.Close();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

// Built on the first call and shared by the benchmarks, so filling the table stays outside their
// timed loops.
lib::Tx11AdoConnection& Database() {
  static BenchDatabase database;
  return database.conn;
}

void BM_OpenAndWalk(benchmark::State& state) {
  auto& conn = Database();
  for (auto _ : state) {
    lib::Tx60ADODataSet ds(&conn);
    ds.CommandText = "SELECT * FROM Cust ORDER BY Cust_id";
    ds.Open();
    // The fields are looked up once per opening, so the walk does not pay for a search by name on
    // each row.
    lib::TField& id = ds.FieldByName("Cust_id");
    lib::TField& name = ds.FieldByName("Name_e");
    int64_t sum = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
      sum += id.AsInteger() + static_cast<int64_t>(name.AsString().size());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenAndWalk)->Unit(benchmark::kMillisecond);

void BM_Locate(benchmark::State& state) {
  auto& conn = Database();
  lib::Tx60ADODataSet ds(&conn);
  ds.CommandText = "SELECT * FROM Cust ORDER BY Cust_id";
  ds.Open();
  const bool byName = state.range(0) != 0;
  int key = 1;
  for (auto _ : state) {
    // Keys stay within 1..10000: 1 leads to 7920, then 7920 * 7919 = 62718480 leads to 8481. The
    // largest product, 79190000, fits an int.
    key = key * 7919 % kRows + 1;  // spread over the whole table
    // The stored names are written "Patient", so the capitals make the case-insensitive comparison
    // necessary for a match.
    bool found = byName ? ds.Locate("Name_e", db::Variant("PATIENT " + std::to_string(key)),
                                    lib::loCaseInsensitive | lib::loPartialKey)
                        : ds.Locate("Cust_id", db::Variant(key));
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Locate)->ArgName("by_name")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
