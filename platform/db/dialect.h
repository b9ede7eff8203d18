// The house SQL dialect and its translation for each engine.
//
// Screens write one form of SQL: standard SQL both engines accept (LIMIT, ||, COALESCE, CASE), unquoted
// identifiers, optional [Name] brackets, "?" parameter markers and dbo. prefixes on routines.
// Translation leaves quoted literals and comments alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace db {

// SQLite: [Name] kept (SQLite reads it), "dbo." prefixes removed.
// PostgreSQL: [Name] becomes the unquoted Name (a reserved word or a name with other characters becomes
// "name" in lower case, see QuoteName), "?" markers become $1, $2, ...
// Dollar-quoted bodies ($$ ... $$) are left alone too.
std::string TranslateSql(std::string_view sql, Engine engine);

// Splits a script at ";" outside quoted text and comments; pieces are trimmed and blank ones dropped.
std::vector<std::string> SplitStatements(std::string_view script);

// Whether a statement changes the schema: its first word (after white space and comments) is CREATE,
// ALTER or DROP.
bool IsSchemaChange(std::string_view sql);

// A name made safe as an identifier: letters, digits and "_" only, not starting with a digit; anything
// else throws db::Error. Used where a table or column name cannot be a bound parameter.
const std::string& CheckIdentifier(const std::string& name);

// A checked name (CheckIdentifier) as generated DDL writes it: as it stands, except reserved words
// (Order, Group, User, ...), which are quoted: [Order] for SQLite, "order" for PostgreSQL, the same
// name a bracketed [Order] in house SQL translates to.
std::string QuoteName(std::string_view name, Engine engine);

}  // namespace db
