#include "platform/web/http_server.h"

#include <utility>  // Boost 1.74's asio uses std::exchange without including it

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/web/http_text.h"
#include "platform/web/json.h"
#include "platform/web/random_id.h"
#include "platform/web/request_queue.h"
#include "platform/web/session_manager.h"
#include "platform/web/static_files.h"

namespace web {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;
using Reply = std::function<void(Response)>;

constexpr const char* kCookie = "sid";
constexpr std::size_t kHeaderLimit = 16 * 1024;
// Bodies of requests that carry nothing the server reads (pages, files, the start of a page).
constexpr std::size_t kSmallBody = 64 * 1024;
// What a connection is taken to have sent when it comes, when connections that sent least make room.
constexpr std::uint64_t kShedCredit = 512;
// Connections taken from the kernel's queue at a time.
constexpr int kAcceptBatch = 256;

std::string_view view(beast::string_view s) {
  return {s.data(), s.size()};
}

bool isSessionId(const std::string& s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

Response text(http::status status, const std::string& type, std::string body) {
  Response r{status, 11};
  r.set(http::field::server, "sorvaldinet");
  r.set("X-Content-Type-Options", "nosniff");
  r.set("Referrer-Policy", "same-origin");
  r.set(http::field::content_type, type);
  r.body() = std::move(body);
  return r;
}

Response jsonText(std::string body, http::status status = http::status::ok) {
  Response r = text(status, "application/json; charset=utf-8", std::move(body));
  r.set(http::field::cache_control, "no-store");
  return r;
}

Response json(const Json& body, http::status status = http::status::ok) {
  return jsonText(body.dump(), status);
}

Response notFound() {
  return text(http::status::not_found, "text/plain", "Not found");
}

Response badRequest() {
  return text(http::status::bad_request, "text/plain", "Bad request");
}

// The browser reloads the page on this answer and so gets a new session.
Response sessionGone() {
  Json body = Json::object();
  body["ok"] = false;
  body["error"] = "session";
  return json(body, http::status::gone);
}

Response tooLarge(bool upload) {
  if (!upload) return text(http::status::payload_too_large, "text/plain", "Too large");
  Json out = Json::object();
  out["v"] = 1;
  out["ok"] = false;
  out["error"] = "rejected";
  out["reason"] = "the file is too large";
  return json(out);
}

Response fileResponse(const std::filesystem::path& file, const char* cache) {
  if (file.empty()) return notFound();
  std::ifstream in(file, std::ios::binary);
  if (!in) return notFound();
  std::ostringstream content;
  content << in.rdbuf();
  Response r = text(http::status::ok, mediaTypeOf(file), std::move(content).str());
  r.set(http::field::cache_control, cache);
  return r;
}

// A file of the program's folders: from memory when it was read at start.
Response fileResponse(const StaticFiles& files, const std::string& name, const char* cache) {
  auto bytes = files.content(name);
  if (!bytes) return fileResponse(files.find(name), cache);
  Response r = text(http::status::ok, mediaTypeOf(files.find(name)), *bytes);
  r.set(http::field::cache_control, cache);
  return r;
}

void setCookie(Response& r, const std::string& name, const std::string& value) {
  r.insert(http::field::set_cookie, name + "=" + value + "; Path=/; HttpOnly; SameSite=Strict");
}

void setSessionCookie(Response& r, const std::string& id) {
  setCookie(r, kCookie, id);
}

// A route goes into a header and a proxy's map unquoted.
bool isRouteName(const std::string& route) {
  return route.size() <= 32 && std::all_of(route.begin(), route.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

bool isHttpParseError(const beast::error_code& ec) {
  return ec.category() == http::make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream;
}

// An answer as the bytes that go out: status line, header fields and body in one piece, written with one
// call. Every field is the server's own (no value from a request reaches a header unchecked).
std::string toWire(Response& res, bool keepAlive, bool head) {
  res.keep_alive(keepAlive);
  if (!res.has_content_length() && !res.chunked()) res.prepare_payload();
  std::string wire;
  wire.reserve(256 + (head ? 0 : res.body().size()));
  wire += "HTTP/1.1 ";
  wire += std::to_string(res.result_int());
  wire += ' ';
  wire += view(res.reason());
  wire += "\r\n";
  for (const auto& field : res.base()) {
    wire += view(field.name_string());
    wire += ": ";
    wire += view(field.value());
    wire += "\r\n";
  }
  wire += "\r\n";
  if (!head) wire += res.body();
  return wire;
}

}  // namespace

class HttpConnection;

struct HttpServer::Impl {
  SessionManager& sessions;
  Options options;
  StaticFiles client;
  StaticFiles imgs;

  std::unique_ptr<asio::io_context> io;
  // In front of the handlers; made at start, when the threads that run its jobs are.
  std::unique_ptr<RequestQueue> queue;
  // The acceptor and the idle sweep's timer are used from one strand: several network threads run the
  // context, and the server's stop closes them from another thread.
  std::optional<asio::strand<asio::io_context::executor_type>> control;
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> reaper;
  std::vector<std::thread> threads;
  unsigned short boundPort = 0;
  std::atomic<bool> stopping{false};

  mutable std::mutex mutex;  // the counts and the list of connections
  std::map<std::string, std::size_t> perAddress;
  std::map<HttpConnection*, std::weak_ptr<HttpConnection>> live;
  // Only while a session's lane is found or made: never behind the list of connections, which making room
  // for new ones walks.
  std::mutex lanesMutex;
  using Kind = RequestQueue::Kind;

  Impl(SessionManager& s, Options o)
      : sessions(s),
        options(std::move(o)),
        client(
            s.config().clientFolder.empty() ? s.config().programFolder / "client" : s.config().clientFolder,
            false),
        imgs(s.config().programFolder / "imgs", true) {}

  bool trusted(const std::string& address) const {
    return std::find(options.trustedProxies.begin(), options.trustedProxies.end(), address) !=
           options.trustedProxies.end();
  }

  // The browser's address: the peer's, or what a trusted proxy says the peer is.
  std::string clientOf(const std::string& peer, const Request& req) const {
    if (!trusted(peer)) return peer;
    std::string forwarded(req["X-Forwarded-For"]);
    auto comma = forwarded.rfind(',');
    std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    last.erase(0, last.find_first_not_of(" \t"));
    last.erase(last.find_last_not_of(" \t") + 1);
    beast::error_code ec;
    auto address = asio::ip::make_address(last, ec);
    return ec ? peer : address.to_string();
  }

  std::size_t bodyLimitFor(http::verb method, std::string_view target) const {
    if (method != http::verb::post) return kSmallBody;
    std::string_view path = target.substr(0, target.find('?'));
    if (path == "/api/event") return sessions.config().maxRequestBytes;
    if (path == "/api/upload") return sessions.config().maxUploadBytes;
    return kSmallBody;
  }

  void admit(tcp::socket socket);
  std::vector<std::shared_ptr<HttpConnection>> shedLocked();
  void accept();
  void forget(HttpConnection* c, const std::string& address) {
    std::lock_guard lock(mutex);
    live.erase(c);
    auto it = perAddress.find(address);
    if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
  }

  void scheduleReap() {
    reaper->expires_after(std::chrono::seconds(options.idleCheckSeconds));
    reaper->async_wait([this](const beast::error_code& ec) {
      if (ec || stopping) return;
      // Ending a session runs its end hook (screens may write): as a handler's job, not between reads, and
      // off the control strand, which a job free to run at once would otherwise hold from accepting.
      scheduleReap();
      asio::post(*io, [this] {
        queue->submit(RequestQueue::NewLane(), Kind::Event,
                      [this] { sessions.expireIdle(Session::Clock::now()); });
      });
    });
  }

  // --- sessions' queues ---

  std::shared_ptr<RequestQueue::Lane> laneOf(Session& s) {
    std::lock_guard lock(lanesMutex);
    auto& slot = s.serverState();
    if (!slot) slot = RequestQueue::NewLane();
    return std::static_pointer_cast<RequestQueue::Lane>(slot);
  }

  void enqueue(Session& s, Kind kind, std::function<void()> job) {
    queue->submit(laneOf(s), kind, std::move(job));
  }

  // --- routes ---

  std::shared_ptr<Session> sessionOf(const Request& req) const {
    std::string id = cookieValue(view(req[http::field::cookie]), kCookie);
    return isSessionId(id) ? sessions.find(id) : nullptr;
  }

  static void guarded(const Reply& reply, const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      std::clog << "web: request failed: " << e.what() << '\n';
      reply(text(http::status::internal_server_error, "text/plain", "Server error"));
    }
  }

  Response pageResponse() {
    Response r = fileResponse(client, "index.html", "no-store");
    r.set("Content-Security-Policy",
          "default-src 'self'; img-src 'self' data: blob:; frame-src 'self'; object-src 'none'; base-uri "
          "'none'; frame-ancestors 'self'; form-action 'none'");
    // On every page, not only a session's first: a browser the proxy moved to this process (its own went
    // down) follows it from here on.
    if (!options.route.empty()) setCookie(r, "route", options.route);
    return r;
  }

  void page(const Request& req, const std::string& clientAddress, const Reply& reply) {
    if (sessionOf(req)) return reply(pageResponse());
    // Making a session may end idle ones first, which runs their end hooks: a handler's job.
    queue->submit(RequestQueue::NewLane(), Kind::FirstPage, [this, clientAddress, reply] {
      guarded(reply, [&] {
        auto session = sessions.create(clientAddress);
        if (!session)
          return reply(
              text(http::status::service_unavailable, "text/plain", "The server is busy. Please try again."));
        Response r = pageResponse();
        setSessionCookie(r, session->id());
        reply(std::move(r));
      });
    });
  }

  void apiStart(const Request& req, const Reply& reply) {
    auto s = sessionOf(req);
    // Claimed before it waits in the queue, so that no new session takes its place meanwhile.
    if (!s || !s->claimForStart() || s->ended()) return reply(sessionGone());
    enqueue(*s, Kind::Start, [this, s, reply] {
      guarded(reply, [&] {
        Json out;
        {
          std::lock_guard lock(s->mutex());
          // Ended while it waited (idle, or the server's end): its hook must not run.
          if (s->ended()) return reply(sessionGone());
          out = s->start();
        }
        reply(json(out));
        if (s->ended()) sessions.end(s->id());
      });
    });
  }

  void apiEvent(Request& req, const Reply& reply) {
    auto s = sessionOf(req);
    if (!s || s->ended()) return reply(sessionGone());
    enqueue(*s, Kind::Event, [this, s, reply, body = std::move(req.body())] {
      guarded(reply, [&] {
        std::string error;
        Json request = Json::parse(body, &error);
        if (!error.empty()) return reply(text(http::status::bad_request, "text/plain", "Bad JSON"));
        std::string out;
        bool renew = false;
        {
          std::lock_guard lock(s->mutex());
          if (s->ended()) return reply(sessionGone());
          out = s->handleEventText(request);
          renew = s->takeIdRenewal();
        }
        Response r = jsonText(std::move(out));
        if (renew) setSessionCookie(r, sessions.renewId(s));
        reply(std::move(r));
        if (s->ended()) sessions.end(s->id());
      });
    });
  }

  void apiUpload(Request& req, std::string_view query, const Reply& reply) {
    auto s = sessionOf(req);
    if (!s || s->ended()) return reply(sessionGone());
    auto form = queryValue(query, "form"), control = queryValue(query, "control"),
         token = queryValue(query, "token");
    auto fileName = percentDecode(view(req["X-File-Name"]));
    if (!form || !control || !token || !fileName) return reply(badRequest());
    enqueue(*s, Kind::Event,
            [this, s, reply, form = *form, control = *control, token = *token, name = *fileName,
             body = std::move(req.body())] {
              guarded(reply, [&] {
                Json out;
                {
                  std::lock_guard lock(s->mutex());
                  if (!sameSecret(token, s->token()))
                    return reply(text(http::status::forbidden, "text/plain", "Forbidden"));
                  out = s->handleUpload(form, control, body, name);
                }
                reply(json(out));
              });
            });
  }

  void sessionFile(const Request& req, const std::string& name, const Reply& reply) {
    auto s = sessionOf(req);
    if (!s) return reply(notFound());
    enqueue(*s, Kind::Event, [s, name, reply] {
      guarded(reply, [&] {
        std::filesystem::path file;
        {
          std::lock_guard lock(s->mutex());
          file = s->publishedFile(name);
        }
        reply(fileResponse(file, "no-store"));
      });
    });
  }

  void route(Request& req, const std::string& clientAddress, const Reply& reply) {
    std::string_view target = view(req.target());
    auto mark = target.find('?');
    std::string_view query = mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
    auto decoded = percentDecode(target.substr(0, mark));
    if (!decoded || decoded->empty() || decoded->front() != '/') return reply(badRequest());
    const std::string& path = *decoded;
    bool get = req.method() == http::verb::get || req.method() == http::verb::head;
    bool post = req.method() == http::verb::post;
    auto under = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    if (get && path == "/health") return reply(text(http::status::ok, "text/plain", "ok"));
    if (get && (path == "/" || path == "/index.html")) return page(req, clientAddress, reply);
    if (get && under("/client/")) return reply(fileResponse(client, path.substr(8), "no-cache"));
    if (get && under("/imgs/")) return reply(fileResponse(imgs, path.substr(6), "max-age=3600"));
    if (get && path == "/favicon.ico") return reply(fileResponse(imgs, "favicon.ico", "max-age=3600"));
    if (get && under("/files/")) return sessionFile(req, path.substr(7), reply);
    if (post && path == "/api/start") return apiStart(req, reply);
    if (post && path == "/api/event") return apiEvent(req, reply);
    if (post && path == "/api/upload") return apiUpload(req, query, reply);
    reply(notFound());
  }
};

// One client connection: reads a request (header, then body, each within its time), hands it to the
// routes, writes the answer, and reads the next one. Everything here runs on the connection's strand.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(tcp::socket socket, HttpServer::Impl& server, std::string peer)
      : stream_(std::move(socket)), server_(server), peer_(std::move(peer)) {}
  ~HttpConnection() { server_.forget(this, peer_); }

  void start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
  }

