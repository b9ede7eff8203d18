// TDentalTechnical: the technicians of the dental laboratories (Technicians; they belong to no laboratory),
// named by the dental transactions. Opened by the named command "ListDetalTechnical".
#pragma once

#include "care/dental/dental_master_list.h"

namespace care {

class TDentalTechnical : public TDentalMasterList {
 public:
  explicit TDentalTechnical(web::Session& session);
};

void OpenDentalTechnical();

}  // namespace care
