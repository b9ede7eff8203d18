// The server under attack on its loopback port: slow clients, too many connections from one address,
// request bodies that hide a second request, floods of first pages without a cookie, malformed headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/json.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/test_config.h"
#include "tests/support/raw_http.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace asio = boost::asio;
using webtest::RawClient;
using webtest::RawReply;
namespace http = webtest::http;

class ServerUnderAttack : public webtest::LoopbackServer {
 protected:
  // A first page and its start, as a browser from that address makes them.
  RawReply openPage(const std::string& from, std::string* cookie = nullptr) {
    RawClient c(port(), from);
    RawReply page = c.call(http::verb::get, "/");
    if (page.status != 200) return page;
    std::string sid = webtest::sessionCookieOf(page.setCookie);
    if (cookie) *cookie = sid;
    return c.call(http::verb::post, "/api/start", "{}", sid);
  }
};

TEST_F(ServerUnderAttack, SlowClientsNeitherStallANewClientNorStayForever) {
  web::HttpServer::Options o;
  o.headerTimeout = std::chrono::milliseconds(4000);
  o.receiveGrace = std::chrono::milliseconds(4000);
  start(webtest::demoConfig(), o);
  // Half stop in the middle of a header, half in the middle of a body that needs no cookie.
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(std::make_unique<RawClient>(port(), "127.0.0.3"));
    slow.back()->send(i % 2 ? "POST /api/start HTTP/1.1\r\nHost: x\r\nContent-Length: 50000\r\n\r\n{"
                            : "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: 1\r\n");
  }
  // Timed from when the server holds them all (accepting 200 connections is not what is measured).
  for (auto until = Clock::now() + std::chrono::seconds(30);
       server->openConnections() < 200 && Clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server->openConnections(), 200u);
  auto t0 = Clock::now();
  RawReply started = openPage("127.0.0.1");
  auto waited = Clock::now() - t0;
  EXPECT_EQ(started.status, 200);
  EXPECT_TRUE(web::Json::parse(started.body).get("ok").asBool());
  // A functional bound, far above what it takes: the new client is not queued behind the slow ones.
  EXPECT_LT(waited, std::chrono::seconds(1));
  // Each slow connection is closed once its header or body is overdue.
  int closed = 0;
  for (auto& c : slow) closed += c->closedByServer();
  EXPECT_EQ(closed, 200);
}

TEST_F(ServerUnderAttack, OneAddressHoldsOnlyItsShareOfConnections) {
  web::HttpServer::Options o;
  o.maxConnectionsPerAddress = 20;
  start(webtest::demoConfig(), o);
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 20; ++i) {
    held.push_back(std::make_unique<RawClient>(port(), "127.0.0.3"));
    EXPECT_EQ(held.back()->call(http::verb::get, "/health").status, 200);
  }
  RawClient extra(port(), "127.0.0.3");
  EXPECT_EQ(extra.call(http::verb::get, "/health").status, 0);  // closed unanswered
  RawClient other(port(), "127.0.0.2");
  EXPECT_EQ(other.call(http::verb::get, "/health").status, 200);
  held.pop_back();
  // Its place is free again once the server has seen the connection go.
  for (int attempt = 0; attempt < 2000; ++attempt) {
    RawClient again(port(), "127.0.0.3");
    if (again.call(http::verb::get, "/health").status == 200) return;
    std::this_thread::yield();
  }
  ADD_FAILURE() << "a closed connection's place was not given back";
}

