/*
 * Decides whether a reservation may be saved, and turns text typed into a date box into a valid
 * date. CheckReservation returns the first rule broken, so a missing doctor or patient is reported
 * before a busy time, and a past date last. TypeDatePart needs no tables: Digits reads the text,
 * with -1 for unusable input, and MakeDate rebuilds the yyyymmdd number.
 */
#include "care/reservations/reservation_rules.h"

#include "library/int_date.h"
#include "platform/calendar/hijri_year.h"

namespace care {

TReservationFault CheckReservation(const TReservation& Row, const std::optional<TReservation>& Stored,
                                   int Today, int NowTime) {
  if (Row.Status_id == 0) return TReservationFault::NoStatus;
  if (!DoctorExists(Row.Doctor_id)) return TReservationFault::NoDoctor;
  if (!PatientExists(Row.Cust_id)) return TReservationFault::NoPatient;
  // A new row has no Stored value and so counts as changed. When nothing moved, the stored row
  // itself holds that doctor's time, and looking it up again could report the reservation as its
  // own conflict.
  const bool slotChanged = !Stored || Stored->Doctor_id != Row.Doctor_id ||
                           Stored->Trans_date != Row.Trans_date || Stored->Trans_time != Row.Trans_time;
  if (slotChanged && DoctorIsBooked(Row.Doctor_id, Row.Trans_date, Row.Trans_time))
    return TReservationFault::DoctorBusy;
  if (Row.Trans_date < Today) return TReservationFault::PastDate;
  // The current minute still passes: with NowTime 930, a reservation at 929 is refused and one at
  // 930 is not.
  if (Row.Trans_date == Today && Row.Trans_time < NowTime) return TReservationFault::PastTime;
  return TReservationFault::None;
}

namespace {

// The number of Text when it is all digits (1 to 4 of them); -1 otherwise.
int Digits(std::string_view Text) {
  if (Text.empty() || Text.size() > 4) return -1;
  int n = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The date of year, month and day, the day taken back to the month's last when it is beyond it.
int MakeDate(int Year, int Month, int Day) {
  // The length is asked for the first of the month, a day each month has. With 31 January shown
  // and month 4 typed, days is 30 and the result is 30 April.
  const int days = lib::IntDateDaysInMonth(Year * 10000 + Month * 100 + 1);
  return Year * 10000 + Month * 100 + (Day > days ? days : Day);
}

}  // namespace

TTypedDate TypeDatePart(int Shown, char Part, std::string_view Text) {
  const int year = Shown / 10000, month = Shown / 100 % 100, day = Shown % 100;
  const bool hijri = calendar::IsHijriYear(year);
  const int n = Digits(Text);
  switch (Part) {
    case 'y': {
      const bool ok = Text.size() == 4 && n >= (hijri ? 1334 : 1911) && n <= (hijri ? 1482 : 2049);
      if (!ok) return {Shown, std::to_string(year)};
      return {MakeDate(n, month, day), std::to_string(n)};
    }
    case 'm':
      if (n < 1 || n > 12) return {Shown, std::to_string(month)};
      return {MakeDate(year, n, day), std::to_string(n)};
    default: {
      // Digits gives -1 for empty or non-numeric text, which lands on day 1 like 0 or 32 does. The
      // text comes from the finished date, so 31 typed in a 30-day month shows "30".
      const int date = MakeDate(year, month, n < 1 || n > 31 ? 1 : n);
      return {date, std::to_string(date % 100)};
    }
  }
}

}  // namespace care
