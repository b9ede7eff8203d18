// sorvaldinet: the clinic system's web server.
//
//   sorvaldinet [--folder PROGRAM_FOLDER]
//
// The program folder (by default the folder of this executable) holds client/ and imgs/, the program's
// Sorvaldinet.ini, files/ (DatabasePath.ini and, by default, the data folder) and temp/ (per-session files).
// The HTTP port is section "Port", key "HTTP" of Sorvaldinet.ini (8092 when missing), written back so the
// key exists after the first start. Sessions end after 10 minutes without a request.
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "administration/administration_start.h"
#include "administration/connection_wizard_access.h"
#include "administration/initial_admin_password.h"
#include "core/program_start.h"
#include "core/server_settings.h"
#include "core/start_form.h"
#include "library/ini_file.h"
#include "library/program_paths.h"
#include "platform/web/http_server.h"
#include "platform/web/session_manager.h"
#include "platform/web/web_config.h"
#include "server/register_program.h"

namespace {

// Every open page keeps a connection: the server may use as many descriptors as the system lets it.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// temp/ holds the sessions' files (PDFs, uploads); what an earlier run left there belongs to no session.
void EmptyFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  core::MaskFloatingPointExceptions();
  // Files the server makes (the database, PDFs, uploads, logs, ini files) are its user's alone.
  umask(077);
  RaiseOpenFileLimit();

  std::filesystem::path folder = ExecutableFolder();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--folder" && i + 1 < argc) {
      folder = std::filesystem::absolute(argv[++i]);
    } else {
      std::cerr << "usage: sorvaldinet [--folder PROGRAM_FOLDER]\n";
      return 2;
    }
  }
  std::string programFolder = folder.string();
  if (programFolder.back() != '/') programFolder += '/';

  // SIGINT and SIGTERM are taken by this thread alone: blocked before any server thread starts (threads
  // inherit the mask), then awaited below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    lib::SetProgramPathsFrom(programFolder + "Sorvaldinet");
    std::filesystem::create_directories(folder / "files");
    EmptyFolder(folder / "temp");

    web::HttpServer::Options options = core::ReadServerOptions(lib::IniFile());

    server::RegisterProgram();
    admin::DefaultDatabase fresh = admin::EnsureDefaultDatabase(programFolder);
    if (!fresh.error.empty()) std::cerr << "Creating the default database failed: " << fresh.error << "\n";

    web::WebConfig config;
    config.title = core::kServerTitle;
    config.programFolder = folder;
    config.sessionFilesRoot = folder / "temp";
    config.idleTimeout = std::chrono::seconds(600);
    core::ConfigureSessions(config);
    core::ReadSessionLimits(lib::IniFile(), config);

    web::SessionManager sessions(config);
    web::HttpServer server(sessions, options);
    server.start();
    std::cout << core::kApplicationTitle << " - " << core::kServerTitle
              << ": listening on http://localhost:" << server.port() << "/ (program folder " << programFolder
              << ")" << std::endl;
    if (fresh.created)
      // The documented default is public (README); a site's own initial password is never echoed.
      std::cout << "A new SQLite database was created: " << fresh.file << "\n"
                << "First login: user \"" << fresh.userName << "\", password "
                << (admin::InitialAdminPassword() == admin::kDefaultInitialAdminPassword
                        ? std::string("\"") + admin::kDefaultInitialAdminPassword + "\""
                        : std::string("as set in [Setup] InitialAdminPassword of Sorvaldinet.ini"))
                << "; that login asks for a new one." << std::endl;
    // While no database is configured, the connection wizard opens only from this machine or with this token;
    // afterwards only an administrator reaches it, and no token is issued.
    if (!admin::DatabaseConfigured())
      std::cout << "Connection wizard setup token: " << admin::IssueSetupToken() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    sessions.endAll();
  } catch (const std::exception& e) {
    std::cerr << core::kServerTitle << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
