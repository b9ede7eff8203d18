/*
 * Compares the voucher income of the clinics ticked in a pick list over one period and prints it
 * as report 417. The constructor builds the date range and the list, and RunReport checks the
 * input, gathers the conditions, opens the dataset and prints. The dates come first, because the
 * condition that parses them also fills the two numbers the title needs.
 */
#include "report_screens/clinic_doctor/rep_417_clinics_revenue_chart.h"

#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/clinics/clinic_records.h"
#include "platform/report/report_data.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

TRep417::TRep417(web::Session& s)
    : TClinicDoctorDialog(s, "TRep417", {.en = " Clinics revenu chart", .ar = "مقارنة إيرادات العيادات"}) {
  AddDateRange();
  FillPickList(masterdata::kClinicsSql);
}

void TRep417::RunReport() {
  RequireDateRange("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  auto codes = TickedCodes();
  // Zero or one ticked clinic ends the run here, as a comparison needs two; the code below relies
  // on that.
  if (codes.size() < 2)
    core::ShowMsgAndAbort(core::LangText("يجب إختيار أكثر من عيادة واحدة على الأقل.",
                                         "Please select more than one clinic to compare."));
  int from = 0, to = 0;
  reports::TReportCondition where;
  where.Add(InList("Vouchers.Clinic_id", codes));
  where.Add("(Vouchers.Trans_type In (0,1)) And (Vouchers.Deleted = 0)");
  where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
  // One text goes to both Apply and ParamsFor, so the bound values belong to the statement that is
  // opened.
  const std::string sql = ClinicsRevenueSQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  reports::PrintReport("417", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitlePlain(from, to)));
  });
  FocusDateButton();
}

void PrintRep417() {
  OpenPickListReport<TRep417>(core::rights::Rep_417, "No records for clinics.", "لاتوجد بيانات للعيادات.");
}

}  // namespace report_screens
