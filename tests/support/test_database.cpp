#include "tests/support/test_database.h"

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
  for (uint64_t v = dist(rd), i = 0; i < 16; ++i, v >>= 4) s += kHex[v & 0xF];
  return s;
}

// The cluster's connection string pointed at another database. libpq takes the last of repeated
// keywords, so appending dbname= suffices for the keyword form; the URI form gets its path replaced.
std::string WithDatabase(const std::string& target, const std::string& name) {
  for (std::string_view scheme : {"postgresql://", "postgres://"}) {
    if (target.rfind(scheme, 0) != 0) continue;
    size_t start = scheme.size();
    size_t query = target.find('?', start);
    size_t slash = target.find('/', start);
    std::string head = target.substr(0, std::min(slash, query));
    std::string tail = query == std::string::npos ? "" : target.substr(query);
    return head + "/" + name + tail;
  }
  return target + " dbname=" + name;
}

}  // namespace

std::string PostgresClusterTarget() {
  const char* v = std::getenv("SORVALDI_TEST_PG");
  return v != nullptr ? v : "";
}

TestDatabase::TestDatabase(db::Engine engine) {
  params_.engine = engine;
  if (engine == db::Engine::SQLite) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvaldi-db-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw db::Error("Cannot create a temporary folder for a test database.");
    folder_ = pattern;
    params_.target = folder_ + "/test.db";
    params_.create = true;
  } else {
    std::string cluster = PostgresClusterTarget();
    if (cluster.empty()) throw db::Error("SORVALDI_TEST_PG is not set: no PostgreSQL test cluster.");
    db_name_ = "sorvaldi_test_" + RandomSuffix();
    auto admin = db::Connection::Open({db::Engine::PostgreSQL, cluster, false});
    admin->Execute("CREATE DATABASE " + db_name_ + " TEMPLATE template0 ENCODING 'UTF8'");
    params_.target = WithDatabase(cluster, db_name_);
  }
  conn_ = db::Connection::Open(params_);
}

TestDatabase::~TestDatabase() {
  conn_.reset();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  if (!db_name_.empty()) {
    try {
      auto admin = db::Connection::Open({db::Engine::PostgreSQL, PostgresClusterTarget(), false});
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
    GTEST_SKIP()
        << "PostgreSQL case skipped: SORVALDI_TEST_PG is not set (./test starts a cluster and sets it).";
  }
  database_ = std::make_unique<TestDatabase>(GetParam());
}

void BothEngines::TearDown() {
  database_.reset();
}

std::string EngineParamName(const ::testing::TestParamInfo<db::Engine>& info) {
  return std::string(db::EngineName(info.param));
}

}  // namespace testdb
