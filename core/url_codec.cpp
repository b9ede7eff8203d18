/*
 * Percent-codes a text byte by byte and reads it back. UrlEncode asks StaysAsIs about each byte;
 * UrlDecode joins digit pairs through HexValue, where -1 marks a wrong digit. Neither looks at
 * whole UTF-8 letters, so a two-byte letter outside ASCII gives two codes, and the round trip
 * returns the same bytes.
 */
#include "core/url_codec.h"

#include <string>

namespace core {
namespace {

bool StaysAsIs(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '@':
    case '_':
      return true;
    default:
      return false;
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Unsigned, because a byte from 0x80 up is negative where char is signed, and c >> 4 would
    // then index before kHex. 0xC3 gives "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (StaysAsIs(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c != '%') {
      out += c;
    } else if (i + 1 < text.size() && text[i + 1] == '%') {
      // Tested before the length check below, so "%%" may end the text, while "%4" at the end
      // throws.
      out += '%';
      ++i;
    } else if (i + 2 >= text.size()) {
      throw UrlDecodeError("Error decoding URL style (%XX) encoded string at position " +
                           std::to_string(i + 1));
    } else {
      int hi = HexValue(text[i + 1]);
      int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) {
        throw UrlDecodeError("Invalid URL encoded character (" + std::string(text.substr(i, 3)) +
                             ") at position " + std::to_string(i + 1));
      }
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    }
  }
  return out;
}

}  // namespace core
