// "Bills" of cash patients (template "409") and of company patients (template "429") over a date range,
// narrowed by the cash class (409) or the contract and its class (429); each bill with its net cost, a
// cancelled one counting 0.
#pragma once

#include <string>
#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/patient_general/patient_general_dialog.h"

namespace report_screens {

class TRepBills : public TPatientGeneralDialog {
 public:
  TRepBills(web::Session& s, std::string name, web::Text caption, bool company);

  web::ComboBox* ClassID = nullptr;  // 409: the cash class

 protected:
  void RunReport() override;

 private:
  bool company_;
};

class TRep409 : public TRepBills {
 public:
  explicit TRep409(web::Session& s);
};
class TRep429 : public TRepBills {
 public:
  explicit TRep429(web::Session& s);
};

// BillTimeStr (the bill's time as text) and Cost (0 for a cancelled bill, else NetCost).
std::vector<TCalculatedField> RepBillsCalculated();

// Open the dialogs with the "Open" right of "Rep_409" / "Rep_429"; silent without it.
void PrintRep409();
void PrintRep429();

}  // namespace report_screens
