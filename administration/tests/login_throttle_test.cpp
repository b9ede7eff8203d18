#include "administration/login_throttle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
};

// What a series of attempts on one account meets: the free attempts, then waits that double up to the
// cap; an attempt made while it must wait is refused unchecked and does not lengthen the wait.
TEST_P(LoginThrottleTest, FreeAttemptsThenWaitsThatDoubleUpToTheCap) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 100, 30s, 2min, 1h});
  auto reserve = [&] { return t.Reserve(db(), "layla", "10.0.0.1"); };
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(reserve().counted) << i;
  struct Step {
    std::chrono::seconds after;  // clock moved before the attempt
    bool counted;
    std::chrono::seconds wait;
  } steps[] = {
      {0s, false, 30s},  {29s, false, 1s},   {1s, true, 0s},   // the first wait, then on
      {0s, false, 60s},  {59s, false, 1s},   {1s, true, 0s},   // twice as long
      {0s, false, 120s}, {120s, true, 0s},                     // and again, which is the cap
      {0s, false, 120s}, {100s, false, 20s}, {20s, true, 0s},  // held at the cap
  };
  int n = 0;
  for (const Step& s : steps) {
    clock.now += s.after;
    const auto r = reserve();
    EXPECT_EQ(r.counted, s.counted) << "step " << n;
    EXPECT_EQ(r.wait, s.wait) << "step " << n;
    ++n;
  }
  EXPECT_EQ(t.State(*db(), "LAYLA").attempts, 7) << "held attempts were not counted";
  EXPECT_FALSE(t.Reserve(db(), "Layla", "10.0.0.1").counted) << "any letter case";
  EXPECT_TRUE(t.Reserve(db(), "omar", "10.0.0.1").counted) << "the address has its own, higher limit";
}

// Guesses at an account from one address hold that address only: the right password from an address that
// has not failed is checked at once. Guesses spread over addresses meet the account's own count, which
// holds every address once it has failed there.
TEST_P(LoginThrottleTest, AGuesserHoldsOnlyTheAddressesThatFailed) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  using Hold = LoginThrottle::Hold;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.Reserve(db(), "admin", "10.6.6.6").counted);
  struct Step {
    const char* address;
    bool counted;
    Hold heldBy;
  } steps[] = {
      {"10.6.6.6", false, Hold::AccountFromAddress},  // the guesser waits
      {"10.0.0.5", true, Hold::None},                 // the user's own address: checked at once
      {"10.6.6.7", true, Hold::None},                 // another address of the guesser: one guess
      {"10.6.6.7", false, Hold::Account},             // then the account's count holds it
      {"10.0.0.5", false, Hold::Account},             // and the user's address, once it has failed too
  };
  for (const Step& s : steps) {
    const auto r = t.Reserve(db(), "Admin", s.address);
    EXPECT_EQ(r.counted, s.counted) << s.address;
    EXPECT_EQ(r.heldBy, s.heldBy) << s.address;
  }
  // The user's login clears the account's count and the user's address; the guesser stays held.
  t.Succeeded(db(), "admin", "10.0.0.5");
  EXPECT_TRUE(t.Reserve(db(), "admin", "10.0.0.5").counted);
  EXPECT_EQ(t.Reserve(db(), "admin", "10.6.6.6").heldBy, Hold::AccountFromAddress);
  // An administrator lifts every count of the account, whatever the address.
  t.Lift(*db(), "ADMIN");
  EXPECT_TRUE(t.Reserve(db(), "admin", "10.6.6.6").counted);
  EXPECT_TRUE(t.Reserve(db(), "admin", "10.6.6.7").counted);
}

// The wait runs out by itself: nobody can set a lock that lasts, and a restart (a new throttle on a new
// connection) finds the same wait, no longer. A count quiet for the forget time starts afresh; a stored
// time ahead of the clock counts as now.
TEST_P(LoginThrottleTest, TheLockRunsOutAndOutlivesNoRestart) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  for (int i = 0; i < 3; ++i) t.Reserve(db(), "admin", "10.0.0.1");
  // The guesser keeps trying: every try is held and the lock does not grow.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(t.Reserve(db(), "admin", "10.0.0.1").counted);
  clock.now += 10s;
  LoginThrottle restarted = clock.make();
  auto other = OpenConnection();
  EXPECT_EQ(restarted.Reserve(other.get(), "Admin", "10.0.0.1").wait, 20s);
  clock.now += 20s;
  EXPECT_TRUE(restarted.Reserve(other.get(), "Admin", "10.0.0.1").counted);

  conn().Execute("UPDATE LoginAttempts SET Attempt_time = Attempt_time + 86400");
  EXPECT_EQ(t.State(*db(), "admin").wait, 60s) << "a time in the future counts as now";
  clock.now += 1h;
  EXPECT_EQ(t.State(*db(), "admin").attempts, 4) << "the stored time is a day ahead: still counted";
  conn().Execute("UPDATE LoginAttempts SET Attempt_time = Attempt_time - 86400");
  EXPECT_EQ(t.State(*db(), "admin").attempts, 0) << "quiet for an hour: forgotten";
  EXPECT_TRUE(t.Reserve(db(), "admin", "10.0.0.1").counted);
}

