#include "report_screens/clinic_doctor/rep_419_420_receivables.h"

#include "core/money_sql.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "reports/report_screen.h"

namespace report_screens {

std::string Rep419SQL() {
  return "Select Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Customers.Cust_name, "
         "Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, "
         "Customers.File_id, "
         "BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_date, Bills_a.Bill_id, "
         "Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, Bills_a.Amount From Bills_a"
         " Inner Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
         " Inner Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Inner Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Inner Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Where (Bills_a.Deleted = 0) And " +
         core::MoneyCompare("Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc", ">",
                            "Bills_a.Amount") +
         " Order By Bills_a.Doctor_id, Bills_a.Bill_date, Bills_a.Bill_time, Bills_a.Bill_id";
}

std::string Rep420SQL() {
  return "Select Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Sum(Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc) As TotalCost, Sum(Bills_a.Amount) As "
         "TotalAmount "
         "From Bills_a Inner Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Where (Bills_a.Deleted = 0) And " +
         core::MoneyCompare("Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc", ">",
                            "Bills_a.Amount") +
         " Group By Bills_a.Doctor_id, Doctors.Name_a, Doctors.Name_e Order By Bills_a.Doctor_id";
}

namespace {

void PrintAtOnce(const char* key, const char* templateName, const std::string& sql) {
  if (!reports::CheckPrintRight(key, true)) return;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, sql)) return;
  reports::PrintReport(templateName, {{"db", &db}});
}

}  // namespace

void PrintRep419() {
  PrintAtOnce(core::rights::Rep_419, "419", Rep419SQL());
}
void PrintRep420() {
  PrintAtOnce(core::rights::Rep_420, "420", Rep420SQL());
}

}  // namespace report_screens
