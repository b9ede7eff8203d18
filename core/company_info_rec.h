// A contracted company.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/currency.h"

namespace core {

struct CompanyInfoRec {
  int32_t Company_id = 0;
  std::string CompName;
  std::string compNameE;
  int32_t ICompId = 0;  // the insurance company
  std::string ICompName;
  std::string PolicyId;
  bool IsActive = false;
  int32_t StartContractDate = 0;  // yyyymmdd
  int32_t EndContractDate = 0;    // yyyymmdd
  db::Currency VisitCover;
  db::Currency MaxYearCover;
  int32_t CollectingPeriod = 0;
};

}  // namespace core
