// Load driver for the web layer. The server runs in a child process pinned to two cores; the driver runs
// on the others and speaks HTTP over loopback the way browsers do:
//   - open pages (10, 100, 1,000 by default), each sending its form's timer event every second on its own
//     kept-alive connection; among them one more page clicks a button whose handler does nothing, and a
//     bare client asks the same server's health check: median and p99 of both, and of the ticks;
//   - 200 slow connections (half trickling a header, half a body), then a new client's first answers;
//   - a burst of first opens at the same moment: how many are served, and when the last is;
//   - a trickle from many addresses (each its share of connections, announcing 1 MB bodies and sending a
//     byte a second, back whenever cut) against a server whose limit it exceeds, while a browser opens its
//     page and clicks: the browser's worst answer, against the bare health check's;
//   - the server's memory per idle session (web layer only: a screen of a usual size, and a second one its
//     first event opened, as a login opens the main form).
// It prints figures; it never fails on time.
//   bench_web_load [--pages 10,100,1000] [--clicks N] [--slow N] [--burst N] [--trickle ADDRESSES,EACH]
//                  [--idle N] [--no-pin]
//   (Google Benchmark flags, as scripts/run-benchmarks.sh passes them, are ignored.)
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <utility>  // Boost 1.74's asio uses std::exchange without including it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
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
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "platform/web/timer.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ---------------------------------------------------------------- the server (child process)

// A screen of a usual size: a title, a toolbar, 24 captioned fields, a list of 100 rows, a button whose
// handler does nothing and a one-second timer.
struct BenchForm : web::Form {
  explicit BenchForm(web::Session& s) : BenchForm(s, "BenchForm") {}

 protected:
  BenchForm(web::Session& s, const char* name) : web::Form(s, name) {
    setPlacement(Placement::Page);
    setCaption({.en = "Bench", .ar = "قياس"});
    add<web::Panel>("FormCap", web::Align::Top, web::Text{.en = "Reception", .ar = "الاستقبال"});
    auto* bar = add<web::Panel>("pnlTools", web::Align::Top);
    bar->add<web::Button>("btnNoop", web::Text{.en = "Nothing", .ar = "لا شيء"})->OnClick.connect([] {});
    bar->add<web::Button>("btnDetails", web::Text{.en = "Details", .ar = "التفاصيل"})
        ->OnClick.connect([this] { showDetails(); });
    add<web::Timer>("Timer1", 1000)->OnTimer.connect([] {});
    auto* fields = add<web::FieldGrid>("gFields", 3);
    for (int i = 0; i < 24; ++i)
      fields->addField<web::Edit>(web::Text{.en = "Field " + std::to_string(i), .ar = "حقل"},
                                  "edt" + std::to_string(i));
    for (int r = 0; r < 100; ++r)
      rows.addRow(
          {std::to_string(r), "Patient name " + std::to_string(r), "اسم المريض", "120.50", "20261217"});
    add<web::DbGrid>("GRows", &rows)->setAlign(web::Align::Client);
  }
  web::MemoryGridSource rows{{"Cust_id", "Cust_name_e", "Cust_name", "Balance", "Trans_date"}};

 private:
  void showDetails();
};

// A second screen of the same size, opened by an event: its whole description travels in that event's
// answer, as the main form does in a login's.
struct BenchDetails : BenchForm {
  explicit BenchDetails(web::Session& s) : BenchForm(s, "BenchDetails") { setPlacement(Placement::Window); }
};

void BenchForm::showDetails() {
  owner().get<BenchDetails>().Show();
}

long rssKbOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void pinTo(const std::vector<int>& cpus) {
  if (cpus.empty()) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int c : cpus) CPU_SET(c, &set);
  sched_setaffinity(0, sizeof set, &set);
}

std::vector<int> allowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

// Runs the server until the parent closes the stop pipe; writes the port to portFd first.
struct ServerLimits {
  std::size_t maxSessions = 0;
  std::size_t maxConnections = 0;            // 0: the server's default (the open-file limit)
  std::size_t maxConnectionsPerAddress = 0;  // 0: none (every page is a browser of its own on one address)
};

