// The wizard's upload button for an SQLite database file. The web layer stores every upload under a
// server-chosen name in the session's own folder; this control takes a file of any kind (database files
// carry no one extension: the browser's picker offers every file) and hands it to the form, which checks
// that it is an SQLite database before anything else is done with it.
#pragma once

#include <string>

#include "platform/web/file_upload.h"
#include "platform/web/signal.h"

namespace admin {

class TDatabaseFileUpload : public web::FileUpload {
 public:
  explicit TDatabaseFileUpload(std::string name);

  // The stored file and the name the browser gave it (shown only, never used as a path).
  web::Signal<TDatabaseFileUpload*, const std::string&, const std::string&> OnFile;

  std::string acceptUpload(const std::string& path, const std::string& ext,
                           const std::string& originalName) override;
};

// The file starts with the SQLite header and opens as a database whose catalogue can be read.
bool IsSqliteDatabaseFile(const std::string& path);

}  // namespace admin
