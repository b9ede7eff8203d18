// What the reservations screen calls in the screens above patient care: the cash invoice a reservation is
// converted into, and the reservations printout. The billing and report subsystems provide these at start
// (core/service_registry.h); until then the screen tells the user the invoice or the printout is not
// available yet.
#pragma once

#include <cstdint>
#include <string>

#include "core/criteria.h"
#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace care {

// Opens a new cash invoice of the patient with the doctor preset.
inline constexpr core::Service<void(int32_t Doctor_id, int64_t Cust_id)> OpenNewCashInvoice{
    "OpenNewCashInvoice", "Normal Patient Invoice", "فاتورة مريض نقدي", core::ServiceCheck::OpenRight,
    core::rights::Edit_Normal_Invoice};
// Prints the reservations matching Condition (program text over Reservations, values bound) under Title: a
// printout of the reservations screen, under that screen's right.
inline constexpr core::Service<void(const core::TSqlCriteria& Condition, const std::string& Title)>
    PrintReservationList{"PrintReservationList", "Reservations report", "تقرير الحجوزات",
                         core::ServiceCheck::None};

}  // namespace care
