/*
 * Forwards the cash invoice and the reservations printout to handlers kept in one shared object,
 * and shows a not-available notice in place of a handler that is not set.
 */
#include "care/reservations/reservation_services.h"

#include "core/service_openers.h"

namespace care {

TReservationServices& ReservationServices() {
  // Created on the first call and then shared, so a handler set through the returned reference
  // serves later calls.
  static TReservationServices services;
  return services;
}

void OpenNewCashInvoice(int32_t Doctor_id, int64_t Cust_id) {
  if (ReservationServices().NewCashInvoice)
    ReservationServices().NewCashInvoice(Doctor_id, Cust_id);
  else
    core::ShowNotAvailableYet("Normal Patient Invoice", "فاتورة مريض نقدي");
}

void PrintReservationList(const core::TSqlCriteria& Condition, const std::string& Title) {
  if (ReservationServices().PrintReservations)
    ReservationServices().PrintReservations(Condition, Title);
  else
    core::ShowNotAvailableYet("Reservations report", "تقرير الحجوزات");
}

}  // namespace care
