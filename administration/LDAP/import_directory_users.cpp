/*
 * Adds a list of directory names to one group, giving each new user a copy of the group's rights.
 * The group's flags and right rows are read once, before the loop, and written again for each
 * user; an exception on the way ends in the result's error text instead of reaching the caller.
 */
#include "administration/LDAP/import_directory_users.h"

#include <exception>
#include <optional>

#include "administration/administration_records.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace admin {

ImportResult ImportDirectoryUsers(lib::Tx11AdoConnection& conn, const std::vector<std::string>& names,
                                  int32_t groupId) {
  ImportResult result;
  try {
    db::Connection& c = conn.Database();
    db::Transaction tx(c);
    std::optional<int64_t> groupFeatures = GroupFeatures(c, groupId);
    if (!groupFeatures) throw db::Error("The group does not exist.");
    // Keeps the low six bits, so a stored 69 (64 + 5) is passed on as 5.
    int64_t features = *groupFeatures & 63;
    db::Result rights = StoredRightRows(c, groupId);
    for (const std::string& name : names) {
      // The look-up uses the transaction's own connection and so sees users added earlier in this
      // loop: a name given twice is imported once and skipped once.
      if (name.empty() || AccountNameExists(c, name)) {
        ++result.skipped;
        continue;
      }
      int64_t id = conn.GetNextID("secUsers", "User_id", "").AsInt();
      InsertDirectoryUser(c, id, groupId, name, features);
      int secId = 0;
      for (const db::Row& r : rights.rows) InsertStoredRight(c, id, ++secId, r[0], r[1]);
      ++result.imported;
    }
    tx.Commit();
  } catch (const std::exception& e) {
    // Drops the counts gathered so far, since those inserts are not committed.
    result = {};
    result.error = e.what();
  }
  return result;
}

}  // namespace admin
