// The HTTP side: cookies, tokens, what files can be reached, and sessions that are gone.
#include "platform/web/http_server.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPCookie.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NameValueCollection.h>
#include <Poco/StreamCopier.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/web/json.h"
#include "platform/web/protocol.h"
#include "platform/web/session_manager.h"
#include "platform/web/tests/test_config.h"

namespace {

namespace fs = std::filesystem;

struct Reply {
  int status = 0;
  std::string body;
  std::string setCookie;
};

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; tests inside one
    // process reuse the path, which TearDown clears for the next.
    root = fs::temp_directory_path() / ("web-http-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "program/client");
    fs::create_directories(root / "program/imgs");
    std::ofstream(root / "program/client/index.html") << "<!doctype html><title>t</title>";
    std::ofstream(root / "program/client/app.js") << "export {};";
    std::ofstream(root / "program/imgs/Save.svg") << "<svg/>";
    std::ofstream(root / "secret.txt") << "secret";
    // The link sits inside a served folder but points outside it, so a check of the path's text
    // alone would let it through.
    fs::create_symlink(root / "secret.txt", root / "program/client/link.txt");
    auto config = webtest::demoConfig();
    config.programFolder = root / "program";
    // Small enough that the 5000-byte body in the event test exceeds it, while an ordinary click
    // event fits.
    config.maxRequestBytes = 4096;
    manager = std::make_unique<web::SessionManager>(config);
    web::HttpServer::Options o;
    o.host = "127.0.0.1";
    o.port = 0;
    server = std::make_unique<web::HttpServer>(*manager, o);
    server->start();
  }
  void TearDown() override {
    // The server works on a reference to the manager, so it goes first; the folder goes when
    // neither is left to use it.
    server.reset();
    manager.reset();
    fs::remove_all(root);
  }

  // Sends one request on a fresh connection and reads the whole answer. No cookie is remembered
  // between calls: a caller stays in a session by passing its sid again, and an empty cookie sends
  // no Cookie header at all.
  Reply call(const std::string& method, const std::string& path, const std::string& body = {},
             const std::string& cookie = {}) {
    Poco::Net::HTTPClientSession http("127.0.0.1", server->port());
    Poco::Net::HTTPRequest req(method, path, Poco::Net::HTTPMessage::HTTP_1_1);
    if (!cookie.empty()) {
      Poco::Net::NameValueCollection c;
      c.add("sid", cookie);
      req.setCookies(c);
    }
    req.setContentLength(static_cast<std::streamsize>(body.size()));
    http.sendRequest(req) << body;
    Poco::Net::HTTPResponse resp;
    Reply r;
    Poco::StreamCopier::copyToString(http.receiveResponse(resp), r.body);
    r.status = resp.getStatus();
    r.setCookie = resp.get("Set-Cookie", "");
    return r;
  }

  // Starts the session's page and builds a click on its first form's New button, with the session's token.
  web::Json startAndClickEvent(const std::string& sid) {
    web::Json start = web::Json::parse(call("POST", "/api/start", "{}", sid).body);
    web::Json event = web::Json::object();
    event["v"] = web::kProtocolVersion;
    event["token"] = start.get("token").asString();
    event["seq"] = 1;
    event["form"] = start.get("changes").at(0).get("form").asString();
    event["control"] = "btn_Add_db";
    event["event"] = "click";
    return event;
  }

  // Cuts the 32 characters after sid= out of the header. The reply must set that cookie, which the
  // renewal test asserts before calling this.
  std::string sessionCookie(const Reply& page) {
    auto start = page.setCookie.find("sid=") + 4;
    return page.setCookie.substr(start, 32);
  }

  fs::path root;
  std::unique_ptr<web::SessionManager> manager;
  std::unique_ptr<web::HttpServer> server;
};

