// The routines as SQLite functions. The connection interface does not hand out the engine's handle, so they
// are installed as an automatic extension: SQLite calls RegisterRoutines on every connection it opens.
#include <sqlite3.h>

#include <mutex>
#include <string>

#include "administration/sql_routines.h"

namespace admin {

namespace {

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  }
  return false;
}

int64_t Arg(sqlite3_value** argv, int i) {
  return sqlite3_value_int64(argv[i]);
}

void ResultText(sqlite3_context* ctx, const std::string& text) {
  sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

template <std::string (*F)(int64_t, int64_t)>
void Text2(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  ResultText(ctx, F(Arg(argv, 0), Arg(argv, 1)));
}

template <std::string (*F)(int64_t, int64_t, int64_t)>
void Text3(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  ResultText(ctx, F(Arg(argv, 0), Arg(argv, 1), Arg(argv, 2)));
}

void DateDayNoFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, sql::DateDayNo(Arg(argv, 0), Arg(argv, 1)));
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Routine {
  const char* name;
  int args;
  Function function;
};

constexpr Routine kRoutines[] = {
    {"DayName", 2, Text2<sql::DayName>},
    {"DateDayNo", 2, DateDayNoFunction},
    {"DateDayName", 3, Text3<sql::DateDayName>},
    {"IntToDateStr", 2, Text2<sql::IntToDateStr>},
    {"sp_IntToTimeStr", 3, Text3<sql::sp_IntToTimeStr>},
    {"sp_MinIndexToTimeStr", 3, Text3<sql::sp_MinIndexToTimeStr>},
};

int RegisterRoutines(sqlite3* db, const char** error, const struct sqlite3_api_routines*) {
  for (const Routine& r : kRoutines) {
    const int rc = sqlite3_create_function_v2(db, r.name, r.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              r.function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      if (error != nullptr) *error = sqlite3_mprintf("cannot register the SQL routine %s", r.name);
      return rc;
    }
  }
  return SQLITE_OK;
}

}  // namespace

void InstallSqliteRoutines() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The entry point's declared type differs from what sqlite3_auto_extension takes; SQLite documents this
    // cast as the way to register one.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(RegisterRoutines));
  });
}

}  // namespace admin
