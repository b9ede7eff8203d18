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

// Forty guesses at once from one address: the free ones are checked, the rest held. Twenty from twenty
// addresses: each address is checked once (an address that has not failed is never held by the others'
// failures), and none of them again, since the account's own count then holds every address that failed.
TEST_P(LoginAttemptTest, ParallelWrongPasswordsCheckAtMostTheLimit) {
  const int perPair = admin::LoginThrottle::Instance().limits().perPair;
  auto guess = [](int i) { return "guess " + std::to_string(i); };
  admin::PasswordCheckGate gate(2, 40, std::chrono::seconds(30));

  Outcomes o = Attack(40, true, guess, gate);
  EXPECT_EQ(o.count(AttemptOutcome::Refused), perPair);
  EXPECT_EQ(o.count(AttemptOutcome::Held), 40 - perPair);
  EXPECT_EQ(o.checks, static_cast<uint64_t>(perPair));
  EXPECT_LE(o.mostAtOnce, 2) << "the gate holds the checks running at once";

  Conn.Exec("DELETE FROM LoginAttempts");
  o = Attack(20, false, guess, gate);
  EXPECT_EQ(o.count(AttemptOutcome::Refused), 20);
  EXPECT_EQ(o.checks, 20u);
  EXPECT_LE(o.mostAtOnce, 2);
  o = Attack(20, false, guess, gate);
  EXPECT_EQ(o.count(AttemptOutcome::Held), 20);
  EXPECT_EQ(o.checks, 0u);
}

// Twelve logins of one account from one address at the same moment, each with the right password, through
// the process's own gate: all of them log in. They take their turns, so none is held back by the others
// counted in flight, and none waits so long that it is turned away as busy.
TEST_P(LoginAttemptTest, TwelveParallelLoginsWithTheRightPasswordAllLogIn) {
  Outcomes o = Attack(
      12, true, [](int) { return std::string("Sesame 1"); }, admin::PasswordCheckGate::Instance());
  EXPECT_EQ(o.count(AttemptOutcome::Accepted), 12);
  EXPECT_EQ(Conn.DCount("LoginAttempts", "Attempt_key = 'user:sami'"), 0);
}

// A guesser at an account cannot keep its user out: the right password from the user's address is checked at
// once while the guesser's address is held, and every hold is written to the log with its reason.
TEST_P(LoginAttemptTest, AGuesserElsewhereDoesNotHoldTheRightPassword) {
  auto attempt = [&](const char* address, const char* password) {
    return admin::AttemptLogin(&Conn.Database(), "sami", address,
                               [&] { return admin::TUserSecurity(Conn).LogIn("sami", password, kToday); });
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attempt("10.66.0.1", "guess").outcome, AttemptOutcome::Refused);
  admin::LoginAttempt held = attempt("10.66.0.1", "Sesame 1");
  EXPECT_EQ(held.outcome, AttemptOutcome::Held)
      << "the guesser's address waits, even with the right password";
  EXPECT_EQ(admin::AttemptLogLine(held, "sami", "10.66.0.1")
                .rfind("Login held back (too many attempts): user name \"sami\" from 10.66.0.1 at ", 0),
            0u);
  EXPECT_NE(admin::AttemptLogLine(held, "sami", "10.66.0.1")
                .find(" s to wait: too many failures of this account from this address"),
            std::string::npos);
  EXPECT_EQ(attempt("10.0.0.7", "Sesame 1").outcome, AttemptOutcome::Accepted);
  EXPECT_EQ(attempt("10.66.0.1", "guess").outcome, AttemptOutcome::Held);
}

// With no place freeing in time, an attempt is turned away before it is counted or checked.
TEST_P(LoginAttemptTest, ABusyGateTurnsAwayWithoutCounting) {
  admin::PasswordCheckGate gate(1, 1, std::chrono::milliseconds(1));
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

// A database that refuses the count (here a connection held read-only) turns the attempt away unchecked and
// says why: the user is told the database cannot be written, not that the server is busy.
TEST_P(LoginAttemptTest, AReadOnlyDatabaseIsNamedAsSuch) {
  if (engine() != db::Engine::SQLite) GTEST_SKIP() << "a SQLite connection's state";
  Conn.Database().Execute("PRAGMA query_only = 1");
  bool checked = false;
  auto attempt = admin::AttemptLogin(&Conn.Database(), "sami", "10.0.0.1", [&] {
    checked = true;
    return LoginCheck::Accepted;
  });
  EXPECT_EQ(attempt.outcome, AttemptOutcome::Unwritable);
  EXPECT_FALSE(checked);
  EXPECT_NE(admin::AttemptLogLine(attempt, "sami", "10.0.0.1").find("the database cannot be written"),
            std::string::npos);
}

// The gate lets attempts in as places free, in the order they came; attempts of one turn (an account from
// one address) one at a time while others pass them; and one that finds the queue full goes at once.
TEST(PasswordCheckGate, PlacesTurnsAndAFullQueue) {
  admin::PasswordCheckGate gate(2, 1, std::chrono::hours(1));
  auto first = std::make_unique<admin::PasswordCheckGate::Place>(gate, "sami\n10.0.0.1");
  ASSERT_TRUE(*first);
  std::atomic<bool> second{false};
  std::thread sameTurn([&] {
    admin::PasswordCheckGate::Place p(gate, "sami\n10.0.0.1");
    second = static_cast<bool>(p);
  });
  while (gate.waiting() < 1) std::this_thread::yield();
  {
    admin::PasswordCheckGate::Place other(gate, "omar\n10.0.0.1");
    EXPECT_TRUE(other) << "another turn takes the free place";
    EXPECT_EQ(gate.inUse(), 2);
    // Both places taken and one waiting: the queue is full, and a new attempt is not kept waiting.
    admin::PasswordCheckGate::Place refused(gate, "ali\n10.0.0.2");
    EXPECT_FALSE(refused);
    EXPECT_EQ(gate.waiting(), 1);
  }
  EXPECT_EQ(gate.waiting(), 1) << "a place is free, but the turn is not";
  first.reset();
  sameTurn.join();
  EXPECT_TRUE(second);
  EXPECT_EQ(gate.inUse(), 0);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LoginAttemptTest);

}  // namespace
