/*
 * Holds the SQL of the administration screens and of the directory import, and turns rows into
 * plain structures where a screen needs them. Functions that take a connection run on the
 * caller's, so the import can call them within its own transaction. Values go in as parameters,
 * whose order must follow the question marks. Beginning and committing a transaction is left to
 * the caller.
 */
#include "administration/administration_records.h"

#include "core/data_access.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// Reads columns by position, so Sql must select User_id, Parent_id, User_name and Features in that
// order.
std::vector<AccountRow> ReadAccounts(db::Connection& Conn, const char* Sql) {
  std::vector<AccountRow> out;
  for (const db::Row& row : Conn.Query(Sql).rows) {
    AccountRow a;
    a.User_id = static_cast<int32_t>(row[0].AsInt());
    a.Parent_id = static_cast<int32_t>(row[1].AsInt());
    a.User_name = row[2].AsText();
    a.Features = static_cast<int32_t>(row[3].AsInt());
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace

std::vector<AccountRow> ListAccounts(db::Connection& Conn) {
  return ReadAccounts(
      Conn,
      "SELECT User_id, Parent_id, User_name, Features FROM secUsers WHERE User_id > 0 ORDER BY "
      "Parent_id, User_id");
}

// Parent_id and Features keep their default 0 here; for Parent_id that is also the stored value,
// but Features says nothing about the group's rights.
std::vector<AccountRow> ListGroups(db::Connection& Conn) {
  std::vector<AccountRow> out;
  for (const db::Row& row :
       Conn.Query("SELECT User_id, User_name FROM secUsers WHERE Parent_id = 0 ORDER BY User_id").rows)
    out.push_back({.User_id = static_cast<int32_t>(row[0].AsInt()), .User_name = row[1].AsText()});
  return out;
}

bool AccountNameTaken(lib::Tx11AdoConnection& Conn, const std::string& Name) {
  // Both sides are lowered by the database, so the stored and the given name follow the same rule.
  return Conn.DCount("secUsers", "lower(User_name) = lower(?)", db::Row{Name}) > 0;
}

std::optional<int64_t> GroupFeatures(db::Connection& Conn, int32_t GroupId) {
  db::Result g =
      Conn.Query("SELECT Features FROM secUsers WHERE User_id = ? AND Parent_id = 0", db::Row{GroupId});
  if (g.rows.empty()) return std::nullopt;
  return g.rows[0][0].AsInt();
}

bool AccountNameExists(db::Connection& Conn, const std::string& Name) {
  return !Conn.Query("SELECT User_id FROM secUsers WHERE lower(User_name) = lower(?)", db::Row{Name})
              .rows.empty();
}

// The caller supplies a free UserId and a name already checked with AccountNameExists; neither is
// tested here.
void InsertDirectoryUser(db::Connection& Conn, int64_t UserId, int32_t GroupId, const std::string& Name,
                         int64_t Features) {
  Conn.Execute(
      "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features, Expires, Expire_date, "
      "Expired, Phone, Email) VALUES (?, ?, ?, '', ?, 0, 0, 0, '', '')",
      db::Row{UserId, GroupId, Name, Features});
}

// The order by Sec_ID matters to the import, which numbers the copied rows anew from 1 in the
// order they arrive.
db::Result StoredRightRows(db::Connection& Conn, int64_t UserId) {
  return Conn.Query("SELECT Sec_name, Features FROM secUsersList WHERE User_id = ? ORDER BY Sec_ID",
                    db::Row{UserId});
}

// Takes the name and features as variants, so values from StoredRightRows pass into the new row
// without conversion.
void InsertStoredRight(db::Connection& Conn, int64_t UserId, int32_t SecId, const db::Variant& Sec_name,
                       const db::Variant& Features) {
  Conn.Execute("INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES (?, ?, ?, ?)",
               db::Row{UserId, SecId, Sec_name, Features});
}

std::vector<DoctorChoice> DoctorsForUser(db::Connection& Conn, int32_t DoctorId) {
  std::vector<DoctorChoice> out;
  // With doctors 1 and 3 active and 2 inactive, DoctorId 2 gives 1, 2, 3. A number that matches no
  // doctor adds no row.
  for (const db::Row& r : Conn.Query("SELECT Doctor_id, Name_e, Name_a FROM Doctors WHERE Is_active = 1 OR "
                                     "Doctor_id = ? ORDER BY Doctor_id",
                                     db::Row{DoctorId})
                              .rows)
    out.push_back({r[0].AsText(), r[1].AsText(), r[2].AsText()});
  return out;
}

// Builds the text and the parameters side by side: each added condition brings one question mark
// and one value. For user 5 with only dateTo set to 800, the parameters are 5 and 800. The inner
// join leaves out log rows whose user is no longer in secUsers.
TUserLogQuery UserLogQuery(int userId, int dateFrom, int dateTo) {
  TUserLogQuery q;
  q.SQL =
      "Select [secLog].[Log_date] , [secLog].[Log_time] , [secLog].[User_id] , [secLog].[OP_Remarks] , "
      "[secLog].[Sec_ID] , [secUsers].[User_name] From [secLog] inner join secUsers on "
      "(secLog.User_id=secUsers.User_ID) Where ([secLog].[User_id] = ?)";
  q.Params.emplace_back(userId);
  if (dateFrom != 0) {
    q.SQL += " and ([secLog].[Log_date] >= ?)";
    q.Params.emplace_back(dateFrom);
  }
  if (dateTo != 0) {
    q.SQL += " and ([secLog].[Log_date] <= ?)";
    q.Params.emplace_back(dateTo);
  }
  q.SQL += " Order By [secLog].[Log_date], [secLog].[Log_time]";
  return q;
}

bool DatedMoneyStored() {
  // Vouchers are counted only when Bills_A has given 0.
  return core::DCount("Bills_A", "") != 0 || core::DCount("Vouchers", "") != 0;
}

// Reads the PostgreSQL catalogue pg_database, so Conn must be connected to such a server.
std::vector<std::string> ServerDatabases(db::Connection& Conn) {
  std::vector<std::string> out;
  for (const db::Row& row :
       Conn.Query("SELECT datname FROM pg_database WHERE datallowconn AND NOT datistemplate ORDER BY datname")
           .rows)
    out.push_back(row[0].AsText());
  return out;
}

}  // namespace admin
