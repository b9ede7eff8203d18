// A cash patient as the business look-ups load it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/currency.h"

namespace core {

struct CustInfoRec {
  int64_t Cust_id = 0;  // the patient key: a Money column holding a whole number
  int32_t File_type = 0;
  int32_t File_id = 0;
  std::string Cust_name;
  std::string Cust_name_e;
  std::string Phones;
  std::string Card_id;
  std::string FileTypeName;
  int32_t Class_id = 0;  // the patient's discount class
  db::Currency Debits;
  db::Currency Credits;
  std::string BalanceStr;
  bool Active = false;
  std::string ClassName;
  int32_t Company_id = 0;
  bool Must_pay = false;
  db::Currency Amount, Disc_Amount, Amount_Of_Day, Max_cost, Max_Monthcost, Max_Yearcost, Pat_Day_Cost,
      Pat_Month_Cost, Pat_Year_Cost, UnderDayAmount, UnderMonthAmount, UnderYearAmount,
      ActiveUnderAmountValue;
  int32_t ActiveUnderAmount = 0;
  std::string CompanyName;
  bool CompanyValid = false;
  int16_t CoverageType = 0;
  int16_t BearType = 0;
  bool IS_Saudian = false;
};

}  // namespace core
