#include "administration/schema_upgrade.h"

#include <algorithm>
#include <charconv>

#include "administration/database_statistics.h"
#include "administration/ddl_writer.h"
#include "administration/schema/clinic_schema.h"
#include "administration/upgrade_steps.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// Any number will do as long as nothing else in the database takes the same advisory lock.
constexpr const char* kPostgresUpgradeLock = "SELECT pg_advisory_xact_lock(5022000001)";

const db::schema::TableDef& Described(const std::string& table) {
  const auto* t = ClinicSchema().FindTable(table);
  if (t == nullptr) throw db::Error("The upgrade names a table the schema does not describe: " + table);
  return *t;
}

const db::schema::ColumnDef& Described(const db::schema::TableDef& t, const std::string& column) {
  const auto* c = t.FindColumn(column);
  if (c == nullptr)
    throw db::Error("The upgrade names a column the schema does not describe: " + t.name + "." + column);
  return *c;
}

// "5.0.22" -> {5, 0, 22}; empty when the text is not dotted numbers.
std::vector<int> VersionParts(std::string_view version) {
  std::vector<int> parts;
  size_t start = 0;
  while (start <= version.size()) {
    const size_t dot = std::min(version.find('.', start), version.size());
    int n = 0;
    const char* b = version.data() + start;
    const char* e = version.data() + dot;
    auto [end, ec] = std::from_chars(b, e, n);
    if (b == e || ec != std::errc() || end != e) return {};
    parts.push_back(n);
    start = dot + 1;
  }
  return parts;
}

bool IsNewerThanCurrent(std::string_view version) {
  const std::vector<int> have = VersionParts(version), current = VersionParts(kSchemaVersion);
  return !have.empty() &&
         std::lexicographical_compare(current.begin(), current.end(), have.begin(), have.end());
}

void WriteSchemaVersion(db::Connection& conn, const std::string& version) {
  if (!conn.TableExists("Settings")) return;
  const db::Variant value{version};
  if (conn.Execute(
          "UPDATE Settings SET Setting_value = ? WHERE Setting_id = 1 AND Dept_ID = 0 AND User_ID = 0",
          std::span(&value, 1)) == 0) {
    conn.Execute(
        "INSERT INTO Settings (Setting_id, Setting_name, Setting_value, Dept_ID, User_ID) "
        "VALUES (1, 'Version', ?, 0, 0)",
        std::span(&value, 1));
  }
}

class Runner {
 public:
  explicit Runner(db::Connection& conn) : conn_(conn), ddl_(DdlWriter::For(conn)) { ddl_->Prepare(); }

  // Runs one operation; the tolerant ones run in a transaction of their own and become warnings on error.
  void Run(const UpgradeOp& op) {
    if (!IsTolerant(op.kind)) return Apply(op);
    db::Transaction tx(conn_);
    try {
      Apply(op);
      tx.Commit();
    } catch (const db::Error& e) {
      warnings_.push_back(op.table + ": " + e.what());
    }
  }

  std::vector<std::string>& warnings() { return warnings_; }

 private:
  void Apply(const UpgradeOp& op) {
    using K = UpgradeOpKind;
    switch (op.kind) {
      case K::DropTable:
        if (ddl_->TableExists(op.table)) ddl_->DropTable(op.table);
        return;
      default:
        break;
    }
    const db::schema::TableDef& t = Described(op.table);
    const bool exists = ddl_->TableExists(t.name);
    switch (op.kind) {
      case K::AddColumn:
        if (exists && !ddl_->ColumnExists(t.name, op.name)) ddl_->AddColumn(t.name, Described(t, op.name));
        return;
      case K::CreateTable:
        if (!exists) ddl_->CreateTable(t);
        return;
      case K::CreateIndex: {
        const db::schema::IndexDef* ix = t.FindIndex(op.name);
        if (ix == nullptr)
          throw db::Error("The upgrade names an index the schema does not describe: " + op.name);
        if (exists && !ddl_->IndexExists(ix->name)) ddl_->CreateIndex(t, *ix);
        return;
      }
      case K::AlterColumnType: {
        const auto& c = Described(t, op.name);
        if (exists && ddl_->ColumnExists(t.name, c.name) && !ddl_->ColumnHasType(t.name, c))
          ddl_->AlterColumnType(t, c);
        return;
      }
      case K::DropColumn:
        if (t.FindColumn(op.name) != nullptr) throw db::Error("The schema still has the column " + op.name);
        if (exists && ddl_->ColumnExists(t.name, op.name)) ddl_->DropColumn(t, op.name);
        return;
      case K::DropIndex:
        if (t.FindIndex(op.name) != nullptr) throw db::Error("The schema still has the index " + op.name);
        if (exists && ddl_->IndexExists(op.name)) ddl_->DropIndex(op.name);
        return;
      case K::RebuildTable:
        if (exists && !ddl_->ColumnExists(t.name, op.name)) ddl_->RebuildTable(t);
        return;
      case K::ReplaceRows:
        if (!exists) return;
        conn_.Execute("DELETE FROM " + t.name);
        ddl_->InsertRows(t, t.seed_rows);
        return;
      case K::InsertMissingRows:
        if (!exists) return;
        for (const auto& row : t.seed_rows) {
          if (!ddl_->RowExists(t, row)) ddl_->InsertRows(t, {row});
        }
        return;
      case K::RecreateTable:
        if (exists) ddl_->DropTable(t.name);
        ddl_->CreateTable(t);
        return;
      case K::SeedIfEmpty:
        if (exists && conn_.Query("SELECT COUNT(*) FROM " + t.name).rows.at(0).at(0).AsInt() == 0) {
          ddl_->InsertRows(t, t.seed_rows);
        }
        return;
      case K::DropTable:
        return;
    }
  }

