// Several server processes on one PostgreSQL database, as a larger clinic runs them behind its proxy: 1, 2
// and 4 processes, each a logged-in session of its own, save 10-line cash invoices with their receipts for
// patients of their own, all at once, on the same books (a fresh copy for each count). Figures: invoices
// saved per second, and over_1, the throughput over one process's in the same run (the target: 2
// processes reach 1.8 where 4 cores serve the processes and the database).
//
// The processes are this program again, started with --scale-out-worker: each connects and saves a first
// invoice, says so, waits for the word to start, saves its invoices and reports how many it saved.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/money/bench_books.h"
#include "bench/money/bench_invoice.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPatients = 2000, kHistory = 10000;
constexpr int kInvoicesPerProcess = 60;
constexpr int kPatientsPerProcess = 400;  // patients 1 + w * 400 .. of process w: no two share a patient

// One 10-line cash invoice of the patient, collected whole; "" when saved.
std::string OneInvoice(lib::Tx11AdoConnection& conn, int64_t cust) {
  std::string failed;
  moneybench::SaveTenLineInvoice(conn, moneybench::InvoiceKind::Cash, cust, 0, failed);
  return failed;
}

// A worker process: argv = {self, "--scale-out-worker", target, process number}. Writes "ready\n" when
// connected and warmed up, reads one byte on its input to start, then writes the invoices saved (or
// "error: ...") and exits.
int Worker(const std::string& target, int w) {
  coretest::AppFolder app;
  web::TestDriver driver(app.config());
  driver.startSession();
  std::string failed;
  int saved = 0;
  driver.run([&] {
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = {db::Engine::PostgreSQL, target, false};
    m->Conn.Open();
    m->UserInfo.User_id = 2;
    m->UserInfo.Parent_ID = 1;  // the administrators' group
    const int first = 1 + w * kPatientsPerProcess;
    failed = OneInvoice(m->Conn, first);
    std::printf(failed.empty() ? "ready\n" : "error: %s\n", failed.c_str());
    std::fflush(stdout);
    char go = 0;
    if (!failed.empty() || read(STDIN_FILENO, &go, 1) != 1) return;
    for (int i = 1; i <= kInvoicesPerProcess && failed.empty(); ++i) {
      failed = OneInvoice(m->Conn, first + i % kPatientsPerProcess);
      if (failed.empty()) ++saved;
    }
    m->Conn.Close();
  });
  if (!failed.empty()) {
    std::printf("error: %s\n", failed.c_str());
    return 1;
  }
  std::printf("%d\n", saved);
  return 0;
}

struct Child {
  pid_t pid = -1;
  int in = -1;          // its standard input: the word to start
  FILE* out = nullptr;  // its standard output: "ready", then the count
};

Child Spawn(const std::string& target, int w) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::string self = "/proc/self/exe", flag = "--scale-out-worker", number = std::to_string(w);
  std::string targetArg = target;
  char* argv[] = {self.data(), flag.data(), targetArg.data(), number.data(), nullptr};
  Child c;
  const int rc = posix_spawn(&c.pid, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));
  c.in = toChild[1];
  c.out = fdopen(fromChild[0], "r");
  return c;
}

std::string Line(FILE* f) {
  char buf[512];
  if (std::fgets(buf, sizeof buf, f) == nullptr) return "error: the process ended without a word";
  std::string s(buf);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

double& OneProcessRate() {
  static double rate = 0;
  return rate;
}

void BM_ScaleOut(benchmark::State& state) {
  if (!moneybench::PostgresUnavailable().empty()) {
    state.SkipWithError(moneybench::PostgresUnavailable().c_str());
    return;
  }
  const int processes = static_cast<int>(state.range(0));
  static moneybench::BenchDatabase books(db::Engine::PostgreSQL, {kPatients, kHistory}, true);
  for (auto _ : state) {
    const db::ConnectionParams copy = books.FreshCopy();
    std::vector<Child> children;
    std::string failed;
    for (int w = 0; w < processes; ++w) children.push_back(Spawn(copy.target, w));
    for (Child& c : children) {
      const std::string word = Line(c.out);
      if (word != "ready" && failed.empty()) failed = word;
    }
    const Clock::time_point start = Clock::now();
    for (Child& c : children) {
      if (failed.empty() && write(c.in, "g", 1) != 1) failed = "a process could not be started";
      close(c.in);
    }
    int saved = 0;
    for (Child& c : children) {
      const std::string word = Line(c.out);
      if (!word.empty() && word.front() >= '0' && word.front() <= '9')
        saved += std::stoi(word);
      else if (failed.empty())
        failed = word;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (Child& c : children) {
      std::fclose(c.out);
      int status = 0;
      waitpid(c.pid, &status, 0);
    }
    if (!failed.empty()) {
      state.SkipWithError(failed.c_str());
      return;
    }
    state.SetIterationTime(seconds);
    const double rate = saved / seconds;
    state.counters["invoices_per_s"] = rate;
    if (processes == 1) OneProcessRate() = rate;
    if (OneProcessRate() > 0) state.counters["over_1"] = rate / OneProcessRate();
  }
}
BENCHMARK(BM_ScaleOut)
    ->ArgName("processes")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--scale-out-worker") return Worker(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
