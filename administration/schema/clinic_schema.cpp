/*
 * Joins the nine schema parts into one schema, builds it once per process, and writes it to a
 * database on request.
 */
#include "administration/schema/clinic_schema.h"

#include "administration/database_statistics.h"
#include "administration/schema/schema_parts.h"
#include "administration/sql_routines.h"

namespace admin {

namespace {

db::schema::Schema Build() {
  db::schema::Schema s;
  schema_parts::AddSecurityAndSettings(s.tables);
  schema_parts::AddFixedLookups(s.tables);
  schema_parts::AddMasterTables(s.tables);
  schema_parts::AddServiceTables(s.tables);
  schema_parts::AddLaboratoryTables(s.tables);
  schema_parts::AddInsuranceTables(s.tables);
  schema_parts::AddPatientTables(s.tables);
  schema_parts::AddMoneyTables(s.tables);
  schema_parts::AddEclaimsTables(s.tables);
  return s;
}

}  // namespace

const db::schema::Schema& ClinicSchema() {
  // Built on the first call; later calls share the same object, so the reference stays valid until
  // the program ends.
  static const db::schema::Schema schema = Build();
  return schema;
}

void CreateClinicSchema(db::Connection& conn) {
  db::Transaction tx(conn);
  db::schema::CreateAll(conn, ClinicSchema());
  InstallRoutines(conn);
  // Runs after CreateAll, so the statistics already take in the seed rows.
  GatherStatistics(conn);
  tx.Commit();
}

}  // namespace admin
