// The doctors' look-up the screens share: every screen that lists, picks or filters doctors by number and
// name reads them with this one statement.
#pragma once

namespace masterdata {

// Every doctor's number and names (Doctor_id, Name_a, Name_e), by number.
inline constexpr const char* kDoctorNamesSql =
    "Select Doctor_id, Name_a, Name_e From Doctors Order By Doctor_id";
// A doctor's duty times of one day (Doctor_id, Day_id bound), by shift.
inline constexpr const char* kDutyRowsSql =
    "Select * From DoctorDuty Where Doctor_id = ? And Day_id = ? Order By Day_id, Shift_id";

}  // namespace masterdata
