// Logins attempted all at once, as a script would: each attempt is counted before its password is checked,
// so however many arrive together only the free attempts are checked, and only a few checks run at once.
#include "administration/login_attempt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "administration/password_hash.h"
#include "tests/support/clinic_database_test.h"

namespace {

using admin::AttemptOutcome;
using admin::LoginCheck;

constexpr int kToday = 20260115;

class LoginAttemptTest : public admintest::ClinicDatabaseTest {
 protected:
  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(
        Conn.Exec("INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (1, 0, "
                  "'Staff', '', 0), "
                  "(2, 1, 'Sami', ?, 0)",
                  db::Row{admin::HashPassword("Sesame 1")}))
        << Conn.ErrorMessage;
  }

  struct Outcomes {
    std::vector<AttemptOutcome> each;
    uint64_t checks = 0;  // Argon2id checks run
    int mostAtOnce = 0;   // the most password checks seen running together
    int count(AttemptOutcome o) const { return static_cast<int>(std::count(each.begin(), each.end(), o)); }
  };

  // `threads` logins as Sami at the same moment, each on its own connection, from one address or from
  // one each, the password of attempt i given by password(i).
  Outcomes Attack(int threads, bool oneAddress, const std::function<std::string(int)>& password,
                  admin::PasswordCheckGate& gate) {
    std::vector<std::unique_ptr<lib::Tx11AdoConnection>> conns;
    for (int i = 0; i < threads; ++i) {
      conns.push_back(std::make_unique<lib::Tx11AdoConnection>(database().params()));
      conns.back()->Open();
    }
    Outcomes out;
    out.each.resize(threads);
    std::atomic<int> running{0}, most{0};
    std::latch start(threads);
    const uint64_t before = admin::PasswordHashChecks();
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
      workers.emplace_back([&, i] {
        lib::Tx11AdoConnection& c = *conns[i];
        const std::string address = oneAddress ? "10.9.9.9" : "10.9.9." + std::to_string(i);
        start.arrive_and_wait();
        out.each[i] = admin::AttemptLogin(
                          &c.Database(), "sami", address,
                          [&] {
                            const int now = ++running;
                            for (int m = most; m < now && !most.compare_exchange_weak(m, now);) {
                            }
                            LoginCheck r = admin::TUserSecurity(c).LogIn("sami", password(i), kToday);
                            --running;
                            return r;
                          },
                          admin::LoginThrottle::Instance(), gate)
                          .outcome;
      });
    }
    for (auto& w : workers) w.join();
    out.checks = admin::PasswordHashChecks() - before;
    out.mostAtOnce = most;
    for (auto& c : conns) c->Close();
    return out;
  }
};

TEST_P(LoginAttemptTest, ParallelWrongPasswordsCheckAtMostTheLimit) {
  const int limit = admin::LoginThrottle::Instance().limits().perAccount;
  struct Case {
    int threads;
    bool oneAddress;
  } cases[] = {{40, true}, {20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threads) + (c.oneAddress ? " from one address" : " from as many"));
    Conn.Exec("DELETE FROM LoginAttempts");
    admin::PasswordCheckGate gate(2, std::chrono::seconds(30));
    Outcomes o = Attack(
        c.threads, c.oneAddress, [](int i) { return "guess " + std::to_string(i); }, gate);
    EXPECT_EQ(o.count(AttemptOutcome::Refused), limit);
    EXPECT_EQ(o.count(AttemptOutcome::Held), c.threads - limit);
    EXPECT_EQ(o.checks, static_cast<uint64_t>(limit));
    EXPECT_LE(o.mostAtOnce, 2) << "the gate holds the checks running at once";
  }
}

// With no place freeing in time, an attempt is turned away before it is counted or checked.
TEST_P(LoginAttemptTest, ABusyGateTurnsAwayWithoutCounting) {
  admin::PasswordCheckGate gate(1, std::chrono::milliseconds(1));
  admin::PasswordCheckGate::Place taken(gate);
  ASSERT_TRUE(taken);
  bool checked = false;
  auto attempt = admin::AttemptLogin(
      &Conn.Database(), "sami", "10.0.0.1",
      [&] {
        checked = true;
        return LoginCheck::Refused;
      },
      admin::LoginThrottle::Instance(), gate);
  EXPECT_EQ(attempt.outcome, AttemptOutcome::Busy);
  EXPECT_FALSE(checked);
  EXPECT_EQ(Conn.DCount("LoginAttempts", ""), 0);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LoginAttemptTest);

}  // namespace