  db::Connection& conn_;
  std::unique_ptr<DdlWriter> ddl_;
  std::vector<std::string> warnings_;
};

// The index of the first step to run for a stored version.
size_t FirstStep(const std::string& version) {
  const auto& steps = UpgradeSteps();
  for (size_t i = 0; i < steps.size(); ++i) {
    const auto& from = steps[i].from;
    if (std::find(from.begin(), from.end(), version) != from.end()) return i;
  }
  // Versions before the chain, versions it never named, and a missing version row run every step: each
  // operation finds out for itself what is already there.
  return 0;
}

}  // namespace

std::string ReadSchemaVersion(db::Connection& conn) {
  if (!conn.TableExists("Settings")) return "";
  const auto r =
      conn.Query("SELECT Setting_value FROM Settings WHERE Setting_id = 1 AND Dept_ID = 0 AND User_ID = 0");
  return r.rows.empty() ? "" : r.rows[0][0].AsText();
}

UpgradeResult UpgradeDatabase(db::Connection& conn, const UpgradeProgress& progress) {
  UpgradeResult result;
  db::Transaction outer(conn);  // SQLite: BEGIN IMMEDIATE, the database's write lock
  if (conn.GetEngine() == db::Engine::PostgreSQL) conn.Query(kPostgresUpgradeLock);

  Runner runner(conn);
  for (const UpgradeOp& op : AlwaysRunOps()) runner.Run(op);

  // Read under the lock: a session that waited finds what the one before it did.
  result.old_version = ReadSchemaVersion(conn);
  if (result.old_version == kSchemaVersion) {
    result.warnings = std::move(runner.warnings());
    // Opening the database: the statistics of tables that grew or shrank since they were gathered.
    RefreshStaleStatistics(conn);
    outer.Commit();
    return result;
  }
  if (IsNewerThanCurrent(result.old_version)) {
    throw SchemaTooNewError(result.old_version, "إصدار قاعدة البيانات (" + result.old_version +
                                                    ") أحدث من إصدار البرنامج 5.0.22، لا يمكن الاستمرار.");
  }

  const auto& steps = UpgradeSteps();
  const size_t first = FirstStep(result.old_version);
  const int total = static_cast<int>(steps.size() - first);
  for (size_t i = first; i < steps.size(); ++i) {
    const UpgradeStep& step = steps[i];
    const std::string name = step.from.front() + " -> " + step.to;
    if (progress) progress(static_cast<int>(i - first), total, name);
    try {
      db::Transaction tx(conn);  // rolled back on the way out of a failing step
      for (const UpgradeOp& op : step.ops) runner.Run(op);
      WriteSchemaVersion(conn, step.to);
      tx.Commit();
    } catch (const db::Error& e) {
      outer.Commit();  // the steps before this one stay, with the version they reached
      throw db::Error("Upgrading the database from version " + result.old_version + " stopped at step " +
                      name + ": " + e.what());
    }
  }
  if (progress) progress(total, total, kSchemaVersion);
  result.upgraded = true;
  result.warnings = std::move(runner.warnings());
  // The upgraded tables and indexes get their statistics afresh.
  GatherStatistics(conn);
  outer.Commit();
  return result;
}

}  // namespace admin
