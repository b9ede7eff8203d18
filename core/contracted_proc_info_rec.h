// One service's price and coverage terms under a contract class. Gr_ fields are the service group's terms,
// Serv_ fields the service's own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/currency.h"

namespace core {

struct ContractedProcInfoRec {
  int32_t Proc_id = 0;
  bool Is_Excepted = false;
  int32_t Group_id = 0;
  std::string Gr_nameA;
  std::string Gr_nameE;
  db::Currency Gr_Discount, Gr_Bear_Percent, Gr_Bear_Amount, Gr_Max_Day_Bear, Gr_Coverage;
  int32_t Gr_Bear_Type = 0;
  std::string Proc_nameA;
  std::string Proc_nameE;
  db::Currency Proc_Cost, Serv_Discount, Serv_Bear_Percent, Serv_Bear_Amount, Serv_Coverage, Serv_Cost,
      Vat_Disc, Vat_GrDisc, Vat_Ratio, Vat_GrRatio, Cost_AfterVat;
  // The group the service itself is filed under (0 when it has none or is not in the services), read with
  // the terms so that pricing a line asks the database once.
  int32_t Service_Group_id = 0;
};

}  // namespace core
