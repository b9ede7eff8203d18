// Base64 (standard alphabet, "=" padding) over the bytes of a text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lib {

// Raised for a text that is not Base64: "Base64: Incorrect string format".
class Base64Error : public std::runtime_error {
 public:
  Base64Error();
};

std::string Base64Encode(std::string_view text);
// Refuses a length that is not a multiple of 4 and characters outside the alphabet or misplaced padding.
std::string Base64Decode(std::string_view text);

}  // namespace lib
