// One service's cash terms for one patient, as GetProcInfo fills them for an invoice line.
#pragma once

#include <cstdint>

#include "platform/db/currency.h"

namespace core {

struct ProcInfoRec {
  int32_t Proc_id = 0;
  db::Currency Cost;              // the price to charge
  db::Currency Price;             // Cost when the patient has no class, else 0
  db::Currency Pat_disc;          // the class discount percent of the service
  bool DiscountEditable = false;  // no class: the invoice lets the user type the discount
  db::Currency Vat_Ratio;
  db::Currency Vat_GrRatio;
};

}  // namespace core
