/*
 * Prints the bills of a period with their income per clinic as report 436, narrowed by clinic and
 * patient kind. Each filter adds its part to one condition that starts with the uncancelled bills,
 * and the finished condition is applied to the shared bill income query. The date range is parsed
 * while the condition is built, which also yields the two dates for the title.
 */
#include "report_screens/clinic_doctor/rep_436_clinic_totals_income.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

TRep436::TRep436(web::Session& s)
    : TClinicDoctorDialog(s, "TRep436", {.en = "Clinics total income", .ar = "إجمالي دخل العيادات"}) {
  AddDateRange();
  AddClinicFilter(true, false);
  AddPatientKind();
}

void TRep436::RunReport() {
  RequireDateRange("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  // A ticked box without a clinic is refused, so the report cannot silently cover all clinics.
  if (ClinicCheckbox->Checked())
    RequireChoice(*Clinic_id, "Please specify the clinic.", "من فضلك حدد العيادة.");
  int from = 0, to = 0;
  reports::TReportCondition where("(Bills_a.Deleted = 0)");
  where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
  // The combo decides, not the box: a clinic picked and then unticked still limits the report.
  if (ShowsChoice(*Clinic_id)) where.AddCode("Bills_a.Clinic_id", *Clinic_id);
  AddPatientKindPart(where, "Bills_a.Bill_type");
  // True selects the clinic form of the query; TRep459 uses the same function with false for
  // doctors.
  std::string sql = BillIncomeSQL(true);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  reports::PrintReport("436", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitleSpaced(from, to)));
  });
  FocusDateButton();
}

void PrintClinicRep436() {
  reports::OpenParameterReport<TRep436>(core::rights::Rep_436);
}

}  // namespace report_screens
