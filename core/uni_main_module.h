// TUniMainModule: the root object of one browser session. It holds the session's database connection, its
// language, its data folder, the logged-in user and employee, the settings record and the last database
// error. Every screen reaches it through UniMainModule().
//
// Objects of later subsystems that the session owns (the connection set-up object, the account services, the
// report tools, forms) are kept by type through Object<T>(): created on first use, the same instance
// afterwards, destroyed with the session.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/app_setup_data_rec.h"
#include "core/security_records.h"
#include "library/tx11_ado_connection.h"

namespace core {

// Raised when an object of a class is asked for while the same class's instance is still being created
// (a constructor that reaches for its own accessor).
class ReentrantCreationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The class name shown in messages: the type's name without namespaces.
std::string ShortTypeName(const std::type_info& type);

class TUniMainModule {
 public:
  // The creation event: data folder from startPath + "files/DatabasePath.ini", the process-wide paths, and
  // the language of clientAddress from startPath + "Sorvaldinet.ini". startPath ends in "/".
  TUniMainModule(std::string startPath, std::string clientAddress);
  ~TUniMainModule();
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

  // The session's instance of T, created on first use with args (ignored afterwards).
  template <class T, class... Args>
  T& Object(Args&&... args) {
    if (T* found = FindObject<T>()) return *found;
    std::type_index key(typeid(T));
    if (!creating_.insert(key).second) {
      throw ReentrantCreationError("An instance of <" + ShortTypeName(typeid(T)) + "> already is being created.");
    }
    struct Done {
      std::unordered_set<std::type_index>& set;
      std::type_index key;
      ~Done() { set.erase(key); }
    } done{creating_, key};
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *object;
    objects_[key] = std::move(object);
    order_.push_back(key);
    return ref;
  }
  template <class T>
  T* FindObject() const {
    auto it = objects_.find(std::type_index(typeid(T)));
    return it == objects_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Drops the session's instance of T (a form that closed): the next Object<T>() starts afresh.
  template <class T>
  void ReleaseObject() {
    ReleaseObject(std::type_index(typeid(T)));
  }
  void ReleaseObject(std::type_index type);

  // Builds the language key from the parts and reads IsArabic (section "Lang", default false).
  void LoadLanguage(std::string_view address, std::string_view part2, std::string_view part3,
                    std::string_view part4);
  // "RTL_" + the four parts joined by "_".
  std::string LangKey() const;
  // Stores the flag under the session's key, then restarts the session.
  void SaveLanguage(bool Arabic);
  // Ends the session; the browser starts a new one. Does nothing until the web session installs it.
  void RestartSession();
  std::function<void()> OnRestartSession;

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
  std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
  std::vector<std::type_index> order_;  // creation order; destroyed in reverse
  std::unordered_set<std::type_index> creating_;
};

// The current session's module (the one whose request the calling thread serves); null outside a session.
TUniMainModule* UniMainModule();
// Makes module the calling thread's current session module for the guard's lifetime.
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

// The schema upgrade routine (registered by the administration subsystem at start).
using UpgradeRoutine = std::function<void(lib::Tx11AdoConnection&)>;
void SetUpgradeRoutine(UpgradeRoutine routine);

// Today as yyyymmdd and the time of day as hhmm (local time).
void GetNowDateTime(int& Date, int& Time);

}  // namespace core
