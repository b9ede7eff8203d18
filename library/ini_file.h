// Small ini files: "[Section]" lines followed by "Key=Value" lines. Section and key names match without
// letter case (ASCII); values are trimmed of surrounding blanks and of one pair of enclosing quotes; lines
// starting with ";" are comments. Writing keeps every other line as it was and replaces the file atomically
// (a temporary file in the same folder, then rename), so a reader never sees half a file.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/variant.h"

namespace lib {

// Value of key in section of file, or defaultValue when the file, the section or the key is missing.
std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue);
// Writes key=value into section of file, creating the file or section when missing; a key that already holds
// the value leaves the file untouched. A new file gets mode 0600 when privateFile (it holds a password), else
// 0644; an existing file keeps its mode, but privateFile narrows it to 0600. Throws std::system_error on file
// errors.
void WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value, bool privateFile = false);

// The program's own ini file (IniFile()): the text of defaultValue when there is no value.
std::string ReadIni(std::string_view section, std::string_view ident, const db::Variant& defaultValue);
// Writes VarToText(value).
void WriteIni(std::string_view section, std::string_view ident, const db::Variant& value);

}  // namespace lib
