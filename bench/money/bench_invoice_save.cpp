// The 10-line invoice save, cash and insured, as the screens make it: a new bill, ten services posted one by
// one (each post saves the header, writes the line, re-totals and saves the header again, posting the
// patient's ledger; an insured line also prices the company's share under the contract's caps), then the
// whole net collected (the receipt voucher, its patient and cash postings). On books of 1,000 and 100,000
// bills (one line each, as many vouchers, patients one for ten bills) on each engine; 1,000,000 bills too
// when SORVALDI_BENCH_LARGE=1 (its books take minutes to make).
//
// Baseline, in the same run on a fresh copy of the same books: the minimal SQL that writes the same final
// rows in one transaction (the header, its ten lines, the receipt, the patient's and the cash box's month
// rows, the patient's balance copy), each statement prepared once and sent on its own through the engine's
// client library. Counters: app_over_sql (the save's time over the baseline's; on SQLite also
// app_over_sql_cpu, the processor time, which the disks of other programs do not disturb), over_1k (the
// save's time over the same save's on the 1,000-bill books of the same run: flat means near 1), statements
// (what the save sends) and sql_statements (the baseline's).
// SORVALDI_BENCH_DUMP=/tmp/invoice writes the statements of the first timed invoice to
// /tmp/invoice.<kind>.<engine>, one a line with its parameters, to see where they go.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "administration/schema_upgrade.h"
#include "bench/money/bench_books.h"
#include "bench/money/bench_invoice.h"
#include "bench/money/raw_replay.h"
#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace {

using moneybench::BenchDatabase;
using moneybench::SentStatement;
using Clock = std::chrono::steady_clock;

using moneybench::InvoiceKind;
using Kind = InvoiceKind;
using moneybench::KindName;

constexpr int kWarmUp = 3, kInvoices = 30;
constexpr int kSmallBooks = 1000;

bool Large() {
  const char* v = std::getenv("SORVALDI_BENCH_LARGE");
  return v != nullptr && std::string(v) == "1";
}

// This process's processor time: on SQLite the whole of the work, without the waits for a disk other
// programs keep busy.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One set of books per engine and size for the whole run (the PostgreSQL ones are dropped at exit).
BenchDatabase& Books(db::Engine engine, int bills) {
  static std::map<std::pair<db::Engine, int>, std::unique_ptr<BenchDatabase>> made;
  auto& slot = made[{engine, bills}];
  if (!slot)
    slot =
        std::make_unique<BenchDatabase>(engine, moneybench::BookSize{std::max(100, bills / 10), bills}, true);
  return *slot;
}

// The save's time per invoice on the smallest books, per engine and kind, for over_1k.
std::map<std::pair<db::Engine, Kind>, double>& SmallBooksSeconds() {
  static std::map<std::pair<db::Engine, Kind>, double> seconds;
  return seconds;
}

// The patient of invoice N: one of the generated ones, each with history.
int64_t PatientOf(int n, int patients) {
  return 1 + (n * 37) % patients;
}

// The minimal SQL that leaves the rows an invoice left: its header, lines and receipt inserted as stored, the
// patient's month row, the cash box's month row and the balance copy written as they now stand.
class FinalRows {
 public:
  explicit FinalRows(db::Connection& Db) : db_(Db) {}

