// How each engine's failures are told apart (failure::Kind): SQLite by its primary result code, PostgreSQL
// by the SQLSTATE of the error (and a connection that cannot be made or is lost is Unreachable whatever it
// says). The backends raise db::Error with these kinds; the tables are here so that they can be checked
// without making each failure happen.
#pragma once

#include <string_view>

#include "platform/failure/failure.h"

namespace db {

// The kind of an SQLite result code, extended (NOT NULL and CHECK constraints are told from the others) or
// primary.
failure::Kind KindOfSqliteCode(int code);
// The kind of a PostgreSQL SQLSTATE ("53100", "23505", ...); an empty or unknown one is Unexpected.
failure::Kind KindOfSqlState(std::string_view sqlstate);

}  // namespace db
