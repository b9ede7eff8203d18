/*
 * Decides by counting rows in Vouchers, Doctors and Bills_a whether a doctor's number is tied up,
 * and uses the invoice check again to find a number for a new doctor.
 */
#include "masterdata/doctors/doctor_numbers.h"

#include <algorithm>

#include "core/field_values.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/doctors/doctor_records.h"

namespace masterdata {

bool DoctorInUse(lib::Tx11AdoConnection& Conn, int Doctor_id) {
  return Conn.DCount("Vouchers", "Doctor_Id = ?", db::Row{Doctor_id}) > 0 || DoctorOnBills(Conn, Doctor_id);
}

bool DoctorNumberTaken(lib::Tx11AdoConnection& Conn, int Doctor_id) {
  return Conn.DCount("Doctors", "Doctor_id = ?", db::Row{Doctor_id}) > 0 || DoctorOnBills(Conn, Doctor_id);
}

int NextFreeDoctorId(lib::Tx11AdoConnection& Conn) {
  // If GetNextID gives 31 and invoices carry 31 and 32, the loop stops at 33.
  int candidate = static_cast<int>(core::VarAsInt(Conn.GetNextID("Doctors", "Doctor_id", "")));
  while (DoctorOnBills(Conn, candidate)) ++candidate;
  return candidate;
}

int ClampReturnDays(int Days) {
  return std::clamp(Days, 1, 365);
}

}  // namespace masterdata
