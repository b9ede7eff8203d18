/*
 * Runs look-ups, statements and dataset opens over the current session's connection, or over one
 * passed in, and keeps no state of its own. Look-ups and statements go through Guarded, which
 * stores an exception on the connection and returns a neutral value, so the user sees nothing
 * unless the caller reports it. The dataset openers do report, through ShowFailure or
 * ShowOpenError. TakeNextID goes further and ends the event when it gets no key.
 */
#include "core/data_access.h"

#include <exception>
#include <string>

#include "core/log_file.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/field.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/record_name.h"
#include "platform/web/silent_abort.h"

namespace core {
namespace {

// Runs a connection function, turning anything it still raises (GetNextID on a missing table) into the
// connection's error text and the neutral value.
template <class T, class Fn>
T Guarded(lib::Tx11AdoConnection& conn, T neutral, Fn&& fn) {
  // The type of neutral decides T, and fn's result is converted to it. That is why DCount passes
  // int64_t{0}: a plain 0 would narrow the count to int.
  try {
    return fn();
  } catch (const std::exception& e) {
    conn.KeepError(e);
    return neutral;
  }
}

// Points the dataset at the session's connection and SQL and opens it. Errors: ShowOpenError; false.
bool OpenOn(lib::Tx11AdoConnection& conn, lib::Tx60ADODataSet& ds, std::string_view SQL, bool ReadOnly,
            SqlParams params) {
  // Preparing and opening are caught apart: a failure here comes before the statement has run and
  // is reported without it, while a failed Open passes the SQL on.
  try {
    // A reused dataset may still be open on its earlier statement, so it is closed before its
    // connection and text are replaced.
    ds.Close();
    ds.SetConnection(&conn);
    ds.CommandText = std::string(SQL);
    // assign replaces the whole list, so no value of an earlier statement is left when the new one
    // has fewer markers.
    ds.Parameters.assign(params.begin(), params.end());
    ds.ReadOnly = ReadOnly;
  } catch (const std::exception& e) {
    ShowFailure(nullptr, e, "OpenDataSet");
    return false;
  }
  try {
    ds.Open();
    return true;
  } catch (const std::exception& e) {
    ShowOpenError(nullptr, "OpenDataSet", e, SQL);
    return false;
  }
}

}  // namespace

void ShowOpenError(web::Form* Form, std::string_view Where, const std::exception& Error,
                   std::string_view SQL) {
  // The statement is added to the place text, apart from the plain message meant for the user.
  ShowFailure(Form, Error,
              SQL.empty() ? std::string(Where) : std::string(Where) + " (SQL: " + std::string(SQL) + ")",
              web::Text{.en = "The data could not be read.", .ar = "تعذرت قراءة البيانات."});
}

lib::Tx11AdoConnection* SessionConnection() {
  TUniMainModule* m = UniMainModule();
  // One null test in the callers covers both a missing session and a closed connection. The
  // connection belongs to the session's module, so callers must neither delete the pointer nor
  // keep it beyond the session.
  return m && m->Conn.Connected() ? &m->Conn : nullptr;
}

db::Variant DLookup(std::string_view Table, std::string_view Field, std::string_view Criteria,
                    SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return {};
  return Guarded(*c, db::Variant(), [&] { return c->DLookup(Table, Field, Criteria, params); });
}

web::Text DLookupNames(std::string_view Table, std::string_view EnglishField, std::string_view ArabicField,
                       std::string_view Criteria, SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return {};
  std::string sql =
      "Select " + std::string(EnglishField) + ", " + std::string(ArabicField) + " From " + std::string(Table);
  // An empty Criteria must leave out the Where as well, or the statement would not parse. With
  // "Cust_id = ?" the text ends in " Where Cust_id = ? LIMIT 1".
  if (!Criteria.empty()) sql += " Where " + std::string(Criteria);
  sql += " LIMIT 1";
  db::Variant names[2];
  if (!Guarded(*c, false, [&] { return c->DLookup(sql, names, params); })) return {};
  // A null column is no name (the one-column DLookup would give it as 0).
  const auto text = [](const db::Variant& v) { return v.IsEmptyOrNull() ? std::string() : v.AsText(); };
  return web::Text{.en = text(names[0]), .ar = text(names[1])};
}

web::Text DLookupName(std::string_view Table, std::string_view EnglishField, std::string_view ArabicField,
                      std::string_view Criteria, SqlParams params) {
  const web::Text names = DLookupNames(Table, EnglishField, ArabicField, Criteria, params);
  return web::NameText(names.en, names.ar);
}

db::Variant LookupValue(std::string_view Table, std::string_view Expression, std::string_view Criteria,
                        SqlParams params) {
  return DLookup(Table, Expression, Criteria, params);
}

db::Variant DMin(std::string_view Table, std::string_view Field, std::string_view Criteria,
                 SqlParams params) {
  // The aggregate travels as the field text. When no row matches, SQL's Min still gives one row,
  // holding null.
  return DLookup(Table, "Min (" + std::string(Field) + ") As The_Min_Value", Criteria, params);
}

int64_t DCount(std::string_view Table, std::string_view Criteria, SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return 0;
  return Guarded(*c, int64_t{0}, [&] { return c->DCount(Table, Criteria, params); });
}

db::Currency DSum(std::string_view Table, std::string_view Field, std::string_view Criteria,
                  SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return {};
  // The conversion is done inside the lambda, so an exception from AsCurrency is also caught by
  // Guarded.
  return Guarded(*c, db::Currency(), [&] { return c->DSum(Table, Field, Criteria, params).AsCurrency(); });
}

db::Variant GetNextID(std::string_view Table, std::string_view Field, std::string_view Criteria,
                      SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return {};
  return Guarded(*c, db::Variant(), [&] { return c->GetNextID(Table, Field, Criteria, params); });
}

void TakeNextID(lib::TField& Key, std::string_view Table, std::string_view Criteria, SqlParams params,
                web::Form* Form) {
  db::Variant next = GetNextID(Table, Key.FieldName(), Criteria, params);
  // GetNextID gives an empty value both without a connection and after an error, so this one test
  // catches either case.
  if (next.IsEmptyOrNull()) {
    lib::Tx11AdoConnection* conn = SessionConnection();
    // The failed call left its error on the connection; with no open connection there is none to
    // ask, so an Unreachable error is built instead.
    ShowFailure(Form, conn ? conn->LastError() : db::Error(failure::Kind::Unreachable, "not connected"),
                "TakeNextID " + std::string(Table),
                web::Text{.en = "The next number could not be taken.", .ar = "تعذر تحديد الرقم التالي."});
    // Control does not come back from here, so Key keeps its old value and the caller's save goes
    // no further.
    web::Abort();
  }
  Key.SetAsVariant(next);
}

// This overload takes a script of several statements; calling the other one with an empty list
// would treat the text as a single statement.
bool ExecSQL(std::string_view SQL) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return false;
  return Guarded(*c, false, [&] { return c->Exec(SQL); });
}

