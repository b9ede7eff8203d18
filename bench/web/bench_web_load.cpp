// Load driver for the web layer: N concurrent browser sessions, each sending a fixed count of events
// over loopback HTTP to an in-process server. Prints the median and p99 latency of an event whose
// handler does nothing, the round trip of the bare health check for comparison, and the server's
// memory per idle session. It reports figures; it never fails on time.
//   bench_web_load [--sessions N] [--events M] [--idle K]   (Google Benchmark flags are ignored)
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPCookie.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NameValueCollection.h>
#include <Poco/StreamCopier.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/form.h"
#include "platform/web/http_server.h"
#include "platform/web/json.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A screen of a usual size: a title, a toolbar, 24 captioned fields and a list of 100 rows, and a button
// whose handler does nothing.
struct BenchForm : web::Form {
  explicit BenchForm(web::Session& s) : web::Form(s, "BenchForm") {
    setPlacement(Placement::Page);
    setCaption({"Bench", "قياس"});
    add<web::Panel>("FormCap", web::Align::Top, web::Text{"Reception", "الاستقبال"});
    auto* bar = add<web::Panel>("pnlTools", web::Align::Top);
    bar->add<web::Button>("btnNoop", web::Text{"Nothing", "لا شيء"})->OnClick.connect([] {});
    auto* fields = add<web::FieldGrid>("gFields", 3);
    for (int i = 0; i < 24; ++i)
      fields->addField<web::Edit>(web::Text{"Field " + std::to_string(i), "حقل"}, "edt" + std::to_string(i));
    for (int r = 0; r < 100; ++r)
      rows.addRow(
          {std::to_string(r), "Patient name " + std::to_string(r), "اسم المريض", "120.50", "20261217"});
    add<web::DbGrid>("GRows", &rows)->setAlign(web::Align::Client);
  }
  web::MemoryGridSource rows{{"Cust_id", "Cust_name_e", "Cust_name", "Balance", "Trans_date"}};
};

long rssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

struct Browser {
  explicit Browser(unsigned short port) : http("127.0.0.1", port) { http.setKeepAlive(true); }

  std::string request(const std::string& method, const std::string& path, const std::string& body = {}) {
    Poco::Net::HTTPRequest req(method, path, Poco::Net::HTTPMessage::HTTP_1_1);
    if (!cookie.empty()) {
      Poco::Net::NameValueCollection c;
      c.add("sid", cookie);
      req.setCookies(c);
    }
    req.setContentLength(static_cast<std::streamsize>(body.size()));
    if (!body.empty()) req.setContentType("application/json");
    http.sendRequest(req) << body;
    Poco::Net::HTTPResponse resp;
    std::istream& in = http.receiveResponse(resp);
    std::vector<Poco::Net::HTTPCookie> cookies;
    resp.getCookies(cookies);
    for (auto& c : cookies)
      if (c.getName() == "sid") cookie = c.getValue();
    std::string out;
    Poco::StreamCopier::copyToString(in, out);
    return out;
  }

  void open() {
    request("GET", "/");
    web::Json start = web::Json::parse(request("POST", "/api/start", "{}"));
    token = start.get("token").asString();
    for (auto& op : start.get("changes").items())
      if (op.get("op").asString() == "form") form = op.get("form").asString();
  }

  std::string event() {
    web::Json r = web::Json::object();
    r["v"] = web::kProtocolVersion;
    r["token"] = token;
    r["seq"] = ++seq;
    r["form"] = form;
    r["control"] = "btnNoop";
    r["event"] = "click";
    return r.dump();
  }

  Poco::Net::HTTPClientSession http;
  std::string cookie, token, form;
  long long seq = 0;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  int sessions = 20, events = 200, idle = 500;
  for (int i = 1; i < argc; ++i) {
    auto arg = [&](const char* name, int& out) {
      if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) out = std::max(1, std::atoi(argv[++i]));
    };
    arg("--sessions", sessions);
    arg("--events", events);
    arg("--idle", idle);
  }

  web::WebConfig config;
  config.sessionFilesRoot =
      std::filesystem::temp_directory_path() / ("bench-web-" + std::to_string(::getpid()));
  config.maxSessions = static_cast<std::size_t>(sessions + idle + 10);
  config.onSessionStart = [](web::Session& s) { s.get<BenchForm>().Show(); };
  web::SessionManager manager(config);
  web::HttpServer::Options options;
  options.host = "127.0.0.1";
  options.port = 0;
  options.maxThreads = std::max(16, sessions + 4);
  web::HttpServer server(manager, options);
  server.start();
  const unsigned short port = server.port();

  // The bare round trip: the same server, a handler that touches no session.
  std::vector<double> health;
  {
    Browser b(port);
    for (int i = 0; i < events; ++i) {
      auto t0 = Clock::now();
      b.request("GET", "/health");
      health.push_back(micros(Clock::now() - t0));
    }
  }

  // A browser session sending its events one after the other, each timed.
  auto runSession = [&](std::vector<double>& times) {
    Browser b(port);
    b.open();
    for (int i = 0; i < events; ++i) {
      std::string body = b.event();
      auto t0 = Clock::now();
      b.request("POST", "/api/event", body);
      times.push_back(micros(Clock::now() - t0));
    }
  };

  // One session alone: the same conditions as the health check, for the comparison.
  std::vector<double> single;
  runSession(single);

  // N sessions at once.
  std::vector<std::vector<double>> perSession(sessions);
  std::vector<std::thread> threads;
  auto wallStart = Clock::now();
  for (int s = 0; s < sessions; ++s) {
    threads.emplace_back([&, s] { runSession(perSession[s]); });
  }
  for (auto& t : threads) t.join();
  double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::vector<double> latency;
  for (auto& v : perSession) latency.insert(latency.end(), v.begin(), v.end());

  // Memory of idle sessions: each opened as a browser would (first page, start), then left alone.
  manager.endAll();
  long before = rssKb();
  {
    Browser b(port);
    for (int i = 0; i < idle; ++i) {
      b.cookie.clear();
      b.open();
    }
  }
  long after = rssKb();
  std::size_t open = manager.count();

  std::printf("web load: %d sessions x %d events over loopback HTTP (%.0f events/s)\n", sessions, events,
              static_cast<double>(latency.size()) / wallSeconds);
  std::printf("  health check, 1 client         median %8.1f us   p99 %8.1f us\n", percentile(health, 0.5),
              percentile(health, 0.99));
  std::printf(
      "  empty event, 1 session         median %8.1f us   p99 %8.1f us   (%.2fx the health check; target "
      "3x)\n",
      percentile(single, 0.5), percentile(single, 0.99),
      percentile(single, 0.5) / std::max(1.0, percentile(health, 0.5)));
  std::printf("  empty event, %3d sessions      median %8.1f us   p99 %8.1f us\n", sessions,
              percentile(latency, 0.5), percentile(latency, 0.99));
  std::printf("  idle sessions                  %zu open, about %.1f KB each   (target: under 200 KB)\n",
              open, open ? static_cast<double>(after - before) / static_cast<double>(open) : 0.0);
  server.stop();
  manager.endAll();
  std::error_code ec;
  std::filesystem::remove_all(config.sessionFilesRoot, ec);
  return 0;
}
