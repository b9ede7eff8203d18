// Secret settings (service passwords for SMS, mail, e-claims) are sealed before they reach the Settings
// table: XSalsa20-Poly1305 with a key kept in a file outside the database, readable by the server's user only
// (0600). A database copied elsewhere carries no usable secret; losing the key file means typing the
// passwords again.
//
//   SealSecret("pw")            -> "sealed:v1:<base64 of nonce and ciphertext>"
//   OpenSecret(sealed)          -> "pw"; nullopt for a text that is not sealed (a value written before
//   sealing
//                                  existed, which the settings loader then takes as it stands)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace admin {

// The key file; created with a fresh random key on first use. Default: the program folder's
// "Sorvaldinet.key".
void SetSecretKeyFile(std::string path);

std::string SealSecret(std::string_view plain);
// Also nullopt for a sealed text that does not open with this key (tampered, or sealed under another key).
std::optional<std::string> OpenSecret(std::string_view sealed);

// Hands the two routines to the core's settings loader.
void RegisterSecretStore();

}  // namespace admin
