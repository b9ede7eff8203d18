// What the reservations screen reaches in the screens above patient care: the cash invoice a reservation is
// converted into, and the reservations printout. The billing and report subsystems set these at start;
// until then the screen tells the user the invoice or the printout is not available yet.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/criteria.h"

namespace care {

struct TReservationServices {
  // Opens a new cash invoice of the patient with the doctor preset.
  std::function<void(int32_t Doctor_id, int64_t Cust_id)> NewCashInvoice;
  // Prints the reservations matching Condition (program text over Reservations, values bound) under Title.
  std::function<void(const core::TSqlCriteria& Condition, const std::string& Title)> PrintReservations;
};
// Process-wide; set at start, before the first session.
TReservationServices& ReservationServices();

void OpenNewCashInvoice(int32_t Doctor_id, int64_t Cust_id);
void PrintReservationList(const core::TSqlCriteria& Condition, const std::string& Title);

}  // namespace care
