// LoginThrottle: server-side limits on failed logins, per account and per client address, so that closing
// the login form after three tries does not invite a script to open it again. After `limit` failures within
// `window`, further attempts on that account (or from that address) are refused unchecked until `window`
// has passed since the last failure; a successful login clears the account's count (not the address's).
//
// The address is the one the server sees: behind a reverse proxy every browser shares the proxy's, so the
// address limit is set well above the account limit.
//
// The counters are kept by the server process. A site that runs several processes behind a proxy has
// sticky sessions, so one browser keeps meeting the same counters; a shared table would be needed to
// hold them across processes.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace admin {

class LoginThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  struct Limits {
    int perAccount = 3;
    int perAddress = 20;
    Clock::duration window = std::chrono::minutes(15);
  };

  LoginThrottle();
  explicit LoginThrottle(Limits limits, std::function<Clock::time_point()> now = Clock::now);

  // The process's throttle, shared by every session.
  static LoginThrottle& Instance();

  // False when the account or the address is throttled now.
  bool Allowed(std::string_view account, std::string_view address);
  void Failed(std::string_view account, std::string_view address);
  void Succeeded(std::string_view account);

 private:
  struct Count {
    int failures = 0;
    Clock::time_point last;
  };
  bool Blocked(std::map<std::string, Count>& table, const std::string& key, int limit, Clock::time_point now);
  void Add(std::map<std::string, Count>& table, const std::string& key, Clock::time_point now);

  Limits limits_;
  std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::map<std::string, Count> accounts_;
  std::map<std::string, Count> addresses_;
};

}  // namespace admin
