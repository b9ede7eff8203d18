// TLastPatientInfo (" Last Consultation Information"): the modal dialog that shows a patient's last visit,
// the newest bill with its lines, before an invoice is made (the invoice launchers), or one bill of the day
// (the analysis waiting list). Opened through ShowLastPatientInfo and its two forms (patient_pickers.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/criteria.h"
#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class Button;
class DbGrid;
class Label;
class Session;
}  // namespace web

namespace care {

class TLastPatientInfo : public core::TListForm {
 public:
  explicit TLastPatientInfo(web::Session& session);

  // Finds the newest bill matching Where in the order of OrderText and shows it with its lines and the
  // balance of Cust_id; every label empty when none matches.
  void Fill(const core::TSqlCriteria& Where, std::string_view OrderText, int64_t Cust_id);

  // The bill shown: 0 and 0 when none.
  int32_t Bill_type = 0;
  int32_t Bill_id = 0;

  lib::Tx60ADODataSet db2;      // the bill's header
  lib::Tx60ADODataSet dbLines;  // its lines
  web::Label *lblCust_name = nullptr, *lblFile_id = nullptr, *lblBill_date = nullptr, *lblBill_type = nullptr,
             *lblBill_id = nullptr, *lblNetCost = nullptr, *lblAmount = nullptr, *lblDoctor = nullptr,
             *lblBalance = nullptr;
  web::DbGrid* G = nullptr;
  web::Button* btnOK = nullptr;

 protected:
  void OpenListData() override {}

 private:
  void ClearLabels();
};

}  // namespace care
