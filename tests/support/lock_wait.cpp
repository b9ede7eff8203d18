#include "tests/support/lock_wait.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "tests/support/test_database.h"

namespace testdb {

namespace {

constexpr auto kPatience = std::chrono::seconds(60);

// The one armed watch of the process: which thread armed it, and whether another thread began a write
// transaction since.
struct SqliteWatch {
  std::mutex mutex;
  std::condition_variable began;
  bool armed = false;
  std::thread::id watcher;
  bool seen = false;
};

SqliteWatch& Watch() {
  static SqliteWatch watch;
  return watch;
}

int OnStatement(unsigned, void*, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql == nullptr || std::string_view(sql).rfind("BEGIN IMMEDIATE", 0) != 0) return 0;
  SqliteWatch& w = Watch();
  std::lock_guard lock(w.mutex);
  if (w.armed && std::this_thread::get_id() != w.watcher) {
    w.seen = true;
    w.began.notify_all();
  }
  return 0;
}

int TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, OnStatement, nullptr);
  return SQLITE_OK;
}

}  // namespace

void WatchSqliteTransactions() {
  static const bool registered = [] {
    // The entry point's declared type differs from what sqlite3_auto_extension takes; SQLite documents this
    // cast.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection));
    return true;
  }();
  (void)registered;
}

struct LockWait::State {
  db::Engine engine;
  std::unique_ptr<db::Connection> observer;  // PostgreSQL: reads the server's lock table
};

LockWait::LockWait(const TestDatabase& database) : state_(std::make_unique<State>()) {
  state_->engine = database.engine();
  if (state_->engine == db::Engine::PostgreSQL) {
    state_->observer = database.OpenConnection();
    return;
  }
  SqliteWatch& w = Watch();
  std::lock_guard lock(w.mutex);
  w.armed = true;
  w.seen = false;
  w.watcher = std::this_thread::get_id();
}

LockWait::~LockWait() {
  if (state_->engine != db::Engine::SQLite) return;
  SqliteWatch& w = Watch();
  std::lock_guard lock(w.mutex);
  w.armed = false;
}

bool LockWait::ForAnotherSession() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  if (state_->engine == db::Engine::SQLite) {
    SqliteWatch& w = Watch();
    std::unique_lock lock(w.mutex);
    return w.began.wait_until(lock, deadline, [&] { return w.seen; });
  }
  // The server tells no one when a session starts waiting: its lock table is read until one does.
  while (std::chrono::steady_clock::now() < deadline) {
    const db::Result r = state_->observer->Query(
        "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND database = "
        "(SELECT oid FROM pg_database WHERE datname = current_database())");
    if (r.rows[0][0].AsInt() > 0) return true;
    state_->observer->Query("SELECT pg_sleep(0.01)");
  }
  return false;
}

}  // namespace testdb
