// Stored passwords: Argon2id hashes (libsodium's "$argon2id$..." strings). Values that older databases
// kept in the letter encoding are still recognised, so a migrated user can log in once and have the value
// rehashed at that login. An empty stored value never matches anything.
#pragma once

#include <string>
#include <string_view>

namespace admin {

// A fresh Argon2id hash of password (interactive limits); throws std::runtime_error when out of memory.
std::string HashPassword(std::string_view password);

enum class PasswordMatch {
  No,
  Yes,
  YesRehash,  // right, but the stored value is the old letter encoding (or a weaker hash): store a new one
};

// Compares a typed password with a stored value. An empty typed password or stored value is No.
PasswordMatch VerifyPassword(std::string_view stored, std::string_view password);

// True when stored is one of our hashes (so never shown, and never mistaken for a letter encoding).
bool IsPasswordHash(std::string_view stored);
// True when stored is one of our hashes and password (not empty) matches it.
bool VerifyPasswordHash(std::string_view stored, std::string_view password);

}  // namespace admin
