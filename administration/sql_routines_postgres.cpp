// The routines as PostgreSQL functions in the schema dbo, with the same answers as the C++ ones (the tests
// compare them case by case). Hijri week days use the day number of the system's arithmetic calendar.
#include <string>
#include <vector>

#include "administration/sql_routines.h"
#include "platform/calendar/hijri_year.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// The order of the statements matters: the schema comes first, DateDayName stands after DayName
// and DateDayNo, and both time routines stand after TimeText, because PostgreSQL by default checks
// the body of an SQL-language function when it is created and refuses calls to functions it cannot
// find. STRICT is what returns NULL for a NULL argument, without a test in any body. The unquoted
// names are folded to lower case, so queries may write them in any case but must not quote the
// mixed-case form.
const std::vector<std::string>& PostgresRoutines() {
  // In the Hijri branch of DateDayNo, odd months have 30 days and even ones 29, with a 30th day in
  // month 12 of a leap year. For 14450101 the day number n is (1444 * 10631 + 14) / 30 = 511705,
  // plus day 1, plus 0 for the months before, plus 227015, which makes 738721; (n + 6) % 7 + 1
  // then gives 4, Tuesday. The Gregorian branch starts from PostgreSQL's dow, where Sunday is 0,
  // so Saturday's 6 becomes (6 + 1) % 7 + 1 = 1.
  static const std::vector<std::string> statements = {
      "CREATE SCHEMA IF NOT EXISTS dbo",

      "CREATE OR REPLACE FUNCTION dbo.DayName(day_no integer, right_left integer) RETURNS varchar "
      "LANGUAGE sql IMMUTABLE STRICT AS $$ "
      "SELECT CASE WHEN day_no NOT BETWEEN 1 AND 7 THEN '' "
      "WHEN right_left = 0 THEN "
      "(ARRAY['Saturday','Sunday','Monday','Tuesday','Wednesday','Thursday','Friday'])"
      "[day_no] "
      "WHEN right_left = 1 THEN "
      "(ARRAY['السبت','الاحد','الاثنين','الثلاثاء','الاربعاء','الخميس','الجمعة'])[day_no] "
      "ELSE '' END::varchar $$",

      "CREATE OR REPLACE FUNCTION dbo.DateDayNo(p_date integer, hijri integer) RETURNS integer "
      "LANGUAGE plpgsql IMMUTABLE STRICT AS $$ "
      "DECLARE y integer := p_date / 10000; m integer := p_date / 100 % 100; d integer := p_date % 100; "
      "n bigint; month_days integer; "
      "BEGIN "
      "IF p_date <= 0 OR m < 1 OR m > 12 OR d < 1 THEN RETURN 0; END IF; "
      "IF hijri = 1 THEN "
      "  IF y < " +
          std::to_string(calendar::kFirstHijriYear) + " OR y > " + std::to_string(calendar::kLastHijriYear) +
          " THEN RETURN 0; END IF; "
          "  month_days := CASE WHEN m % 2 = 1 OR (m = 12 AND (11 * y + 14) % 30 < 11) THEN 30 ELSE 29 END; "
          "  IF d > month_days THEN RETURN 0; END IF; "
          "  n := ((y - 1)::bigint * 10631 + 14) / 30 + d + ((m - 1) * 59 + 1) / 2 + 227015; "
          "  RETURN (n + 6) % 7 + 1; "
          "END IF; "
          "IF y < 1 OR y > 9999 OR "
          "   d > extract(day FROM make_date(y, m, 1) + interval '1 month' - interval '1 day') THEN RETURN "
          "0; "
          "END IF; "
          "RETURN (extract(dow FROM make_date(y, m, d))::integer + 1) % 7 + 1; "
          "END $$",

      "CREATE OR REPLACE FUNCTION dbo.DateDayName(p_date integer, hijri integer, right_left integer) "
      "RETURNS varchar LANGUAGE sql IMMUTABLE STRICT AS $$ "
      "SELECT dbo.DayName(dbo.DateDayNo(p_date, hijri), right_left) $$",

      "CREATE OR REPLACE FUNCTION dbo.IntToDateStr(p_date integer, right_left integer) RETURNS varchar "
      "LANGUAGE sql IMMUTABLE STRICT AS $$ "
      "SELECT CASE WHEN p_date < 10000101 OR p_date > 99991231 OR p_date / 100 % 100 NOT BETWEEN 1 AND 12 "
      "  OR p_date % 100 NOT BETWEEN 1 AND 31 THEN '' "
      "WHEN right_left = 0 THEN to_char(p_date % 100, 'FM00') || '/' || to_char(p_date / 100 % 100, 'FM00') "
      "  || '/' || (p_date / 10000)::text "
      "WHEN right_left = 1 THEN (p_date / 10000)::text || '/' || to_char(p_date / 100 % 100, 'FM00') || '/' "
      "  || to_char(p_date % 100, 'FM00') "
      "ELSE p_date::text END::varchar $$",

      // The formatting both time routines share, from hour and minute already taken apart.
      "CREATE OR REPLACE FUNCTION dbo.TimeText(h bigint, m bigint, show_am integer, right_left integer) "
      "RETURNS varchar LANGUAGE sql IMMUTABLE STRICT AS $$ "
      "SELECT (CASE WHEN hh < 10 THEN '0' ELSE '' END || hh::text || ':' || CASE WHEN m < 10 THEN '0' ELSE "
      "'' END "
      "  || m::text || CASE WHEN show_am <> 1 THEN '' "
      "  WHEN right_left = 1 THEN CASE WHEN h > 11 THEN 'م' ELSE 'ص' END "
      "  ELSE CASE WHEN h > 11 THEN 'p' ELSE 'a' END END)::varchar "
      "FROM (SELECT CASE WHEN show_am = 1 AND h > 12 THEN h - 12 ELSE h END AS hh) AS x $$",

      // The time as hour * 100 + minute.
      "CREATE OR REPLACE FUNCTION dbo.sp_IntToTimeStr(f_value integer, show_am integer, right_left integer) "
      "RETURNS varchar LANGUAGE sql IMMUTABLE STRICT AS $$ "
      "SELECT CASE WHEN f_value <= 0 THEN ''::varchar "
      "ELSE dbo.TimeText(f_value / 100, f_value % 100, show_am, right_left) END $$",

      // The time as minutes since midnight.
      "CREATE OR REPLACE FUNCTION dbo.sp_MinIndexToTimeStr(f_value integer, show_am integer, right_left "
      "integer) "
      "RETURNS varchar LANGUAGE sql IMMUTABLE STRICT AS $$ "
      "SELECT CASE WHEN f_value <= 0 THEN ''::varchar "
      "ELSE dbo.TimeText(f_value / 60, f_value % 60, show_am, right_left) END $$",
  };
  return statements;
}

}  // namespace

// Nothing is stored for SQLite, so that branch only probes the connection; the PostgreSQL branch
// writes to the database and can be repeated, since its statements create or replace. PostgreSQL
// does not let CREATE OR REPLACE change a function's return type or rename its parameters, so such
// an edit needs a DROP FUNCTION first.
void InstallRoutines(db::Connection& conn) {
  if (conn.GetEngine() == db::Engine::SQLite) {
    try {
      // One routine stands for all of them, because RegisterRoutines adds the whole table to a
      // connection or reports an error.
      conn.Query("SELECT DayName(1, 0)");
    } catch (const db::Error& e) {
      throw db::Error(std::string("The SQL date and time routines are missing on this SQLite connection "
                                  "(InstallSqliteRoutines must run before it is opened): ") +
                      e.what());
    }
    return;
  }
  // PostgreSQL's schema statements take part in transactions. If Execute throws, Commit is never
  // reached, so a database does not end up with half of the functions replaced.
  db::Transaction tx(conn);
  for (const std::string& statement : PostgresRoutines()) conn.Execute(statement);
  tx.Commit();
}

}  // namespace admin
