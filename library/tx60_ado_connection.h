// Tx60AdoConnection: the library's second connection, to a database file of its own found through the
// program's ini file, with two small services on it: per-user options (name/value rows of an options table)
// and per-user rights on registered functions (a functions table, a users table and a permissions table).
// The rights are held at run time by Tx60AdoSecurity objects, one per protected function, which a dataset's
// _Security switch consults before a change.
//
// Unlike Tx11AdoConnection, whose domain functions keep their errors in ErrorMessage, this connection shows
// every error at once with the library's error box (the message, a line break and the statement) and turns
// it into false, no dataset or the default value; it opens itself on demand when a function needs it.
//
// The database file stands where the program's Access files stood: an SQLite file, data folder plus
// _DatabaseFile. The data folder is the ini value "App"/_Identifier (default the program folder + "Data/"),
// written back once the file is found.
//
//   lib::Tx60AdoConnection options;
//   options._DatabaseFile = "Options.db";
//   auto rights = std::make_shared<lib::Tx60AdoSecurity>();
//   rights->Func_id = 12; rights->Desc_e = "Invoices"; rights->SetConnection(&options);
//   options.OpenDatabase();               // registers function 12 for every user, all rights granted
//   options.ReadPermissions(userId);      // the user's rights into `rights`
//   dataset._Security = rights;           // the dataset now asks before each insert, edit and delete
//   std::string size = options.ReadOption("GridRows", "20", userId);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/tx11_ado_connection.h"
#include "library/tx60_security.h"

namespace lib {

class TField;
class Tx60AdoConnection;

// A function's rights bound to the connection that registers the function and reads the user's rights.
class Tx60AdoSecurity : public Tx60Security {
 public:
  Tx60AdoSecurity() = default;
  ~Tx60AdoSecurity() override;
  Tx60AdoSecurity(const Tx60AdoSecurity&) = delete;
  Tx60AdoSecurity& operator=(const Tx60AdoSecurity&) = delete;

  Tx60AdoConnection* Connection() const { return connection_; }
  // Joins the connection's SecList (leaving the previous connection's); null leaves it.
  void SetConnection(Tx60AdoConnection* connection);

 private:
  friend class Tx60AdoConnection;
  Tx60AdoConnection* connection_ = nullptr;
};

class Tx60AdoConnection : public Tx11AdoConnection {
 public:
  Tx60AdoConnection();
  ~Tx60AdoConnection();  // its security objects are left without a connection

  // --- published properties ---
  std::string _DatabaseFile;  // file name inside the data folder
  // The database password, kept Base64-encoded in the object. SQLite files carry no password: it is kept
  // for the programs that set it and is not used to open the file.
  void Set_DataPassword(std::string_view password);
  std::string _DataPassword() const;
  // Table names (up to 64 characters; a longer one is cut). They become statement text, so a name other
  // than letters, digits and "_" is refused with db::Error.
  void Set_TableOptions(std::string_view name);
  void Set_TableFunctions(std::string_view name);
  void Set_TableUsers(std::string_view name);
  void Set_TablePerm(std::string_view name);
  const std::string& _TableOptions() const { return table_options_; }
  const std::string& _TableFunctions() const { return table_functions_; }
  const std::string& _TableUsers() const { return table_users_; }
  const std::string& _TablePerm() const { return table_perm_; }
  // The ini key of the data folder; blank becomes "Data path".
  void Set_Identifier(std::string_view key);
  const std::string& _Identifier() const { return identifier_; }

  // Where the data folder is looked up: the library's start-up copies of the program folder and ini file
  // (sessions never change them).
  std::string ProgramFolder;
  std::string ProgramIniFile;

  std::string DataPath;                   // the data folder OpenDatabase found, ending in "/"
  std::vector<Tx60AdoSecurity*> SecList;  // the registered functions' rights (not owned)

  // Asked for the database file when DataPath + _DatabaseFile does not exist: the path of the file the user
  // chose, or "" when the user gives up. None set: the file cannot be chosen.
  std::function<std::string(const std::string& missingFile)> OnChooseDatabaseFile;

  // Finds the data folder and opens the database (true when connected); then registers the functions.
  bool OpenDatabase();
  // Lets the user choose the database file again, keeps its folder, closes and opens again.
  bool RelocateData();

  // --- look-ups, opening the connection on demand; an error is shown and gives the neutral value ---
  db::Variant DLookup(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  // Counts the rows where the column is not null: "Count (" + column + ")".
  int64_t DCount(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  // The rows whose column of the field's name holds the field's current value.
  int64_t DCount(std::string_view tableName, const TField& field);
  db::Variant DMax(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DMin(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DSum(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  // The column of the first and of the last row in the table's stored order.
  db::Variant DFirst(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  db::Variant DLast(std::string_view tableName, std::string_view fieldName, std::string_view criteria);
  // False when the field's value is unchanged since it was read; otherwise whether a row of the table already
  // holds that value in that column (and matches criteria when given).
  bool DExist(std::string_view tableName, const TField& field, std::string_view criteria = {});
  // Whether a row holds all the fields' current values; no fields: "DValid error: no specified fields." and
  // the silent abort.
  bool DValid(std::string_view tableName, const std::vector<const TField*>& fields);
  // A field's value as an SQL literal: text quoted (a quote doubled), numbers as their text, Booleans "True"
  // or "False"; another type shows "FieldValueAsString: Unsupported field data type for (name)." and aborts.
  static std::string FieldValueAsString(const TField& field);

  // --- statements ---
  // The statements of sql split at ";" outside quoted text (blank pieces skipped); with rollBack all of
  // them in one transaction. The first error is shown with its statement; with rollBack nothing stays.
  bool Exec(std::string_view sql, bool rollBack);
  bool ExecSql(std::string_view sql);
  // An open dataset, or null after "OpenRecordset: " + message + CR LF + sql is shown and logged.
  std::unique_ptr<Tx60ADODataSet> OpenRecordSet(std::string_view sql, bool readOnly);
  bool FieldExists(std::string_view tableName, std::string_view fieldName);
  bool TableExists(std::string_view tableName);

  // --- options ---
  // The Option_data of the row with that name (letter case ignored) and user, or defaultValue.
  std::string ReadOption(std::string_view optionName, std::string_view defaultValue, int32_t userId);
  // Writes the value as text into that row, adding the row when there is none.
  bool SaveOption(std::string_view optionName, const db::Variant& optionData, int32_t userId);
  // Adds the source user's options to the destination user.
  bool CopyUserOptions(int32_t sourceUserId, int32_t destUserId);

  // --- rights ---
  // The user's stored rights into the registered security objects; a stored function no object registers
  // any more is removed from the functions and permissions tables.
  void ReadPermissions(int32_t userId);
  // Replaces the destination user's rights by a copy of the source user's.
  bool CopyUserPerm(int32_t sourceUserId, int32_t destUserId);

 private:
  friend class Tx60AdoSecurity;
  bool Ready();  // opened on demand
  void ShowStatementError(const std::exception& e, std::string_view sql);
  db::Variant Aggregate(std::string_view expression, std::string_view tableName, std::string_view criteria,
                        db::Variant neutral, std::string_view order = {});
  void RegisterFunctions();
  Tx60ADODataSet* OptionsTable();
  std::string EditTableName(std::string_view name) const;

  std::string password_base64_;
  std::string table_options_ = "Options";
  std::string table_functions_ = "sec_Functions";
  std::string table_users_ = "sec_Users";
  std::string table_perm_ = "sec_Perm";
  std::string identifier_ = "Data path";
  std::unique_ptr<Tx60ADODataSet> dbOpt_;
};

}  // namespace lib