[[noreturn]] void serveInChild(int portFd, int stopFd, const std::vector<int>& cpus, ServerLimits limits) {
  pinTo(cpus);
  web::WebConfig config;
  config.sessionFilesRoot =
      std::filesystem::temp_directory_path() / ("bench-web-" + std::to_string(::getpid()));
  config.maxSessions = limits.maxSessions;
  config.maxSessionsPerAddress = limits.maxSessions;
  config.onSessionStart = [](web::Session& s) { s.get<BenchForm>().Show(); };
  int code = 0;
  {
    web::SessionManager manager(config);
    web::HttpServer::Options options;
    options.host = "127.0.0.1";
    options.port = 0;
    // Every page is a browser of its own on one address here: the per-address limits would refuse them.
    options.maxConnectionsPerAddress =
        limits.maxConnectionsPerAddress ? limits.maxConnectionsPerAddress : 100000;
    if (limits.maxConnections) options.maxConnections = limits.maxConnections;
    web::HttpServer server(manager, options);
    try {
      server.start();
      unsigned short port = server.port();
      if (write(portFd, &port, sizeof port) != sizeof port) code = 1;
      char c;
      while (read(stopFd, &c, 1) > 0) {
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "server: %s\n", e.what());
      code = 1;
    }
    server.stop();
    manager.endAll();
  }
  std::error_code ec;
  std::filesystem::remove_all(config.sessionFilesRoot, ec);
  std::_Exit(code);
}

// ---------------------------------------------------------------- the browsers (this process)

struct Stats {
  std::vector<double> micros;
  int failed = 0;  // no answer within the deadline, or a broken connection
  void add(Clock::duration d) { micros.push_back(std::chrono::duration<double, std::micro>(d).count()); }
  double percentile(double p) const {
    if (micros.empty()) return 0;
    std::vector<double> v = micros;
    std::sort(v.begin(), v.end());
    auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
  }
};

// One browser: a kept-alive connection, its cookie, token and form; reconnects when the server closed.
class Browser {
 public:
  Browser(asio::io_context& io, unsigned short port) : stream_(io), port_(port) {}

  // The answer's status of the last call (0: none).
  int status = 0;
  // Where an open that failed stopped: "connect" (no connection in time), "page" or "start" (no answer in
  // time, or an error status).
  std::string failedAt;

  // One request; false when no answer came within the deadline (the connection is then dropped).
  asio::awaitable<bool> call(http::verb verb, const std::string& target, const std::string& body,
                             std::string* answer = nullptr, Clock::duration deadline = 10s) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        if (!connected_) {
          stream_.expires_after(deadline);
          connecting_ = true;
          co_await stream_.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_),
                                         asio::use_awaitable);
          connecting_ = false;
          connected_ = true;
        }
        http::request<http::string_body> req{verb, target, 11};
        req.set(http::field::host, "127.0.0.1");
        if (!cookie.empty()) req.set(http::field::cookie, "sid=" + cookie);
        if (verb == http::verb::post) req.set(http::field::content_type, "application/json");
        req.body() = body;
        req.prepare_payload();
        stream_.expires_after(deadline);
        co_await http::async_write(stream_, req, asio::use_awaitable);
        http::response<http::string_body> res;
        co_await http::async_read(stream_, buffer_, res, asio::use_awaitable);
        auto setCookie = res[http::field::set_cookie];
        if (auto at = setCookie.find("sid="); at != beast::string_view::npos)
          cookie = std::string(setCookie.substr(at + 4, 32));
        if (!res.keep_alive()) drop();
        if (answer) *answer = std::move(res.body());
        status = res.result_int();
        co_return res.result_int() < 500;
      } catch (const std::exception&) {
        bool timedOut = stream_.socket().is_open() == false;
        status = 0;
        if (std::exchange(connecting_, false)) failedAt = "connect";
        drop();
        // A kept-alive connection the server closed meanwhile: once more on a new one.
        if (timedOut || attempt == 1) co_return false;
      }
    }
    co_return false;
  }

  asio::awaitable<bool> open(Clock::duration deadline = 10s) {
    cookie.clear();
    failedAt = "page";
    if (!co_await call(http::verb::get, "/", {}, nullptr, deadline)) co_return false;
    failedAt = "start";
    std::string answer;
    if (!co_await call(http::verb::post, "/api/start", "{}", &answer, deadline)) co_return false;
    failedAt.clear();
    web::Json start = web::Json::parse(answer);
    token = start.get("token").asString();
    for (auto& op : start.get("changes").items())
      if (op.get("op").asString() == "form") form = op.get("form").asString();
    co_return !token.empty();
  }

  std::string event(const char* control, const char* kind) {
    web::Json r = web::Json::object();
    r["v"] = web::kProtocolVersion;
    r["token"] = token;
    r["seq"] = ++seq_;
    r["form"] = form;
    r["control"] = control;
    r["event"] = kind;
    return r.dump();
  }

  void drop() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
    connected_ = false;
  }

  std::string cookie, token, form;

 private:
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  unsigned short port_;
  bool connected_ = false;
  bool connecting_ = false;
  long long seq_ = 0;
};

