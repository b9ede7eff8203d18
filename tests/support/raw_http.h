// A plain HTTP client over one TCP connection from a chosen loopback address, for the tests that must
// send what browsers never send (half a header, a body that hides a request, a flood without cookies).
// Every read is bounded: a test that would otherwise hang fails instead.
#pragma once

#include <sys/socket.h>
#include <sys/time.h>

#include <utility>  // Boost 1.74's asio uses std::exchange without including it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <string>

namespace webtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

struct RawReply {
  int status = 0;  // 0: no answer (the connection ended or the bound passed)
  std::string body;
  std::string setCookie;  // every Set-Cookie header, one a line
  bool keepAlive = false;
};

class RawClient {
 public:
  RawClient(unsigned short port, const std::string& from = "127.0.0.1",
            std::chrono::seconds bound = std::chrono::seconds(10))
      : socket_(io_) {
    socket_.open(asio::ip::tcp::v4());
    socket_.bind({asio::ip::make_address(from), 0});
    socket_.connect({asio::ip::make_address("127.0.0.1"), port});
    timeval tv{static_cast<time_t>(bound.count()), 0};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }

  void send(const std::string& bytes) {
    beast::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
  }

  // One request on the kept-alive connection, and its answer.
  RawReply call(http::verb verb, const std::string& target, const std::string& body = {},
                const std::string& cookie = {}) {
    http::request<http::string_body> req{verb, target, 11};
    req.set(http::field::host, "127.0.0.1");
    if (!cookie.empty()) req.set(http::field::cookie, "sid=" + cookie);
    req.body() = body;
    req.prepare_payload();
    beast::error_code ec;
    http::write(socket_, req, ec);
    return read();
  }

  RawReply read() {
    RawReply r;
    http::response<http::string_body> res;
    beast::error_code ec;
    http::read(socket_, buffer_, res, ec);
    if (ec) return r;
    r.status = res.result_int();
    r.body = res.body();
    for (auto it = res.find(http::field::set_cookie);
         it != res.end() && it->name() == http::field::set_cookie; ++it)
      r.setCookie += std::string(it->value()) + "\n";
    r.keepAlive = res.keep_alive();
    return r;
  }

  // Everything the server sends until it closes the connection (or the bound passes).
  std::string readToEnd() {
    std::string all(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    buffer_.consume(buffer_.size());
    char chunk[4096];
    for (;;) {
      beast::error_code ec;
      std::size_t n = socket_.read_some(asio::buffer(chunk), ec);
      all.append(chunk, n);
      if (ec) return all;
    }
  }

  // True when the server closed the connection within the bound (what arrives before is dropped).
  bool closedByServer() {
    char chunk[4096];
    for (;;) {
      beast::error_code ec;
      socket_.read_some(asio::buffer(chunk), ec);
      if (ec == asio::error::eof || ec == asio::error::connection_reset) return true;
      if (ec) return false;
    }
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  beast::flat_buffer buffer_;
};

// The session id a Set-Cookie header gives.
inline std::string sessionCookieOf(const std::string& setCookie) {
  auto at = setCookie.find("sid=");
  return at == std::string::npos ? std::string() : setCookie.substr(at + 4, 32);
}

// How many answers a stream of HTTP bytes holds.
inline int countAnswers(const std::string& stream) {
  int n = 0;
  for (std::size_t at = stream.find("HTTP/1.1 "); at != std::string::npos;
       at = stream.find("HTTP/1.1 ", at + 1))
    if (at == 0 || stream[at - 1] == '\n') ++n;
  return n;
}

}  // namespace webtest
