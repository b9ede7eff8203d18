/*
 * Empties two fixed tables, refills them from the schema's seed rows and reinstalls the SQL
 * routines, in one transaction, so rows added by hand are lost.
 */
#include "administration/reset_fixed_lists.h"

#include "administration/ddl_writer.h"
#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"

namespace admin {

void ResetFixedLists(db::Connection& conn) {
  auto ddl = DdlWriter::For(conn);
  db::Transaction tx(conn);
  for (const char* table : {"PayMethods", "VoucherTypes"}) {
    const auto* t = ClinicSchema().FindTable(table);
    conn.Execute(std::string("DELETE FROM ") + table);
    ddl->InsertRows(*t, t->seed_rows);
  }
  InstallRoutines(conn);
  tx.Commit();
}

}  // namespace admin