TEST_F(ServerUnderAttack, ABodyNeverAnswersAsARequestOfItsOwn) {
  auto config = webtest::demoConfig();
  config.maxUploadBytes = 1000;
  start(config, {});
  std::string sid;
  ASSERT_EQ(openPage("127.0.0.1", &sid).status, 200);
  const std::string hidden = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
  auto withBody = [](const std::string& head, const std::string& body) {
    return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  struct Case {
    const char* what;
    std::string request;
    int firstStatus;
  } cases[] = {
      {"start without a session", withBody("POST /api/start HTTP/1.1\r\nHost: x\r\n", hidden), 410},
      {"unknown path", withBody("POST /nowhere HTTP/1.1\r\nHost: x\r\n", hidden), 404},
      {"upload with a wrong token",
       withBody("POST /api/upload?form=f1&control=imgPhoto&token=wrong HTTP/1.1\r\nHost: x\r\nCookie: sid=" +
                    sid + "\r\n",
                hidden),
       403},
      {"start with a long body",
       withBody("POST /api/start HTTP/1.1\r\nHost: x\r\n", std::string(70000, ' ') + hidden), 413},
      {"upload over its limit",
       withBody("POST /api/upload?form=f1&control=imgPhoto&token=t HTTP/1.1\r\nHost: x\r\nCookie: sid=" +
                    sid + "\r\n",
                std::string(2000, 'x') + hidden),
       200},
      {"length and chunks at once",
       "POST /nowhere HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: "
       "chunked\r\n\r\n0\r\n\r\n" +
           hidden,
       400},
  };
  for (auto& c : cases) {
    RawClient client(port());
    // The second request is the client's own; it closes the connection, so the whole stream can be read.
    client.send(c.request + "GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string stream = client.readToEnd();
    ASSERT_GE(webtest::countAnswers(stream), 1) << c.what;
    EXPECT_EQ(stream.substr(9, 3), std::to_string(c.firstStatus)) << c.what;
    // The refusal, then at most the client's own health check: never an answer to the hidden request.
    int healthAnswers = 0;
    for (auto at = stream.find("\r\n\r\nok"); at != std::string::npos; at = stream.find("\r\n\r\nok", at + 1))
      ++healthAnswers;
    EXPECT_LE(healthAnswers, 1) << c.what << "\n" << stream;
    EXPECT_LE(webtest::countAnswers(stream), 2) << c.what << "\n" << stream;
  }
}

TEST_F(ServerUnderAttack, AFloodOfFirstPagesFromOneAddressLeavesOthersTheirSessions) {
  auto config = webtest::demoConfig();
  config.maxSessions = 300;
  config.maxSessionsPerAddress = 100;
  start(config, {});
  std::string settled;
  ASSERT_EQ(openPage("127.0.0.4", &settled).status, 200);
  {
    RawClient flood(port(), "127.0.0.1");
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(flood.call(http::verb::get, "/").status, 200) << i;
  }
  EXPECT_LE(manager->countOf("127.0.0.1"), 100u);
  // Another address starts a session; the one started before the flood is still there.
  RawReply other = openPage("127.0.0.2");
  EXPECT_EQ(other.status, 200);
  EXPECT_TRUE(web::Json::parse(other.body).get("ok").asBool());
  EXPECT_NE(manager->find(settled), nullptr);
  // The flooding address itself is not locked out either: its unused sessions make room.
  EXPECT_EQ(openPage("127.0.0.1").status, 200);
}

// Browsers from a few addresses, each opening pages (a first page, then its start with the cookie it got)
// as fast as the server answers, well past the sessions one address or the server may hold: pages whose
// session made room for a newer one must be told it is gone, never started after it ended, and no session
// a page started may be ended to make room.
TEST_F(ServerUnderAttack, AFloodOfStartedPagesEndsNoStartedSessionAndStartsNoEndedOne) {
  struct Case {
    const char* what;
    int addresses, clientsPerAddress, pagesPerClient;
    std::size_t maxSessions, maxPerAddress;
  } cases[] = {
      {"one address past its share", 1, 40, 7, 5000, 200},
      {"many addresses past the server's share", 6, 8, 10, 300, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<int> startedAfterEnd{0}, hooks{0};
    auto config = webtest::demoConfig();
    config.maxSessions = c.maxSessions;
    config.maxSessionsPerAddress = c.maxPerAddress;
    config.onSessionStart = [&](web::Session& s) {
      ++hooks;
      if (s.ended()) ++startedAfterEnd;
      demo::startDemoSession(s);
    };
    start(config, {});
    std::mutex mutex;
    std::set<std::string> started;
    std::atomic<int> ok{0}, gone{0}, busy{0}, other{0};
    std::vector<std::thread> clients;
    for (int a = 0; a < c.addresses; ++a)
      for (int k = 0; k < c.clientsPerAddress; ++k)
        clients.emplace_back([&, from = "127.0.0." + std::to_string(10 + a)] {
          RawClient client(port(), from, std::chrono::seconds(60));
          for (int i = 0; i < c.pagesPerClient; ++i) {
            RawReply page = client.call(http::verb::get, "/");
            if (page.status == 503) {
              ++busy;
              continue;
            }
            std::string sid = webtest::sessionCookieOf(page.setCookie);
            RawReply begun = client.call(http::verb::post, "/api/start", "{}", sid);
            if (begun.status == 200 && web::Json::parse(begun.body).get("ok").asBool()) {
              ++ok;
              std::lock_guard lock(mutex);
              started.insert(sid);
            } else {
              ++(begun.status == 410 ? gone : other);
            }
          }
        });
    for (auto& t : clients) t.join();
    int pages = c.addresses * c.clientsPerAddress * c.pagesPerClient;
    EXPECT_EQ(ok + gone + busy, pages) << "other answers: " << other;
    EXPECT_EQ(startedAfterEnd, 0);
    EXPECT_EQ(hooks, ok);
    // Every page told it started still has its session.
    int lost = 0;
    for (auto& sid : started) lost += manager->find(sid) == nullptr;
    EXPECT_EQ(lost, 0);
    EXPECT_LE(manager->count(), c.maxSessions);
    TearDown();
  }
}

// Connections from many addresses, each trickling a request that announces a long body a byte a second and
// coming back whenever cut, past the server's limit of connections.
class Trickle {
 public:
  Trickle(unsigned short port, int addresses, int perAddress) {
    for (int a = 0; a < addresses; ++a)
      for (int k = 0; k < perAddress; ++k)
        asio::co_spawn(io_, trickle(port, "127.0.0." + std::to_string(30 + a)), asio::detached);
    thread_ = std::thread([this] { io_.run(); });
  }
  ~Trickle() {
    asio::post(io_, [this] { io_.stop(); });
    thread_.join();
  }
  int connects() const { return connects_; }
  int cuts() const { return cuts_; }

 private:
  asio::awaitable<void> trickle(unsigned short port, std::string from) {
    asio::steady_timer pause(io_);
    for (;;) {
      try {
        asio::ip::tcp::socket s(io_);
        s.open(asio::ip::tcp::v4());
        s.bind({asio::ip::make_address(from), 0});
        co_await s.async_connect({asio::ip::make_address("127.0.0.1"), port}, asio::use_awaitable);
        ++connects_;
        std::string head = "POST /api/event HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n{";
        co_await asio::async_write(s, asio::buffer(head), asio::use_awaitable);
        for (;;) {
          pause.expires_after(std::chrono::seconds(1));
          co_await pause.async_wait(asio::use_awaitable);
          co_await asio::async_write(s, asio::buffer(" ", 1), asio::use_awaitable);
        }
      } catch (const std::exception&) {
        ++cuts_;
      }
      // Back after a while, not all at once (a reconnecting crowd spreads out as it is cut).
      pause.expires_after(std::chrono::milliseconds(1000 + random_() % 2000));
      co_await pause.async_wait(asio::use_awaitable);
    }
  }

  asio::io_context io_;
  std::minstd_rand random_{7};
  std::thread thread_;
  std::atomic<int> connects_{0}, cuts_{0};
};

TEST_F(ServerUnderAttack, ATrickleFromManyAddressesIsCutAndShutsOutNoBrowser) {
  // Seventeen addresses with a share each, as many connections in all as a sanitized build on two cores
  // serves while they trickle (bench_web_load runs the full-size trickle against the release build).
  const int addresses = 17, perAddress = 6;
  web::HttpServer::Options o;
  o.maxConnectionsPerAddress = static_cast<std::size_t>(perAddress);
  // The trickle alone would hold more than the server takes.
  o.maxConnections = static_cast<std::size_t>(addresses * perAddress) * 15 / 16;
  start(webtest::demoConfig(), o);
  Trickle trickle(port(), addresses, perAddress);
  // The browser comes once the trickle fills the server and its first bytes are read (a sanitized build
  // takes a while over them); the trickle's cuts and returns go on while it is measured.
  for (auto until = Clock::now() + std::chrono::seconds(20);
       (trickle.connects() < addresses * perAddress ||
        server->openConnections() < o.maxConnections * 9 / 10) &&
       Clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // A browser opens its page, then reloads it and clicks, again and again while the trickle goes on. It
  // keeps its one session, as a browser does: a new session a round would meet the address's session cap.
  Clock::duration worst{};
  int rounds = 0, refused = 0;
  auto timed = [&](auto&& call) {
    auto t0 = Clock::now();
    RawReply r = call();
    worst = std::max(worst, Clock::now() - t0);
    refused += r.status != 200;
    return r;
  };
  RawClient browser(port(), "127.0.0.1");
  RawReply page = timed([&] { return browser.call(http::verb::get, "/"); });
  std::string sid = webtest::sessionCookieOf(page.setCookie);
  web::Json begun =
      web::Json::parse(timed([&] { return browser.call(http::verb::post, "/api/start", "{}", sid); }).body);
  int seq = 0;
  for (auto until = Clock::now() + std::chrono::seconds(6); Clock::now() < until; ++rounds) {
    timed([&] { return browser.call(http::verb::get, "/", "", sid); });
    for (int click_no = 0; click_no < 3; ++click_no) {
      web::Json click = web::Json::object();
      click["v"] = 1;
      click["token"] = begun.get("token").asString();
      click["seq"] = ++seq;
      click["form"] = begun.get("changes").at(0).get("form").asString();
      click["control"] = "btn_Add_db";
      click["event"] = "click";
      timed([&] { return browser.call(http::verb::post, "/api/event", click.dump(), sid); });
    }
  }
  EXPECT_EQ(refused, 0) << "of " << rounds * 4 + 2 << " requests";
  // Shut out means reset or kept waiting for the trickle's whole body (over a minute); a sanitized build on a
  // busy machine serves a page in about a second. bench_web_load measures the answers of the release build.
  EXPECT_LT(worst, std::chrono::seconds(3));
  // No trickling request kept its connection: each was cut and came back.
  EXPECT_GE(trickle.cuts(), addresses * perAddress);
  EXPECT_LE(server->openConnections(), o.maxConnections);
  std::printf("trickle: %d connections from %d addresses, %d cut; browser: %d rounds, worst answer %.0f ms\n",
              trickle.connects(), addresses, trickle.cuts(), rounds,
              std::chrono::duration<double, std::milli>(worst).count());
}

TEST_F(ServerUnderAttack, AMalformedFileNameIsABadRequest) {
  start(webtest::demoConfig(), {});
  std::string sid;
  RawClient c(port());
  RawReply page = c.call(http::verb::get, "/");
  sid = webtest::sessionCookieOf(page.setCookie);
  c.send("POST /api/upload?form=f1&control=imgPhoto&token=x HTTP/1.1\r\nHost: x\r\nCookie: sid=" + sid +
         "\r\nX-File-Name: %E0%A4%A\r\nContent-Length: 3\r\n\r\nabc");
  EXPECT_EQ(c.read().status, 400);
}

}  // namespace
