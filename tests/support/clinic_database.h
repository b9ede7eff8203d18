// The whole clinic database (every table with its seed rows, and the SQL routines), prepared once per test
// program and copied for each test that starts from it:
//
//   class MyScreenTest : public testdb::BothEngines {
//     const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
//   };
//
// For programs that link the administration subsystem, which creates the schema.
#pragma once

#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "tests/support/prepared_database.h"

namespace testdb {

// SQLite connections carry the routines only when they were installed before the connection opened, so
// asking for the preparation installs them.
inline const Prepared& ClinicDatabase() {
  admin::InstallSqliteRoutines();
  static const Prepared prepared{"clinic", [](db::Connection& c) { admin::CreateClinicSchema(c); }};
  return prepared;
}

}  // namespace testdb
