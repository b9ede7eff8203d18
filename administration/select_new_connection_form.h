// TSelectNewConnectionForm ("New Connection"): the wizard in which an administrator defines the session's
// database: the engine (a PostgreSQL server or an SQLite database file), the server and its login, and
// then a new database, an existing one, or the migration of an older SQLite database.
//
// Pages, shown one at a time: the setup token (only for a browser that must give it, see
// connection_wizard_access.h), 1 the engine, 2 the PostgreSQL server, 3 the PostgreSQL database, or the
// SQLite page after the engine page. Finish creates, checks or migrates, saves the definition (Database.ini
// and [Connection] DataSource) and, once the user has read the result, restarts the session so that it
// connects to the new definition. A failed Finish leaves the wizard open on its page.
//
// SQLite files reach the server only by upload: checked to be an SQLite database, stored under a
// server-chosen name, moved into the data folder's "Temp/" folder (and, for a database chosen to be used,
// into the data folder itself at Finish). Database names are checked again on the server.
#pragma once

#include <string>

#include "administration/tovin_ado_connection.h"
#include "core/mm_connection_settings.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"

namespace web {
class Button;
class ComboBox;
class Edit;
class Label;
class PageControl;
class RadioGroup;
class TabSheet;
}  // namespace web

namespace admin {

class TDatabaseFileUpload;

class TSelectNewConnectionForm : public web::Form {
 public:
  explicit TSelectNewConnectionForm(web::Session& session);
  ~TSelectNewConnectionForm() override;

  // Shows the wizard modally from its first page, when the session may reach it; otherwise tells the user
  // why not. Returns at once.
  void Open();

  // Choice numbers of the two database pages' radio groups.
  enum SqlChoice { scCreate = 0, scExisting = 1, scMigrate = 2 };

  core::TMMConnectionSettings Settings;
  TTovinAdoConnection Tovin;
  int Step = 1;  // 0 token, 1 engine, 2 server, 3 PostgreSQL database, 4 SQLite database
  lib::Tx60MsgHolder DBDQLFx{"DBDQLFx", "TSelectNewConnectionForm"};

  web::PageControl* PageControl1 = nullptr;
  web::TabSheet *tsToken = nullptr, *tsEngine = nullptr, *tsServer = nullptr, *tsSQLDB = nullptr,
                *tsSQLite = nullptr;
  web::Edit* edtSetupToken = nullptr;
  web::RadioGroup* rgEngine = nullptr;
  web::Edit *edtAdminGroup = nullptr, *edtAdminUser = nullptr;
  web::Edit *edtServerName = nullptr, *edtUserName = nullptr, *edtPassword = nullptr;
  web::RadioGroup* rgAuthentication = nullptr;
  web::Edit* edtSQLDescription = nullptr;
  web::RadioGroup* rgSQLChoice = nullptr;
  web::Edit* edtSQLNewName = nullptr;
  web::ComboBox* cbSQLDatabases = nullptr;
  TDatabaseFileUpload* upSQLMigrate = nullptr;
  web::Edit *edtSQLMigrateFile = nullptr, *edtSQLMigrateUser = nullptr, *edtSQLMigratePassword = nullptr,
            *edtSQLMigrateName = nullptr;
  web::Edit* edtDescription = nullptr;
  web::RadioGroup* rgSQLiteChoice = nullptr;
  web::Edit* edtNewName = nullptr;
  TDatabaseFileUpload* upExisting = nullptr;
  web::Edit* edtExistingFile = nullptr;
  TDatabaseFileUpload* upMigrate = nullptr;
  web::Edit *edtMigrateFile = nullptr, *edtMigrateUser = nullptr, *edtMigratePassword = nullptr,
            *edtMigrateNewName = nullptr;
  web::Button *btnCancel = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnFinish = nullptr;

  // Server paths of the uploaded files (never shown; the edits show the browser's names).
  std::string ExistingFile, MigrateFile, SQLMigrateFile;

 private:
  void BuildTokenPage();
  void BuildEnginePage();
  void BuildServerPage();
  void BuildSqlDatabasePage();
  void BuildSqlitePage();
  void ShowStep(int step);
  void Reset();
  void NextClick();
  void PrevClick();
  void FinishClick();
  bool FinishPostgres();
  bool FinishSqlite();
  void SqlChoiceChanged();
  void SqliteChoiceChanged();
  void FillDatabaseList();
  void AuthenticationChanged();
  // The database file an upload delivered, checked and moved into the data folder's Temp/ folder;
  // "" (and a message) when it is no SQLite database.
  std::string TakeUpload(const std::string& path);
  // Refuses with message item (and focus on control): the silent abort.
  [[noreturn]] void Refuse(int item, web::Control* focus = nullptr);
  [[noreturn]] void RefuseText(const std::string& english, const std::string& arabic,
                               web::Control* focus = nullptr);
  bool Reachable();
  // Removes the uploaded files still waiting in the upload folder.
  void DiscardUploads();
  void Saved();

  bool tokenAccepted_ = false;
};

}  // namespace admin
