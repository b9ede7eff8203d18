/*
 * Prints one clinic's receipt and refund vouchers for a chosen period. RunReport requires a period
 * and a clinic, turns them into conditions on the shared voucher statement, and passes the rows
 * with their calculated columns to template "415". The focus then returns to the date button.
 */
#include "report_screens/clinic_doctor/rep_415_clinic_daily_income.h"

#include "core/code_combos.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"
#include "report_screens/clinic_doctor/voucher_rows_fields.h"

namespace report_screens {

TRep415::TRep415(web::Session& s)
    : TClinicDoctorDialog(s, "TRep415",
                          {.en = " Clinic's daily income in detail", .ar = "الإيراد اليومي للعيادة تفصيلي"}) {
  AddDateRange();
  AddClinicFilter(false, true);
}

void TRep415::RunReport() {
  RequireDateRange("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  RequireChoice(*Clinic_id, "Please specify the clinic.", "من فضلك حدد العيادة.");
  // AddDateRange receives the addresses of these two and the title reads them afterwards, so the
  // title has to be built after the condition.
  int from = 0, to = 0;
  reports::TReportCondition where("(Vouchers.Trans_type In (0,1)) And (Vouchers.Deleted = 0)");
  where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
  where.AddCode("Vouchers.Clinic_id", *Clinic_id);
  std::string sql = VoucherRowsSQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  // When the dataset does not open, the method ends here, with no print and no change of focus.
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  // The range title names the clinic by its number alone; the one-day title shows the whole choice.
  std::string title = PeriodTitleWithChoice(from, to, Clinic_id->Text(), core::ComboCode(*Clinic_id));
  PrintRowSets("415", {{"db", RowsWithCalculated(db, VoucherRowsCalculated())}},
               [&](report::ReportData& d) { d.SetVariable("_Title", db::Variant(title)); });
  // PrintRowSets' result is not tested, so the focus moves whether or not the report was shown.
  FocusDateButton();
}

void PrintRep415() {
  reports::OpenParameterReport<TRep415>(core::rights::Rep_415);
}

}  // namespace report_screens
