// LoginThrottle: server-side limits on failed logins, per account and per client address, so that closing
// the login form after three tries does not invite a script to open it again. After `limit` failures within
// `window`, further attempts on that account (or from that address) are refused unchecked until `window`
// has passed since the last failure; a successful login clears the account's count (not the address's).
//
// The address is the one the server sees: behind a reverse proxy every browser shares the proxy's, so the
// address limit is set well above the account limit.
//
// The counters live in the database (table LoginAttempts), not in the process: a large site runs several
// server processes behind a proxy on one database, and a script must meet the same counters whichever
// process answers it. Times are wall-clock seconds, the one clock every process shares. Without a connected
// database nothing is counted and nothing new is refused: the login itself refuses without one.
#pragma once

#include <chrono>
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
    Clock::duration window = std::chrono::minutes(15);
  };

  LoginThrottle();
  explicit LoginThrottle(Limits limits, std::function<Clock::time_point()> now = Clock::now);

  // The process's throttle (its limits and clock); the counters it reads are the database's.
  static LoginThrottle& Instance();

  // False when the account or the address is throttled now. `conn` may be null (no database).
  bool Allowed(db::Connection* conn, std::string_view account, std::string_view address);
  void Failed(db::Connection* conn, std::string_view account, std::string_view address);
  void Succeeded(db::Connection* conn, std::string_view account);

 private:
  int64_t NowSeconds() const;
  int64_t WindowSeconds() const;

  Limits limits_;
  std::function<Clock::time_point()> now_;
};

}  // namespace admin