  std::vector<SentStatement> Of(Kind kind, int32_t Bill_id, int64_t Cust_id) {
    std::vector<SentStatement> out{{"BEGIN", {}}};
    const db::Row bill{kind == Kind::Cash ? 1 : 2, Bill_id};
    Insert(out, "Bills_a", db_.Query("Select * From Bills_a Where Bill_type = ? And Bill_id = ?", bill));
    Insert(out, "Bills_b",
           db_.Query("Select * From Bills_b Where Bill_type = ? And Bill_id = ? Order By Row_id", bill));
    Insert(out, "Vouchers", db_.Query("Select * From Vouchers Where Bill_type = ? And Bill_id = ?", bill));
    const int today = core::TodayInt();
    const db::Row month{today / 10000, today / 100 % 100};
    Upsert(out, "Cust_ledger", "Cust_id, Year_id, Month_id",
           db_.Query("Select * From Cust_ledger Where Cust_id = ? And Year_id = ? And Month_id = ?",
                     db::Row{Cust_id, month[0], month[1]}));
    Upsert(out, "Cash_ledger", "Year_id, Month_id",
           db_.Query("Select * From Cash_ledger Where Year_id = ? And Month_id = ?", month));
    const db::Row balance =
        db_.Query("Select Debits, Credits From Customers Where Cust_id = ?", db::Row{Cust_id}).rows.at(0);
    out.push_back({"Update Customers Set Debits = " + Marker(1) + ", Credits = " + Marker(2) +
                       " Where Cust_id = " + Marker(3),
                   {balance[0], balance[1], Cust_id}});
    out.push_back({"COMMIT", {}});
    return out;
  }

 private:
  std::string Columns(const db::Result& r, std::string& markers) const {
    std::string names;
    for (size_t i = 0; i < r.columns.size(); ++i) {
      names += (i ? ", " : "") + r.columns[i].name;
      markers += (i ? ", " : "") + Marker(static_cast<int>(i) + 1);
    }
    return names;
  }
  void Insert(std::vector<SentStatement>& out, const std::string& table, const db::Result& r) const {
    std::string markers;
    const std::string names = Columns(r, markers);
    for (const db::Row& row : r.rows)
      out.push_back({"Insert Into " + table + " (" + names + ") Values (" + markers + ")", row});
  }
  void Upsert(std::vector<SentStatement>& out, const std::string& table, const std::string& key,
              const db::Result& r) const {
    std::string markers;
    const std::string names = Columns(r, markers);
    std::string set;
    for (const char* c :
         {"Start_debits", "Start_credits", "Trans_debits", "Trans_credits", "End_debits", "End_credits"})
      set += std::string(set.empty() ? "" : ", ") + c + " = excluded." + c;
    for (const db::Row& row : r.rows)
      out.push_back({"Insert Into " + table + " (" + names + ") Values (" + markers + ") On Conflict (" +
                         key + ") Do Update Set " + set,
                     row});
  }

  // Parameter N (from 1) in the engine's own dialect.
  std::string Marker(int N) const {
    return db_.GetEngine() == db::Engine::SQLite ? "?" : "$" + std::to_string(N);
  }

  db::Connection& db_;
};

// A logged-in administrator's session on the database, opened as the server opens it (its schema upgrade
// run); Work runs inside it.
template <class Work>
void InSession(const db::ConnectionParams& database, Work work) {
  coretest::AppFolder app;
  web::TestDriver driver(app.config());
  driver.startSession();
  driver.run([&] {
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = database;
    m->Conn.Open();
    admin::UpgradeDatabase(m->Conn.Database());
    m->UserInfo.User_id = 2;
    m->UserInfo.Parent_ID = 1;  // the administrators' group
    m->SetupData.RoundingInsuranceInvoice = 5;
  });
  driver.run([&] { work(core::UniMainModule()->Conn); });
  driver.run([] { core::UniMainModule()->Conn.Close(); });
}

void Dump(Kind kind, db::Engine engine, const std::vector<SentStatement>& statements) {
  const char* dump = std::getenv("SORVALDI_BENCH_DUMP");
  if (dump == nullptr) return;
  std::ofstream out(std::string(dump) + "." + KindName(kind) + "." + std::string(db::EngineName(engine)));
  for (const auto& st : statements) {
    out << st.sql;
    for (const auto& p : st.params) out << " | " << p.AsText();
    out << "\n";
  }
}

