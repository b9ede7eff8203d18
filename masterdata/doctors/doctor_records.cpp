/*
 * Answers small questions about one doctor with bound parameters. The row counts run on the
 * caller's connection, so they see its open transaction; the names come through core::DLookupName.
 */
#include "masterdata/doctors/doctor_records.h"

#include "core/data_access.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace masterdata {

web::Text DoctorNames(int Doctor_id) {
  return core::DLookupName("Doctors", "Name_e", "Name_a", "Doctor_id = ?", db::Row{Doctor_id});
}

bool DoctorOnBills(lib::Tx11AdoConnection& Conn, int Doctor_id) {
  return Conn.DCount("Bills_a", "Doctor_Id = ?", db::Row{Doctor_id}) > 0;
}

bool DoctorHasDuty(lib::Tx11AdoConnection& Conn, int Doctor_id) {
  return Conn.DCount("DoctorDuty", "Doctor_id = ?", db::Row{Doctor_id}) > 0;
}

}  // namespace masterdata
