// The HTTP server: the browser client's files, the button pictures, the event protocol's endpoints,
// the sessions' own files and a health check. The HTTP library stays inside http_server.cpp.
#pragma once

#include <memory>
#include <string>

namespace web {

class SessionManager;

class HttpServer {
 public:
  struct Options {
    std::string host = "0.0.0.0";
    unsigned short port = 8092;  // 0: any free port (tests), see port()
    int maxThreads = 64;
    int idleCheckSeconds = 30;  // how often idle sessions are looked for
  };

  HttpServer(SessionManager& sessions, Options options);
  ~HttpServer();  // stops
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void start();  // throws when the port cannot be bound
  void stop();
  unsigned short port() const;

  struct Impl;  // the server's insides, defined with the HTTP library

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace web
