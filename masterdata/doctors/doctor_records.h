// The doctors' statements. The doctors' look-up is shared: every screen that lists, picks or filters doctors
// by number and name reads them with its one statement.
#pragma once

#include "platform/web/text.h"

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// Every doctor's number and names (Doctor_id, Name_a, Name_e), by number.
inline constexpr const char* kDoctorNamesSql =
    "Select Doctor_id, Name_a, Name_e From Doctors Order By Doctor_id";
// The doctors list's own rows: every doctor whole, by number, and the names its columns choose from.
inline constexpr const char* kDoctorsSql = "Select * From Doctors Order By Doctor_id";
inline constexpr const char* kNationalityNamesSql =
    "Select Item_id, Name_a, Name_e From LNational Order By Item_id";
inline constexpr const char* kDoctorTypeNamesSql =
    "Select Item_id, Name_a, Name_e From DoctorTypes Order By Item_id";

// A doctor's duty times of one day (Doctor_id, Day_id bound), by shift.
inline constexpr const char* kDutyRowsSql =
    "Select * From DoctorDuty Where Doctor_id = ? And Day_id = ? Order By Day_id, Shift_id";
// The duty plan follows its doctor to a new number (the new, then the old number bound).
inline constexpr const char* kRenumberDutySql = "Update DoctorDuty Set Doctor_id = ? Where Doctor_id = ?";
// A doctor's whole plan goes (Doctor_id bound).
inline constexpr const char* kDeleteDutySql = "Delete From DoctorDuty Where Doctor_id = ?";
// The rows of one day of a doctor's plan go (Doctor_id, Day_id bound); kOtherShiftsOnly after it keeps the
// row of one clinic and shift (Clinic_id, Shift_id bound).
inline constexpr const char* kDeleteDayDutySql =
    "Delete From DoctorDuty Where (Doctor_id = ?) And (Day_id = ?)";
inline constexpr const char* kOtherShiftsOnly = " And Not ((Clinic_id = ?) And (Shift_id = ?))";

// The doctor's names in both languages; empty when there is no such doctor.
web::Text DoctorNames(int Doctor_id);
// Whether an invoice carries the doctor's number.
bool DoctorOnBills(lib::Tx11AdoConnection& Conn, int Doctor_id);
// Whether the doctor has any duty row.
bool DoctorHasDuty(lib::Tx11AdoConnection& Conn, int Doctor_id);

}  // namespace masterdata
