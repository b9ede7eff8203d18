#include "report_screens/printouts/patient_data_printout.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "report_screens/printouts/printout_support.h"
#include "reports/report_screen.h"

namespace report_screens {

std::string Rep427SQL() {
  return "Select Customers.Cust_id, Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, "
         "Customers.Phone, "
         "Customers.National_id, FileTypes.Item_id, FileTypes.Name_a, FileTypes.Name_e, "
         "LNational.Name_a As National_Name, LNational.Name_e As National_Name_E "
         "From Customers Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join LNational On LNational.Item_id = Customers.National_id Where Customers.Cust_id = ?";
}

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
  return reports::PrintReport("427", {{"dbr", &dbr}}, {}, m->SetupData.Printer[2]);
}

}  // namespace report_screens
