// Tx11AdoConnection: a session's database connection with the domain functions every screen uses instead of
// cursor code: look-ups, counts, maxima and sums over a filtered table, the next free key, running a script,
// opening a result set, existence tests, and the key/value rows of the Settings table.
//
// The domain functions never raise and never show a database error: the text goes into ErrorMessage (only
// ever overwritten, so clear it before a call whose failure you test) and the function returns its neutral
// value: 0, False, no dataset. On a closed connection they return the neutral value and leave ErrorMessage
// alone. Look-ups never give null: a missing row or a null column gives the integer 0.
//
// Criteria, table and field texts are put into the statement as they are given: they are program text.
// Values that come from users go in as bound parameters: every function taking a criteria has an overload
// with "?" markers in the criteria and a span of values, e.g.
//     conn.DLookup("Cust", "Name_e", "Cust_id = ?", db::Row{custId});
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/bidi_mode.h"
#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "platform/db/variant.h"

namespace lib {

class Tx60ADODataSet;

class Tx11AdoConnection {
 public:
  using Params = std::span<const db::Variant>;

  Tx11AdoConnection();
  explicit Tx11AdoConnection(db::ConnectionParams params);
  ~Tx11AdoConnection();
  Tx11AdoConnection(const Tx11AdoConnection&) = delete;
  Tx11AdoConnection& operator=(const Tx11AdoConnection&) = delete;

  // What Open connects to; set before opening.
  db::ConnectionParams ConnectionParams;
  std::string Name = "Conn";  // component name, used in log lines

  // Open and Connected = true count one more user when the connection is already open. Open's errors
  // (db::Error) reach the caller. The user/password form is for PostgreSQL and adds them to the target.
  void Open();
  void Open(std::string_view userId, std::string_view password);
  void Close();
  bool Connected() const { return db_ != nullptr || pool_ != nullptr; }
  void SetConnected(bool connected);
  int TotalUsers() const { return total_users_; }

  // The open engine connection (for transactions and statements the domain functions do not cover);
  // raises db::Error when closed. A pooled connection borrows one from its pool here, at the first use
  // after ReleaseLease, and keeps it until the next ReleaseLease.
  db::Connection& Database() const;

  // --- pooled (a browser session's connection) ---
  // Connected through pool from now on: each use borrows a connection of the pool, until ReleaseLease
  // gives it back at the end of the session's event, so an idle session holds none. Closes what was open.
  void UsePool(std::shared_ptr<db::ConnectionPool> pool);
  const std::shared_ptr<db::ConnectionPool>& Pool() const { return pool_; }
  // The end of an event: the borrowed connection goes back to the pool. A transaction left open is rolled
  // back there (and logged), unless KeepTransactionAcrossEvents says the session holds its connection on
  // purpose. No screen needs that today.
  void ReleaseLease();
  bool HoldsConnection() const { return db_ != nullptr || static_cast<bool>(lease_); }
  bool KeepTransactionAcrossEvents = false;

  std::string ErrorMessage;
  // The kind of the failure ErrorMessage tells (for what the user is told of it).
  failure::Kind ErrorKind = failure::Kind::Unexpected;
  // Keeps a caught failure: its text (a line break and the statement after it, when given) and its kind.
  void KeepError(const std::exception& e, std::string_view statement = {});
  // The kept failure as an error to report or raise (db::Error of ErrorKind with ErrorMessage).
  db::Error LastError() const;