// The pages of one driver thread; the flags are the run's, shared by its threads.
struct PagesRun {
  std::atomic<int> opened{0};  // read by the main thread while the pages load
  std::atomic<int> failedOpen{0};
  std::map<std::string, int> failedAt;  // how many opens stopped where
  Stats ticks;
};
struct PagesFlags {
  std::atomic<bool> stop{false};
  std::atomic<bool> measuring{false};
};

// An open page: loads (waiting as a browser does, however long the server's queue of opens is), then
// sends its timer tick every second until told to stop.
asio::awaitable<void> openPage(asio::io_context& io, unsigned short port, PagesRun& run,
                               const PagesFlags& flags, Clock::duration offset) {
  Browser b(io, port);
  if (!co_await b.open(120s)) {
    ++run.failedAt[b.failedAt];
    ++run.failedOpen;
    co_return;
  }
  ++run.opened;
  asio::steady_timer timer(io);
  auto next = Clock::now() + offset;
  while (!flags.stop) {
    timer.expires_at(next);
    co_await timer.async_wait(asio::use_awaitable);
    if (flags.stop) break;
    auto t0 = Clock::now();
    bool ok = co_await b.call(http::verb::post, "/api/event", b.event("Timer1", "timer"));
    if (flags.measuring) {
      if (ok)
        run.ticks.add(Clock::now() - t0);
      else
        ++run.ticks.failed;
    }
    next += 1s;
    if (next < Clock::now()) next = Clock::now();
  }
  b.drop();
}

// Clicks among the open pages and bare health checks, alternately, each timed; bounded by count and time.
struct Measured {
  Stats clicks, health;
  bool pageRefused = false;  // the clicking page itself could not load
};
asio::awaitable<void> clickAndEcho(asio::io_context& io, unsigned short port, int count,
                                   Clock::duration budget, Measured& out) {
  Browser page(io, port), bare(io, port);
  if (!co_await page.open()) {
    out.pageRefused = true;
    co_return;
  }
  asio::steady_timer pause(io);
  auto end = Clock::now() + budget;
  for (int i = 0; i < count && Clock::now() < end; ++i) {
    auto t0 = Clock::now();
    if (co_await page.call(http::verb::post, "/api/event", page.event("btnNoop", "click")))
      out.clicks.add(Clock::now() - t0);
    else
      ++out.clicks.failed;
    t0 = Clock::now();
    if (co_await bare.call(http::verb::get, "/health", {}))
      out.health.add(Clock::now() - t0);
    else
      ++out.health.failed;
    pause.expires_after(5ms);
    co_await pause.async_wait(asio::use_awaitable);
  }
}

