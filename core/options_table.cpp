/*
 * Reads one user's option and, when the row is missing, inserts it with the default. The order is
 * read, insert, then read again only if the insert failed, which settles the case of two sessions
 * storing the same option at once.
 */
#include "core/options_table.h"

#include <exception>
#include <optional>
#include <string>

#include "core/messages.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"

namespace core {
namespace {

// The stored value, or nullopt when the row is missing. Throws db::Error when the table cannot be read.
std::optional<db::Variant> Stored(db::Connection& db, std::string_view OptionName, int UserId) {
  const db::Row params{UserId};
  // The user's rows are all fetched and the names compared here, so letter case does not depend on
  // the engine's collation.
  db::Result r = db.Query("Select Option_name, Option_data From Options Where User_id = ?", params);
  for (const db::Row& row : r.rows) {
    if (lib::SameText(row[0].AsText(), OptionName))
      return row[1].IsNull() ? db::Variant(std::string()) : row[1];
  }
  return std::nullopt;
}

}  // namespace

db::Variant ReadOption(lib::Tx11AdoConnection& Connection, std::string_view OptionName,
                       const db::Variant& Default, int UserId) {
  if (!Connection.Connected()) return {};
  db::Connection& db = Connection.Database();
  try {
    if (auto value = Stored(db, OptionName, UserId)) return *value;
  } catch (const std::exception& e) {
    ShowFailure(nullptr, e, "OpenOptionsTable");
    return {};
  }
  const db::Row row{UserId, std::string(OptionName), Default.AsText()};
  try {
    db::Transaction tx(db);
    db.Execute("Insert Into Options (User_id, Option_name, Option_data) Values (?, ?, ?)", row);
    tx.Commit();
  } catch (const db::Error&) {
    // The transaction object has already been destroyed when this handler runs, so the second read
    // is made outside it.
    if (auto value = Stored(db, OptionName, UserId)) return *value;
    throw;
  }
  // This first call gives Default in its own type; later calls give what the table holds.
  return Default;
}

}  // namespace core