  // From any thread: at once, whatever is under way (the server stops).
  void close() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->stream_.close(); });
  }

  // The answer to the request in hand, from any thread: made into its bytes there, written here.
  void respond(std::string wire, bool keepAlive) {
    asio::post(stream_.get_executor(),
               [self = shared_from_this(), wire = std::move(wire), keepAlive]() mutable {
                 self->writeWire(std::move(wire), keepAlive);
               });
  }

 private:
  using Options = HttpServer::Options;
  const Options& o() const { return server_.options; }

  static std::chrono::milliseconds forBytes(std::size_t bytes, std::size_t perSecond) {
    return std::chrono::milliseconds(1000 * bytes / std::max<std::size_t>(1, perSecond));
  }

  // A request is read a piece at a time, so that each piece moves its deadline: the client must keep up the
  // least rate from the request's first byte on, however long the body it announces.
  void readHeader() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // The route's own limit is set once the header is read: an announced length over it is answered then.
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    headerSeen_ = false;
    phaseStarted_ = false;
    stream_.expires_after(first_ ? o().headerTimeout : o().keepAliveTimeout);
    readSome();
  }

  void readSome() {
    http::async_read_some(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t n) { self->onRead(ec, n); });
  }

  void onRead(beast::error_code ec, std::size_t n) {
    if (ec == http::error::body_limit) return write(tooLarge(upload_), false);
    if (ec) return failed(ec);
    received += n;
    if (!phaseStarted_) startPhase();
    phaseBytes_ += n;
    if (!headerSeen_ && parser_->is_header_done()) {
      headerSeen_ = true;
      if (!onHeader()) return;
    }
    if (parser_->is_done()) return onBody();
    stream_.expires_at(phaseStart_ + o().receiveGrace + forBytes(phaseBytes_, o().minReceiveBytesPerSecond));
    readSome();
  }

  void startPhase() {
    phaseStarted_ = true;
    phaseStart_ = std::chrono::steady_clock::now();
    phaseBytes_ = 0;
  }

  // False when the request was answered here or its body waits for "100 Continue" to be written.
  bool onHeader() {
    auto& header = parser_->get();
    std::string_view target = view(header.target());
    upload_ = target.substr(0, target.find('?')) == "/api/upload";
    std::size_t limit = server_.bodyLimitFor(header.method(), target);
    parser_->body_limit(limit);
    auto length = parser_->content_length();
    // Refused before it is read: the connection closes after the answer, so its body is never taken for
    // a request.
    if (length && *length > limit) {
      write(tooLarge(upload_), false);
      return false;
    }
    if (parser_->is_done() || !beast::iequals(header[http::field::expect], "100-continue")) return true;
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    stream_.expires_after(o().writeTimeout);
    asio::async_write(stream_, asio::buffer(kContinue),
                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (ec) return self->failed(ec);
                        // The client waited for this before sending its body: the body's clock starts now.
                        self->startPhase();
                        self->stream_.expires_after(self->o().receiveGrace);
                        self->readSome();
                      });
    return false;
  }

  void onBody() {
    stream_.expires_never();  // the handler may take its time; the answer's write has its own limit
    answering = true;
    Request req = parser_->release();
    bool keepAlive = req.keep_alive();
    bool head = req.method() == http::verb::head;
    if (server_.stopping)
      return write(text(http::status::service_unavailable, "text/plain", "Stopping"), false);
    std::string clientAddress = server_.clientOf(peer_, req);
    Reply reply = [self = shared_from_this(), keepAlive, head](Response res) {
      res.prepare_payload();
      self->respond(toWire(res, keepAlive, head), keepAlive);
    };
    HttpServer::Impl::guarded(reply, [&] { server_.route(req, clientAddress, reply); });
  }

  void write(Response res, bool keepAlive) { writeWire(toWire(res, keepAlive, false), keepAlive); }

  void writeWire(std::string wire, bool keepAlive) {
    out_ = std::move(wire);
    stream_.expires_after(o().writeTimeout + forBytes(out_.size(), o().minSendBytesPerSecond));
    answering = true;
    asio::async_write(stream_, asio::buffer(out_),
                      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                        self->out_ = std::string();
                        self->answering = false;
                        self->answered = true;
                        if (ec || !keepAlive) return self->shut();
                        self->first_ = false;
                        self->readHeader();
                      });
  }

  void failed(beast::error_code ec) {
    // A request that is no HTTP gets its answer, and the connection ends: what follows cannot be trusted.
    if (isHttpParseError(ec)) return write(badRequest(), false);
    stream_.close();
  }

  // Ends the connection after an answer: the sending side first, then whatever the client still sends is
  // read and dropped for a moment, so that the answer is not lost to a reset.
  void shut() {
    if (closing_) return;
    closing_ = true;
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (ec) return stream_.close();
    stream_.expires_after(std::chrono::seconds(2));
    linger(0);
  }

  void linger(std::size_t dropped) {
    auto scrap = std::make_shared<std::array<char, 4096>>();
    stream_.async_read_some(asio::buffer(*scrap),
                            [self = shared_from_this(), scrap, dropped](beast::error_code ec, std::size_t n) {
                              if (ec || dropped + n > 256 * 1024) return self->stream_.close();
                              self->linger(dropped + n);
                            });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::string out_;  // the answer being written
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpServer::Impl& server_;
  std::string peer_;
  bool first_ = true;
  bool upload_ = false;
  bool closing_ = false;
  bool headerSeen_ = false;
  // The request being read: since its first byte, and how much of it came.
  bool phaseStarted_ = false;
  std::chrono::steady_clock::time_point phaseStart_;
  std::size_t phaseBytes_ = 0;

 public:
  // Read by the accepting thread when connections must make room (shedding).
  const std::chrono::steady_clock::time_point born = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> received{0};
  // A request of it is with the handlers, or its answer is being written: never shed then.
  std::atomic<bool> answering{false};
  std::atomic<bool> answered{false};  // at least one of its requests was answered
  const std::string& peer() const { return peer_; }
};