bool ExecSQL(std::string_view SQL, SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return false;
  return Guarded(*c, false, [&] { return c->Exec(SQL, params); });
}

bool OpenDataSet(std::unique_ptr<lib::Tx60ADODataSet>& DataSet, std::string_view SQL, bool ReadOnly,
                 SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return false;
  if (!DataSet) DataSet = std::make_unique<lib::Tx60ADODataSet>(c);
  if (OpenOn(*c, *DataSet, SQL, ReadOnly, params)) return true;
  // This frees the caller's own dataset too, so pointers to it or to its fields must not be used
  // after a false result. If Close itself failed, the dataset may still be active and is then
  // kept.
  if (!DataSet->Active()) DataSet.reset();
  return false;
}

bool OpenDataSet(lib::Tx60ADODataSet& DataSet, std::string_view SQL, bool ReadOnly, SqlParams params) {
  lib::Tx11AdoConnection* c = SessionConnection();
  if (!c) return false;
  return OpenOn(*c, DataSet, SQL, ReadOnly, params);
}

std::unique_ptr<lib::Tx60ADODataSet> OpenDataSetFn(std::unique_ptr<lib::Tx60ADODataSet> DataSet,
                                                   std::string_view SQL, bool ReadOnly, SqlParams params) {
  // DataSet is owned by this function, so a dataset passed in is destroyed on failure even if
  // OpenDataSet left it in place.
  if (!OpenDataSet(DataSet, SQL, ReadOnly, params)) return nullptr;
  return DataSet;
}

bool OpenServerDataSet(std::unique_ptr<lib::Tx60ADODataSet>& DataSet, std::string_view SQL, bool ReadOnly,
                       SqlParams params) {
  return OpenDataSet(DataSet, SQL, ReadOnly, params);
}

std::unique_ptr<lib::Tx60ADODataSet> OpenRecordset(lib::Tx11AdoConnection& Connection, std::string_view SQL,
                                                   bool ReadOnly, SqlParams params) {
  // A closed connection gives null with no message, whereas a failed open below is reported; a
  // caller seeing null cannot assume the user was told.
  if (!Connection.Connected()) return nullptr;
  auto ds = Connection.OpenRecordSet(SQL, ReadOnly, params);
  // The connection's text already ends with the statement.
  if (!ds) ShowOpenError(nullptr, "OpenRecordset", Connection.LastError(), {});
  return ds;
}

// The constant true lets a screen that tests the result carry on.
bool AfterDataSetChange(lib::Tx60ADODataSet*, std::string_view, int) {
  return true;
}

}  // namespace core
