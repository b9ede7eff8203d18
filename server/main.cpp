// sorvaldinet: the clinic system's web server.
//
//   sorvaldinet [--folder PROGRAM_FOLDER]
//
// The program folder (by default the folder of this executable) holds client/ and imgs/, the program's
// Sorvaldinet.ini, files/ (DatabasePath.ini and, by default, the data folder) and temp/ (per-session files).
// The HTTP port is section "Port", key "HTTP" of Sorvaldinet.ini (8092 when missing), written back so the
// key exists after the first start. Sessions end after 10 minutes without a request.
#include <pthread.h>

#include <cfenv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/start_form.h"
#include "library/ini_file.h"
#include "library/program_paths.h"
#include "library/text_routines.h"
#include "platform/web/http_server.h"
#include "platform/web/session_manager.h"
#include "platform/web/web_config.h"

namespace {

constexpr const char* kApplicationTitle = "Sorvaldi managment web";
constexpr const char* kServerTitle = "Sorvaldi web 5.0 Tovin";

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The port of Sorvaldinet.ini, written back; 0 and a message when the value is no port number.
unsigned short ReadPort(const std::string& iniFile) {
  std::string text = lib::ReadIniValue(iniFile, "Port", "HTTP", "8092");
  int port = lib::TextToInt(text);
  if (port <= 0 || port > 65535 || std::to_string(port) != text) {
    std::cerr << "Sorvaldinet.ini: [Port] HTTP=" << text << " is not a port number (1 to 65535).\n";
    return 0;
  }
  lib::WriteIniValue(iniFile, "Port", "HTTP", std::to_string(port));
  return static_cast<unsigned short>(port);
}

}  // namespace

int main(int argc, char** argv) {
  // Floating-point faults give infinities and not-a-number values, never a trap, in every thread.
  fedisableexcept(FE_ALL_EXCEPT);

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
    std::filesystem::create_directories(folder / "temp");

    unsigned short port = ReadPort(lib::IniFile());
    if (port == 0) return 1;

    web::WebConfig config;
    config.title = kServerTitle;
    config.programFolder = folder;
    config.sessionFilesRoot = folder / "temp";
    config.idleTimeout = std::chrono::seconds(600);
    core::ConfigureSessions(config);

    web::SessionManager sessions(config);
    web::HttpServer::Options options;
    options.port = port;
    web::HttpServer server(sessions, options);
    server.start();
    std::cout << kApplicationTitle << " - " << kServerTitle << ": listening on http://localhost:" << server.port()
              << "/ (program folder " << programFolder << ")" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    sessions.endAll();
  } catch (const std::exception& e) {
    std::cerr << kServerTitle << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