void HttpServer::Impl::accept() {
  acceptor->async_accept(
      asio::make_strand(*io), asio::bind_executor(*control, [this](beast::error_code ec, tcp::socket socket) {
        if (stopping || !acceptor->is_open()) return;
        if (!ec) {
          admit(std::move(socket));
          // Whatever else waits in the kernel's queue is taken now, not one per turn among the connections'
          // work: a queue left to overflow holds a new client's connection for many seconds, out of sight.
          for (int more = 0; more < kAcceptBatch; ++more) {
            tcp::socket next(asio::make_strand(*io));
            acceptor->accept(next, ec);
            if (ec) break;
            admit(std::move(next));
          }
          return accept();
        }
        // Out of file descriptors or the like: breathe before the next try instead of spinning.
        auto pause = std::make_shared<asio::steady_timer>(*control, std::chrono::milliseconds(50));
        pause->async_wait([this, pause](const beast::error_code&) {
          if (!stopping) accept();
        });
      }));
}

// The connections that sent least for their time make room (those never answered first), a batch at a time
// so that a flood does not sort the list for every new connection; a connection being answered, or a
// proxy's, is never taken. Each
// leaves the count at once, so the count never runs past the limit while they close.
std::vector<std::shared_ptr<HttpConnection>> HttpServer::Impl::shedLocked() {
  using Clock = std::chrono::steady_clock;
  struct Candidate {
    std::uint64_t bytesPerSecond;
    std::shared_ptr<HttpConnection> connection;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(live.size());
  auto now = Clock::now();
  for (auto& [raw, weak] : live) {
    auto c = weak.lock();
    if (!c || c->answering || trusted(c->peer())) continue;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - c->born).count();
    // A credit of a small request: a connection that just came is not the first to go.
    std::uint64_t bytes = c->received + kShedCredit;
    std::uint64_t rate = bytes * 1000 / static_cast<std::uint64_t>(std::max<long long>(ms, 1));
    // A connection that never had an answer goes before any that had one (a browser's, idle between
    // events, would otherwise look slower than a trickle that has just begun).
    if (c->answered) rate += std::uint64_t{1} << 40;
    candidates.push_back({rate, std::move(c)});
  }
  std::size_t batch = std::min(candidates.size(), std::max<std::size_t>(1, options.maxConnections / 64));
  std::nth_element(
      candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(batch), candidates.end(),
      [](const Candidate& a, const Candidate& b) { return a.bytesPerSecond < b.bytesPerSecond; });
  std::vector<std::shared_ptr<HttpConnection>> shed;
  for (std::size_t i = 0; i < batch; ++i) {
    live.erase(candidates[i].connection.get());
    shed.push_back(std::move(candidates[i].connection));
  }
  return shed;
}

