/*
 * Copies and deletes duty rows in DoctorDuty, from one day to the rest of the week or from one
 * doctor to others. Each change runs through InOneTransaction, so a plan is replaced completely or
 * stays as it was. DoctorNumbersOfList turns typed text into target numbers and UnknownDoctors
 * reports those without a doctor; CopyDoctorDuty itself does not check that its targets exist.
 */
#include "masterdata/doctors/doctor_duty_plan.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "library/tx11_ado_connection.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/db/connection.h"

namespace masterdata {
namespace {

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The columns a copied row carries; the doctor or the day is given by the statement.
constexpr std::string_view kDutyColumns = "Clinic_id, Shift_id, Time_start, Time_end, Time_slot, IsHoliday";

// Runs Work inside one transaction of Conn; a failing statement (false, with the connection's error) or
// anything thrown rolls everything back.
template <class Work>
bool InOneTransaction(lib::Tx11AdoConnection& Conn, std::string& Error, Work&& work) {
  Error.clear();
  try {
    db::Transaction tx(Conn.Database());
    // Cleared so that the text of an earlier failure on this connection is not reported as this
    // one's.
    Conn.ErrorMessage.clear();
    if (!work()) {
      Error = Conn.ErrorMessage;
      return false;
    }
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    Error = e.what();
    return false;
  }
}

}  // namespace

// The hours are the hundreds: 930 gives 9 and 30, so "09:30", and 0 gives "00:00". A negative
// value stands for no time and gives an empty text.
std::string DutyTimeText(int hhmm) {
  if (hhmm < 0) return {};
  return TwoDigits(hhmm / 100) + ":" + TwoDigits(hhmm % 100);
}

// The rows of Day stay and are the source for the other six days, whose old rows are deleted
// first. If Day has no rows, the inserts add nothing and the other days end up empty.
bool RepeatDayDuty(lib::Tx11AdoConnection& Conn, int Doctor_id, int Day, std::string& Error) {
  return InOneTransaction(Conn, Error, [&] {
    if (!Conn.Exec("Delete From DoctorDuty Where (Doctor_id = ?) And (Day_id <> ?)", db::Row{Doctor_id, Day}))
      return false;
    for (int day = 1; day <= 7; ++day) {
      // Copying the day onto itself would double its rows.
      if (day == Day) continue;
      // The new day is a number of this loop, written as such: a bound value in a select list has no type
      // PostgreSQL could insert into a smallint column.
      if (!Conn.Exec("Insert Into DoctorDuty (Doctor_id, Day_id, " + std::string(kDutyColumns) +
                         ") Select Doctor_id, " + std::to_string(day) + ", " + std::string(kDutyColumns) +
                         " From DoctorDuty Where (Doctor_id = ?) And (Day_id = ?)",
                     db::Row{Doctor_id, Day}))
        return false;
    }
    return true;
  });
}

// Keeps the order of first appearance and drops repeats, the source doctor and entries that are
// not whole numbers: "12, x, 7,12" with source 7 gives only 12.
std::vector<int> DoctorNumbersOfList(std::string_view List, int SourceDoctor) {
  std::vector<int> numbers;
  size_t start = 0;
  // The start may equal the size, after a trailing comma or for an empty list. That yields one
  // empty entry, which is ignored, and the next start lies past the end.
  while (start <= List.size()) {
    size_t comma = List.find(',', start);
    if (comma == std::string_view::npos) comma = List.size();
    std::string_view entry = List.substr(start, comma - start);
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), n);
    // The number must fill the entry: for "12a" the parse stops at the "a" and the entry is
    // dropped, as is a number too large for int.
    if (!entry.empty() && ec == std::errc() && end == entry.data() + entry.size()) {
      if (n != SourceDoctor && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
        numbers.push_back(n);
    }
    start = comma + 1;
  }
  return numbers;
}

std::vector<int> UnknownDoctors(lib::Tx11AdoConnection& Conn, const std::vector<int>& Targets) {
  std::vector<int> unknown;
  for (int target : Targets)
    if (Conn.DCount("Doctors", "Doctor_id = ?", db::Row{target}) == 0) unknown.push_back(target);
  return unknown;
}

bool CopyDoctorDuty(lib::Tx11AdoConnection& Conn, int SourceDoctor, const std::vector<int>& Targets,
                    std::string& Error) {
  // Set inside the transaction but read after it, to tell a source without duty from a failed
  // statement.
  bool emptySource = false;
  const bool done = InOneTransaction(Conn, Error, [&] {
    emptySource = !DoctorHasDuty(Conn, SourceDoctor);
    if (emptySource) return false;
    for (int target : Targets) {
      // Deleting the source's own rows would leave nothing to copy to the targets after it.
      if (target == SourceDoctor) continue;
      if (!Conn.Exec(kDeleteDutySql, db::Row{target})) return false;
      if (!Conn.Exec("Insert Into DoctorDuty (Doctor_id, Day_id, " + std::string(kDutyColumns) + ") Select " +
                         std::to_string(target) + ", Day_id, " + std::string(kDutyColumns) +
                         " From DoctorDuty Where Doctor_id = ?",
                     db::Row{SourceDoctor}))
        return false;
    }
    return true;
  });
  // False with an empty Error tells the caller that the source has no duty to copy.
  if (emptySource) Error.clear();
  return done;
}

bool DeleteDoctorDuty(lib::Tx11AdoConnection& Conn, int Doctor_id, std::string& Error) {
  return InOneTransaction(Conn, Error, [&] { return Conn.Exec(kDeleteDutySql, db::Row{Doctor_id}); });
}

}  // namespace masterdata
