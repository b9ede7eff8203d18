// The 10-line invoice save: a new cash bill, ten services posted one by one as the screen posts them (each
// post saves the header, writes the line, re-totals and saves the header again, posting the patient's
// ledger), then the whole net collected (the receipt voucher, its patient and cash postings). Figures: the
// statements one invoice sends, its time, and the time of the same statements replayed straight through
// the engine's client library from the same starting state ("raw"); app_over_raw is the ratio of the two.
// SORVALDI_BENCH_DUMP=/tmp/invoice writes the statements of one invoice to /tmp/invoice.SQLite (and
// .PostgreSQL), one a line with its parameters, to see where they go.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/money/bench_books.h"
#include "bench/money/raw_replay.h"
#include "billing/invoices/invoice_lines.h"
#include "billing/invoices/invoice_save.h"
#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace {

using moneybench::BenchDatabase;
using moneybench::SentStatement;
using Clock = std::chrono::steady_clock;

constexpr int kPatients = 2000, kHistory = 10000;  // the books the invoices are added to
constexpr int kWarmUp = 3, kInvoices = 30, kLines = 10;

// This process's processor time: on SQLite the whole of the work, without the waits for a disk other
// programs keep busy.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Recording {
  std::vector<SentStatement> warmUp;
  std::vector<std::vector<SentStatement>> invoices;
  double appSeconds = 0, appCpuSeconds = 0;  // the timed invoices, in the application
};

struct Scenario {
  std::unique_ptr<BenchDatabase> books;
  std::unique_ptr<Recording> recorded;
};

Scenario& ScenarioOf(db::Engine engine) {
  static std::map<db::Engine, Scenario> made;
  Scenario& s = made[engine];
  if (!s.books)
    s.books = std::make_unique<BenchDatabase>(engine, moneybench::BookSize{kPatients, kHistory}, true);
  return s;
}

// One invoice of patient number N (of the generated ones) as the cash screen makes it; "" when done.
std::string OneInvoice(lib::Tx11AdoConnection& conn, int n) {
  billing::BillHeader h;
  h.Bill_type = billing::kCashBill;
  h.Bill_date = core::TodayInt();
  h.Bill_time = 930;
  h.Cust_id = db::Currency::FromUnits(1 + (n * 37) % kPatients);
  h.Doctor_id = 1 + n % 2;
  h.Clinic_id = 1 + n % 2;
  h.Duty_type = 0;
  h.User_id = 2;
  int32_t stored = 0;
  static const int kServices[] = {11, 12, 13};
  static const char* kPrices[] = {"150", "100", "40.5"};
  for (int l = 0; l < kLines; ++l) {
    billing::BillLine line;
    line.Proc_id = kServices[l % 3];
    line.Qty = 1 + l % 2;
    line.Unit_price = *db::Currency::Parse(kPrices[l % 3]);
    line.Pat_disc = l % 4 == 0 ? *db::Currency::Parse("5") : db::Currency();
    billing::SaveOutcome out;
    billing::InvoiceResult r = billing::PostBillLine(conn, h, stored, line, out);
    if (!r) return "line " + std::to_string(l) + ": " + r.English;
    stored = h.Bill_id;
  }
  h.Amount = h.Net();
  billing::SaveOutcome out;
  billing::InvoiceResult r = billing::SaveBill(conn, h, stored, out);
  if (!r) return "collect: " + r.English;
  if (!out.ReceiptMade) return "collect made no receipt";
  return "";
}

// A logged-in administrator's session on a fresh copy of the books; Work runs inside it.
template <class Work>
void InSession(BenchDatabase& books, Work work) {
  coretest::AppFolder app;
  web::TestDriver driver(app.config());
  driver.startSession();
  const db::ConnectionParams copy = books.FreshCopy();
  driver.run([&] {
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = copy;
    m->Conn.Open();
    m->UserInfo.User_id = 2;
    m->UserInfo.Parent_ID = 1;  // the administrators' group
  });
  work(driver);
  driver.run([] { core::UniMainModule()->Conn.Close(); });
}

