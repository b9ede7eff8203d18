#include "report_screens/patient_general/rep_410_company_patients.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/combo_box.h"

namespace report_screens {

std::string Rep410SQL() {
  return "Select Customer_Contracts.Cust_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As "
         "FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, Customer_Contracts.Contract_id, "
         "company_Contracts.Contract_Name_a, company_Contracts.Contract_Name_e, "
         "Customer_Contracts.Contract_Class_id As Class_id, Contract_Classes.Name_a As ClassNameA, "
         "Contract_Classes.Name_e As ClassNameE, Customer_Contracts.Contract_Card_ID As Card_id, "
         "Customers.Reg_date, "
         "Customers.Phone, Customers.National_id, LNational.Name_a As NationalityA, LNational.Name_e As "
         "NationalityE "
         "From Customer_Contracts Inner Join Customers On Customers.Cust_id = Customer_Contracts.Cust_id "
         "Left Join company_Contracts On company_Contracts.Contract_id = Customer_Contracts.Contract_id "
         "Left Join Contract_Classes On Contract_Classes.Contract_id = Customer_Contracts.Contract_id "
         "And Contract_Classes.Class_id = Customer_Contracts.Contract_Class_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join LNational On LNational.Item_id = Customers.National_id "
         "Where @1 Order By Customer_Contracts.Contract_id, Customer_Contracts.Contract_Class_id, "
         "Customers.File_id";
}

TRep410::TRep410(web::Session& s)
    : TPatientGeneralDialog(s, "TRep410", {.en = "  Company patients", .ar = "مرضى الشركات"}) {
  AddContractAndClass();
}

void TRep410::RunReport() {
  reports::TReportCondition where;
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
