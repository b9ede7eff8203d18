/*
 * Checks the right first, then runs the one-patient query and hands the open dataset to the
 * template under the name "dbr"; an empty result ends in a message to the user and no printing.
 */
#include "report_screens/printouts/patient_data_printout.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/report_screen.h"

namespace report_screens {

bool PrintRep427(int64_t Cust_id) {
  if (!reports::CheckPrintRight(core::rights::Rep_427, true)) return false;
  auto* m = core::UniMainModule();
  lib::Tx60ADODataSet dbr(&m->Conn);
  dbr.Name = "dbr";
  if (!reports::OpenReportDataSet(dbr, Rep427SQL(), {db::Variant(Cust_id)})) return false;
  if (dbr.IsEmpty()) {
    ShowNothingToPrint("Patient", "المريض", Cust_id);
    return false;
  }
  // Index 2 is the third printer of the settings, the one ReportPrinter() also gives.
  return reports::PrintReport("427", {{"dbr", &dbr}}, {}, m->SetupData.Printer[2]);
}

}  // namespace report_screens
