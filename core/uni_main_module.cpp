#include "core/uni_main_module.h"

#include <ctime>
#include <filesystem>

#include "core/data_folder.h"
#include "core/log_file.h"
#include "core/service_openers.h"
#include "library/ini_file.h"
#include "library/program_paths.h"
#include "library/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/web/session.h"

namespace core {
namespace {

thread_local TUniMainModule* current_module = nullptr;

std::string ErrorText(const std::exception& e) {
  return e.what();
}

}  // namespace

namespace {

// The server's program folder; the working folder when the server was configured without one.
std::string ProgramFolderOf(const web::Session& session) {
  const auto& folder = session.config().programFolder;
  return (folder.empty() ? std::filesystem::current_path() : folder).string();
}

}  // namespace

TUniMainModule::TUniMainModule(web::Session& session)
    : TUniMainModule(ProgramFolderOf(session), session.clientAddress()) {
  session_ = &session;
  session.setArabic(IsArabic);
}

TUniMainModule::TUniMainModule(std::string startPath, std::string clientAddress) {
  if (startPath.empty() || startPath.back() != '/') startPath += '/';
  StartPath = std::move(startPath);
  DataFolder = ReadDataFolder(StartPath);

  // Every session writes the same values here; the library's routines read them.
  lib::SetAppPath(StartPath);
  lib::SetReportsPath(StartPath + "files/Reports/");
  lib::SetIniFile(IniFileName());
  lib::SetAppName(StartPath + "Sorvaldinet");
  lib::SetLogFile(StartPath + "Sorvaldinet.LOG");

  LoadLanguage(clientAddress.empty() ? "127.0.0.1" : clientAddress, "0", "0", "0");
}

TUniMainModule::~TUniMainModule() = default;

void TUniMainModule::LoadLanguage(std::string_view address, std::string_view part2, std::string_view part3,
                                  std::string_view part4) {
  LangKeyParts = {std::string(address), std::string(part2), std::string(part3), std::string(part4)};
  std::string flag = lib::ReadIniValue(IniFileName(), "Lang", LangKey(), "0");
  IsArabic = lib::IsTrueText(flag) || lib::TextToInt(flag) != 0;
}

std::string TUniMainModule::LangKey() const {
  return "RTL_" + LangKeyParts[0] + "_" + LangKeyParts[1] + "_" + LangKeyParts[2] + "_" + LangKeyParts[3];
}

void TUniMainModule::SaveLanguage(bool Arabic) {
  try {
    lib::WriteIniValue(IniFileName(), "Lang", LangKey(), Arabic ? "1" : "0");
  } catch (const std::exception& e) {
    WriteLog("SaveLanguage: " + ErrorText(e));
  }
  RestartSession();
}

void TUniMainModule::RestartSession() {
  if (session_) {
    session_->RestartSession();
  } else if (OnRestartSession) {
    OnRestartSession();
  }
}

void TUniMainModule::RunUpgrade() {
  UpgradeDatabase(Conn);
}

void TUniMainModule::LangText(std::string_view ArabicText, std::string_view EnglishText,
                              std::string& Result) const {
  Result = IsArabic ? ArabicText : EnglishText;
}

std::string TUniMainModule::LangText(std::string_view ArabicText, std::string_view EnglishText) const {
  return std::string(IsArabic ? ArabicText : EnglishText);
}

bool TUniMainModule::Exec_1(std::string_view Script) {
  if (!Conn.Connected()) return false;
  std::string statement;
  try {
    for (auto& piece : db::SplitStatements(Script)) {
      statement = std::move(piece);
      Conn.Database().Execute(statement);
    }
    return true;
  } catch (const std::exception& e) {
    LastError = ErrorText(e);
    WriteLogIn(DataFolder, "Exec_1:" + LastError + ":" + statement);
    return false;
  }
}

bool TUniMainModule::Exec(std::string_view SQL) {
  try {
    return Exec_1(SQL);
  } catch (const std::exception& e) {
    LastError = ErrorText(e);
    WriteLogIn(DataFolder, "Exec:" + LastError + std::string(SQL));
    return false;
  }
}

// The maintenance of the main form's "Repair DB" utility, for our two engines:
//   - the transaction log is trimmed (SQLite: a WAL checkpoint; PostgreSQL manages its own, nothing to do),
//     ignoring errors;
//   - Rebuild (the user's "Yes"): every index is rebuilt (REINDEX); errors reach the caller;
//   - the attendance rows of Cust_days that hold nothing are deleted, ignoring errors (the table may not
//     exist);
//   - the database is compacted (VACUUM); errors reach the caller.
// No table is ever dropped: the rebuild of an earlier edition dropped and recreated Cust_days, losing its
// rows. VACUUM cannot run inside a transaction, so an open one is refused before anything is done.
void TUniMainModule::ShrinkDatabase(bool Rebuild) {
  if (!Conn.Connected()) throw db::Error("The database is not connected.");
  db::Connection& database = Conn.Database();
  if (database.TransactionDepth() > 0) {
    throw db::Error("The database cannot be compacted while a transaction is open.");
  }
  bool sqlite = database.GetEngine() == db::Engine::SQLite;

  if (sqlite) {
    try {
      database.Query("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception&) {
    }
  }

  if (Rebuild) {
    if (sqlite) {
      database.Execute("REINDEX");
    } else {
      for (const auto& table : database.Tables())
        database.Execute("REINDEX TABLE " + db::CheckIdentifier(table));
    }
  }

  for (const char* sql : {"Delete From Cust_days Where ((Total_Duty Is null) And (Total_Late Is null) And "
                          "(Total_Over Is null))",
                          "Delete From Cust_days Where ( (Total_Late =0) And (Total_Over =0))"}) {
    try {
      database.Execute(sql);
    } catch (const std::exception&) {
    }
  }

  database.Execute("VACUUM");
}

TUniMainModule* UniMainModule() {
  if (current_module) return current_module;
  if (web::Session* session = web::Session::current()) return &session->get<TUniMainModule>();
  return nullptr;
}

MainModuleScope::MainModuleScope(TUniMainModule* module) : previous_(current_module) {
  current_module = module;
}
MainModuleScope::~MainModuleScope() {
  current_module = previous_;
}

std::string CurrentDataFolder() {
  if (auto* module = UniMainModule()) return module->DataFolder;
  return lib::AppPath() + "files/";
}

bool CurrentIsArabic() {
  auto* module = UniMainModule();
  return module && module->IsArabic;
}

void GetNowDateTime(int& Date, int& Time) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  Time = local.tm_hour * 100 + local.tm_min;
}

}  // namespace core
