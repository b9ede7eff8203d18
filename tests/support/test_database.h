// Fresh databases for tests, on either engine.
//
// A TestDatabase is a new, empty database that exists for the life of the object:
//   SQLite      a file "test.db" in a fresh temporary folder, removed at the end;
//   PostgreSQL  a database with a random name created on the cluster named by the environment variable
//               SORVALDI_TEST_PG (a libpq connection string to the maintenance database "postgres",
//               which ./test sets), dropped WITH (FORCE) at the end.
// Each test gets its own database, so tests may run in parallel.
//
// Most tests use the fixture BothEngines, which runs every test once per engine:
//
//   #include "tests/support/test_database.h"
//
//   class MyTest : public testdb::BothEngines {};
//
//   TEST_P(MyTest, Works) {
//     conn().Execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
//     auto other = OpenConnection();          // a second connection to the same database
//     EXPECT_TRUE(other->TableExists("T"));
//     if (engine() == db::Engine::PostgreSQL) { ... }
//   }
//   SORVALDI_INSTANTIATE_BOTH_ENGINES(MyTest);   // test names end in /SQLite and /PostgreSQL
//
// When SORVALDI_TEST_PG is unset the PostgreSQL cases are skipped (GTEST_SKIP) with the reason, or fail where
// the run requires its services (required_services.h).
// Outside GoogleTest fixtures, use TestDatabase directly: TestDatabase db(db::Engine::SQLite);
//
// A fixture whose tests all start from the same filled database (the whole clinic schema, say) names it
// with a Prepared (prepared_database.h) instead of filling the database in SetUp: it is then built once per
// test program and copied for each test, which is far faster and gives each test the same fresh database.
//
//   class ClinicTest : public testdb::BothEngines {
//     const testdb::Prepared* Preparation() const override { return &kClinic; }
//   };
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/db/connection.h"
#include "tests/support/prepared_database.h"
#include "tests/support/required_services.h"

namespace db {
// GoogleTest prints a parameter with this: "PostgreSQL" in test listings instead of a byte dump.
inline void PrintTo(Engine engine, std::ostream* os) {
  *os << EngineName(engine);
}
}  // namespace db

namespace testdb {

// The libpq connection string of the test cluster, or "" when none is configured.
std::string PostgresClusterTarget();

class TestDatabase {
 public:
  // Creates the database and opens conn(); throws db::Error when that is impossible (for PostgreSQL,
  // also when SORVALDI_TEST_PG is unset).
  explicit TestDatabase(db::Engine engine);
  // The same, holding a copy of the prepared database instead of an empty one.
  TestDatabase(db::Engine engine, const Prepared& prepared);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  db::Engine engine() const { return params_.engine; }
  // The open connection made at creation.
  db::Connection& conn() { return *conn_; }
  // How to reach this database: for code under test that opens its own connections.
  const db::ConnectionParams& params() const { return params_; }
  // One more independent connection to the same database (for concurrency tests); the caller owns it
  // and must close it before the TestDatabase ends.
  std::unique_ptr<db::Connection> OpenConnection() const;

 private:
  TestDatabase(db::Engine engine, const Prepared* prepared);

  db::ConnectionParams params_;
  std::string folder_;   // SQLite: the temporary folder
  std::string db_name_;  // PostgreSQL: the database's name
  std::unique_ptr<db::Connection> conn_;
};

// Runs each test on SQLite and on PostgreSQL; see the example at the top of this file.
class BothEngines : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override;
  void TearDown() override;

  db::Engine engine() const { return GetParam(); }
  db::Connection& conn() { return database_->conn(); }
  TestDatabase& database() { return *database_; }
  std::unique_ptr<db::Connection> OpenConnection() const { return database_->OpenConnection(); }
  // What each test's database holds at the start; nullptr for an empty database.
  virtual const Prepared* Preparation() const { return nullptr; }

 private:
  std::unique_ptr<TestDatabase> database_;
};

// "SQLite" / "PostgreSQL" as the test-name suffix.
std::string EngineParamName(const ::testing::TestParamInfo<db::Engine>& info);

}  // namespace testdb

#define SORVALDI_INSTANTIATE_BOTH_ENGINES(Suite)                                                          \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL), \
                           ::testdb::EngineParamName)
