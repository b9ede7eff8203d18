#include "care/reservations/reservation_rules.h"

#include "core/data_access.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/calendar/hijri_year.h"

namespace care {

namespace {

constexpr const char* kKeyWhere =
    "(Cust_id = ?) And (Doctor_id = ?) And (Clinic_id = ?) And (Trans_date = ?) And (Trans_time = ?)";

db::Row KeyParams(const TReservation& r) {
  return db::Row{db::Variant(r.Cust_id), db::Variant(r.Doctor_id), db::Variant(r.Clinic_id),
                 db::Variant(r.Trans_date), db::Variant(r.Trans_time)};
}

}  // namespace

void LockReservations() {
  core::UniMainModule()->Conn.Database().LockKeys("Reservations");
}

bool DoctorIsBooked(int32_t Doctor_id, int32_t Date, int32_t Time) {
  return core::DCount("Reservations", "(Doctor_id = ?) And (Trans_date = ?) And (Trans_time = ?)",
                      db::Row{Doctor_id, Date, Time}) > 0;
}

TReservationFault CheckReservation(const TReservation& Row, const std::optional<TReservation>& Stored,
                                   int Today, int NowTime) {
  if (Row.Status_id == 0) return TReservationFault::NoStatus;
  if (core::DCount("Doctors", "Doctor_id = ?", db::Row{Row.Doctor_id}) == 0)
    return TReservationFault::NoDoctor;
  if (core::DCount("Customers", "Cust_id = ?", db::Row{Row.Cust_id}) == 0)
    return TReservationFault::NoPatient;
  const bool slotChanged = !Stored || Stored->Doctor_id != Row.Doctor_id ||
                           Stored->Trans_date != Row.Trans_date || Stored->Trans_time != Row.Trans_time;
  if (slotChanged && DoctorIsBooked(Row.Doctor_id, Row.Trans_date, Row.Trans_time))
    return TReservationFault::DoctorBusy;
  if (Row.Trans_date < Today) return TReservationFault::PastDate;
  if (Row.Trans_date == Today && Row.Trans_time < NowTime) return TReservationFault::PastTime;
  return TReservationFault::None;
}

bool MarkReservationInvoiced(const TReservation& Row) {
  return core::ExecSQL(std::string("Update Reservations Set Status_id = 2 Where ") + kKeyWhere,
                       KeyParams(Row));
}

bool DeleteReservation(const TReservation& Row) {
  return core::ExecSQL(std::string("Delete From Reservations Where ") + kKeyWhere, KeyParams(Row));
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
      const int date = MakeDate(year, month, n < 1 || n > 31 ? 1 : n);
      return {date, std::to_string(date % 100)};
    }
  }
}

}  // namespace care
