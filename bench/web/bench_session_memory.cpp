// Memory of idle logged-in sessions of the clinic program, on SQLite and on PostgreSQL: N sessions are
// started the way a browser starts one (the main form shown, the database reached), an administrator is
// logged in on each (his rights and settings loaded; the password check is left out), and the process's
// resident memory before and after gives the cost of one. On PostgreSQL it also counts the database's
// server backends. Then the same database is served by the real server program (sorvaldinet, pinned to two
// cores) and browsers over HTTP log in through its login form: the server's memory per logged-in session,
// against the same process's per session that was only created (its page loaded, nobody logged in).
// It prints figures; it never fails on time.
//   bench_session_memory [--sessions N] [--http-sessions N]   (PostgreSQL when SORVALDI_TEST_PG names a
//   cluster; the server program is SORVALDINET_SERVER, or server/sorvaldinet of this build)
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NameValueCollection.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "administration/administration_start.h"
#include "administration/initial_admin_password.h"
#include "administration/tovin_ado_connection.h"
#include "core/app_settings.h"
#include "core/start_form.h"
#include "core/stored_account.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "platform/db/connection.h"
#include "platform/web/json.h"
#include "platform/web/protocol.h"
#include "platform/web/random_id.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "server/register_program.h"

namespace {

long rssKb(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// host, port and user of a libpq connection string
std::string valueOf(const std::string& target, const std::string& key) {
  auto at = target.find(key + "=");
  if (at == std::string::npos) return {};
  at += key.size() + 1;
  return target.substr(at, target.find(' ', at) - at);
}

// ---------------------------------------------------------------- over HTTP, against the real server

// The first administrator's password once his first login replaced the initial one.
constexpr const char* kBenchPassword = "Clinic bench 7431";

struct Reply {
  int status = 0;
  std::string body;
  std::string setCookie;
};

// One request on a connection of its own; `from` is the browser's address, which the server takes from
// X-Forwarded-For (it trusts the loopback as its proxy), so that the per-address limits do not count every
// session as one client's.
Reply call(unsigned short port, const std::string& method, const std::string& path, const std::string& body,
           const std::string& sid, const std::string& from) {
  Reply r;
  try {
    Poco::Net::HTTPClientSession http("127.0.0.1", port);
    http.setTimeout(Poco::Timespan(120, 0));
    Poco::Net::HTTPRequest req(method, path, Poco::Net::HTTPMessage::HTTP_1_1);
    if (!sid.empty()) {
      Poco::Net::NameValueCollection cookies;
      cookies.add("sid", sid);
      req.setCookies(cookies);
    }
    req.set("X-Forwarded-For", from);
    req.setContentLength(static_cast<std::streamsize>(body.size()));
    http.sendRequest(req) << body;
    Poco::Net::HTTPResponse resp;
    Poco::StreamCopier::copyToString(http.receiveResponse(resp), r.body);
    r.status = resp.getStatus();
    r.setCookie = resp.get("Set-Cookie", "");
  } catch (const std::exception&) {
    r.status = 0;
  }
  return r;
}

std::string sidOf(const std::string& setCookie) {
  auto at = setCookie.find("sid=");
  if (at == std::string::npos) return {};
  at += 4;
  return setCookie.substr(at, setCookie.find(';', at) - at);
}

// The id of the form an answer shows that holds the control.
std::string formWith(const web::Json& answer, const std::string& control) {
  for (const auto& op : answer.get("changes").items())
    if (op.get("op").asString() == "form" && op.dump().find("\"" + control + "\"") != std::string::npos)
      return op.get("form").asString();
  return {};
}

// A browser's page: loads it and starts it (the main form before login); true when it got that far.
struct Page {
  Page(unsigned short port, std::string from) : port(port), from(std::move(from)) {}
  unsigned short port;
  std::string from, sid, token, mainForm;
  long long seq = 0;

  bool open() {
    Reply page = call(port, "GET", "/", {}, {}, from);
    sid = sidOf(page.setCookie);
    if (page.status != 200 || sid.empty()) return false;
    web::Json start = web::Json::parse(call(port, "POST", "/api/start", "{}", sid, from).body);
    token = start.get("token").asString();
    mainForm = formWith(start, "btnLogin");
    return !token.empty() && !mainForm.empty();
  }

  Reply click(const std::string& form, const std::string& control, web::Json values = web::Json::array()) {
    web::Json e = web::Json::object();
    e["v"] = web::kProtocolVersion;
    e["token"] = token;
    e["seq"] = ++seq;
    e["form"] = form;
    e["control"] = control;
    e["event"] = "click";
    e["values"] = std::move(values);
    return call(port, "POST", "/api/event", e.dump(), sid, from);
  }

  // Through the login form, as a user does: the main form's login button, then name, password and Ok; a
  // login with the initial password is asked for a new one, which it gets.
  bool logIn(const std::string& name, const std::string& password) {
    std::string loginForm = formWith(web::Json::parse(click(mainForm, "btnLogin").body), "XUserName");
    if (loginForm.empty()) return false;
    Reply ok = click(loginForm, "btnOk", valuesOf({{"XUserName", name}, {"XPassword", password}}));
    std::string newPasswordForm = formWith(web::Json::parse(ok.body), "xNewPass");
    if (!newPasswordForm.empty())
      ok = click(newPasswordForm, "btnSave",
                 valuesOf({{"xNewPass", kBenchPassword}, {"xConfirm", kBenchPassword}}));
    // A login that succeeds gives the session a new id.
    std::string renewed = sidOf(ok.setCookie);
    if (renewed.empty()) return false;
    sid = renewed;
    return true;
  }

  static web::Json valuesOf(std::initializer_list<std::pair<const char*, std::string>> pairs) {
    web::Json values = web::Json::array();
    for (const auto& [control, value] : pairs) {
      web::Json v = web::Json::object();
      v["control"] = control;
      v["value"] = value;
      values.push(std::move(v));
    }
    return values;
  }
};

// Opens `count` pages from two browsers at a time (the server has two cores); logs each in as the first
// administrator when given his password.
int openPages(unsigned short port, int first, int count, const char* password) {
  std::atomic<int> done{0};
  std::vector<std::thread> browsers;
  for (int t = 0; t < 2; ++t)
    browsers.emplace_back([&, t] {
      for (int i = first + t; i < first + count; i += 2) {
        Page page(port, "10." + std::to_string(i / 40000) + "." + std::to_string(i / 200 % 200) + "." +
                            std::to_string(i % 200 + 1));
        if (page.open() && (!password || page.logIn("Admin", password))) ++done;
      }
    });
  for (auto& b : browsers) b.join();
  return done;
}

std::filesystem::path serverProgram() {
  if (const char* set = std::getenv("SORVALDINET_SERVER")) return set;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() /
         "server/sorvaldinet";
}

// The real server on the program folder, pinned to two cores; its port when it answers.
pid_t startServer(const std::filesystem::path& folder, unsigned short& port) {
  {
    Poco::Net::ServerSocket probe(0);
    port = probe.address().port();
  }
  auto program = serverProgram();
  for (const char* sub : {"client", "imgs"})
    std::filesystem::copy(program.parent_path() / sub, folder / sub,
                          std::filesystem::copy_options::recursive);
  std::ofstream(folder / "Sorvaldinet.ini", std::ios::app)
      << "\n[Port]\nHTTP=" << port << "\n[Server]\nListen=127.0.0.1\nTrustedProxies=127.0.0.1\n";
  pid_t child = fork();
  if (child == 0) {
    cpu_set_t allowed, two;
    CPU_ZERO(&two);
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < 2; ++c)
      if (CPU_ISSET(c, &allowed)) CPU_SET(c, &two), ++taken;
    sched_setaffinity(0, sizeof two, &two);
    if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(1);
    execl(program.c_str(), "sorvaldinet", "--folder", folder.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  for (int tries = 0; tries < 600; ++tries) {
    if (call(port, "GET", "/health", {}, {}, "10.255.0.1").status == 200) return child;
    if (waitpid(child, nullptr, WNOHANG) == child) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return -1;
}

void overHttp(const std::filesystem::path& folder, bool postgres, int count, const char* password) {
  const char* engine = postgres ? "PostgreSQL" : "SQLite";
  unsigned short port = 0;
  pid_t server = startServer(folder, port);
  if (server < 0) {
    std::printf("  %-10s the server program (%s) did not start\n", engine, serverProgram().c_str());
    return;
  }
  std::string pid = std::to_string(server);
  // The first login makes the database's pool and reads what every session shares (and gives the first
  // administrator the password the others log in with).
  openPages(port, 0, 1, password);
  long before = rssKb(pid);
  int created = openPages(port, 1, count, nullptr);
  long middle = rssKb(pid);
  int loggedIn = openPages(port, 1 + count, count, kBenchPassword);
  long after = rssKb(pid);
  double perCreated = created ? static_cast<double>(middle - before) / created : 0;
  double perLoggedIn = loggedIn ? static_cast<double>(after - middle) / loggedIn : 0;
  std::printf(
      "  %-10s over HTTP: %d logged-in sessions about %.1f KB each | %d only created (page loaded, nobody "
      "logged in) about %.1f KB each | logged-in/created %.2fx (server RSS %ld -> %ld -> %ld KB)\n",
      engine, loggedIn, perLoggedIn, created, perCreated, perCreated > 0 ? perLoggedIn / perCreated : 0.0,
      before, middle, after);
  std::fflush(stdout);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

void run(bool postgres, int count, int httpCount) {
  auto folder = std::filesystem::temp_directory_path() / ("bench-sessions-" + web::randomHex(6));
  std::filesystem::create_directories(folder / "files");
  std::string programFolder = folder.string() + "/";
  std::string pgDatabase, pgTarget = std::getenv("SORVALDI_TEST_PG") ? std::getenv("SORVALDI_TEST_PG") : "";
  std::string server = valueOf(pgTarget, "host") + ":" + valueOf(pgTarget, "port"),
              user = valueOf(pgTarget, "user");
  {
    core::TUniMainModule module(programFolder, "127.0.0.1");
    core::MainModuleScope scope(&module);
    if (postgres) {
      core::TMMConnectionSettings settings;
      settings.InitConn();
      settings.DatabaseName = pgDatabase = "bench_sessions_" + web::randomHex(4);
      settings.EngineType = core::etPostgreSQL;
      settings.ConnectionType = core::dbctServer;
      settings.ServerName = server;
      settings.SQLUsr = user;
      settings.AdminGroupName = "Administrators";
      settings.AdminUserName = "Admin";
      settings.AdminUserPass = kBenchPassword;
      admin::TTovinAdoConnection tovin;
      if (!tovin.CreateNewSQLServerDatabase(pgDatabase, false, server, user, "", settings, true)) {
        std::printf("  PostgreSQL: the database could not be made: %s\n", tovin.LastMessage.c_str());
        return;
      }
      settings.SaveDBSettings(module.DataFolder + "Database.ini");
      lib::WriteIni("Connection", "DataSource", pgDatabase);
    }
  }
  if (!postgres) admin::EnsureDefaultDatabase(programFolder);

  web::WebConfig config;
  config.programFolder = folder;
  config.sessionFilesRoot = folder / "temp";
  config.maxSessions = static_cast<std::size_t>(count) + 10;
  core::ConfigureSessions(config);
  long before = 0, after = 0;
  {
    web::SessionManager manager(config);
    auto open = [&](int i) {
      auto s = manager.create("10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200));
      std::lock_guard lock(s->mutex());
      s->start();
      s->perform([] {
        core::TUniMainModule* m = core::UniMainModule();
        if (!m || !m->Conn.Connected()) return;
        core::LogInStoredUser(m->Conn.Database(), 2, *m);  // the first administrator of a new database
        core::LoadSettings(m->UserInfo.User_id);
      });
    };
    open(0);  // the first one makes the database's pool and runs its upgrade check; the others share them
    before = rssKb();
    for (int i = 1; i <= count; ++i) open(i);
    after = rssKb();
    std::printf("  %-10s %d idle logged-in sessions: about %.1f KB each (RSS %ld -> %ld KB)",
                postgres ? "PostgreSQL" : "SQLite", count, static_cast<double>(after - before) / count,
                before, after);
    if (postgres) {
      auto conn = db::Connection::Open({db::Engine::PostgreSQL, pgTarget, false});
      db::Variant name[] = {db::Variant(pgDatabase)};
      std::printf(
          ", %lld server backends",
          static_cast<long long>(conn->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?", name)
                                     .rows[0][0]
                                     .AsInt()));
    }
    std::printf("\n");
    std::fflush(stdout);
    manager.endAll();
  }
  if (httpCount > 0)
    overHttp(folder, postgres, httpCount, postgres ? kBenchPassword : admin::kDefaultInitialAdminPassword);
  if (postgres) {
    core::TUniMainModule module(programFolder, "127.0.0.1");
    core::MainModuleScope scope(&module);
    admin::TTovinAdoConnection().DropSQLDB(pgDatabase, false, server, user, "");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

int main(int argc, char** argv) {
  // Each login over HTTP checks a password hash: a few hundred sessions take about a minute.
  int count = 1000, httpCount = 300;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sessions") == 0 && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--http-sessions") == 0 && i + 1 < argc)
      httpCount = std::max(0, std::atoi(argv[++i]));
    if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 1)
      count = 100, httpCount = 20;
  }
  server::RegisterProgram();
  std::printf("session memory: logged-in sessions, idle\n");
  std::fflush(stdout);
  // Each engine in a process of its own: memory the first one freed would otherwise take the second one's
  // sessions without raising the resident size, and its figure would read near nothing.
  auto inChild = [&](bool postgres) {
    pid_t child = fork();
    if (child == 0) {
      run(postgres, count, httpCount);
      std::fflush(stdout);
      std::_Exit(0);
    }
    if (child > 0) waitpid(child, nullptr, 0);
  };
  inChild(false);
  if (std::getenv("SORVALDI_TEST_PG"))
    inChild(true);
  else
    std::printf("  PostgreSQL: skipped (SORVALDI_TEST_PG names no cluster)\n");
  return 0;
}
