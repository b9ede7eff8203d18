#include "administration/login_throttle.h"

#include <utility>
#include <vector>

#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// The width of LoginAttempts.Attempt_key. A typed name may be of any length; longer keys are cut at a
// character boundary, so the stored text stays valid UTF-8.
constexpr size_t kKeyWidth = 120;

std::string Key(std::string_view prefix, std::string_view text) {
  std::string key = std::string(prefix) + std::string(text);
  if (key.size() > kKeyWidth) {
    size_t n = kKeyWidth;
    while (n > 0 && (static_cast<unsigned char>(key[n]) & 0xC0) == 0x80) --n;
    key.resize(n);
  }
  return key;
}

// Accounts and addresses share the table; the prefixes keep a name typed as "addr:..." off an address's
// count.
std::string AccountKey(std::string_view account) {
  return Key("user:", db::detail::Lower(account));
}
std::string AddressKey(std::string_view address) {
  return Key("addr:", address);
}

}  // namespace

LoginThrottle::LoginThrottle() : LoginThrottle(Limits{}) {}

LoginThrottle::LoginThrottle(Limits limits, std::function<Clock::time_point()> now)
    : limits_(limits), now_(std::move(now)) {}

LoginThrottle& LoginThrottle::Instance() {
  static LoginThrottle throttle;
  return throttle;
}

int64_t LoginThrottle::NowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count();
}

int64_t LoginThrottle::WindowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(limits_.window).count();
}

bool LoginThrottle::Allowed(db::Connection* conn, std::string_view account, std::string_view address) {
  if (conn == nullptr) return true;
  const std::string accountKey = AccountKey(account);
  const std::string addressKey = AddressKey(address);
  // A count whose last failure is a whole window old no longer counts; the next failure starts it afresh.
  const std::vector<db::Variant> params = {accountKey, addressKey, NowSeconds() - WindowSeconds()};
  const auto r = conn->Query(
      "SELECT Attempt_key, Failures FROM LoginAttempts WHERE Attempt_key IN (?, ?) AND Attempt_time > ?",
      params);
  for (const auto& row : r.rows) {
    const std::string key = row[0].AsText();
    const int64_t failures = row[1].AsInt();
    if (key == accountKey && failures >= limits_.perAccount) return false;
    if (key == addressKey && failures >= limits_.perAddress) return false;
  }
  return true;
}

void LoginThrottle::Failed(db::Connection* conn, std::string_view account, std::string_view address) {
  if (conn == nullptr) return;
  const int64_t now = NowSeconds();
  const int64_t stale = now - WindowSeconds();
  // One statement per key: two processes counting the same key at once both count, neither fails.
  constexpr std::string_view kCount =
      "INSERT INTO LoginAttempts (Attempt_key, Failures, Attempt_time) VALUES (?, 1, ?) "
      "ON CONFLICT (Attempt_key) DO UPDATE SET "
      "Failures = CASE WHEN LoginAttempts.Attempt_time <= ? THEN 1 ELSE LoginAttempts.Failures + 1 END, "
      "Attempt_time = excluded.Attempt_time";
  db::Transaction tx(*conn);
  for (const std::string& key : {AccountKey(account), AddressKey(address)}) {
    const std::vector<db::Variant> params = {key, now, stale};
    conn->Execute(kCount, params);
  }
  // Names typed at random must not grow the table without end: counts past their window go.
  const std::vector<db::Variant> prune = {stale};
  conn->Execute("DELETE FROM LoginAttempts WHERE Attempt_time <= ?", prune);
  tx.Commit();
}

void LoginThrottle::Succeeded(db::Connection* conn, std::string_view account) {
  if (conn == nullptr) return;
  const std::vector<db::Variant> params = {AccountKey(account)};
  db::Transaction tx(*conn);
  conn->Execute("DELETE FROM LoginAttempts WHERE Attempt_key = ?", params);
  tx.Commit();
}

}  // namespace admin
