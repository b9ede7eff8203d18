// A server of the demo forms on a free loopback port, over a program folder of its own that holds only the
// page, for the tests that speak raw HTTP to it (raw_http.h).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/web/http_server.h"
#include "platform/web/session_manager.h"
#include "platform/web/web_config.h"

namespace webtest {

class LoopbackServer : public ::testing::Test {
 protected:
  void start(web::WebConfig config, web::HttpServer::Options options) {
    folder = std::filesystem::temp_directory_path() / ("web-loopback-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "client");
    std::ofstream(folder / "client/index.html") << "<!doctype html><title>t</title>";
    config.programFolder = folder;
    manager = std::make_unique<web::SessionManager>(std::move(config));
    options.host = "127.0.0.1";
    options.port = 0;
    server = std::make_unique<web::HttpServer>(*manager, options);
    server->start();
  }
  void TearDown() override {
    if (server) server->stop();
    server.reset();
    manager.reset();
    std::filesystem::remove_all(folder);
  }
  unsigned short port() const { return server->port(); }

  std::filesystem::path folder;
  std::unique_ptr<web::SessionManager> manager;
  std::unique_ptr<web::HttpServer> server;
};

}  // namespace webtest
