// The schema upgrade chain as data: the steps that bring a database of an older schema version to the
// current one, each a list of guarded operations. Every operation takes the table's, column's or index's
// form from the clinic schema (clinic_schema.h), so an upgraded database ends with the same form as a
// created one, and every operation may run again without harm.
#pragma once

#include <string>
#include <vector>

namespace admin {

enum class UpgradeOpKind {
  AddColumn,        // when the table exists and lacks the column
  CreateTable,      // with its indexes and seed rows, when the table is missing
  CreateIndex,      // when the table exists and no index of that name does
  AlterColumnType,  // when the column exists with another type
  DropColumn,       // when the table has the column and the clinic schema does not
  DropIndex,        // when the index exists and the clinic schema does not describe it
  DropTable,        // when the table exists (tables the schema no longer has)
  RebuildTable,     // when the table lacks the column `name`: rebuild it in its described form, keeping rows
  ReplaceRows,      // delete every row and insert the seed rows
  InsertMissingRows,  // insert each seed row whose key is absent
  RecreateTable,      // drop it when present, create it with its seed rows
  SeedIfEmpty,        // insert the seed rows when the table exists and has no row
};

struct UpgradeOp {
  UpgradeOpKind kind;
  std::string table;
  std::string name;  // the column or index, where the kind needs one
};

struct UpgradeStep {
  std::vector<std::string> from;  // versions the step starts from
  std::string to;                 // version it leaves
  std::vector<UpgradeOp> ops;
};

// Fixed rows: an error in these is recorded as a warning and the chain goes on.
bool IsTolerant(UpgradeOpKind kind);

// Versions older than the first step's, which start at that step.
const std::vector<std::string>& VersionsBeforeTheChain();
// The steps in order; the last one ("whole schema") brings every table, column and index of the clinic
// schema that is still missing.
const std::vector<UpgradeStep>& UpgradeSteps();
// Runs before the version is looked at, on every database.
const std::vector<UpgradeOp>& AlwaysRunOps();

}  // namespace admin