void HttpServer::Impl::admit(tcp::socket socket) {
  beast::error_code ec;
  auto peer = socket.remote_endpoint(ec);
  if (ec) return;
  std::string address = peer.address().to_string();
  socket.set_option(tcp::no_delay(true), ec);
  std::shared_ptr<HttpConnection> connection;
  std::vector<std::shared_ptr<HttpConnection>> shed;
  {
    std::lock_guard lock(mutex);
    auto& count = perAddress[address];
    bool ownShare = trusted(address) || count < options.maxConnectionsPerAddress;
    if (ownShare && live.size() >= options.maxConnections) shed = shedLocked();
    if (!ownShare || live.size() >= options.maxConnections) {
      if (count == 0) perAddress.erase(address);
      return;  // the socket closes here
    }
    // Counted before the next one is accepted.
    ++count;
    connection = std::make_shared<HttpConnection>(std::move(socket), *this, address);
    live.emplace(connection.get(), connection);
  }
  for (auto& c : shed) c->close();
  connection->start();
}

HttpServer::HttpServer(SessionManager& sessions, Options options)
    : impl_(std::make_unique<Impl>(sessions, std::move(options))) {}

HttpServer::~HttpServer() {
  stop();
}

void HttpServer::start() {
  auto& i = *impl_;
  auto& o = i.options;
  if (!isRouteName(o.route))
    throw std::invalid_argument("The server's route \"" + o.route +
                                "\" may hold only letters, digits, \"-\" and \"_\" (at most 32).");
  i.stopping = false;
  const int handlers = std::max(1, o.handlerThreads);
  const int threads = handlers + std::max(1, o.networkThreads);
  i.io = std::make_unique<asio::io_context>(threads);
  i.queue = std::make_unique<RequestQueue>(
      static_cast<std::size_t>(handlers), static_cast<std::size_t>(std::max(1, o.openingHandlers)),
      [&i](std::function<void()> turn) { asio::post(*i.io, std::move(turn)); });
  try {
    tcp::endpoint endpoint(asio::ip::make_address(o.host), o.port);
    i.control.emplace(asio::make_strand(*i.io));
    i.acceptor.emplace(*i.control);
    i.acceptor->open(endpoint.protocol());
    i.acceptor->set_option(asio::socket_base::reuse_address(true));
    i.acceptor->bind(endpoint);
    i.acceptor->listen(asio::socket_base::max_listen_connections);
    i.acceptor->non_blocking(true);  // the queue is drained after each accept until it is empty
  } catch (const std::exception& e) {
    i.acceptor.reset();
    i.control.reset();
    i.queue.reset();
    i.io.reset();
    throw std::runtime_error("The server cannot listen on " + o.host + ":" + std::to_string(o.port) + ": " +
                             e.what());
  }
  i.boundPort = i.acceptor->local_endpoint().port();
  i.reaper.emplace(*i.control);
  i.accept();
  i.scheduleReap();
  // Every thread reads, writes and runs handlers; the queue lets at most `handlers` of them run handlers
  // at once, so the others keep reading and writing whatever the handlers do.
  for (int t = 0; t < threads; ++t) i.threads.emplace_back([&i] { i.io->run(); });
}

void HttpServer::stop() {
  auto& i = *impl_;
  if (!i.io) return;
  i.stopping = true;
  asio::post(*i.control, [&i] {
    beast::error_code ec;
    i.acceptor->close(ec);
    i.reaper->cancel();
  });
  std::vector<std::shared_ptr<HttpConnection>> open;
  {
    std::lock_guard lock(i.mutex);
    for (auto& [raw, weak] : i.live)
      if (auto c = weak.lock()) open.push_back(std::move(c));
  }
  for (auto& c : open) c->close();
  open.clear();
  // Requests already running finish; their answers go nowhere. Those waiting never run.
  i.queue->stop();
  i.io->stop();
  for (auto& t : i.threads) t.join();
  i.threads.clear();
  i.acceptor.reset();
  i.reaper.reset();
  i.control.reset();
  i.queue.reset();
  i.io.reset();
}

unsigned short HttpServer::port() const {
  return impl_->io ? impl_->boundPort : impl_->options.port;
}

std::size_t HttpServer::openConnections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->live.size();
}

}  // namespace web
