// Memory of idle logged-in sessions of the clinic program, on SQLite and on PostgreSQL: N sessions are
// started the way a browser starts one (the main form shown, the database reached), an administrator is
// logged in on each (his rights and settings loaded; the password check is left out), and the process's
// resident memory before and after gives the cost of one. On PostgreSQL it also counts the database's
// server backends. It prints figures; it never fails on time.
//   bench_session_memory [--sessions N]   (PostgreSQL when SORVALDI_TEST_PG names a cluster)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "administration/administration_start.h"
#include "administration/tovin_ado_connection.h"
#include "core/app_settings.h"
#include "core/start_form.h"
#include "core/stored_account.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "platform/db/connection.h"
#include "platform/web/random_id.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "server/register_program.h"

namespace {

long rssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// host, port and user of a libpq connection string
std::string valueOf(const std::string& target, const std::string& key) {
  auto at = target.find(key + "=");
  if (at == std::string::npos) return {};
  at += key.size() + 1;
  return target.substr(at, target.find(' ', at) - at);
}

void run(bool postgres, int count) {
  auto folder = std::filesystem::temp_directory_path() / ("bench-sessions-" + web::randomHex(6));
  std::filesystem::create_directories(folder / "files");
  std::string programFolder = folder.string() + "/";
  std::string pgDatabase, pgTarget = std::getenv("SORVALDI_TEST_PG") ? std::getenv("SORVALDI_TEST_PG") : "";
  std::string server = valueOf(pgTarget, "host") + ":" + valueOf(pgTarget, "port"),
              user = valueOf(pgTarget, "user");
  {
    core::TUniMainModule module(programFolder, "127.0.0.1");
    core::MainModuleScope scope(&module);
    if (postgres) {
      core::TMMConnectionSettings settings;
      settings.InitConn();
      settings.DatabaseName = pgDatabase = "bench_sessions_" + web::randomHex(4);
      settings.EngineType = core::etPostgreSQL;
      settings.ConnectionType = core::dbctServer;
      settings.ServerName = server;
      settings.SQLUsr = user;
      settings.AdminGroupName = "Administrators";
      settings.AdminUserName = "Admin";
      settings.AdminUserPass = "Bench 1";
      admin::TTovinAdoConnection tovin;
      if (!tovin.CreateNewSQLServerDatabase(pgDatabase, false, server, user, "", settings, true)) {
        std::printf("  PostgreSQL: the database could not be made: %s\n", tovin.LastMessage.c_str());
        return;
      }
      settings.SaveDBSettings(module.DataFolder + "Database.ini");
      lib::WriteIni("Connection", "DataSource", pgDatabase);
    }
  }
  if (!postgres) admin::EnsureDefaultDatabase(programFolder);

  web::WebConfig config;
  config.programFolder = folder;
  config.sessionFilesRoot = folder / "temp";
  config.maxSessions = static_cast<std::size_t>(count) + 10;
  core::ConfigureSessions(config);
  long before = 0, after = 0;
  {
    web::SessionManager manager(config);
    auto open = [&](int i) {
      auto s = manager.create("10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200));
      std::lock_guard lock(s->mutex());
      s->start();
      s->perform([] {
        core::TUniMainModule* m = core::UniMainModule();
        if (!m || !m->Conn.Connected()) return;
        core::LogInStoredUser(m->Conn.Database(), 2, *m);  // the first administrator of a new database
        core::LoadSettings(m->UserInfo.User_id);
      });
    };
    open(0);  // the first one makes the database's pool and runs its upgrade check; the others share them
    before = rssKb();
    for (int i = 1; i <= count; ++i) open(i);
    after = rssKb();
    std::printf("  %-10s %d idle logged-in sessions: about %.1f KB each (RSS %ld -> %ld KB)",
                postgres ? "PostgreSQL" : "SQLite", count, static_cast<double>(after - before) / count,
                before, after);
    if (postgres) {
      auto conn = db::Connection::Open({db::Engine::PostgreSQL, pgTarget, false});
      db::Variant name[] = {db::Variant(pgDatabase)};
      std::printf(
          ", %lld server backends",
          static_cast<long long>(conn->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?", name)
                                     .rows[0][0]
                                     .AsInt()));
    }
    std::printf("\n");
    std::fflush(stdout);
    manager.endAll();
  }
  if (postgres) {
    core::TUniMainModule module(programFolder, "127.0.0.1");
    core::MainModuleScope scope(&module);
    admin::TTovinAdoConnection().DropSQLDB(pgDatabase, false, server, user, "");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

int main(int argc, char** argv) {
  int count = 1000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sessions") == 0 && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
    if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 1) count = 100;
  }
  server::RegisterProgram();
  std::printf("session memory: logged-in sessions, idle\n");
  run(false, count);
  if (std::getenv("SORVALDI_TEST_PG"))
    run(true, count);
  else
    std::printf("  PostgreSQL: skipped (SORVALDI_TEST_PG names no cluster)\n");
  return 0;
}
