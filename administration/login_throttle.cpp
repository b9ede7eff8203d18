#include "administration/login_throttle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// The width of LoginAttempts.Attempt_key. A typed name may be of any length; longer keys are cut at a
// character boundary, so the stored text stays valid UTF-8.
constexpr size_t kKeyWidth = 120;

// Every reservation reads, decides and writes under this one key lock, so two processes never both take
// the last free attempt.
constexpr std::string_view kLockName = "LoginAttempts";

std::string Key(std::string_view prefix, std::string_view text) {
  std::string key = std::string(prefix) + std::string(text);
  if (key.size() > kKeyWidth) {
    size_t n = kKeyWidth;
    while (n > 0 && (static_cast<unsigned char>(key[n]) & 0xC0) == 0x80) --n;
    key.resize(n);
  }
  return key;
}

// Accounts, addresses and their pairs share the table; the prefixes keep a name typed as "addr:..." off an
// address's count.
std::string AccountKey(std::string_view account) {
  return Key("user:", db::detail::Lower(account));
}
std::string AddressKey(std::string_view address) {
  return Key("addr:", address);
}

// The pairs of an account begin with a fixed-width digest of its name, so that a long name is never cut
// into another's and Lift finds every address of one account by that beginning. FNV-1a: the same in every
// process and every build.
std::string PairPrefix(std::string_view account) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : db::detail::Lower(account)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string prefix = "pair:";
  for (int shift = 60; shift >= 0; shift -= 4) prefix += digits[(h >> shift) & 0xF];
  return prefix + "|";
}
std::string PairKey(std::string_view account, std::string_view address) {
  return Key(PairPrefix(account), address);
}

int64_t Seconds(std::chrono::seconds s) {
  return s.count();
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

LoginThrottle::Count LoginThrottle::Read(db::Connection& conn, const std::string& key, int64_t now) const {
  const std::vector<db::Variant> params = {key};
  const auto r = conn.Query("SELECT Failures, Attempt_time FROM LoginAttempts WHERE Attempt_key = ?", params);
  Count c;
  if (r.rows.empty()) return c;
  c.last = std::min(r.rows[0][1].AsInt(), now);
  // A count that has been quiet for the whole forget time starts afresh.
  if (c.last > now - Seconds(limits_.forget)) c.attempts = r.rows[0][0].AsInt();
  return c;
}

int64_t LoginThrottle::Wait(const Count& count, int freeAttempts, int64_t now) const {
  if (count.attempts < freeAttempts) return 0;
  // Doubling per attempt past the free ones; the shift is bounded before it could overflow.
  const int64_t beyond = std::min<int64_t>(count.attempts - freeAttempts, 30);
  const int64_t delay = std::min(Seconds(limits_.firstDelay) << beyond, Seconds(limits_.maxDelay));
  return std::max<int64_t>(0, count.last + delay - now);
}

LoginThrottle::Reservation LoginThrottle::Reserve(db::Connection* conn, std::string_view account,
                                                  std::string_view address) {
  Reservation out;
  if (conn == nullptr) {
    out.counted = true;
    return out;
  }
  const int64_t now = NowSeconds();
  enum { kPair, kAddress, kAccount, kCounts };
  const std::string keys[kCounts] = {PairKey(account, address), AddressKey(address), AccountKey(account)};
  db::Transaction tx(*conn);
  conn->LockKeys(kLockName);
  Count counts[kCounts];
  for (int i = 0; i < kCounts; ++i) counts[i] = Read(*conn, keys[i], now);
  // The account's count holds only an address that has failed on it: the right password from anywhere
  // else is checked at once.
  const std::pair<int64_t, Hold> waits[] = {
      {Wait(counts[kPair], limits_.perPair, now), Hold::AccountFromAddress},
      {Wait(counts[kAddress], limits_.perAddress, now), Hold::Address},
      {counts[kPair].attempts > 0 ? Wait(counts[kAccount], limits_.perAccount, now) : 0, Hold::Account}};
  for (const auto& [wait, hold] : waits) {
    if (wait > out.wait.count()) {
      out.wait = std::chrono::seconds(wait);
      out.heldBy = hold;
    }
  }
  if (out.wait.count() > 0) {
    tx.Commit();
    return out;
  }
  constexpr std::string_view kCount =
      "INSERT INTO LoginAttempts (Attempt_key, Failures, Attempt_time) VALUES (?, ?, ?) "
      "ON CONFLICT (Attempt_key) DO UPDATE SET Failures = excluded.Failures, "
      "Attempt_time = excluded.Attempt_time";
  for (int i = 0; i < kCounts; ++i) {
    const std::vector<db::Variant> params = {keys[i], counts[i].attempts + 1, now};
    conn->Execute(kCount, params);
  }
  // Names typed at random must not grow the table without end: counts past their forget time go.
  const std::vector<db::Variant> prune = {now - Seconds(limits_.forget)};
  conn->Execute("DELETE FROM LoginAttempts WHERE Attempt_time <= ?", prune);
  tx.Commit();
  out.counted = true;
  return out;
}

void LoginThrottle::Succeeded(db::Connection* conn, std::string_view account, std::string_view address) {
  if (conn == nullptr) return;
  db::Transaction tx(*conn);
  conn->LockKeys(kLockName);
  // The account's own count and this address's go; a guesser at another address stays held by its pair.
  for (const std::string& key : {AccountKey(account), PairKey(account, address)})
    conn->Execute("DELETE FROM LoginAttempts WHERE Attempt_key = ?", std::vector<db::Variant>{key});
  conn->Execute("UPDATE LoginAttempts SET Failures = Failures - 1 WHERE Attempt_key = ? AND Failures > 0",
                std::vector<db::Variant>{AddressKey(address)});
  tx.Commit();
}

void LoginThrottle::Lift(db::Connection& conn, std::string_view account) {
  db::Transaction tx(conn);
  conn.LockKeys(kLockName);
  conn.Execute("DELETE FROM LoginAttempts WHERE Attempt_key = ?",
               std::vector<db::Variant>{AccountKey(account)});
  // The prefix is "pair:" and hexadecimal digits: nothing LIKE would read as a wildcard.
  conn.Execute("DELETE FROM LoginAttempts WHERE Attempt_key LIKE ?",
               std::vector<db::Variant>{PairPrefix(account) + "%"});
  tx.Commit();
}

LoginThrottle::AccountState LoginThrottle::State(db::Connection& conn, std::string_view account) {
  const int64_t now = NowSeconds();
  const Count c = Read(conn, AccountKey(account), now);
  return {c.attempts, std::chrono::seconds(Wait(c, limits_.perAccount, now))};
}

}  // namespace admin
