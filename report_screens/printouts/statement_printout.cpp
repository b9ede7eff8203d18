/*
 * Prints a patient's statement, with the bills in one data set and the vouchers in another.
 * PrintRep411 lets the user pick the patient and passes the number to PrintRep411Patient, which
 * can also be called directly. The patient's details are read before the two sets are opened and
 * reach the template as variables.
 */
#include "report_screens/printouts/statement_printout.h"

#include "care/pickers/patient_pickers.h"
#include "core/cust_info_rec.h"
#include "core/patient_records.h"
#include "core/report_dataset.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/modal_result.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/report_screen.h"

namespace report_screens {

// The patient's details are variables rather than columns, so the heading does not depend on there
// being a bill or voucher row to read them from.
void FillRep411Report(report::ReportData& data, const lib::Tx60ADODataSet& db1,
                      const lib::Tx60ADODataSet& db2, const core::CustInfoRec& patient) {
  data.AddDataSet("db1", core::DataSetRows(db1));
  data.AddDataSet("db2", core::DataSetRows(db2));
  data.SetVariable("_FileType", db::Variant(patient.FileTypeName));
  data.SetVariable("_FileID", db::Variant(static_cast<int64_t>(patient.File_id)));
  data.SetVariable("_CustName", db::Variant(patient.Cust_name));
  data.SetVariable("_CustNameE", db::Variant(patient.Cust_name_e));
  data.SetVariable("_Phones", db::Variant(patient.Phones));
  data.SetVariable("_CompanyName", db::Variant(patient.CompanyName));
  data.SetVariable("_Classname", db::Variant(patient.ClassName));
  data.SetVariable("_CardID", db::Variant(patient.Card_id));
  data.SetVariable("_Balance", db::Variant(patient.BalanceStr));
}

void PrintRep411() {
  if (!reports::CheckPrintRight(core::rights::Rep_411, true)) return;
  care::SelectPatient([](care::TCustSelecTUniForm& dialog, int result) {
    // Printing happens only in the dialog's callback; closing it without OK, or with no patient
    // chosen, ends quietly.
    if (result == web::mrOk && dialog.Cust_id > 0) PrintRep411Patient(dialog.Cust_id);
  });
}

bool PrintRep411Patient(int64_t Cust_id) {
  // Checked here as well, because this function is also an entry point of its own and not just the
  // second step of PrintRep411.
  if (!reports::CheckPrintRight(core::rights::Rep_411, true)) return false;
  core::CustInfoRec patient;
  if (!core::GetCustomerInfo(patient, 1, Cust_id)) return false;
  auto* m = core::UniMainModule();
  lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
  db1.Name = "db1";
  db2.Name = "db2";
  const db::Variant cust(Cust_id);
  // Only a failure to open stops the statement; neither set is tested for rows, so a patient with
  // bills but no vouchers is still passed on to PrintReport.
  if (!reports::OpenReportDataSet(db1, Rep411BillsSQL(), {cust})) return false;
  if (!reports::OpenReportDataSet(db2, Rep411VouchersSQL(), {cust})) return false;
  return reports::PrintReport(
      "411", {}, [&](report::ReportData& d) { FillRep411Report(d, db1, db2, patient); },
      m->SetupData.Printer[2]);
}

}  // namespace report_screens
