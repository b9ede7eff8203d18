// Stored passwords: Argon2id hashes (libsodium's "$argon2id$..." strings). Values that older databases
// kept in the letter encoding are still recognised, so a migrated user can log in once and have the value
// rehashed at that login. An empty stored value never matches anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace admin {

// A fresh Argon2id hash of password at OWASP's recommended minimum (9 MiB and four passes, the same defence
// as 19 MiB and two); throws std::runtime_error when out of memory.
std::string HashPassword(std::string_view password);

enum class PasswordMatch {
  No,
  Yes,
  YesRehash,  // right, but the stored value is the old letter encoding or a hash of other limits: store a new
              // one
};

// Compares a typed password with a stored value. An empty typed password or stored value is No.
PasswordMatch VerifyPassword(std::string_view stored, std::string_view password);

// The same work as checking a password against a stored hash, against a hash of nothing anybody knows:
// a login name that does not exist (or holds no hash) costs what a known one does, so the time of a
// refusal does not tell which names exist. Always false.
bool VerifyAgainstDummy(std::string_view password);

// How many Argon2id checks this process has run (VerifyPassword and VerifyAgainstDummy): the figure the
// login tests and benchmarks count checks by.
uint64_t PasswordHashChecks();

// True when stored is one of our hashes (so never shown, and never mistaken for a letter encoding).
bool IsPasswordHash(std::string_view stored);
// True when stored is one of our hashes and password (not empty) matches it.
bool VerifyPasswordHash(std::string_view stored, std::string_view password);

}  // namespace admin