// The server's processor time so far (user and system), from /proc.
double cpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The pages are spread over several driver threads, so that the driver keeps up with ten thousand pages
// whatever the server does.
void runPages(unsigned short port, pid_t server, int pages, int clicks, int driverThreads) {
  int threads = std::max(1, std::min(driverThreads, pages));
  std::vector<std::unique_ptr<asio::io_context>> ios;
  std::vector<PagesRun> runs(static_cast<std::size_t>(threads));
  PagesFlags flags;
  std::mt19937 random(42);
  std::uniform_int_distribution<int> spread(0, 999);
  for (int t = 0; t < threads; ++t) ios.push_back(std::make_unique<asio::io_context>(1));
  auto rampStart = Clock::now();
  for (int i = 0; i < pages; ++i) {
    auto& io = *ios[static_cast<std::size_t>(i % threads)];
    asio::co_spawn(io,
                   openPage(io, port, runs[static_cast<std::size_t>(i % threads)], flags,
                            std::chrono::milliseconds(spread(random))),
                   asio::detached);
  }
  Measured m;
  std::vector<std::thread> pageThreads;
  for (auto& io : ios) pageThreads.emplace_back([&io] { io->run(); });
  auto loaded = [&] {
    int n = 0;
    for (auto& r : runs) n += r.opened + r.failedOpen;
    return n;
  };
  // Waits for the pages to load (bounded), lets their ticks settle, then measures.
  while (loaded() < pages && Clock::now() - rampStart < 240s) std::this_thread::sleep_for(50ms);
  double rampSeconds = std::chrono::duration<double>(Clock::now() - rampStart).count();
  std::this_thread::sleep_for(1500ms);
  double cpu0 = cpuSecondsOf(server);
  auto window0 = Clock::now();
  flags.measuring = true;
  {
    asio::io_context clickIo;
    asio::co_spawn(clickIo, clickAndEcho(clickIo, port, clicks, 30s, m), asio::detached);
    clickIo.run();
  }
  flags.measuring = false;
  double cpu = cpuSecondsOf(server) - cpu0;
  double window = std::chrono::duration<double>(Clock::now() - window0).count();
  flags.stop = true;
  for (auto& t : pageThreads) t.join();
  PagesRun run;
  for (auto& r : runs) {  // the threads are done: plain reads
    run.opened += r.opened;
    run.failedOpen += r.failedOpen;
    run.ticks.failed += r.ticks.failed;
    for (auto& [at, n] : r.failedAt) run.failedAt[at] += n;
    run.ticks.micros.insert(run.ticks.micros.end(), r.ticks.micros.begin(), r.ticks.micros.end());
  }
  std::string notLoaded;
  for (auto& [at, n] : run.failedAt) notLoaded += ", " + std::to_string(n) + " at " + at;
  std::printf("  %4d open pages (%d loaded in %.1f s, %d not%s): ", pages, run.opened.load(), rampSeconds,
              run.failedOpen.load(), notLoaded.c_str());
  if (m.pageRefused)
    std::printf("the clicking page itself got no answer in 10 s");
  else
    std::printf(
        "click p50 %8.1f us  p99 %8.1f us (%zu, %d unanswered) | health p50 %7.1f us  p99 %8.1f us | "
        "click/health p99 %.2fx",
        m.clicks.percentile(0.5), m.clicks.percentile(0.99), m.clicks.micros.size(), m.clicks.failed,
        m.health.percentile(0.5), m.health.percentile(0.99),
        m.health.percentile(0.99) > 0 ? m.clicks.percentile(0.99) / m.health.percentile(0.99) : 0.0);
  std::printf(" | ticks p50 %8.1f us  p99 %9.1f us (%zu, %d unanswered)\n", run.ticks.percentile(0.5),
              run.ticks.percentile(0.99), run.ticks.micros.size(), run.ticks.failed);
  // What the wall clock cannot say on a shared machine: the server's processor time per answer, and the
  // share of its two cores that ten thousand pages ticking every second would take at that cost.
  std::size_t answered = run.ticks.micros.size() + m.clicks.micros.size() + m.health.micros.size();
  if (answered > 0 && window > 0) {
    double perAnswer = cpu / static_cast<double>(answered);
    std::printf(
        "        server processor %.2f s in %.1f s (%.0f answers a second): %.1f us per answer; 10,000 pages "
        "a second would take %.0f%% of two cores\n",
        cpu, window, static_cast<double>(answered) / window, perAnswer * 1e6, perAnswer * 10000 / 2 * 100);
  }
  std::fflush(stdout);
}

