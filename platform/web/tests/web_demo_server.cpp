// The demo server the browser tests drive: the demo forms over HTTP.
// Usage: web_demo_server PORT [IDLE_SECONDS]
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/web/http_server.h"
#include "platform/web/session_manager.h"
#include "platform/web/tests/demo_forms.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: web_demo_server PORT [IDLE_SECONDS]\n";
    return 2;
  }
  // Signals are taken by this thread only: block them before the server starts its threads.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  web::WebConfig config;
  config.title = "Sorvaldinet demo";
  config.programFolder = WEB_DEMO_PROGRAM_DIR;
  config.clientFolder = WEB_CLIENT_DIR;
  config.sessionFilesRoot =
      std::filesystem::temp_directory_path() / ("web-demo-" + std::to_string(::getpid()));
  if (argc > 2) config.idleTimeout = std::chrono::seconds(std::atoi(argv[2]));
  config.onSessionStart = demo::startDemoSession;

  web::SessionManager sessions(config);
  web::HttpServer::Options options;
  options.host = "127.0.0.1";
  options.port = static_cast<unsigned short>(std::atoi(argv[1]));
  options.idleCheckSeconds = 2;
  web::HttpServer server(sessions, options);
  server.start();
  std::cout << "web demo server on http://127.0.0.1:" << server.port() << "/" << std::endl;

  int sig = 0;
  sigwait(&stopSignals, &sig);
  server.stop();
  sessions.endAll();
  std::error_code ec;
  std::filesystem::remove_all(config.sessionFilesRoot, ec);
  return 0;
}
