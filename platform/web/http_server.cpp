#include "platform/web/http_server.h"

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/NameValueCollection.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/ThreadPool.h>
#include <Poco/URI.h>

#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/web/json.h"
#include "platform/web/random_id.h"
#include "platform/web/session_manager.h"
#include "platform/web/static_files.h"

namespace web {

namespace {

using Poco::Net::HTTPResponse;
using Poco::Net::HTTPServerRequest;
using Poco::Net::HTTPServerResponse;

constexpr const char* kCookie = "sid";

bool isSessionId(const std::string& s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Reads at most limit bytes; false when the body is longer.
bool readBody(HTTPServerRequest& req, std::size_t limit, std::string& out) {
  std::istream& in = req.stream();
  char buf[8192];
  while (in) {
    in.read(buf, sizeof buf);
    out.append(buf, static_cast<std::size_t>(in.gcount()));
    if (out.size() > limit) return false;
  }
  return true;
}

void commonHeaders(HTTPServerResponse& resp) {
  resp.set("X-Content-Type-Options", "nosniff");
  resp.set("Referrer-Policy", "same-origin");
}

void sendText(HTTPServerResponse& resp, HTTPResponse::HTTPStatus status, const std::string& type,
              const std::string& body) {
  commonHeaders(resp);
  resp.setStatus(status);
  resp.setContentType(type);
  resp.setContentLength(static_cast<std::streamsize>(body.size()));
  resp.sendBuffer(body.data(), body.size());
}

void sendJson(HTTPServerResponse& resp, const Json& body,
              HTTPResponse::HTTPStatus status = HTTPResponse::HTTP_OK) {
  resp.set("Cache-Control", "no-store");
  sendText(resp, status, "application/json; charset=utf-8", body.dump());
}

void sessionGone(HTTPServerResponse& resp) {
  // The browser reloads the page on this answer and so gets a new session.
  Json body = Json::object();
  body["ok"] = false;
  body["error"] = "session";
  sendJson(resp, body, HTTPResponse::HTTP_GONE);
}

}  // namespace

struct HttpServer::Impl {
  SessionManager& sessions;
  Options options;
  StaticFiles client;
  StaticFiles imgs;
  std::unique_ptr<Poco::ThreadPool> pool;
  std::unique_ptr<Poco::Net::HTTPServer> server;
  std::thread reaper;
  std::mutex reaperMutex;
  std::condition_variable reaperWake;
  bool stopping = false;

  Impl(SessionManager& s, Options o)
      : sessions(s),
        options(std::move(o)),
        client(
            s.config().clientFolder.empty() ? s.config().programFolder / "client" : s.config().clientFolder,
            false),
        imgs(s.config().programFolder / "imgs", true) {}

  std::shared_ptr<Session> sessionOf(HTTPServerRequest& req) {
    Poco::Net::NameValueCollection cookies;
    req.getCookies(cookies);
    std::string id = cookies.get(kCookie, "");
    return isSessionId(id) ? sessions.find(id) : nullptr;
  }

  void serveFile(HTTPServerResponse& resp, const std::filesystem::path& file, const char* cache) {
    if (file.empty()) {
      sendText(resp, HTTPResponse::HTTP_NOT_FOUND, "text/plain", "Not found");
      return;
    }
    commonHeaders(resp);
    resp.set("Cache-Control", cache);
    try {
      resp.sendFile(file.string(), mediaTypeOf(file));
    } catch (const std::exception&) {
      if (!resp.sent()) sendText(resp, HTTPResponse::HTTP_NOT_FOUND, "text/plain", "Not found");
    }
  }

  static void setSessionCookie(HTTPServerResponse& resp, const std::string& id) {
    Poco::Net::HTTPCookie cookie(kCookie, id);
    cookie.setPath("/");
    cookie.setHttpOnly(true);
    cookie.setSameSite(Poco::Net::HTTPCookie::SAME_SITE_STRICT);
    resp.addCookie(cookie);
  }

