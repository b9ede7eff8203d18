// The library's trace log: whole UTF-8 lines appended to LogFile(), created when missing. Appends from
// different sessions are serialised, so lines never interleave.
#pragma once

#include <string>
#include <string_view>

namespace lib {

// Throws std::system_error when the file cannot be opened or written.
void TraceLog(std::string_view text);
// Same, to a given file (the core's log uses its own file name).
void AppendLogLine(const std::string& file, std::string_view text);

}  // namespace lib
