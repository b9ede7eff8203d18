// Which clinic a doctor is on duty in at a given day and time (DoctorDuty: Day_id 1 Saturday .. 7 Friday,
// Time_start and Time_end hhmm, both ends included).
#pragma once

#include <string>

namespace core {

// The weekday (1 Saturday .. 7 Friday) of Date moved back by DayAdjust days; a Hijri date is converted first.
int DutyDayOf(int Date, int DayAdjust);
// The clinic of the doctor's duty covering that day and time; 0 when none.
int GetDutyClinic(int Doctor_id, int Date, int DayAdjust, int Time);
// That clinic's name: LClinic.Name_e when Lang is 1, else Name_a, the other one where that is blank; "" when
// none.
std::string GetDutyClinicName(int Doctor_id, int Date, int DayAdjust, int Time, int Lang);
// 0 on duty at that time, 1 on duty that day but not at that time, 2 no duty that day.
int GetDutyType(int Doctor_id, int Date, int DayAdjust, int Time);

}  // namespace core