TEST_P(LoginThrottleTest, AddressLimitCountsAttemptsOnEveryAccount) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 5, 30s, 15min, 1h});
  const char* names[] = {"a", "b", "c", "d", "e"};
  for (const char* n : names) EXPECT_TRUE(t.Reserve(db(), n, "10.0.0.9").counted);
  EXPECT_FALSE(t.Reserve(db(), "fresh", "10.0.0.9").counted);
  EXPECT_TRUE(t.Reserve(db(), "fresh", "10.0.0.8").counted);
  // A name typed to look like an address counts as a name, not against that address.
  for (int i = 0; i < 5; ++i) t.Reserve(db(), "addr:10.0.0.7", "10.0.0.6");
  EXPECT_TRUE(t.Reserve(db(), "fresh2", "10.0.0.7").counted);
}

TEST_P(LoginThrottleTest, SuccessClearsTheAccountAndGivesTheAddressItsAttemptBack) {
  ManualClock clock;
  LoginThrottle t = clock.make({3, 4, 30s, 15min, 1h});
  t.Reserve(db(), "layla", "10.0.0.1");
  t.Reserve(db(), "layla", "10.0.0.1");
  t.Reserve(db(), "Layla", "10.0.0.1");
  t.Succeeded(db(), "Layla", "10.0.0.1");
  EXPECT_EQ(t.State(*db(), "layla").attempts, 0);
  // The address holds the two failures, not the successful login.
  EXPECT_TRUE(t.Reserve(db(), "omar", "10.0.0.1").counted);
  EXPECT_TRUE(t.Reserve(db(), "omar", "10.0.0.1").counted);
  EXPECT_FALSE(t.Reserve(db(), "someone", "10.0.0.1").counted) << "four attempts from the address in all";
}

TEST_P(LoginThrottleTest, AnAdministratorLiftsTheLock) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  for (int i = 0; i < 3; ++i) t.Reserve(db(), "admin", "10.0.0.1");
  EXPECT_EQ(t.State(*db(), "Admin").wait, 30s);
  t.Lift(*db(), "ADMIN");
  EXPECT_EQ(t.State(*db(), "admin").attempts, 0);
  EXPECT_TRUE(t.Reserve(db(), "admin", "10.0.0.2").counted);
}

// Several server processes on one database: each has its own throttle and connection, the counts are shared.
TEST_P(LoginThrottleTest, ProcessesShareTheCounts) {
  ManualClock clock;
  LoginThrottle first = clock.make();
  LoginThrottle second = clock.make();
  auto other = OpenConnection();
  first.Reserve(db(), "layla", "10.0.0.1");
  second.Reserve(other.get(), "layla", "10.0.0.2");
  first.Reserve(db(), "layla", "10.0.0.3");
  EXPECT_FALSE(second.Reserve(other.get(), "layla", "10.0.0.3").counted);
  EXPECT_FALSE(first.Reserve(db(), "layla", "10.0.0.2").counted);
}

// Attempts made at the same moment on their own connections, from one address: exactly the free ones are
// counted.
TEST_P(LoginThrottleTest, ParallelAttemptsTakeOnlyTheFreeOnes) {
  LoginThrottle t;
  constexpr int kThreads = 24;
  std::vector<std::unique_ptr<db::Connection>> conns;
  for (int i = 0; i < kThreads; ++i) conns.push_back(OpenConnection());
  std::latch start(kThreads);
  std::atomic<int> counted{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      if (t.Reserve(conns[i].get(), "sami", "10.0.1.1").counted) ++counted;
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counted.load(), t.limits().perPair);
}

// Whatever is typed is counted: names longer than the key column and names in Arabic letters.
TEST_P(LoginThrottleTest, LongAndArabicNamesAreCounted) {
  ManualClock clock;
  LoginThrottle t = clock.make();
  std::string longArabic;
  for (int i = 0; i < 100; ++i) longArabic += "ليلى";
  for (const std::string& name : {longArabic, std::string(300, 'x'), std::string("ليلى")}) {
    const std::string address = "10.0.0." + std::to_string(name.size() % 200);
    for (int i = 0; i < 3; ++i) t.Reserve(db(), name, address);
    EXPECT_FALSE(t.Reserve(db(), name, address).counted) << name.size();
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
  for (int i = 0; i < 3; ++i) t.Reserve(&conn(), "layla", "10.0.0.1");
  EXPECT_FALSE(t.Reserve(&conn(), "layla", "10.0.0.1").counted);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LoginAttemptsUpgrade);

TEST(LoginThrottle, WithoutADatabaseNothingIsCountedOrRefused) {
  LoginThrottle t;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.Reserve(nullptr, "layla", "10.0.0.1").counted);
  t.Succeeded(nullptr, "layla", "10.0.0.1");
}

}  // namespace
