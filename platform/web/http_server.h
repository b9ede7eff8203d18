// The HTTP server: the browser client's files, the button pictures, the event protocol's endpoints,
// the sessions' own files and a health check. The HTTP library stays inside http_server.cpp.
//
// Event-driven: connections, idle or kept alive, hold no thread. A pool of threads reads, writes and runs
// the sessions' requests, one at a time per session and in order; at most handlerThreads of them run
// requests at once (request_queue.h: the rest wait in order, never on a thread), so networkThreads more
// are always free to read and write. A request's header and body
// must arrive within their time limits, a client address may hold only so many connections, and a body
// the server does not want is read whole or the connection is closed: no second request hides in it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/capacity.h"

namespace web {

class SessionManager;

class HttpServer {
 public:
  struct Options {
    std::string host = "0.0.0.0";
    unsigned short port = 8092;  // 0: any free port (tests), see port()
    // At most this many of the sessions' requests run at once; more wait their turn in order
    // (request_queue.h). Of those, at most openingHandlers open pages (make a session, or start a page).
    int handlerThreads = 16;
    int openingHandlers = 8;
    // Threads beyond the handlers' that keep reading and writing the connections however long the handlers
    // take: one a processor, so that a busy site's reading and writing is not held to one core.
    int networkThreads = std::min(4, UsableProcessors());
    int idleCheckSeconds = 30;  // how often idle sessions are looked for
    // The first byte of a connection's first request must come within headerTimeout, and of each later one
    // within keepAliveTimeout of the answer before it.
    std::chrono::milliseconds headerTimeout{10'000};
    std::chrono::milliseconds keepAliveTimeout{30'000};
    // From a request's first byte, its header and body must come at minReceiveBytesPerSecond on average
    // after receiveGrace: a client trickling a request (a few bytes a second) is cut within seconds,
    // whatever the length it announced.
    std::chrono::milliseconds receiveGrace{1'000};
    std::size_t minReceiveBytesPerSecond = 4 * 1024;
    // An answer gets this, plus a second for every minSendBytesPerSecond of its length.
    std::chrono::milliseconds writeTimeout{30'000};
    std::size_t minSendBytesPerSecond = 16 * 1024;
    // In all; every open page keeps one (a kept-alive connection). Near it, the connections that sent least
    // make room for new ones.
    std::size_t maxConnections = DescriptorCapacity().connections;
    std::size_t maxConnectionsPerAddress = 256;
    // Reverse proxies in front of the server: their connections are not limited per address, and the
    // last address of their X-Forwarded-For header is the client's.
    std::vector<std::string> trustedProxies;
    // This process's name among several behind a proxy that keeps each browser on the process holding its
    // session: every page sets the cookie "route" to it, and the proxy routes by that cookie. Empty: no
    // cookie. Letters, digits, "-" and "_" only, at most 32.
    std::string route;
  };

  HttpServer(SessionManager& sessions, Options options);
  ~HttpServer();  // stops
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void start();  // throws when the port cannot be bound or the route is not a plain name
  void stop();
  unsigned short port() const;
  std::size_t openConnections() const;

  struct Impl;  // the server's insides, defined with the HTTP library

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace web
