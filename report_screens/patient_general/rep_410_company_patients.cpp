/*
 * Prints the contract rows of company patients, with the filter depending on whether a contract is
 * picked in the dialog.
 */
#include "report_screens/patient_general/rep_410_company_patients.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/combo_box.h"
#include "report_screens/patient_general/patient_general_records.h"

namespace report_screens {

TRep410::TRep410(web::Session& s)
    : TPatientGeneralDialog(s, "TRep410", {.en = "  Company patients", .ar = "مرضى الشركات"}) {
  AddContractAndClass();
}

void TRep410::RunReport() {
  reports::TReportCondition where;
  // The class is considered only under a picked contract, as a class number has meaning together
  // with its contract. With none picked, the test for a positive Contract_id takes the place of
  // the choice, so "@1" always receives a condition.
  if (ShowsChoice(*Contractid)) {
    where.AddCode("Customer_Contracts.Contract_id", *Contractid);
    AddChosenCode(where, "Customer_Contracts.Contract_Class_id", *Classid);
  } else {
    where.Add("Customer_Contracts.Contract_id > 0");
  }
  std::string sql = Rep410SQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  reports::PrintReport("410", {{"db", &db}}, {}, core::UniMainModule()->SetupData.Printer[2]);
  Contractid->SetFocus();
}

void PrintRep410() {
  reports::OpenParameterReport<TRep410>(core::rights::Rep_410);
}

}  // namespace report_screens
