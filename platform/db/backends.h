// The engine backends behind Connection::Open (internal to platform/db).
#pragma once

#include <memory>
#include <string_view>

#include "platform/db/connection.h"

namespace db::detail {

std::unique_ptr<Connection> OpenSqlite(const ConnectionParams& params);
std::unique_ptr<Connection> OpenPostgres(const ConnectionParams& params);

// Valid UTF-8 without NUL bytes: a Text value that can go to the engine as text. Anything else is
// binary data (a picture, a file) and goes as a blob / bytea.
inline bool IsUtf8Text(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    size_t extra = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : 4;
    if (extra > 3 || s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace db::detail
