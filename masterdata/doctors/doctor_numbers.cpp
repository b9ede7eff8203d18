#include "masterdata/doctors/doctor_numbers.h"

#include <algorithm>

#include "core/field_values.h"
#include "library/tx11_ado_connection.h"

namespace masterdata {

bool DoctorInUse(lib::Tx11AdoConnection& Conn, int Doctor_id) {
  db::Row id{Doctor_id};
  return Conn.DCount("Vouchers", "Doctor_Id = ?", id) > 0 || Conn.DCount("Bills_a", "Doctor_Id = ?", id) > 0;
}

bool DoctorNumberTaken(lib::Tx11AdoConnection& Conn, int Doctor_id) {
  db::Row id{Doctor_id};
  return Conn.DCount("Doctors", "Doctor_id = ?", id) > 0 || Conn.DCount("Bills_a", "Doctor_Id = ?", id) > 0;
}

int NextFreeDoctorId(lib::Tx11AdoConnection& Conn) {
  int candidate = static_cast<int>(core::VarAsInt(Conn.GetNextID("Doctors", "Doctor_id", "")));
  while (Conn.DCount("Bills_a", "Doctor_Id = ?", db::Row{candidate}) > 0) ++candidate;
  return candidate;
}

int ClampReturnDays(int Days) {
  return std::clamp(Days, 1, 365);
}

}  // namespace masterdata