  // The first column of the first row, or the integer 0; empty when closed.
  db::Variant DLookup(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DLookup(std::string_view tableName, std::string_view fieldName, std::string_view criteria,
                      Params params);
  // A whole SELECT: copies the first row's columns into data (which must have as many elements as the row
  // has columns; otherwise an error box). False when there is no row or the statement fails.
  bool DLookup(std::string_view sqlSelect, std::span<db::Variant> data);
  bool DLookup(std::string_view sqlSelect, std::span<db::Variant> data, Params params);

  int64_t DCount(std::string_view tableName, std::string_view criteria);
  int64_t DCount(std::string_view tableName, std::string_view criteria, Params params);
  db::Variant DMax(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DMax(std::string_view tableName, std::string_view fieldName, std::string_view criteria,
                   Params params);
  db::Variant DMin(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DMin(std::string_view tableName, std::string_view fieldName, std::string_view criteria,
                   Params params);
  // The text "0" on a closed connection.
  db::Variant DSum(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DSum(std::string_view tableName, std::string_view fieldName, std::string_view criteria,
                   Params params);

  // The next free value of a key column that the program numbers itself, among the rows matching criteria.
  // Numbers: largest + 1 (1 for none). Text: the largest key by its numeric tail, carried ('9' -> '10',
  // 'A9' -> 'A10', 'X' -> 'X1'; "1" for none). The number is taken under the lock of its series
  // (LockSeries) inside the current transaction (one is opened and committed here when none is open): a
  // caller that begins its transaction before GetNextID and inserts before committing can never collide
  // with another session; a failure then leaves that transaction unable to commit.
  // Other column types: an error box and an empty result. A missing table or column raises db::Error.
  db::Variant GetNextID(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant GetNextID(std::string_view tableName, std::string_view fieldName, std::string_view criteria,
                        Params params);
  // The lock a series of keys is numbered under, until the transaction ends: the table's key lock when the
  // criteria are blank, else one of the series the criteria and their values select (each bill type's
  // bills, each bill's lines, each kind's vouchers), so that numbering one series never waits for another.
  // A typed number is checked for being free under the same lock. Inside a transaction.
  void LockSeries(std::string_view tableName, std::string_view criteria, Params params);

  // The Arabic or English name column by the reading direction, as text; "" when nothing is found. A
  // missing column shows its bilingual error and aborts silently.
  std::string NameLookup(std::string_view tableName, std::string_view criteria, BiDiMode biDiMode,
                         std::string_view arabicField, std::string_view englishField);
  std::string NameLookup(std::string_view tableName, std::string_view criteria, BiDiMode biDiMode,
                         std::string_view arabicField, std::string_view englishField, Params params);

  // Runs a script split at ";" outside quoted text; blank pieces are skipped. The first failure stops the
  // run (pieces already run stay done; wrap the call in a db::Transaction to undo them).
  bool Exec(std::string_view sql);
  // Runs one statement with bound parameters.
  bool Exec(std::string_view sql, Params params);

  // An open dataset over sql, or null (ErrorMessage: the error, CR LF and the statement). The caller owns
  // it; until it is destroyed it is also among the connection's datasets (Refresh).
  std::unique_ptr<Tx60ADODataSet> OpenRecordSet(std::string_view sql, bool readOnly);
  std::unique_ptr<Tx60ADODataSet> OpenRecordSet(std::string_view sql, bool readOnly, Params params);

  bool FieldExists(std::string_view tableName, std::string_view fieldName);
  bool TableExists(std::string_view tableName);

  // The Settings rows (Setting_id, Setting_name, Setting_value) through one dataset kept open between calls
  // and not requeried: values another connection writes later are seen once it is reopened.
  void OpenSettingsTable();
  // The stored value, or pDefault (also for a blank value); a missing row is created with pDefault.
  db::Variant ReadSetting(int settingId, const db::Variant& pDefault);
  // Errors reach the caller.
  void SaveSetting(int settingId, std::string_view settingName, const db::Variant& value);

  // Requeries every open dataset of this connection that is browsing; a failing one is skipped.
  void Refresh();

 private:
  friend class Tx60ADODataSet;
  void Attach(Tx60ADODataSet* dataset);
  void Detach(Tx60ADODataSet* dataset);
  void PhysicalOpen(const db::ConnectionParams& params);
  db::Variant LookupExpression(std::string_view tableName, std::string_view selectExpression,
                               std::string_view criteria, Params params);
  db::Variant NextTextKey(std::string_view tableName, std::string_view fieldName, std::string_view criteria,
                          Params params);
  db::Variant NextNumericKey(std::string_view tableName, std::string_view fieldName,
                             std::string_view criteria, Params params, db::ColumnType type);

  std::unique_ptr<db::Connection> db_;
  std::shared_ptr<db::ConnectionPool> pool_;
  mutable db::ConnectionPool::Lease lease_;
  int total_users_ = 0;
  std::vector<Tx60ADODataSet*> datasets_;
  std::unique_ptr<Tx60ADODataSet> dbOpt_;
};

}  // namespace lib
