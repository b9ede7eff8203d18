#include "report_screens/clinic_doctor/rep_435_clinic_visits.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {
namespace {

const char* const kClinicVisitsSql =
    "Select BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_id, "
    "Customers.File_id, "
    "Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As "
    "FileTypeE, "
    "Bills_a.Bill_date, LClinic.Name_a As CLinicNameA, LClinic.Name_e As ClinicNameE, Bills_a.Clinic_id, "
    "Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNamee From Bills_a"
    " Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
    " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
    " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
    " Left Join LClinic On LClinic.Item_id = Bills_a.Clinic_id"
    " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
    " Where @1 Order By Bills_a.Bill_date, Bills_a.Clinic_id, Bills_a.Bill_type, Bills_a.Bill_id";

}  // namespace

TRep435::TRep435(web::Session& s)
    : TClinicDoctorDialog(s, "TRep435",
                          {.en = "Number of patient visist in clinics", .ar = "عدد زيارات المرضى للعيادات"}) {
  AddDateRange();
  AddClinicFilter(true, true);
}

void TRep435::RunReport() {
  RequireDateRange("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  if (ClinicCheckbox->Checked())
    RequireChoice(*Clinic_id, "Please specify the clinic.", "من فضلك حدد العيادة.");
  int from = 0, to = 0;
  reports::TReportCondition where("(Bills_a.Deleted = 0)");
  where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
  if (ClinicCheckbox->Checked()) where.AddCode("Bills_a.Clinic_id", *Clinic_id);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(kClinicVisitsSql), where.ParamsFor(kClinicVisitsSql)))
    return;
  reports::PrintReport("435", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitleLeadingBlank(from, to)));
  });
  FocusDateButton();
}

void PrintRep435() {
  reports::OpenParameterReport<TRep435>(core::rights::Rep_435);
}

}  // namespace report_screens