  void page(HTTPServerRequest& req, HTTPServerResponse& resp) {
    if (!sessionOf(req)) {
      auto session = sessions.create(req.clientAddress().host().toString());
      if (!session) {
        sendText(resp, HTTPResponse::HTTP_SERVICE_UNAVAILABLE, "text/plain",
                 "The server is busy. Please try again.");
        return;
      }
      setSessionCookie(resp, session->id());
    }
    resp.set("Content-Security-Policy",
             "default-src 'self'; img-src 'self' data: blob:; frame-src 'self'; object-src 'none'; base-uri "
             "'none'; "
             "frame-ancestors 'self'; form-action 'none'");
    serveFile(resp, client.find("index.html"), "no-store");
  }

  void apiStart(HTTPServerRequest& req, HTTPServerResponse& resp) {
    // The body says nothing, but it must be read: the connection is kept for the next request.
    std::string ignored;
    readBody(req, 4096, ignored);
    auto s = sessionOf(req);
    if (!s || s->ended()) return sessionGone(resp);
    Json out;
    {
      std::lock_guard lock(s->mutex());
      out = s->start();
    }
    sendJson(resp, out);
    if (s->ended()) sessions.end(s->id());
  }

  void apiEvent(HTTPServerRequest& req, HTTPServerResponse& resp) {
    auto s = sessionOf(req);
    if (!s || s->ended()) return sessionGone(resp);
    std::string body;
    if (!readBody(req, sessions.config().maxRequestBytes, body)) {
      resp.setKeepAlive(false);  // the rest of the body is still on the connection
      return sendText(resp, HTTPResponse::HTTP_REQUESTENTITYTOOLARGE, "text/plain", "Too large");
    }
    std::string error;
    Json request = Json::parse(body, &error);
    if (!error.empty()) return sendText(resp, HTTPResponse::HTTP_BAD_REQUEST, "text/plain", "Bad JSON");
    Json out;
    bool renew = false;
    {
      std::lock_guard lock(s->mutex());
      out = s->handleEvent(request);
      renew = s->takeIdRenewal();
    }
    if (renew) setSessionCookie(resp, sessions.renewId(s));
    sendJson(resp, out);
    if (s->ended()) sessions.end(s->id());
  }

  void apiUpload(HTTPServerRequest& req, HTTPServerResponse& resp) {
    auto s = sessionOf(req);
    if (!s || s->ended()) return sessionGone(resp);
    Poco::URI uri(req.getURI());
    std::string form, control, token;
    for (auto& [k, v] : uri.getQueryParameters()) {
      if (k == "form")
        form = v;
      else if (k == "control")
        control = v;
      else if (k == "token")
        token = v;
    }
    if (!sameSecret(token, s->token()))
      return sendText(resp, HTTPResponse::HTTP_FORBIDDEN, "text/plain", "Forbidden");
    std::string body;
    if (!readBody(req, sessions.config().maxUploadBytes, body)) {
      resp.setKeepAlive(false);
      Json out = Json::object();
      out["v"] = 1;
      out["ok"] = false;
      out["error"] = "rejected";
      out["reason"] = "the file is too large";
      return sendJson(resp, out);
    }
    std::string name;
    Poco::URI::decode(req.get("X-File-Name", ""), name);
    Json out;
    {
      std::lock_guard lock(s->mutex());
      out = s->handleUpload(form, control, body, name);
    }
    sendJson(resp, out);
  }

  void sessionFile(HTTPServerRequest& req, HTTPServerResponse& resp, const std::string& name) {
    auto s = sessionOf(req);
    std::filesystem::path file;
    if (s) {
      std::lock_guard lock(s->mutex());
      file = s->publishedFile(name);
    }
    serveFile(resp, file, "no-store");
  }

