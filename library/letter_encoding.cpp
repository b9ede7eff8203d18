#include "library/letter_encoding.h"

#include "library/utf16.h"

namespace lib {

std::string EncodeLetters(std::string_view text) {
  std::string out;
  for (char16_t c : Utf8ToUtf16(text)) {
    out += static_cast<char>('A' + c % 16);
    // Codes above 255 give characters beyond "P"; above U+007F they need more than one byte of UTF-8.
    AppendUtf8(out, static_cast<char32_t>('A' + c / 16));
  }
  return out;
}

std::string DecodeLetters(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  std::u16string decoded;
  for (size_t i = 0; i + 1 < units.size(); i += 2) {
    decoded += static_cast<char16_t>((units[i] - 65) + 16 * (units[i + 1] - 65));
  }
  return Utf16ToUtf8(decoded);
}

}  // namespace lib