void BM_InvoiceSave(benchmark::State& state, db::Engine engine, Kind kind) {
  if (engine == db::Engine::PostgreSQL && !moneybench::PostgresUnavailable().empty()) {
    state.SkipWithError(moneybench::PostgresUnavailable().c_str());
    return;
  }
  const int bills = static_cast<int>(state.range(0));
  if (bills > 100000 && !Large()) {
    state.SkipWithError("the 1,000,000-bill books are made only with SORVALDI_BENCH_LARGE=1");
    return;
  }
  BenchDatabase& books = Books(engine, bills);
  const int patients = std::max(100, bills / 10);
  std::string failed;
  std::vector<std::vector<SentStatement>> finalRows;
  double appSeconds = 0, appCpuSeconds = 0;
  uint64_t statements = 0;
  InSession(books.FreshCopy(), [&](lib::Tx11AdoConnection& conn) {
    FinalRows rows(conn.Database());
    int n = 0;
    for (; n < kWarmUp && failed.empty(); ++n)
      moneybench::SaveTenLineInvoice(conn, kind, PatientOf(n, patients), n, failed);
    for (auto _ : state) {
      if (!failed.empty()) {
        state.SetIterationTime(0);
        continue;
      }
      const int64_t cust = PatientOf(n, patients);
      moneybench::StatementRecorder recorder(conn.Database());
      const Clock::time_point start = Clock::now();
      const double cpu = CpuSeconds();
      const int32_t bill = moneybench::SaveTenLineInvoice(conn, kind, cust, n, failed);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      appCpuSeconds += CpuSeconds() - cpu;
      appSeconds += seconds;
      state.SetIterationTime(seconds);
      statements += recorder.statements.size();
      if (finalRows.empty()) Dump(kind, engine, recorder.statements);
      if (bill > 0) finalRows.push_back(rows.Of(kind, bill, cust));
      ++n;
    }
  });
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }

  // The baseline: the same final rows, from the same starting books.
  double sqlSeconds = 0, sqlCpuSeconds = 0;
  size_t sqlStatements = 0;
  try {
    std::unique_ptr<moneybench::RawConnection> raw = moneybench::RawConnection::Open(books.FreshCopy());
    const Clock::time_point start = Clock::now();
    const double cpu = CpuSeconds();
    for (const auto& invoice : finalRows) {
      raw->Replay(invoice);
      sqlStatements += invoice.size();
    }
    sqlSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlCpuSeconds = CpuSeconds() - cpu;
  } catch (const db::Error& e) {
    state.SkipWithError(e.what());
    return;
  }
  const double invoices = static_cast<double>(finalRows.size());
  const double perInvoice = appSeconds / invoices;
  state.counters["statements"] = static_cast<double>(statements) / invoices;
  state.counters["sql_statements"] = static_cast<double>(sqlStatements) / invoices;
  state.counters["sql_ms"] = sqlSeconds / invoices * 1000;
  state.counters["app_over_sql"] = appSeconds / sqlSeconds;
  // On SQLite the work is all in this process, so its processor time compares the two without the disk.
  if (engine == db::Engine::SQLite) state.counters["app_over_sql_cpu"] = appCpuSeconds / sqlCpuSeconds;
  double& small = SmallBooksSeconds()[{engine, kind}];
  if (bills == kSmallBooks) small = perInvoice;
  if (small > 0) state.counters["over_1k"] = perInvoice / small;
}

// Per engine and kind, the smallest books first (over_1k compares with them).
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("bills")->Arg(kSmallBooks)->Arg(100000)->Arg(1000000);
  b->Iterations(kInvoices)->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK_CAPTURE(BM_InvoiceSave, cash_SQLite, db::Engine::SQLite, Kind::Cash)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_InvoiceSave, insured_SQLite, db::Engine::SQLite, Kind::Insured)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_InvoiceSave, cash_PostgreSQL, db::Engine::PostgreSQL, Kind::Cash)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_InvoiceSave, insured_PostgreSQL, db::Engine::PostgreSQL, Kind::Insured)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
