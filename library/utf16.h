// UTF-8 <-> UTF-16 for the few places that count UTF-16 code units (stored layouts, the letter encoding).
#pragma once

#include <string>
#include <string_view>

namespace lib {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Appends the UTF-8 form of one code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes one code point at pos and advances pos; invalid sequences give U+FFFD and advance one byte.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace lib
