// LoginThrottle: server-side limits on logins, per account and per client address, so that closing the
// login form after three tries does not invite a script to open it again.
//
// An attempt is counted before its password is checked (Reserve), so parallel guesses cannot slip past the
// count while the slow check runs: with the account's `perAccount` free attempts used up, the next one
// must wait `firstDelay`, the one after twice that, and so on up to `maxDelay`; an attempt made while it
// must wait is refused unchecked and not counted, so waiting out the delay is the only way on. A count
// whose last attempt is `forget` old starts afresh. The address has its own count with `perAddress` free
// attempts and the same delays. A successful login clears the account's count and gives the address its
// attempt back. Nobody, not even an outsider guessing at Admin, can set a lock that does not run out, and
// an administrator can lift an account's at once (Lift).
//
// The address is the one the server sees: behind a reverse proxy every browser shares the proxy's, so the
// address limit is set well above the account limit.
//
// The counts live in the database (table LoginAttempts), not in the process: a large site runs several
// server processes behind a proxy on one database, and a script must meet the same counts whichever
// process answers it. Times are wall-clock seconds, the one clock every process shares; a stored time
// ahead of the clock counts as now, so a clock set back cannot lengthen a delay. Without a connected
// database nothing is counted and nothing is refused: the login itself refuses without one.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace admin {

class LoginThrottle {
 public:
  using Clock = std::chrono::system_clock;

  struct Limits {
    int perAccount = 3;
    int perAddress = 20;
    std::chrono::seconds firstDelay{30};
    std::chrono::seconds maxDelay{15 * 60};
    std::chrono::seconds forget{60 * 60};
  };

  // The answer to Reserve: counted (the password may be checked), or held back for `wait` longer.
  struct Reservation {
    bool counted = false;
    std::chrono::seconds wait{0};
  };

  // What the user details screen shows of an account.
  struct AccountState {
    int64_t attempts = 0;          // counted since the count last started afresh
    std::chrono::seconds wait{0};  // how long a login must still wait; 0 when it may go on now
  };

  LoginThrottle();
  explicit LoginThrottle(Limits limits, std::function<Clock::time_point()> now = Clock::now);

  // The process's throttle (its limits and clock); the counts it reads are the database's.
  static LoginThrottle& Instance();

  // Counts an attempt on account from address before it is checked, or holds it back. `conn` may be null
  // (no database): then every attempt is counted as allowed.
  Reservation Reserve(db::Connection* conn, std::string_view account, std::string_view address);
  // After a successful login: the account's count is cleared, the address gets its attempt back.
  void Succeeded(db::Connection* conn, std::string_view account, std::string_view address);
  // An administrator lifts the account's count (and so its delay).
  void Lift(db::Connection& conn, std::string_view account);
  AccountState State(db::Connection& conn, std::string_view account);

  const Limits& limits() const { return limits_; }

 private:
  struct Count {
    int64_t attempts = 0;
    int64_t last = 0;  // seconds; never after now
  };
  Count Read(db::Connection& conn, const std::string& key, int64_t now) const;
  // Seconds still to wait for a count against its number of free attempts.
  int64_t Wait(const Count& count, int freeAttempts, int64_t now) const;
  int64_t NowSeconds() const;

  Limits limits_;
  std::function<Clock::time_point()> now_;
};

}  // namespace admin
