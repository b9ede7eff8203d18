// The letter encoding that older databases kept passwords in: every UTF-16 code unit c becomes the two
// letters 'A' + c mod 16 and 'A' + c div 16. It has no key and protects nothing; it is kept only to read
// values stored that way (new passwords are hashed).
#pragma once

#include <string>
#include <string_view>

namespace lib {

std::string EncodeLetters(std::string_view text);  // UTF-8 in, ASCII out: 'abc' -> 'BGCGDG'
// A trailing odd character is ignored; a pair that decodes to a lone surrogate gives U+FFFD.
std::string DecodeLetters(std::string_view text);

}  // namespace lib
