// The whole-plan operations of a doctor's weekly duty (DoctorDuty: Day_id 1 Saturday .. 7 Friday, times
// hhmm): repeating one day on every other day, copying a plan to other doctors, deleting a plan. Each runs in
// one transaction on the given connection: either all of it is done or nothing, and a failure gives the
// database's text instead of passing in silence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// A duty time as the duty grid shows it: two-digit hours, ":" and two-digit minutes (930 -> "09:30",
// 0 -> "00:00", a shift from midnight); "" for a negative number, which is no time of day. A holiday row
// has no times at all: the grid leaves its times empty itself.
std::string DutyTimeText(int hhmm);

// Replaces the doctor's rows of every day other than Day by copies of Day's rows, with the day changed.
bool RepeatDayDuty(lib::Tx11AdoConnection& Conn, int Doctor_id, int Day, std::string& Error);

// The doctor numbers a picker list names ("4,5,3,x"): entries that are whole numbers, in order, each once,
// without the source doctor's own number.
std::vector<int> DoctorNumbersOfList(std::string_view List, int SourceDoctor);
// The numbers of Targets that no doctor carries.
std::vector<int> UnknownDoctors(lib::Tx11AdoConnection& Conn, const std::vector<int>& Targets);
// Each target loses its own plan and receives a copy of every row of the source doctor's plan. A source
// without any duty row copies nothing and gives false with an empty Error: an empty plan never wipes others.
bool CopyDoctorDuty(lib::Tx11AdoConnection& Conn, int SourceDoctor, const std::vector<int>& Targets,
                    std::string& Error);

// Removes the doctor's whole plan.
bool DeleteDoctorDuty(lib::Tx11AdoConnection& Conn, int Doctor_id, std::string& Error);

}  // namespace masterdata
