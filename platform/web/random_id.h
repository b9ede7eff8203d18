// Unguessable identifiers from the kernel's random source (session ids, tokens, file names).
#pragma once

#include <cstddef>
#include <string>

namespace web {

// 2 * bytes lower-case hex digits; throws when the kernel gives no randomness.
std::string randomHex(std::size_t bytes);

// Compares secrets in time independent of where they differ.
bool sameSecret(const std::string& a, const std::string& b);

}  // namespace web
