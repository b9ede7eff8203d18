// The server the core's browser tests drive: the real web layer with the core's session set-up, in a
// throwaway program folder (imgs/ copied from the source tree, Sorvaldinet.ini of its own; the browser code
// is read from the source tree).
// Usage: core_demo_server PORT [--arabic]
//   --arabic writes the local client's language key into the ini before start, so sessions start in Arabic;
//   the page's language buttons switch it afterwards as the system's own start page does.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/start_form.h"
#include "core/tests/core_demo_form.h"
#include "library/ini_file.h"
#include "platform/web/http_server.h"
#include "platform/web/session_manager.h"
#include "platform/web/web_config.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: core_demo_server PORT [--arabic]\n";
    return 2;
  }
  bool arabic = argc > 2 && std::string(argv[2]) == "--arabic";
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string pattern = (fs::temp_directory_path() / "core-demo-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::cerr << "core_demo_server: cannot make a program folder\n";
    return 1;
  }
  fs::path folder = pattern;
  int status = 0;
  try {
    fs::create_directories(folder / "files");
    fs::create_directories(folder / "temp");
    // The server serves no file through a link, so the pictures are copied; the browser code is named.
    fs::copy(CORE_DEMO_SOURCE_DIR "/imgs", folder / "imgs", fs::copy_options::recursive);
    lib::WriteIniValue((folder / "Sorvaldinet.ini").string(), "Lang", "RTL_127.0.0.1_0_0_0",
                       arabic ? "1" : "0");

    web::WebConfig config;
    config.title = "Sorvaldinet core dialogs";
    config.programFolder = folder;
    config.clientFolder = CORE_DEMO_SOURCE_DIR "/platform/web/client";
    config.sessionFilesRoot = folder / "temp";
    core::ConfigureSessions(config);
    config.onSessionStart = core_demo::StartSession;

    web::SessionManager sessions(config);
    web::HttpServer::Options options;
    options.host = "127.0.0.1";
    options.port = static_cast<unsigned short>(std::atoi(argv[1]));
    web::HttpServer server(sessions, options);
    server.start();
    std::cout << "core demo server on http://127.0.0.1:" << server.port() << "/ (program folder "
              << folder.string() << ")" << std::endl;
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    sessions.endAll();
  } catch (const std::exception& e) {
    std::cerr << "core_demo_server: " << e.what() << "\n";
    status = 1;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return status;
}