// Slow clients: half send a header line every 10 s, half a few body bytes every 10 s; a new client's
// first page and first start are then timed.
void runSlowClients(unsigned short port, int count) {
  asio::io_context io;
  bool stop = false;
  int connected = 0;
  auto trickle = [&](int i) -> asio::awaitable<void> {
    tcp::socket s(io);
    try {
      co_await s.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), asio::use_awaitable);
      ++connected;
      std::string head = i % 2 ? "POST /api/start HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n"
                               : "GET / HTTP/1.1\r\nHost: x\r\n";
      co_await asio::async_write(s, asio::buffer(head), asio::use_awaitable);
      asio::steady_timer t(io);
      while (!stop) {
        t.expires_after(10s);
        co_await t.async_wait(asio::use_awaitable);
        std::string more = i % 2 ? std::string(10, ' ') : std::string("X-Slow: 1\r\n");
        co_await asio::async_write(s, asio::buffer(more), asio::use_awaitable);
      }
    } catch (const std::exception&) {
    }
  };
  for (int i = 0; i < count; ++i) asio::co_spawn(io, trickle(i), asio::detached);
  asio::steady_timer stopper(io);
  std::thread slowThread([&] { io.run(); });
  auto waitStart = Clock::now();
  while (connected < count && Clock::now() - waitStart < 10s) std::this_thread::sleep_for(20ms);
  std::this_thread::sleep_for(1s);
  double pageMs = -1, startMs = -1;
  {
    asio::io_context newIo;
    asio::co_spawn(
        newIo,
        [&]() -> asio::awaitable<void> {
          Browser b(newIo, port);
          auto t0 = Clock::now();
          if (!co_await b.call(http::verb::get, "/", {}, nullptr, 60s)) co_return;
          pageMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          if (!co_await b.call(http::verb::post, "/api/start", "{}", nullptr, 60s)) co_return;
          startMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        },
        asio::detached);
    newIo.run();
  }
  asio::post(io, [&] {
    stop = true;
    io.stop();
  });
  slowThread.join();
  auto shown = [](double ms) {
    if (ms < 0) return std::string("no answer in 60 s");
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return std::string(text);
  };
  std::printf("  %d slow connections open (%d connected): a new client's page %s, its start %s\n", count,
              connected, shown(pageMs).c_str(), shown(startMs).c_str());
  std::fflush(stdout);
}

// First opens at the same moment (page and start each), every one waited for as long as it takes: all
// must be served, in about the time the server's handlers need for that many.
void runBurst(unsigned short port, pid_t server, int count) {
  asio::io_context io;
  int served = 0, refused = 0;
  Stats opens;
  double cpu0 = cpuSecondsOf(server);
  auto t0 = Clock::now();
  for (int i = 0; i < count; ++i)
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
          Browser b(io, port);
          auto began = Clock::now();
          bool ok = co_await b.call(http::verb::get, "/", {}, nullptr, 120s) &&
                    co_await b.call(http::verb::post, "/api/start", "{}", nullptr, 120s);
          if (ok) {
            ++served;
            opens.add(Clock::now() - began);
          } else {
            ++refused;
          }
          b.drop();
        },
        asio::detached);
  io.run();
  double total = std::chrono::duration<double>(Clock::now() - t0).count();
  double cpu = cpuSecondsOf(server) - cpu0;
  std::printf(
      "  burst of %d first opens: %d served, %d not; all in %.2f s; open p50 %.1f ms p99 %.1f ms; server "
      "processor %.2f s, %.0f us an open\n",
      count, served, refused, total, opens.percentile(0.5) / 1000, opens.percentile(0.99) / 1000, cpu,
      served ? cpu * 1e6 / served : 0.0);
  std::fflush(stdout);
}

