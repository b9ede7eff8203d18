// The schema of the whole clinic database at schema version "5.0.22": every table with its columns, key,
// indexes and seed rows, for both engines. Created databases get it through db::schema::CreateAll; older
// databases reach it through the upgrade chain (schema_upgrade.h).
#pragma once

#include <string_view>

#include "platform/db/schema.h"

namespace admin {

// The version a database built from ClinicSchema() carries in Settings row 1.
inline constexpr std::string_view kSchemaVersion = "5.0.22";

const db::schema::Schema& ClinicSchema();

// Creates the whole schema with its seed rows and the SQL routines in one transaction, its statistics
// gathered (database_statistics.h): on failure nothing is left and db::Error is thrown.
void CreateClinicSchema(db::Connection& conn);

}  // namespace admin
