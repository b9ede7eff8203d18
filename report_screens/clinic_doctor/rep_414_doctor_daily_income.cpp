/*
 * Collects two dates, a doctor and a patient kind, then prints that doctor's receipt and refund
 * vouchers. RunReport checks the input, builds the condition, opens the shared voucher statement
 * and hands its rows, with calculated columns added, to template "414".
 */
#include "report_screens/clinic_doctor/rep_414_doctor_daily_income.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"
#include "report_screens/clinic_doctor/voucher_rows_fields.h"

namespace report_screens {

TRep414::TRep414(web::Session& s)
    : TClinicDoctorDialog(s, "TRep414", {.en = " Doctor's daily income", .ar = "الإيراد اليومي للطبيب"}) {
  AddTwoDates();
  AddDoctorFilter(false, true);
  AddPatientKind();
}

void TRep414::RunReport() {
  // Runs first because the date condition and the title below both work from the kept dates.
  ReadTwoDates("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  RequireChoice(*Doctor_id, "Please specify doctor.", "من فضلك حدد الطبيب.");
  reports::TReportCondition where("(Vouchers.Trans_type In (0,1)) And (Vouchers.Deleted = 0)");
  where.Add(KeptDatesPart("Vouchers.Trans_date"));
  where.AddCode("Vouchers.Doctor_id", *Doctor_id);
  AddPatientKindPart(where, "Vouchers.Bill_type");
  // One string serves both Apply and ParamsFor, so the bound values match the markers of the
  // statement that is opened.
  std::string sql = VoucherRowsSQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  // The doctor's text heads both forms of the title: in brackets before a single day, or on its
  // own line above a range.
  std::string title = PeriodTitleWithChoice(KeptDateFrom, KeptDateTo, Doctor_id->Text(), Doctor_id->Text());
  PrintRowSets("414", {{"db", RowsWithCalculated(db, VoucherRowsCalculated())}},
               [&](report::ReportData& d) { d.SetVariable("_Title", db::Variant(title)); });
}

void PrintRep414() {
  reports::OpenParameterReport<TRep414>(core::rights::Rep_414);
}

}  // namespace report_screens
