// The date and time routines that report queries call inside SQL ("dbo.IntToDateStr(Trans_date, 0)"):
// one C++ implementation, registered as SQLite functions, and the same behaviour as PostgreSQL functions in
// the schema dbo.
//
// Week days run from Saturday = 1 to Friday = 7. right_left 0 asks for the English (left-to-right) form,
// 1 for the Arabic one. Bad input never fails a query: an invalid date gives 0 or the empty text. A NULL
// argument gives NULL on both engines.
//
// The backup-pruning procedures of older databases (deleting files named by SQL) are deliberately not
// provided: SQL must not be able to delete files on the server.
#pragma once

#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace admin {

namespace sql {

// "Saturday" .. "Friday" (right_left 0) or the Arabic names (1); "" for any other day or right_left.
std::string DayName(int64_t day_no, int64_t right_left);
// Week day of an integer date yyyymmdd: Gregorian, or Hijri when hijri is 1 (the system's arithmetic
// Hijri calendar, years 1300 to 1499). 0 for a date that does not exist.
int DateDayNo(int64_t date, int64_t hijri);
std::string DateDayName(int64_t date, int64_t hijri, int64_t right_left);
// "dd/mm/yyyy" (right_left 0), "yyyy/mm/dd" (1), the eight digits unchanged otherwise; "" unless the value
// has the shape of a date (eight digits, month 1 to 12, day 1 to 31).
std::string IntToDateStr(int64_t date, int64_t right_left);
// A time hour * 100 + minute as "HH:MM", with "a"/"p" (or "ص"/"م" for right_left 1) and a 12-hour clock
// when show_am is 1; "" for 0 or less.
std::string sp_IntToTimeStr(int64_t value, int64_t show_am, int64_t right_left);
// The same for a count of minutes since midnight.
std::string sp_MinIndexToTimeStr(int64_t value, int64_t show_am, int64_t right_left);

}  // namespace sql

// Makes every SQLite connection opened afterwards in this process carry the routines (an SQLite automatic
// extension). Call once at program start, before the first connection; calling again does nothing.
void InstallSqliteRoutines();

// Puts the routines into a database. PostgreSQL: creates the schema dbo and (re)creates the functions, in
// one transaction. SQLite: the functions live in the connection, not the file; this checks that
// InstallSqliteRoutines ran before the connection was opened and throws db::Error if not.
void InstallRoutines(db::Connection& conn);

}  // namespace admin
