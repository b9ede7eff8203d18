#include "platform/web/typed_text.h"

namespace web {

namespace {

// The code point at text[i] and its length in bytes; length 0 when the bytes there are not UTF-8.
char32_t decode(std::string_view text, std::size_t i, std::size_t& length) {
  length = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    length = 1;
    return c;
  }
  const std::size_t extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
  if (extra == 0 || i + extra >= text.size()) return 0;
  char32_t cp = c & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are not UTF-8.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  length = extra + 1;
  return cp;
}

bool isControl(char32_t cp, bool multiLine) {
  if (multiLine && (cp == '\t' || cp == '\n' || cp == '\r')) return false;
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string TypedTextProblem(std::string_view text, bool multiLine) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    const char32_t cp = decode(text, i, length);
    if (length == 0) return "the text is not valid UTF-8";
    if (cp == '\r' || cp == '\n') {
      if (!multiLine) return "one line only";
    } else if (isControl(cp, multiLine)) {
      return "the text holds a control character";
    }
    i += length;
  }
  return {};
}

}  // namespace web
