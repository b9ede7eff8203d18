#include "administration/LDAP/import_directory_users.h"

#include <exception>

#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace admin {

ImportResult ImportDirectoryUsers(lib::Tx11AdoConnection& conn, const std::vector<std::string>& names,
                                  int32_t groupId) {
  ImportResult result;
  try {
    db::Connection& c = conn.Database();
    db::Transaction tx(c);
    db::Row group{db::Variant(groupId)};
    db::Result g = c.Query("SELECT Features FROM secUsers WHERE User_id = ? AND Parent_id = 0", group);
    if (g.rows.empty()) throw db::Error("The group does not exist.");
    int64_t features = g.rows[0][0].AsInt() & 63;
    db::Result rights =
        c.Query("SELECT Sec_name, Features FROM secUsersList WHERE User_id = ? ORDER BY Sec_ID", group);
    for (const std::string& name : names) {
      db::Row key{db::Variant(name)};
      if (name.empty() ||
          !c.Query("SELECT User_id FROM secUsers WHERE lower(User_name) = lower(?)", key).rows.empty()) {
        ++result.skipped;
        continue;
      }
      int64_t id = conn.GetNextID("secUsers", "User_id", "").AsInt();
      db::Row row{db::Variant(id), db::Variant(groupId), db::Variant(name), db::Variant(features)};
      c.Execute(
          "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features, Expires, Expire_date, "
          "Expired, Phone, Email) VALUES (?, ?, ?, '', ?, 0, 0, 0, '', '')",
          row);
      int secId = 0;
      for (const db::Row& r : rights.rows) {
        db::Row right{db::Variant(id), db::Variant(++secId), r[0], r[1]};
        c.Execute("INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES (?, ?, ?, ?)",
                  right);
      }
      ++result.imported;
    }
    tx.Commit();
  } catch (const std::exception& e) {
    result = {};
    result.error = e.what();
  }
  return result;
}

}  // namespace admin
