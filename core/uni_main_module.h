// TUniMainModule: the root object of one browser session. It holds the session's database connection, its
// language, its data folder, the logged-in user and employee, the settings record and the last database
// error. Every screen reaches it through UniMainModule().
//
// The module is the session's first per-session object. The other objects of a session (its forms, the
// connection set-up object, the account services, the report tools) are found the same way, through the
// session's get<T>(): created on first use, the same instance afterwards (asking for a class while its
// instance is still being built is refused with "An instance of <T> already is being created."), destroyed
// with the session.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_setup_data_rec.h"
#include "core/security_records.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/session_object.h"

namespace web {
class Session;
}

namespace core {

class TUniMainModule : public web::SessionObject {
 public:
  // The creation event for a browser session: the program folder and the client's address come from the
  // session, and the session takes the language read here.
  explicit TUniMainModule(web::Session& session);
  // The creation event: data folder from startPath + "files/DatabasePath.ini", the process-wide paths, and
  // the language of clientAddress from startPath + "Sorvaldinet.ini". startPath ends in "/".
  TUniMainModule(std::string startPath, std::string clientAddress);
  ~TUniMainModule() override;
  TUniMainModule(const TUniMainModule&) = delete;
  TUniMainModule& operator=(const TUniMainModule&) = delete;

  lib::Tx11AdoConnection Conn;
  bool IsArabic = false;
  std::string LastError;
  std::array<std::string, 4> LangKeyParts;  // the client's address, then "0", "0", "0"
  bool EmployeeLogin = false;
  TzSecUserInfo UserInfo;
  TSecEmp SecEmp;
  std::vector<TzSecUsersFormPreviliges> ScreenRights;
  std::string DataFolder;  // ends in "/"; holds Database.ini, Sorvaldi.LOG and Reports/
  std::string StartPath;   // the server's program folder, ends in "/"
  TAppSetupDataRec SetupData;

  // Builds the language key from the parts and reads IsArabic (section "Lang", default false).
  void LoadLanguage(std::string_view address, std::string_view part2, std::string_view part3,
                    std::string_view part4);
  // "RTL_" + the four parts joined by "_".
  std::string LangKey() const;
  // Stores the flag under the session's key, then restarts the session.
  void SaveLanguage(bool Arabic);
  // Ends the session once the current response is sent; the browser starts a new one.
  void RestartSession();
  // Called instead when the module belongs to no browser session (tools, tests).
  std::function<void()> OnRestartSession;
  web::Session* session() const { return session_; }

  // Runs the schema upgrade on Conn through the routine the administration registers at start.
  void RunUpgrade();

  void LangText(std::string_view ArabicText, std::string_view EnglishText, std::string& Result) const;
  std::string LangText(std::string_view ArabicText, std::string_view EnglishText) const;

  // Runs a script statement by statement (split at ";" outside quoted text). False at once when Conn is not
  // connected; the first failure sets LastError, is logged as "Exec_1:" + error + ":" + statement, and
  // stops the rest.
  bool Exec_1(std::string_view Script);
  // Exec_1, with anything that still escapes logged as "Exec:" + error + SQL.
  bool Exec(std::string_view SQL);
  void LastErrorText(std::string& Result) const { Result = LastError; }

  // Database maintenance behind the main form's repair utility; see uni_main_module.cpp.
  void ShrinkDatabase(bool Rebuild);

  std::string IniFileName() const { return StartPath + "Sorvaldinet.ini"; }

 private:
  web::Session* session_ = nullptr;
};

// The current session's module (the one whose request the calling thread serves), created with the session;
// null outside a browser session.
TUniMainModule* UniMainModule();
// Makes module the calling thread's current module for the guard's lifetime, whatever session is current
// (for work outside a browser request and for tests).
class MainModuleScope {
 public:
  explicit MainModuleScope(TUniMainModule* module);
  ~MainModuleScope();
  MainModuleScope(const MainModuleScope&) = delete;
  MainModuleScope& operator=(const MainModuleScope&) = delete;

 private:
  TUniMainModule* previous_;
};

// The current session's data folder, or the program folder's "files/" outside a session.
std::string CurrentDataFolder();
// The current session's language; English outside a session.
bool CurrentIsArabic();

// Today as yyyymmdd and the time of day as hhmm (local time).
void GetNowDateTime(int& Date, int& Time);

}  // namespace core
