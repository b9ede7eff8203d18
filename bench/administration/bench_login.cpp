// What a login costs the server's processors: the first administrator of a fresh SQLite database logs in
// through the login form (the attempt counted, the password checked, the account, its rights and its
// settings loaded), and beside it the Argon2id checks a login is made of. The baseline is a bare check at
// OWASP's recommended minimum (19 MiB, two passes) made with libsodium directly, which the program cannot
// flatter; over_owasp_minimum is the login's processor time over it. The check with the limits stored hashes
// had before (libsodium's interactive ones: 64 MiB, two passes) gives the login's cost before:
// before_ms = the login less the program's own check plus the older one.
#include <benchmark/benchmark.h>

#include <sodium.h>
#include <time.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "administration/administration_start.h"
#include "administration/password_hash.h"
#include "administration/register_user_screens.h"
#include "core/uni_main_module.h"
#include "library/program_paths.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace {

constexpr const char* kPassword = "Bench login 1";

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Processor seconds per iteration of each check, for the login's counters.
double owaspMinimum = 0, interactive = 0, programCheck = 0;

// A hash of kPassword made by libsodium with the given limits.
std::string LibsodiumHash(unsigned long long passes, size_t memory) {
  if (sodium_init() < 0) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, kPassword, std::strlen(kPassword), passes, memory,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return out;
}

template <class Check>
double TimeChecks(benchmark::State& state, Check check) {
  const double start = ProcessCpuSeconds();
  for (auto _ : state) {
    if (!check()) state.SkipWithError("the password did not match its hash");
  }
  return (ProcessCpuSeconds() - start) / static_cast<double>(state.iterations());
}

void BM_Argon2idOwaspMinimum(benchmark::State& state) {
  const std::string hash = LibsodiumHash(2, 19u * 1024u * 1024u);
  owaspMinimum = TimeChecks(
      state, [&] { return crypto_pwhash_str_verify(hash.c_str(), kPassword, std::strlen(kPassword)) == 0; });
}
BENCHMARK(BM_Argon2idOwaspMinimum)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Argon2idInteractiveBefore(benchmark::State& state) {
  const std::string hash =
      LibsodiumHash(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
  interactive = TimeChecks(
      state, [&] { return crypto_pwhash_str_verify(hash.c_str(), kPassword, std::strlen(kPassword)) == 0; });
}
BENCHMARK(BM_Argon2idInteractiveBefore)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ProgramPasswordCheck(benchmark::State& state) {
  const std::string hash = admin::HashPassword(kPassword);
  programCheck =
      TimeChecks(state, [&] { return admin::VerifyPassword(hash, kPassword) == admin::PasswordMatch::Yes; });
}
BENCHMARK(BM_ProgramPasswordCheck)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A program folder with a fresh SQLite database whose first administrator's password is kPassword (not the
// initial one, which would ask for a new password first).
struct LoginFolder {
  coretest::AppFolder app;
  std::string error;
  LoginFolder() {
    lib::SetProgramPathsFrom(app.path() + "Sorvaldinet");
    admin::DefaultDatabase made = admin::EnsureDefaultDatabase(app.path());
    if (!made.created) {
      error = "the database could not be made: " + made.error;
      return;
    }
    lib::Tx11AdoConnection conn(db::ConnectionParams{db::Engine::SQLite, made.file, false});
    conn.Open();
    if (!conn.Exec("UPDATE secUsers SET User_pass = ? WHERE User_name = ?",
                   db::Row{admin::HashPassword(kPassword), made.userName}))
      error = conn.ErrorMessage;
  }
};

void BM_Login(benchmark::State& state) {
  admin::RegisterAdministration();
  admin::RegisterUserScreens();
  static LoginFolder folder;
  if (!folder.error.empty()) {
    state.SkipWithError(folder.error.c_str());
    return;
  }
  web::WebConfig config = folder.app.config();
  core::ConfigureSessions(config);  // the main form as the first page, connected as the server connects it
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<web::TestDriver>(config);
    d->startSession("10.1." + std::to_string(state.iterations() / 200 % 200) + "." +
                    std::to_string(state.iterations() % 200));
    d->click("btnLogin");
    d->type("XUserName", "Admin");
    d->type("XPassword", kPassword);
    state.ResumeTiming();
    const double start = ProcessCpuSeconds();
    d->click("btnOk");
    cpu += ProcessCpuSeconds() - start;
    state.PauseTiming();
    bool loggedIn = false;
    d->run([&] { loggedIn = core::UniMainModule()->UserInfo.User_id != 0; });
    if (!loggedIn) state.SkipWithError("the login did not go through");
    d.reset();
    state.ResumeTiming();
  }
  const double perLogin = cpu / static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = perLogin * 1e3;
  if (owaspMinimum > 0) state.counters["over_owasp_minimum"] = perLogin / owaspMinimum;
  if (programCheck > 0 && interactive > 0)
    state.counters["before_ms"] = (perLogin - programCheck + interactive) * 1e3;
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
