// An insured patient together with the contract the patient is enrolled under.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/currency.h"

namespace core {

struct ContractedCustInfoRec {
  int64_t Cust_id = 0;
  int32_t File_type = 0;
  int32_t File_id = 0;
  std::string Cust_name;
  std::string Cust_name_e;
  std::string Phones;
  std::string FileTypeName;
  int32_t Company_id = 0;
  int32_t Contract_Id = 0;
  int32_t Class_id = 0;
  bool Active = false;
  std::string ContractName;
  std::string ContractNameE;
  int32_t Contract_Payment_Type = 0;  // carried only
  int32_t Contract_Bear_Type = 0;     // carried only
  bool Contract_HasSpecialCost = false;
  std::string Card_id;
  std::string ClassName;
  std::string ClassNameE;
  db::Currency Debits;
  db::Currency Credits;
  std::string BalanceStr;
  db::Currency Day_Coverage, Year_Coverage, Chronic_Year_Coverage, Max_Day_Bear;
  bool IsMaxDayBear = false;
  bool IS_Saudian = false;
};

}  // namespace core