// Many addresses trickle requests at a byte a second, each coming back when cut, for `seconds`; meanwhile
// a browser opens its page and clicks three times, again and again, and a bare client asks for the health
// check: the browser's worst and p99 answers against the health check's.
void runTrickle(unsigned short port, int addresses, int each, int seconds) {
  asio::io_context io;
  bool stop = false;
  int connects = 0, cuts = 0;
  std::mt19937 random(11);
  auto trickle = [&](std::string from) -> asio::awaitable<void> {
    asio::steady_timer pause(io);
    while (!stop) {
      try {
        tcp::socket s(io);
        s.open(tcp::v4());
        s.bind({asio::ip::make_address(from), 0});
        co_await s.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
                                 asio::use_awaitable);
        ++connects;
        std::string head = "POST /api/event HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n{";
        co_await asio::async_write(s, asio::buffer(head), asio::use_awaitable);
        while (!stop) {
          pause.expires_after(1s);
          co_await pause.async_wait(asio::use_awaitable);
          co_await asio::async_write(s, asio::buffer(" ", 1), asio::use_awaitable);
        }
      } catch (const std::exception&) {
        ++cuts;
      }
      pause.expires_after(std::chrono::milliseconds(200 + random() % 800));
      co_await pause.async_wait(asio::use_awaitable);
    }
  };
  for (int a = 0; a < addresses; ++a)
    for (int k = 0; k < each; ++k)
      asio::co_spawn(io, trickle("127.0.0." + std::to_string(30 + a)), asio::detached);
  std::thread trickleThread([&] { io.run(); });
  std::this_thread::sleep_for(2s);
  Stats answers, health;
  int refused = 0, rounds = 0;
  {
    asio::io_context browserIo;
    asio::co_spawn(
        browserIo,
        [&]() -> asio::awaitable<void> {
          Browser bare(browserIo, port);
          for (auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end; ++rounds) {
            Browser b(browserIo, port);
            auto t0 = Clock::now();
            bool ok = co_await b.call(http::verb::get, "/", {}, nullptr, 30s);
            answers.add(Clock::now() - t0);
            std::string answer;
            t0 = Clock::now();
            ok = ok && co_await b.call(http::verb::post, "/api/start", "{}", &answer, 30s);
            answers.add(Clock::now() - t0);
            web::Json start = web::Json::parse(answer);
            b.token = start.get("token").asString();
            for (auto& op : start.get("changes").items())
              if (op.get("op").asString() == "form") b.form = op.get("form").asString();
            for (int i = 0; ok && i < 3; ++i) {
              t0 = Clock::now();
              ok = co_await b.call(http::verb::post, "/api/event", b.event("btnNoop", "click"), nullptr, 30s);
              answers.add(Clock::now() - t0);
            }
            refused += !ok;
            b.drop();
            t0 = Clock::now();
            if (co_await bare.call(http::verb::get, "/health", {}, nullptr, 30s))
              health.add(Clock::now() - t0);
          }
        },
        asio::detached);
    browserIo.run();
  }
  asio::post(io, [&] {
    stop = true;
    io.stop();
  });
  trickleThread.join();
  std::printf(
      "  trickle of %d addresses x %d connections (%d connects, %d cut) for %d s: browser %d rounds, %d "
      "failed; answers p99 %.1f ms worst %.1f ms | health p99 %.1f ms worst %.1f ms | worst/health worst "
      "%.1fx\n",
      addresses, each, connects, cuts, seconds, rounds, refused, answers.percentile(0.99) / 1000,
      answers.percentile(1.0) / 1000, health.percentile(0.99) / 1000, health.percentile(1.0) / 1000,
      health.percentile(1.0) > 0 ? answers.percentile(1.0) / health.percentile(1.0) : 0.0);
  std::fflush(stdout);
}

void runIdleMemory(unsigned short port, pid_t server, int count) {
  long before = rssKbOf(server);
  asio::io_context io;
  int opened = 0;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        for (int i = 0; i < count; ++i) {
          Browser b(io, port);
          // Idle after a first event that opened a screen, as a page is after its login.
          if (co_await b.open() &&
              co_await b.call(http::verb::post, "/api/event", b.event("btnDetails", "click")))
            ++opened;
          b.drop();
        }
      },
      asio::detached);
  io.run();
  long after = rssKbOf(server);
  std::printf("  %d idle sessions opened: about %.1f KB each (server RSS %ld -> %ld KB)\n", opened,
              opened ? static_cast<double>(after - before) / opened : 0.0, before, after);
}

std::vector<int> parseList(const char* text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (int n = std::atoi(item.c_str()); n > 0) out.push_back(n);
  return out;
}

// A server in a child process on the given cores; stopped by closing stopFd.
struct ChildServer {
  pid_t pid = -1;
  unsigned short port = 0;
  int stopFd = -1;
};

