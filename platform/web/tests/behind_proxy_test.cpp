// The server behind a reverse proxy that keeps each browser on one of several processes: the route cookie
// each page carries, and the client's address taken from a trusted proxy only.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/test_config.h"
#include "tests/support/raw_http.h"

namespace {

using webtest::RawClient;
using webtest::RawReply;
namespace http = webtest::http;

class BehindAProxy : public webtest::LoopbackServer {};

TEST_F(BehindAProxy, EveryPageCarriesTheProcesssRoute) {
  web::HttpServer::Options o;
  o.route = "clinic-b_2";
  start(webtest::demoConfig(), o);
  RawClient browser(port());
  RawReply first = browser.call(http::verb::get, "/");
  EXPECT_NE(first.setCookie.find("route=clinic-b_2; Path=/; HttpOnly; SameSite=Strict\n"), std::string::npos)
      << first.setCookie;
  std::string sid = webtest::sessionCookieOf(first.setCookie);
  ASSERT_EQ(sid.size(), 32u);
  // The page again, on the session it has: the route again, so a browser moved here stays here.
  RawReply again = browser.call(http::verb::get, "/", {}, sid);
  EXPECT_EQ(again.setCookie, "route=clinic-b_2; Path=/; HttpOnly; SameSite=Strict\n");
  EXPECT_EQ(browser.call(http::verb::get, "/health").setCookie, "");
}

TEST_F(BehindAProxy, ARouteThatIsNoPlainNameIsRefusedAtStart) {
  for (const char* route :
       {"a;Domain=evil", "a b", "a\r\nX: 1", "\xD8\xA3", "x=1", "a123456789012345678901234567890123"}) {
    web::HttpServer::Options o;
    o.route = route;
    EXPECT_THROW(start(webtest::demoConfig(), o), std::invalid_argument) << route;
  }
}

TEST_F(BehindAProxy, TheClientsAddressComesFromATrustedProxyOnly) {
  web::HttpServer::Options o;
  o.trustedProxies = {"127.0.0.5"};
  o.maxConnectionsPerAddress = 3;
  start(webtest::demoConfig(), o);
  struct Case {
    const char* from;
    const char* forwardedFor;  // nullptr: no header
    const char* client;
  } cases[] = {
      {"127.0.0.5", "198.51.100.7", "198.51.100.7"},
      // What the browser claimed comes first; the proxy adds the address it saw last.
      {"127.0.0.5", "203.0.113.9, 198.51.100.8", "198.51.100.8"},
      {"127.0.0.5", "2001:db8::1", "2001:db8::1"},
      {"127.0.0.5", nullptr, "127.0.0.5"},
      {"127.0.0.5", "198.51.100.7, not-an-address", "127.0.0.5"},
      {"127.0.0.6", "198.51.100.9", "127.0.0.6"},
  };
  for (const auto& c : cases) {
    std::size_t before = manager->countOf(c.client);
    RawClient client(port(), c.from);
    client.send(std::string("GET / HTTP/1.1\r\nHost: x\r\n") +
                (c.forwardedFor ? std::string("X-Forwarded-For: ") + c.forwardedFor + "\r\n" : "") + "\r\n");
    ASSERT_EQ(client.read().status, 200) << c.from << " " << (c.forwardedFor ? c.forwardedFor : "-");
    EXPECT_EQ(manager->countOf(c.client), before + 1)
        << c.from << " " << (c.forwardedFor ? c.forwardedFor : "-");
  }
  // Every browser comes through the proxy's connections: they are not held to one address's share.
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 6; ++i) {
    held.push_back(std::make_unique<RawClient>(port(), "127.0.0.5"));
    EXPECT_EQ(held.back()->call(http::verb::get, "/health").status, 200) << i;
  }
}

}  // namespace
