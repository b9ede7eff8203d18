/*
 * Prints monthly income figures per clinic as report 437, drawing on both vouchers and bills. The
 * dialog's filters are translated twice, once for each table's own columns, and then placed into
 * the numbered placeholders of one query. A filter added for one side has to be added for the
 * other, or the two halves of a row would cover different data.
 */
#include "report_screens/clinic_doctor/rep_437_clinic_income_statistics.h"

#include "core/code_combos.h"
#include "core/criteria.h"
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

TRep437::TRep437(web::Session& s)
    : TClinicDoctorDialog(s, "TRep437",
                          {.en = "Statistical Clinic income report", .ar = "تقرير احصائي ايرادات العيادة"}) {
  AddDateRange();
  AddClinicFilter(true, false);
  AddPatientKind();
}

void TRep437::RunReport() {
  RequireDateRange("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  if (ClinicCheckbox->Checked())
    RequireChoice(*Clinic_id, "Please specify the clinic.", "من فضلك حدد العيادة.");
  int from = 0, to = 0;
  reports::TReportCondition vouchers, bills;
  vouchers.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
  // The same date text was parsed for the vouchers just above, so the two dates are not asked for
  // again.
  bills.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date");
  if (ClinicCheckbox->Checked()) {
    vouchers.AddCode("Vouchers.Clinic_id", *Clinic_id);
    bills.AddCode("Bills_a.Clinic_id", *Clinic_id);
  }
  AddPatientKindPart(vouchers, "Vouchers.Bill_type");
  AddPatientKindPart(bills, "Bills_a.Bill_type");
  // Turns a condition into a piece that can follow an existing Where. An empty one becomes "And
  // 1=1", which keeps the statement valid without limiting it.
  auto and_ = [](const reports::TReportCondition& c) {
    return core::TSqlCriteria{"And " + (c.Text().empty() ? std::string("1=1") : c.Text()), c.Params()};
  };
  // The voucher condition stands in two places, so its text and parameters are supplied once for
  // each.
  auto sql = FillPlaceholders(ClinicMonthlyIncomeSQL(),
                              {{"@1", and_(vouchers)}, {"@2", and_(vouchers)}, {"@3", and_(bills)}});
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, sql.Text, sql.Params)) return;
  reports::PrintReport("437", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitleSpaced(from, to)));
  });
  FocusDateButton();
}

void PrintRep437() {
  reports::OpenParameterReport<TRep437>(core::rights::Rep_437);
}

}  // namespace report_screens
