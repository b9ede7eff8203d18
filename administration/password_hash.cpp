#include "administration/password_hash.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "library/letter_encoding.h"

namespace admin {

namespace {

void InitSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("The password library could not start.");
}

// The old letter encoding writes two characters per UTF-16 unit, so its length is even. (Characters
// above U+00FF give a second character past 'P', so the letters alone prove nothing.)
bool LooksLetterEncoded(std::string_view s) {
  return !s.empty() && s.size() % 2 == 0;
}

std::atomic<uint64_t> checksRun{0};

// Argon2id at OWASP's recommended minimum, in the form of it that costs a login least here: 9 MiB of memory,
// four passes, one lane (libsodium's only one), which OWASP lists as the same defence as 19 MiB and two
// passes. A check costs well under a tenth of a second of one core, where the library's "interactive"
// limits (64 MiB, two passes) cost several times that; the smaller block of memory also stays in the
// processor's cache while several logins are checked at once.
constexpr unsigned long long kOpsLimit = 4;
constexpr size_t kMemLimit = 9u * 1024u * 1024u;

bool VerifyHash(const std::string& stored, std::string_view password) {
  checksRun.fetch_add(1, std::memory_order_relaxed);
  return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

// A hash of random bytes, made once, with the same limits as every stored one.
const std::string& DummyHash() {
  static const std::string hash = [] {
    InitSodium();
    unsigned char secret[32];
    randombytes_buf(secret, sizeof secret);
    return HashPassword(std::string_view(reinterpret_cast<const char*>(secret), sizeof secret));
  }();
  return hash;
}

}  // namespace

bool VerifyAgainstDummy(std::string_view password) {
  VerifyHash(DummyHash(), password);
  return false;
}

uint64_t PasswordHashChecks() {
  return checksRun.load(std::memory_order_relaxed);
}

bool IsPasswordHash(std::string_view stored) {
  return stored.rfind("$argon2id$", 0) == 0;
}

std::string HashPassword(std::string_view password) {
  InitSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOpsLimit, kMemLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("The password could not be hashed (out of memory).");
  return out;
}

bool VerifyPasswordHash(std::string_view stored, std::string_view password) {
  return IsPasswordHash(stored) && VerifyPassword(stored, password) != PasswordMatch::No;
}

PasswordMatch VerifyPassword(std::string_view stored, std::string_view password) {
  if (stored.empty() || password.empty()) return PasswordMatch::No;
  if (IsPasswordHash(stored)) {
    InitSodium();
    std::string s(stored);  // libsodium wants a terminated string
    if (!VerifyHash(s, password)) return PasswordMatch::No;
    // A hash of other limits (older, or costlier than a login may be) is replaced at this login.
    bool other = crypto_pwhash_str_needs_rehash(s.c_str(), kOpsLimit, kMemLimit) != 0;
    return other ? PasswordMatch::YesRehash : PasswordMatch::Yes;
  }
  if (!LooksLetterEncoded(stored)) return PasswordMatch::No;
  std::string decoded = lib::DecodeLetters(stored);
  // Both sides have the same length here, so a constant-time compare is possible and cheap.
  if (decoded.size() != password.size() ||
      sodium_memcmp(decoded.data(), password.data(), password.size()) != 0)
    return PasswordMatch::No;
  return PasswordMatch::YesRehash;
}

}  // namespace admin
