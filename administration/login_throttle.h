// LoginThrottle: server-side limits on logins, so that closing the login form after three tries does not
// invite a script to open it again, without letting an outsider lock an account for good.
//
// An attempt is counted before its password is checked (Reserve), so parallel guesses cannot slip past the
// counts while the slow check runs. Three counts, each with its free attempts, after which the next attempt
// must wait `firstDelay`, the one after twice that, and so on up to `maxDelay`; an attempt made while it
// must wait is refused unchecked and not counted, so waiting out the delay is the only way on. A count whose
// last attempt is `forget` old starts afresh.
//   - The account from one address (`perPair`): the one that holds a guesser at the account.
//   - The address on every account (`perAddress`): a guesser trying many names.
//   - The account from every address (`perAccount`): guesses spread over many addresses. It holds only
//     addresses that have already failed on the account, so the right password from an address that has
//     not failed is checked at once, whatever others tried: an outsider cannot keep a user out.
// A successful login clears the account's count and its count from that address, and gives the address its
// attempt back; a guesser at another address stays held. An administrator can lift all of an account's
// counts at once (Lift).
//
// The address is the one the server sees: behind a reverse proxy every browser shares the proxy's (unless
// the proxy is trusted to name them), so the address limit is set well above the account limit.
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
    int perPair = 3;  // the account from one address
  };

  // Which count held an attempt back.
  enum class Hold { None, AccountFromAddress, Address, Account };

  // The answer to Reserve: counted (the password may be checked), or held back for `wait` longer.
  struct Reservation {
    bool counted = false;
    std::chrono::seconds wait{0};
    Hold heldBy = Hold::None;  // the count with the longest wait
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
  // After a successful login: the account's count and its count from the address are cleared, the address
  // gets its attempt back.
  void Succeeded(db::Connection* conn, std::string_view account, std::string_view address);
  // An administrator lifts the account's counts, from every address (and so its delays).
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