ChildServer startServer(const std::vector<int>& cpus, ServerLimits limits) {
  int portPipe[2], stopPipe[2];
  if (pipe(portPipe) != 0 || pipe(stopPipe) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(portPipe[0]);
    close(stopPipe[1]);
    serveInChild(portPipe[1], stopPipe[0], cpus, limits);
  }
  close(portPipe[1]);
  close(stopPipe[0]);
  ChildServer server{child, 0, stopPipe[1]};
  if (read(portPipe[0], &server.port, sizeof server.port) != sizeof server.port) server.port = 0;
  close(portPipe[0]);
  return server;
}

void stopServer(const ChildServer& server) {
  close(server.stopFd);
  int status = 0;
  waitpid(server.pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> pages = {10, 100, 1000};
  int clicks = 400, slow = 200, idle = 1000, burst = 2000, trickleAddresses = 17, trickleEach = 256;
  bool pin = true;
  for (int i = 1; i < argc; ++i) {
    auto is = [&](const char* name) { return std::strcmp(argv[i], name) == 0 && i + 1 < argc; };
    if (is("--pages")) {
      pages = parseList(argv[++i]);
    } else if (is("--clicks")) {
      clicks = std::max(1, std::atoi(argv[++i]));
    } else if (is("--slow")) {
      slow = std::max(0, std::atoi(argv[++i]));
    } else if (is("--idle")) {
      idle = std::max(0, std::atoi(argv[++i]));
    } else if (is("--burst")) {
      burst = std::max(0, std::atoi(argv[++i]));
    } else if (is("--trickle")) {
      auto list = parseList(argv[++i]);
      trickleAddresses = list.size() == 2 ? list[0] : 0;
      trickleEach = list.size() == 2 ? list[1] : 0;
    } else if (std::strcmp(argv[i], "--no-pin") == 0) {
      pin = false;
    } else if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 1) {
      // The smoke run of ./test: a small load, the same figures.
      pages = {10, 100};
      clicks = 100;
      slow = 50;
      idle = 100;
      burst = 100;
      trickleAddresses = 0;
    }
  }
  ::signal(SIGPIPE, SIG_IGN);
  // Ten thousand pages hold ten thousand connections at each end: the server and the driver (both inherit
  // it) may use as many descriptors as the system lets them.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  std::vector<int> cpus = allowedCpus(), serverCpus, driverCpus;
  if (pin && cpus.size() >= 3) {
    serverCpus.assign(cpus.begin(), cpus.begin() + 2);
    driverCpus.assign(cpus.begin() + 2, cpus.end());
  }
  ServerLimits limits;
  for (int p : pages) limits.maxSessions += static_cast<std::size_t>(p) + 2;
  limits.maxSessions += static_cast<std::size_t>(idle + burst) + 100;
  ChildServer server = startServer(serverCpus, limits);
  if (!server.port) {
    std::fprintf(stderr, "the server did not start\n");
    return 1;
  }
  pinTo(driverCpus);

  std::printf("web load: server pid %d on cpus %s, driver on the others; loopback HTTP\n", server.pid,
              serverCpus.empty()
                  ? "(not pinned)"
                  : (std::to_string(serverCpus[0]) + "," + std::to_string(serverCpus[1])).c_str());
  std::fflush(stdout);
  for (int p : pages)
    runPages(server.port, server.pid, p, clicks,
             std::max(1, std::min(4, static_cast<int>(driverCpus.size()))));
  if (slow > 0) runSlowClients(server.port, slow);
  if (burst > 0) runBurst(server.port, server.pid, burst);
  if (idle > 0) runIdleMemory(server.port, server.pid, idle);
  stopServer(server);

  if (trickleAddresses > 0 && trickleEach > 0) {
    // A server with a site's limits of connections, which the trickle alone would exceed.
    ServerLimits trickleLimits;
    trickleLimits.maxSessions = 5000;
    trickleLimits.maxConnections = 4000;
    trickleLimits.maxConnectionsPerAddress = 256;
    ChildServer guarded = startServer(serverCpus, trickleLimits);
    pinTo(driverCpus);
    if (guarded.port) {
      runTrickle(guarded.port, trickleAddresses, trickleEach, 10);
      stopServer(guarded);
    }
  }
  return 0;
}
