/*
 * Turns the filled boxes of a reservation search into SQL conditions with bound values and a title
 * in the chosen language. Each box in use adds one condition through Add; the number and date
 * boxes also add a part to the title. Time, clinic, doctor and patient narrow the list without
 * appearing in the title.
 */
#include "care/reservations/reservation_search.h"

#include "core/date_texts.h"

namespace care {

namespace {

// The values in params must stand in the order of the question marks in text.
void Add(TReservationCondition& c, std::string text, std::vector<db::Variant> params) {
  c.Where.Add({std::move(text), std::move(params)}, true);
}

}  // namespace

TReservationCondition ReservationSearchCondition(const TReservationSearch& s, bool Arabic) {
  TReservationCondition c;
  // Two spaces separate the parts and none precedes the first, so a number search alone gives a
  // title without a leading gap.
  auto title = [&](const std::string& part) { c.Title += (c.Title.empty() ? "" : "  ") + part; };
  if (s.ByNumber) {
    Add(c, "Reservations.Booking_Id Between ? And ?", {db::Variant(s.NumberFrom), db::Variant(s.NumberTo)});
    title((Arabic ? "سجل رقم :" : "Record no:") + std::to_string(s.NumberFrom) + " _ " +
          (Arabic ? "الى:" : "To:") + std::to_string(s.NumberTo));
  }
  if (s.ByDate) {
    const std::string from = s.DateFrom > 0 ? core::IntDateToDashText(s.DateFrom) : "";
    const std::string to = s.DateTo > 0 ? core::IntDateToDashText(s.DateTo) : "";
    // With ByDate on but neither date picked, no branch applies and the search gains neither a
    // condition nor a title part.
    if (s.DateFrom > 0 && s.DateTo > 0) {
      Add(c, "Reservations.Trans_date Between ? And ?", {db::Variant(s.DateFrom), db::Variant(s.DateTo)});
      title((Arabic ? "الفترة من " : "Date From ") + from + (Arabic ? " الى " : " TO ") + to);
    } else if (s.DateFrom > 0) {
      Add(c, "Reservations.Trans_date >= ?", {db::Variant(s.DateFrom)});
      title((Arabic ? "الفترة من " : "Date From ") + from);
    } else if (s.DateTo > 0) {
      Add(c, "Reservations.Trans_date <= ?", {db::Variant(s.DateTo)});
      title(std::string(Arabic ? "الفترة " : "Date  ") + (Arabic ? " الى " : " TO ") + to);
    }
  }
  if (s.ByTime) {
    // Time boxes are tested for presence, not against 0 as the dates are, because 0 is a real time
    // (midnight).
    if (s.TimeFrom && s.TimeTo)
      Add(c, "Reservations.Trans_time Between ? And ?", {db::Variant(*s.TimeFrom), db::Variant(*s.TimeTo)});
    else if (s.TimeFrom)
      Add(c, "Reservations.Trans_time = ?", {db::Variant(*s.TimeFrom)});
    else if (s.TimeTo)
      Add(c, "Reservations.Trans_time <= ?", {db::Variant(*s.TimeTo)});
  }
  if (s.Clinic_id != 0) Add(c, "Reservations.Clinic_id = ?", {db::Variant(s.Clinic_id)});
  if (s.Doctor_id != 0) Add(c, "Reservations.Doctor_id = ?", {db::Variant(s.Doctor_id)});
  if (s.Cust_id != 0) Add(c, "Reservations.Cust_id = ?", {db::Variant(s.Cust_id)});
  return c;
}

}  // namespace care
