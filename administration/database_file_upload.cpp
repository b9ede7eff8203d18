#include "administration/database_file_upload.h"

#include <fstream>

#include "platform/db/connection.h"

namespace admin {

TDatabaseFileUpload::TDatabaseFileUpload(std::string name) : web::FileUpload(std::move(name)) {
  // The read-only field beside the button shows the file taken; the control itself names nothing.
  setTexts({.en = "....", .ar = "...."}, {}, {.en = "Uploading...", .ar = "جارى التحميل"});
}

std::string TDatabaseFileUpload::acceptUpload(const std::string& path, const std::string&,
                                              const std::string& originalName) {
  if (!Enabled()) return "this control takes no uploads now";
  OnFile.emit(this, path, originalName);
  return {};
}

bool IsSqliteDatabaseFile(const std::string& path) {
  static constexpr char kHeader[] = "SQLite format 3";  // followed by a NUL, which the array holds
  char head[sizeof kHeader] = {};
  {
    std::ifstream in(path, std::ios::binary);
    if (!in.read(head, sizeof head)) return false;
  }
  if (std::string_view(head, sizeof head) != std::string_view(kHeader, sizeof kHeader)) return false;
  try {
    auto conn = db::Connection::Open({db::Engine::SQLite, path, false});
    conn->Query("SELECT COUNT(*) FROM sqlite_master");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace admin
