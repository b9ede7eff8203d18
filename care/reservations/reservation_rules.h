// The rules a reservation must meet before it is stored (the reservation itself, its lock and its writes are
// in reservation_records.h). A reservation books one patient with one doctor in one clinic at one
// date (yyyymmdd) and time (hhmm); the table has no slots, so any time may be booked unless the same doctor
// already has a reservation then (in any clinic, of any status).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "care/reservations/reservation_records.h"

namespace care {

// Why a reservation may not be saved, in the order the checks run.
enum class TReservationFault { None, NoStatus, NoDoctor, NoPatient, DoctorBusy, PastDate, PastTime };

// The save checks. Stored is the row as it was read (none for a new one): the doctor's time is checked again
// only when the doctor, the date or the time changed. Today and NowTime are the current date (Gregorian,
// converted to Hijri for a reservation dated in a Hijri year 1300..1499) and time hhmm.
// Run it inside the writing transaction after LockReservations, so two sessions cannot both pass the doctor's
// check for the same time.
TReservationFault CheckReservation(const TReservation& Row, const std::optional<TReservation>& Stored,
                                   int Today, int NowTime);

// The calendar's typed year, month and day boxes: the shown date after Text was typed into one of them
// (Part 'y', 'm' or 'd'), and the text the box shows then. A year counts when it has four digits within the
// calendar's years (1911..2049 Gregorian, 1334..1482 Hijri, by the shown date's calendar), a month within
// 1..12; anything else puts the shown year or month back. A day outside 1..31 becomes 1. A day beyond the
// month's last (a changed month or year included) is taken as that last day.
struct TTypedDate {
  int Date = 0;
  std::string Text;
};
TTypedDate TypeDatePart(int Shown, char Part, std::string_view Text);

}  // namespace care