void BM_InvoiceSave(benchmark::State& state, db::Engine engine) {
  if (engine == db::Engine::PostgreSQL && !moneybench::PostgresUnavailable().empty()) {
    state.SkipWithError(moneybench::PostgresUnavailable().c_str());
    return;
  }
  Scenario& s = ScenarioOf(engine);
  auto rec = std::make_unique<Recording>();
  uint64_t statements = 0;
  std::string failed;
  InSession(*s.books, [&](web::TestDriver& driver) {
    driver.run([&] {
      lib::Tx11AdoConnection& conn = core::UniMainModule()->Conn;
      moneybench::StatementRecorder recorder(conn.Database());
      for (int i = 0; i < kWarmUp && failed.empty(); ++i) failed = OneInvoice(conn, i);
      rec->warmUp = recorder.Take();
      const uint64_t before = conn.Database().StatementCount();
      const Clock::time_point start = Clock::now();
      const double cpu = CpuSeconds();
      int n = kWarmUp;
      for (auto _ : state) {
        if (failed.empty()) failed = OneInvoice(conn, n++);
        rec->invoices.push_back(recorder.Take());
      }
      rec->appSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      rec->appCpuSeconds = CpuSeconds() - cpu;
      statements = conn.Database().StatementCount() - before;
    });
  });
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  state.counters["statements"] = static_cast<double>(statements) / static_cast<double>(state.iterations());
  if (const char* dump = std::getenv("SORVALDI_BENCH_DUMP")) {
    std::ofstream out(std::string(dump) + "." + std::string(db::EngineName(engine)));
    for (const auto& st : rec->invoices.at(0)) {
      out << st.sql;
      for (const auto& p : st.params) out << " | " << p.AsText();
      out << "\n";
    }
  }
  s.recorded = std::move(rec);
}

void BM_InvoiceSaveRawSql(benchmark::State& state, db::Engine engine) {
  if (engine == db::Engine::PostgreSQL && !moneybench::PostgresUnavailable().empty()) {
    state.SkipWithError(moneybench::PostgresUnavailable().c_str());
    return;
  }
  Scenario& s = ScenarioOf(engine);
  if (!s.recorded) {
    state.SkipWithError("run together with BM_InvoiceSave of the same engine, which records the statements");
    return;
  }
  const Recording& rec = *s.recorded;
  std::unique_ptr<moneybench::RawConnection> raw = moneybench::RawConnection::Open(s.books->FreshCopy());
  size_t statements = 0;
  try {
    raw->Replay(rec.warmUp);
    size_t i = 0;
    const Clock::time_point start = Clock::now();
    const double cpu = CpuSeconds();
    for (auto _ : state) {
      raw->Replay(rec.invoices.at(i));
      statements += rec.invoices[i++].size();
    }
    const double rawSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double rawCpuSeconds = CpuSeconds() - cpu;
    state.counters["statements"] = static_cast<double>(statements) / static_cast<double>(state.iterations());
    state.counters["app_over_raw"] = rec.appSeconds / rawSeconds;
    // On SQLite the work is all in this process, so its processor time compares the two without the disk.
    if (engine == db::Engine::SQLite) state.counters["app_over_raw_cpu"] = rec.appCpuSeconds / rawCpuSeconds;
  } catch (const db::Error& e) {
    state.SkipWithError(e.what());
  }
}

// Both of an engine run the same number of invoices from the same starting state, the raw one last.
BENCHMARK_CAPTURE(BM_InvoiceSave, SQLite, db::Engine::SQLite)
    ->Iterations(kInvoices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_InvoiceSaveRawSql, SQLite, db::Engine::SQLite)
    ->Iterations(kInvoices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_InvoiceSave, PostgreSQL, db::Engine::PostgreSQL)
    ->Iterations(kInvoices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_InvoiceSaveRawSql, PostgreSQL, db::Engine::PostgreSQL)
    ->Iterations(kInvoices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
