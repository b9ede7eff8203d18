// Names of new databases, checked on the server whatever the browser's key filter let through. The same
// rule serves both engines: a PostgreSQL database name (quoted as an identifier) and an SQLite file name
// in the data folder (so no name can reach another folder).
#pragma once

#include <string>
#include <string_view>

namespace admin {

// Letters "A" to "Z" and "a" to "z", digits, "_", "-", "(" and ")".
bool IsDatabaseNameChar(char c);
// Not blank, at most 63 characters (PostgreSQL's limit), every character allowed.
bool IsValidDatabaseName(std::string_view name);
// The text with every character IsDatabaseNameChar refuses dropped, as the name boxes do with keys.
std::string FilterDatabaseName(std::string_view text);
// A PostgreSQL identifier in double quotes, each '"' doubled.
std::string QuotePgIdentifier(std::string_view name);

// The extension of the SQLite database files the program makes and uses.
inline constexpr std::string_view kSqliteFileExt = ".db";

}  // namespace admin