TEST_F(Http, TheFirstPageMakesASessionWithAStrictHttpOnlyCookie) {
  Reply page = call("GET", "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.setCookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(page.setCookie.find("SameSite=Strict"), std::string::npos);
  std::string sid = sessionCookie(page);
  EXPECT_EQ(manager->count(), 1u);
  // The same browser again keeps its session.
  EXPECT_EQ(call("GET", "/", {}, sid).setCookie, "");
  web::Json start = web::Json::parse(call("POST", "/api/start", "{}", sid).body);
  EXPECT_EQ(start.get("token").asString().size(), 32u);
  EXPECT_EQ(start.get("changes").at(0).get("op").asString(), "form");
}

TEST_F(Http, OnlyListedFilesAreServed) {
  // An encoded dot (%2e) or slash (%2f) must fare no better than a plain one. The double slash
  // leaves an absolute path behind the prefix, and joining that to a folder with fs::path would
  // drop the folder. Save.svg on disk is found whatever the case of the letters asked for.
  struct Case {
    const char* path;
    int status;
  } cases[] = {
      {"/client/app.js", 200},
      {"/imgs/save.svg", 200},
      {"/imgs/SAVE.SVG", 200},
      {"/client/../secret.txt", 404},
      {"/client/%2e%2e/secret.txt", 404},
      {"/imgs/..%2f..%2fsecret.txt", 404},
      {"/client/link.txt", 404},
      {"/client//etc/passwd", 404},
      {"/etc/passwd", 404},
      {"/health", 200},
      {"/files/anything.pdf", 404},
  };
  for (auto& c : cases) EXPECT_EQ(call("GET", c.path).status, c.status) << c.path;
}

TEST_F(Http, EventsNeedTheSessionsCookieAndToken) {
  std::string sid = sessionCookie(call("GET", "/"));
  web::Json event = startAndClickEvent(sid);
  EXPECT_TRUE(web::Json::parse(call("POST", "/api/event", event.dump(), sid).body).get("ok").asBool());
  // A session that cannot be found is an HTTP 410, whereas a wrong token in a known session comes
  // back as JSON with a reason.
  EXPECT_EQ(call("POST", "/api/event", event.dump()).status, 410);                        // no cookie
  EXPECT_EQ(call("POST", "/api/event", event.dump(), std::string(32, 'a')).status, 410);  // unknown session
  event["token"] = std::string(32, 'b');
  EXPECT_EQ(web::Json::parse(call("POST", "/api/event", event.dump(), sid).body).get("reason").asString(),
            "bad token");
  EXPECT_EQ(call("POST", "/api/event", "{not json", sid).status, 400);
  // 5000 spaces are no JSON either, so 413 rather than 400 shows that the 4096-byte limit is
  // applied before parsing.
  EXPECT_EQ(call("POST", "/api/event", std::string(5000, ' '), sid).status, 413);
  EXPECT_EQ(call("POST", "/api/upload?form=f1&control=imgPhoto&token=wrong", "x", sid).status, 403);
}

TEST_F(Http, ARenewedSessionIdReplacesTheOldOne) {
  std::string sid = sessionCookie(call("GET", "/"));
  web::Json event = startAndClickEvent(sid);
  const std::string oldToken = event.get("token").asString();
  std::string newToken;
  {
    // The block ends before the next request, so this thread does not hold the session's mutex
    // while it waits for the server's answer.
    auto session = manager->find(sid);
    std::lock_guard lock(session->mutex());
    // What a handler does at login: the id changes when its request is answered, the token at once (the
    // handler's own request was checked against the old one; this answer carries the new one).
    session->renewId();
    newToken = session->token();
  }
  EXPECT_NE(newToken, oldToken);
  event["token"] = newToken;
  Reply answered = call("POST", "/api/event", event.dump(), sid);
  EXPECT_TRUE(web::Json::parse(answered.body).get("ok").asBool());
  EXPECT_EQ(web::Json::parse(answered.body).get("token").asString(), newToken);
  ASSERT_NE(answered.setCookie.find("sid="), std::string::npos);
  EXPECT_NE(answered.setCookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(answered.setCookie.find("SameSite=Strict"), std::string::npos);
  std::string renewed = sessionCookie(answered);
  EXPECT_NE(renewed, sid);
  // Once the new id has been handed over, the old one gets the same 410 as an id that never
  // existed.
  EXPECT_EQ(call("POST", "/api/event", event.dump(), sid).status, 410);
  // The same sequence number goes out a second time; the session answers the repeat as it did at
  // first, without running the click again.
  EXPECT_TRUE(web::Json::parse(call("POST", "/api/event", event.dump(), renewed).body).get("ok").asBool());
  event["token"] = oldToken;
  EXPECT_EQ(web::Json::parse(call("POST", "/api/event", event.dump(), renewed).body).get("reason").asString(),
            "bad token");
  // Still one: the renewal moved the session to a new id instead of adding a second.
  EXPECT_EQ(manager->count(), 1u);
}

TEST_F(Http, ASessionsFilesReachOnlyThatSession) {
  std::string a = sessionCookie(call("GET", "/"));
  std::string b = sessionCookie(call("GET", "/"));
  auto session = manager->find(a);
  std::string url;
  {
    std::lock_guard lock(session->mutex());
    auto path = session->newFile("R", "pdf");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is published and fetched.
    std::ofstream(path) << "%PDF-1.4 test";
    url = session->publish(path);
  }
  EXPECT_EQ(call("GET", url, {}, a).status, 200);
  EXPECT_EQ(call("GET", url, {}, a).body, "%PDF-1.4 test");
  // Another session and a caller without a cookie get the same 404 as for a file that does not
  // exist.
  EXPECT_EQ(call("GET", url, {}, b).status, 404);
  EXPECT_EQ(call("GET", url).status, 404);
}

}  // namespace
