// The small pieces of HTTP text the server reads itself: percent-encoded paths, query strings and
// header values, and cookies. Malformed input gives nullopt, never an exception.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// Decodes %XX escapes (and "+" as a space when plusIsSpace, as in query strings); nullopt for a "%" not
// followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);

// The decoded value of name in a query string ("a=1&b=x%20y"); "" when absent; nullopt when malformed.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

// The value of cookie name in a Cookie header ("a=1; sid=abc"); "" when absent.
std::string cookieValue(std::string_view header, std::string_view name);

}  // namespace web
