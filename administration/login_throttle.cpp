#include "administration/login_throttle.h"

#include <utility>

#include "platform/db/ascii_text.h"

namespace admin {

LoginThrottle::LoginThrottle() : LoginThrottle(Limits{}) {}

LoginThrottle::LoginThrottle(Limits limits, std::function<Clock::time_point()> now)
    : limits_(limits), now_(std::move(now)) {}

LoginThrottle& LoginThrottle::Instance() {
  static LoginThrottle throttle;
  return throttle;
}

bool LoginThrottle::Blocked(std::map<std::string, Count>& table, const std::string& key, int limit,
                            Clock::time_point now) {
  auto it = table.find(key);
  if (it == table.end()) return false;
  if (now - it->second.last >= limits_.window) {
    table.erase(it);  // the window has passed: start afresh
    return false;
  }
  return it->second.failures >= limit;
}

void LoginThrottle::Add(std::map<std::string, Count>& table, const std::string& key, Clock::time_point now) {
  // Names typed at random must not grow the table without end: old entries go first.
  if (table.size() >= 10000)
    std::erase_if(table, [&](const auto& e) { return now - e.second.last >= limits_.window; });
  Count& c = table[key];
  if (c.failures > 0 && now - c.last >= limits_.window) c.failures = 0;
  ++c.failures;
  c.last = now;
}

bool LoginThrottle::Allowed(std::string_view account, std::string_view address) {
  std::lock_guard lock(mutex_);
  Clock::time_point now = now_();
  bool accountBlocked = Blocked(accounts_, db::detail::Lower(account), limits_.perAccount, now);
  bool addressBlocked = Blocked(addresses_, std::string(address), limits_.perAddress, now);
  return !accountBlocked && !addressBlocked;
}

void LoginThrottle::Failed(std::string_view account, std::string_view address) {
  std::lock_guard lock(mutex_);
  Clock::time_point now = now_();
  Add(accounts_, db::detail::Lower(account), now);
  Add(addresses_, std::string(address), now);
}

void LoginThrottle::Succeeded(std::string_view account) {
  std::lock_guard lock(mutex_);
  accounts_.erase(db::detail::Lower(account));
}

}  // namespace admin