  void route(HTTPServerRequest& req, HTTPServerResponse& resp) {
    std::string path;
    try {
      path = Poco::URI(req.getURI()).getPath();
    } catch (const std::exception&) {
      return sendText(resp, HTTPResponse::HTTP_BAD_REQUEST, "text/plain", "Bad request");
    }
    const std::string& method = req.getMethod();
    bool get = method == "GET" || method == "HEAD";
    bool post = method == "POST";
    auto under = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    if (get && path == "/health") return sendText(resp, HTTPResponse::HTTP_OK, "text/plain", "ok");
    if (get && (path == "/" || path == "/index.html")) return page(req, resp);
    if (get && under("/client/")) return serveFile(resp, client.find(path.substr(8)), "no-cache");
    if (get && under("/imgs/")) return serveFile(resp, imgs.find(path.substr(6)), "max-age=3600");
    if (get && path == "/favicon.ico") return serveFile(resp, imgs.find("favicon.ico"), "max-age=3600");
    if (get && under("/files/")) return sessionFile(req, resp, path.substr(7));
    if (post && path == "/api/start") return apiStart(req, resp);
    if (post && path == "/api/event") return apiEvent(req, resp);
    if (post && path == "/api/upload") return apiUpload(req, resp);
    sendText(resp, HTTPResponse::HTTP_NOT_FOUND, "text/plain", "Not found");
  }

  void reapLoop() {
    std::unique_lock lock(reaperMutex);
    while (!stopping) {
      reaperWake.wait_for(lock, std::chrono::seconds(options.idleCheckSeconds));
      if (stopping) break;
      lock.unlock();
      sessions.expireIdle(Session::Clock::now());
      lock.lock();
    }
  }
};

namespace {

class Handler : public Poco::Net::HTTPRequestHandler {
 public:
  explicit Handler(HttpServer::Impl& impl) : impl_(impl) {}
  void handleRequest(HTTPServerRequest& req, HTTPServerResponse& resp) override {
    try {
      impl_.route(req, resp);
    } catch (const std::exception& e) {
      std::clog << "web: request failed: " << e.what() << '\n';
      if (!resp.sent())
        sendText(resp, HTTPResponse::HTTP_INTERNAL_SERVER_ERROR, "text/plain", "Server error");
    }
  }

 private:
  HttpServer::Impl& impl_;
};

class Factory : public Poco::Net::HTTPRequestHandlerFactory {
 public:
  explicit Factory(HttpServer::Impl& impl) : impl_(impl) {}
  Poco::Net::HTTPRequestHandler* createRequestHandler(const HTTPServerRequest&) override {
    return new Handler(impl_);
  }

 private:
  HttpServer::Impl& impl_;
};

}  // namespace

HttpServer::HttpServer(SessionManager& sessions, Options options)
    : impl_(std::make_unique<Impl>(sessions, std::move(options))) {}

HttpServer::~HttpServer() {
  stop();
}

void HttpServer::start() {
  auto& o = impl_->options;
  Poco::Net::ServerSocket socket(Poco::Net::SocketAddress(o.host, o.port), 256);
  auto* params = new Poco::Net::HTTPServerParams;
  params->setMaxThreads(o.maxThreads);
  params->setMaxQueued(1000);
  params->setKeepAlive(true);
  params->setKeepAliveTimeout(Poco::Timespan(10, 0));
  params->setServerName("sorvaldinet");
  impl_->pool = std::make_unique<Poco::ThreadPool>(2, o.maxThreads + 4);
  impl_->server = std::make_unique<Poco::Net::HTTPServer>(new Factory(*impl_), *impl_->pool, socket, params);
  impl_->server->start();
  impl_->stopping = false;
  impl_->reaper = std::thread([this] { impl_->reapLoop(); });
}

void HttpServer::stop() {
  if (!impl_->server) return;
  {
    std::lock_guard lock(impl_->reaperMutex);
    impl_->stopping = true;
  }
  impl_->reaperWake.notify_all();
  if (impl_->reaper.joinable()) impl_->reaper.join();
  impl_->server->stopAll(true);
  impl_->server.reset();
  impl_->pool->joinAll();
  impl_->pool.reset();
}

unsigned short HttpServer::port() const {
  return impl_->server ? impl_->server->port() : impl_->options.port;
}

}  // namespace web
