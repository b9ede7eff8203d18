// TDentalLabList: the dental laboratories that make prostheses (DentalLab), named by the dental
// transactions. Opened by the named command "ListDetalLab".
#pragma once

#include "care/dental/dental_master_list.h"

namespace care {

class TDentalLabList : public TDentalMasterList {
 public:
  explicit TDentalLabList(web::Session& session);
};

void OpenDentalLabList();

}  // namespace care
