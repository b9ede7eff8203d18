// Sessions: the per-session accessor, idle expiry (ticks do not count), restart, reload and clean-up.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "platform/web/test_driver.h"
#include "platform/web/tests/test_config.h"

namespace {

using namespace std::chrono_literals;

// Its n shows whether two get calls reach the same instance: a fresh one would read 0.
struct Counter : web::SessionObject {
  explicit Counter(web::Session&) {}
  int n = 0;
};

// Asks for its own type while it is still being built, so the inner get arrives before the outer
// one has an instance to return.
struct SelfAsking : web::SessionObject {
  explicit SelfAsking(web::Session& s) { s.get<SelfAsking>(); }
};

TEST(SessionAccessor, FindsTheSessionsInstanceOrCreatesItAndGuardsReentry) {
  web::TestDriver d(webtest::demoConfig());
  d.startSession();
  auto& s = d.session();
  // Has to come before the first get: find only looks, whereas get would create the Counter.
  EXPECT_EQ(s.find<Counter>(), nullptr);
  s.get<Counter>().n = 5;
  EXPECT_EQ(s.get<Counter>().n, 5);
  try {
    s.get<SelfAsking>();
    FAIL() << "re-entry was not refused";
  } catch (const std::logic_error& e) {
    // The text is compared exactly, so its wording, and the type name without a namespace, are
    // part of what get promises.
    EXPECT_STREQ(e.what(), "An instance of <SelfAsking> already is being created.");
  }
  // The failed construction left nothing behind and does not block a later attempt's guard.
  EXPECT_EQ(s.find<SelfAsking>(), nullptr);
  EXPECT_THROW(s.get<SelfAsking>(), std::logic_error);
}

// No waiting is needed, because expireIdle is handed the moment to judge by. The 600 s limit is
// checked on both sides: 599 s after the last activity ends no session, 600 s ends one.
TEST(SessionLifecycle, IdleSessionsEndAndTimerTicksDoNotKeepThemAlive) {
  auto config = webtest::demoConfig();
  config.idleTimeout = 600s;
  int ended = 0;
  config.onSessionEnd = [&](web::Session&) { ++ended; };
  web::TestDriver d(config);
  d.startSession();
  auto start = d.session().lastActive();
  std::filesystem::path folder;
  d.run([&] {
    std::ofstream(d.session().newFile("R", "pdf")) << "x";
    // Copied out because the session is gone by the time the folder's removal is checked.
    folder = d.session().folder();
  });
  // Puts the last activity back to the known start, so that whatever the run above did to it
  // cannot blur what the tick does.
  d.session().touch(start);
  d.tick("tmrRefresh");
  EXPECT_EQ(d.session().lastActive(), start);
  EXPECT_EQ(d.manager().expireIdle(start + 599s), 0u);
  EXPECT_EQ(d.manager().expireIdle(start + 600s), 1u);
  EXPECT_FALSE(d.sessionAlive());
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(SessionLifecycle, UserEventsKeepTheSessionAlive) {
  web::TestDriver d(webtest::demoConfig());
  d.startSession();
  auto old = web::Session::Clock::now() - 1h;
  d.session().touch(old);
  d.click("btn_Add_db");
  EXPECT_GT(d.session().lastActive(), old);
  // demoConfig sets no idleTimeout, so this holds only while the default is longer than 599 s plus
  // the moment since the click.
  EXPECT_EQ(d.manager().expireIdle(web::Session::Clock::now() + 599s), 0u);
}

TEST(SessionLifecycle, RestartEndsTheSessionAfterItsAnswerAndTheBrowserStartsAnew) {
  web::TestDriver d(webtest::demoConfig());
  d.startSession();
  std::string oldId = d.session().id();
  d.click("btnRestart");
  EXPECT_TRUE(d.restarted());
  EXPECT_FALSE(d.sessionAlive());
  EXPECT_EQ(d.manager().count(), 0u);
  d.startSession();
  EXPECT_NE(d.session().id(), oldId);
  EXPECT_EQ(d.formCaption(), "Reception desk");
}

TEST(SessionLifecycle, AReloadGetsEveryShownFormAndWaitingBoxAgain) {
  web::TestDriver d(webtest::demoConfig());
  d.startSession();
  d.type("edtName", "Sara");
  d.click("btn_Add_db");
  d.click("btnPickClinic");
  d.run([&] { d.session().ShowMessage(web::Text::Same("Still here")); });
  d.reload();
  EXPECT_EQ(d.formIds().size(), 2u);
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Still here");
  EXPECT_EQ(d.text("edtName"), "Sara");
  EXPECT_TRUE(d.answer(web::mrOk));
}

TEST(SessionLifecycle, TheServerRefusesNewSessionsWhenFull) {
  auto config = webtest::demoConfig();
  config.maxSessions = 2;
  web::TestDriver a(config);
  a.startSession();
  // Built from a, the drivers b and c share its manager; with one manager each, none would reach
  // the limit of 2.
  web::TestDriver b(a);
  b.startSession();
  web::TestDriver c(a);
  EXPECT_THROW(c.startSession(), std::runtime_error);
  // Idle ones make room.
  a.session().touch(web::Session::Clock::now() - 2h);
  EXPECT_NO_THROW(c.startSession());
}

TEST(SessionLifecycle, ASessionEndedBeforeItsStartNeverStartsAndNeverMakesRoomOnceAsked) {
  auto config = webtest::demoConfig();
  int hooks = 0;
  config.onSessionStart = [&](web::Session& s) {
    ++hooks;
    demo::startDemoSession(s);
  };
  web::SessionManager manager(config);
  auto ended = manager.create("127.0.0.1");
  // The two claims exclude each other and the first one wins: once claimed for eviction, the
  // session cannot be claimed for its start, and start answers with ok false without running the
  // hook.
  ASSERT_TRUE(ended->claimForEviction());
  EXPECT_FALSE(ended->claimForStart());
  ended->shutdown();
  web::Json answer = ended->start();
  EXPECT_FALSE(answer.get("ok").asBool());
  EXPECT_EQ(hooks, 0);
  // Asked to start, a session is no longer one to end for room, though its start has not run yet.
  auto asked = manager.create("127.0.0.1");
  EXPECT_TRUE(asked->claimForStart());
  EXPECT_FALSE(asked->claimForEviction());
  EXPECT_TRUE(asked->start().get("ok").asBool());
  EXPECT_EQ(hooks, 1);
}

}  // namespace

namespace {

TEST(SessionLifecycle, EveryRequestRunsInsideTheConfiguredWrapper) {
  // The core installs the library's message sink this way; here a probe records what it sees.
  auto config = webtest::demoConfig();
  // Declared outside the inner block because destroying the driver ends the session, which passes
  // through the wrapper once more and appends the fourth entry.
  std::vector<std::string> seen;
  config.aroundRequest = [&](web::Session& s, const std::function<void()>& run) {
    // Looked up before run is called, so the session must already be the current one when the
    // wrapper is entered.
    seen.push_back(web::Session::current() == &s ? "current" : "other");
    run();
  };
  {
    web::TestDriver d(config);
    d.startSession();
    d.click("btn_Add_db");
    d.run([] {});
  }
  // start, click, run, and the end of the session.
  EXPECT_EQ(seen, (std::vector<std::string>{"current", "current", "current", "current"}));
}

}  // namespace
