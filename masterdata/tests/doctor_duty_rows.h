// Duty rows for the doctors' tests: writing one, and reading a doctor's whole plan as one comparable text.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace masterdatatest {

inline void AddDutyRow(db::Connection& conn, int doctor, int day, int clinic, int shift, int start, int end,
                       int holiday = 0) {
  conn.Execute(
      "INSERT INTO DoctorDuty (Doctor_id, Day_id, Clinic_id, Shift_id, Time_start, Time_end, Time_slot, "
      "IsHoliday) "
      "VALUES (?, ?, ?, ?, ?, ?, 15, ?)",
      db::Row{doctor, day, clinic, shift, start, end, holiday});
}

// The doctor's plan as "day:clinic/shift start-end;" in key order.
inline std::string DutyPlanText(db::Connection& conn, int doctor) {
  std::string out;
  for (const auto& r : conn.Query("SELECT Day_id, Clinic_id, Shift_id, Time_start, Time_end FROM DoctorDuty "
                                  "WHERE Doctor_id = ? ORDER BY Day_id, Clinic_id, Shift_id",
                                  db::Row{doctor})
                           .rows)
    out += r[0].AsText() + ":" + r[1].AsText() + "/" + r[2].AsText() + " " + r[3].AsText() + "-" +
           r[4].AsText() + ";";
  return out;
}

}  // namespace masterdatatest
