/*
 * Gives each TestDatabase object a database of its own and removes it with the object. The
 * constructor settles params_ first and opens conn_ from it last, so OpenConnection reaches the
 * same database with the same parameters. BothEngines creates such an object in SetUp for the
 * engine the test is parameterized with and releases it in TearDown.
 */
#include "tests/support/test_database.h"

#include "tests/support/lock_wait.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace testdb {

namespace {

std::string RandomSuffix() {
  std::random_device rd;
  std::uniform_int_distribution<uint64_t> dist;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  // Takes four bits at a time, lowest first: a value ending in 0x2F starts the suffix with "f2".
  for (uint64_t v = dist(rd), i = 0; i < 16; ++i, v >>= 4) s += kHex[v & 0xF];
  return s;
}

}  // namespace

std::string PostgresClusterTarget() {
  const char* v = std::getenv("SORVALDI_TEST_PG");
  return v != nullptr ? v : "";
}

TestDatabase::TestDatabase(db::Engine engine) : TestDatabase(engine, nullptr) {}

TestDatabase::TestDatabase(db::Engine engine, const Prepared& prepared) : TestDatabase(engine, &prepared) {}

TestDatabase::TestDatabase(db::Engine engine, const Prepared* prepared) {
  params_.engine = engine;
  if (engine == db::Engine::SQLite) {
    WatchSqliteTransactions();
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvaldi-db-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw db::Error("Cannot create a temporary folder for a test database.");
    folder_ = pattern;
    params_.target = folder_ + "/test.db";
    params_.create = true;
    if (prepared != nullptr) CopyPreparedSqlite(*prepared, params_.target);
  } else {
    std::string cluster = PostgresClusterTarget();
    if (cluster.empty()) throw db::Error("SORVALDI_TEST_PG is not set: no PostgreSQL test cluster.");
    db_name_ = "sorvaldi_test_" + RandomSuffix();
    // template0 accepts an encoding other than its own, so UTF8 works whatever the cluster's
    // default is.
    const std::string source =
        prepared != nullptr ? PreparedPostgresTemplate(*prepared, cluster) : "template0";
    auto admin = db::Connection::Open({db::Engine::PostgreSQL, cluster, false});
    admin->Execute("CREATE DATABASE " + db_name_ + " TEMPLATE " + source + " ENCODING 'UTF8'");
    params_.target = ClusterDatabaseTarget(cluster, db_name_);
  }
  conn_ = db::Connection::Open(params_);
}

TestDatabase::~TestDatabase() {
  // Our own connection must be closed before its database is deleted below.
  conn_.reset();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  if (!db_name_.empty()) {
    try {
      auto admin = db::Connection::Open({db::Engine::PostgreSQL, PostgresClusterTarget(), false});
      // FORCE ends sessions still connected, which would otherwise make the drop fail.
      admin->Execute("DROP DATABASE IF EXISTS " + db_name_ + " WITH (FORCE)");
    } catch (const db::Error&) {
      // The cluster is thrown away at the end of the run anyway.
    }
  }
}

std::unique_ptr<db::Connection> TestDatabase::OpenConnection() const {
  return db::Connection::Open(params_);
}

void BothEngines::SetUp() {
  if (GetParam() == db::Engine::PostgreSQL && PostgresClusterTarget().empty()) {
    // The skip returns from this SetUp only; a derived SetUp must check IsSkipped() before it uses
    // conn() or database(), as database_ is still null.
    SORVALDI_SKIP_WITHOUT_SERVICE(
        "SORVALDI_TEST_PG is not set: no PostgreSQL cluster for the PostgreSQL case (./test starts one)");
  }
  // Asked here and not in a constructor, where a derived fixture's override would not be reached
  // yet.
  const Prepared* prepared = Preparation();
  database_ = prepared != nullptr ? std::make_unique<TestDatabase>(GetParam(), *prepared)
                                  : std::make_unique<TestDatabase>(GetParam());
}

void BothEngines::TearDown() {
  // Also runs after a skipped SetUp, when there is nothing to release.
  database_.reset();
}

std::string EngineParamName(const ::testing::TestParamInfo<db::Engine>& info) {
  return std::string(db::EngineName(info.param));
}

}  // namespace testdb
