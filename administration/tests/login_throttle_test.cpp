#include "administration/login_throttle.h"

#include <gtest/gtest.h>

#include <string>

#include "administration/schema/clinic_schema.h"
#include "administration/schema_upgrade.h"
#include "platform/db/schema.h"
#include "tests/support/clinic_database.h"
#include "tests/support/test_database.h"

namespace {

using admin::LoginThrottle;
using namespace std::chrono_literals;

// A clock the test moves by hand: no test waits for real time to pass.
struct ManualClock {
  LoginThrottle::Clock::time_point now{};
  LoginThrottle make(LoginThrottle::Limits limits = {}) {
    return LoginThrottle(limits, [this] { return now; });
  }
};

// Each test has a database holding only the throttle's table, as the clinic schema describes it.
class LoginThrottleTest : public testdb::BothEngines {
 protected:
  void SetUp() override {
    testdb::BothEngines::SetUp();
    if (IsSkipped()) return;
    const auto* table = admin::ClinicSchema().FindTable("LoginAttempts");
    ASSERT_NE(table, nullptr);
    for (const std::string& sql : db::schema::CreateTableSql(*table, engine())) conn().Execute(sql);
  }
  db::Connection* db() { return &conn(); }
  int64_t Rows() { return conn().Query("SELECT COUNT(*) FROM LoginAttempts").rows.at(0).at(0).AsInt(); }
};

TEST_P(LoginThrottleTest, ThreeFailuresOnAnAccountBlockItForTheWindow) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(t.Allowed(db(), "layla", "10.0.0.1")) << i;
    t.Failed(db(), "layla", "10.0.0.1");
  }
  EXPECT_FALSE(t.Allowed(db(), "layla", "10.0.0.1"));
  EXPECT_FALSE(t.Allowed(db(), "LAYLA", "10.0.0.2"))
      << "the account is blocked from any address, in any letter case";
  EXPECT_TRUE(t.Allowed(db(), "omar", "10.0.0.1")) << "the address has not reached its own limit";
  clock.now += 14min;
  EXPECT_FALSE(t.Allowed(db(), "layla", "10.0.0.1"));
  clock.now += 1min;
  EXPECT_TRUE(t.Allowed(db(), "layla", "10.0.0.1"));
  t.Failed(db(), "layla", "10.0.0.1");
  EXPECT_TRUE(t.Allowed(db(), "layla", "10.0.0.1")) << "a failure after the window starts the count afresh";
  EXPECT_EQ(Rows(), 2) << "the counts past their window were pruned, the new ones kept";
}

TEST_P(LoginThrottleTest, AddressLimitCountsFailuresOnEveryAccount) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 5, 15min});
  const char* names[] = {"a", "b", "c", "d", "e"};
  for (const char* n : names) t.Failed(db(), n, "10.0.0.9");
  EXPECT_FALSE(t.Allowed(db(), "fresh", "10.0.0.9"));
  EXPECT_TRUE(t.Allowed(db(), "fresh", "10.0.0.8"));
  // A name typed to look like an address counts as a name, not against that address.
  for (int i = 0; i < 5; ++i) t.Failed(db(), "addr:10.0.0.7", "10.0.0.6");
  EXPECT_TRUE(t.Allowed(db(), "fresh", "10.0.0.7"));
}

TEST_P(LoginThrottleTest, SuccessClearsTheAccountButNotTheAddress) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 4, 15min});
  t.Failed(db(), "layla", "10.0.0.1");
  t.Failed(db(), "layla", "10.0.0.1");
  t.Succeeded(db(), "Layla");
  t.Failed(db(), "layla", "10.0.0.1");
  EXPECT_TRUE(t.Allowed(db(), "layla", "10.0.0.2")) << "two failures were forgotten at the success";
  t.Failed(db(), "layla", "10.0.0.1");
  EXPECT_FALSE(t.Allowed(db(), "someone", "10.0.0.1")) << "four failures from the address in all";
}

// Several server processes on one database: each has its own throttle and connection, the counts are shared.
TEST_P(LoginThrottleTest, ProcessesShareTheCounts) {
  ManualClock clock;
  LoginThrottle first = clock.make();
  LoginThrottle second = clock.make();
  auto other = OpenConnection();
  first.Failed(db(), "layla", "10.0.0.1");
  second.Failed(other.get(), "layla", "10.0.0.2");
  first.Failed(db(), "layla", "10.0.0.3");
  EXPECT_FALSE(second.Allowed(other.get(), "layla", "10.0.0.4"));
  EXPECT_FALSE(first.Allowed(db(), "layla", "10.0.0.4"));
}

// Whatever is typed is counted: names longer than the key column and names in Arabic letters.
TEST_P(LoginThrottleTest, LongAndArabicNamesAreCounted) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  std::string longArabic;
  for (int i = 0; i < 100; ++i) longArabic += "ليلى";
  for (const std::string& name : {longArabic, std::string(300, 'x'), std::string("ليلى")}) {
    for (int i = 0; i < 3; ++i) t.Failed(db(), name, "10.0.0.1");
    EXPECT_FALSE(t.Allowed(db(), name, "10.0.0.2")) << name.size();
  }
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LoginThrottleTest);

class LoginAttemptsUpgrade : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
};

// A database already at the current version, made before the counts moved into the database, gets the table.
TEST_P(LoginAttemptsUpgrade, CurrentDatabaseWithoutTheTableGetsIt) {
  conn().Execute("DROP TABLE LoginAttempts");
  admin::UpgradeDatabase(conn());
  ASSERT_TRUE(conn().TableExists("LoginAttempts"));
  ManualClock clock;
  LoginThrottle t = clock.make();
  for (int i = 0; i < 3; ++i) t.Failed(&conn(), "layla", "10.0.0.1");
  EXPECT_FALSE(t.Allowed(&conn(), "layla", "10.0.0.1"));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LoginAttemptsUpgrade);

TEST(LoginThrottle, WithoutADatabaseNothingIsCountedOrRefused) {
  LoginThrottle t;
  for (int i = 0; i < 5; ++i) t.Failed(nullptr, "layla", "10.0.0.1");
  t.Succeeded(nullptr, "layla");
  EXPECT_TRUE(t.Allowed(nullptr, "layla", "10.0.0.1"));
}

}  // namespace
