// Brings a connected database to the current schema version ("5.0.22"), kept in row 1 of Settings.
//
// A database at the current version is left alone. One at an older version, or at a version the chain does
// not know (or without a version row), runs every step from its version on (upgrade_steps.h); one at a
// newer version is refused with SchemaTooNewError, since this program would not know its tables.
// Each step runs in a transaction of its own; the whole upgrade holds a lock in the database (SQLite's write
// lock, a PostgreSQL advisory lock), so sessions that connect together upgrade one after the other and the
// later ones find the work done. The planner's statistics are gathered after an upgrade, and refreshed where
// stale on a current database (database_statistics.h): the upgrade runs whenever the program opens one. A
// failing step is rolled back, the steps before it are kept with the version they reached, and the error is
// thrown; the next session goes on from there.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

namespace admin {

class SchemaTooNewError : public std::runtime_error {
 public:
  SchemaTooNewError(const std::string& version, std::string arabic)
      : std::runtime_error("The database is at schema version " + version + ", newer than this program's " +
                           "version 5.0.22. Use the program that upgraded it, or a newer one."),
        version_(version),
        arabic_(std::move(arabic)) {}
  const std::string& version() const { return version_; }
  const std::string& arabic() const { return arabic_; }

 private:
  std::string version_;
  std::string arabic_;
};

struct UpgradeResult {
  std::string old_version;            // as stored before ("" without a version row)
  bool upgraded = false;              // false when the database was current
  std::vector<std::string> warnings;  // fixed rows that could not be written
};

// Called before each step: steps done so far, steps to run, and the step's name ("5.0.20 -> 5.0.21").
using UpgradeProgress = std::function<void(int done, int total, std::string_view step)>;

UpgradeResult UpgradeDatabase(db::Connection& conn, const UpgradeProgress& progress = {});

// The stored schema version; "" when there is no Settings table or no row 1.
std::string ReadSchemaVersion(db::Connection& conn);

}  // namespace admin
