#include "platform/db/error_kinds.h"

#include <sqlite3.h>

namespace db {

failure::Kind KindOfSqliteCode(int code) {
  using failure::Kind;
  // A missing or refused value is the value's fault, not a clash with stored data.
  if (code == SQLITE_CONSTRAINT_NOTNULL || code == SQLITE_CONSTRAINT_CHECK) return Kind::BadValue;
  switch (code & 0xff) {
    case SQLITE_FULL:
      return Kind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Kind::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
      return Kind::Unreachable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Kind::Busy;
    case SQLITE_CONSTRAINT:
      return Kind::Conflict;
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
      return Kind::BadValue;
    default:
      return Kind::Unexpected;
  }
}

failure::Kind KindOfSqlState(std::string_view state) {
  using failure::Kind;
  if (state.size() != 5) return Kind::Unexpected;
  const std::string_view cls = state.substr(0, 2);
  if (state == "53100") return Kind::DiskFull;  // disk_full
  if (state == "25006") return Kind::ReadOnly;  // read_only_sql_transaction (a standby, a read-only database)
  // connection_exception (but a protocol_violation, such as a missing parameter, is the program's own);
  // admin_shutdown, crash_shutdown, cannot_connect_now; too_many_connections
  if ((cls == "08" && state != "08P01") || state == "57P01" || state == "57P02" || state == "57P03" ||
      state == "53300")
    return Kind::Unreachable;
  // serialization_failure, deadlock_detected, lock_not_available, query_canceled (a statement timeout)
  if (cls == "40" || state == "55P03" || state == "57014") return Kind::Busy;
  // not_null_violation and check_violation are the value's fault; the rest of integrity_constraint_violation
  // (unique, foreign key) clashes with stored data.
  if (state == "23502" || state == "23514") return Kind::BadValue;
  if (cls == "23") return Kind::Conflict;
  if (cls == "22") return Kind::BadValue;  // data_exception: out of range, invalid text, bad date
  return Kind::Unexpected;
}

}  // namespace db
