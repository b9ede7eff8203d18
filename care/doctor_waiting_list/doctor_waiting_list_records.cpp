/*
 * Looks up a doctor's English and Arabic names by Doctor_id, bound as a parameter.
 */
#include "care/doctor_waiting_list/doctor_waiting_list_records.h"

#include "core/data_access.h"
#include "platform/db/connection.h"

namespace care {

web::Text WaitingDoctorName(int64_t Doctor_id) {
  return core::DLookupName("Doctors", "Name_e", "Name_a", "Doctor_id = ?", db::Row{Doctor_id});
}

}  // namespace care
