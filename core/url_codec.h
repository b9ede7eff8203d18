// The URL codec through which user names, passwords and account tokens travel between the screens and the
// account services. Texts are UTF-8.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// A text that is not a valid URL-encoded string; the message names the position (1-based) of the "%".
class UrlDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Letters, digits and ! $ ' ( ) * - . @ _ stay; a space becomes "+"; every other byte becomes "%XX"
// (uppercase hexadecimal).
std::string UrlEncode(std::string_view text);
// "+" becomes a space, "%%" a "%", "%XX" that byte; anything else is taken as it stands. Throws
// UrlDecodeError for a "%" with fewer than two characters after it or followed by non-hexadecimal ones.
std::string UrlDecode(std::string_view text);

}  // namespace core
