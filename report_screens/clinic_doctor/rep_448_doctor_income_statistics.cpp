/*
 * Prints monthly income figures per doctor as report 448, from vouchers and bills between two
 * dates. The period and the patient kind go into the sums through three placeholders, while the
 * doctor goes into a fourth that works on the combined rows. ReadTwoDates must run first, since
 * the conditions and the title read the dates it keeps.
 */
#include "report_screens/clinic_doctor/rep_448_doctor_income_statistics.h"

#include "core/code_combos.h"
#include "core/criteria.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

TRep448::TRep448(web::Session& s)
    : TClinicDoctorDialog(s, "TRep448",
                          {.en = "Statistical Doctor income report", .ar = "تقرير احصائي ايرادات طبيب"}) {
  AddTwoDates();
  AddDoctorFilter(true, false);
  AddPatientKind();
}

void TRep448::RunReport() {
  ReadTwoDates("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  if (DoctorCheckbox->Checked())
    RequireChoice(*Doctor_id, "Please specify the Doctor.", "من فضلك حدد الطبيب.");
  // Vouchers and bills name their date and kind columns differently, so each table gets its own
  // copy of the filters.
  core::TSqlCriteria vouchers, bills;
  vouchers.Add(KeptDatesPart("Vouchers.Trans_date"), true);
  bills.Add(KeptDatesPart("Bills_a.Bill_date"), true);
  AddPatientKindPart(vouchers, "Vouchers.Bill_type");
  AddPatientKindPart(bills, "Bills_a.Bill_type");
  // With no filter the piece reads "And 1=1", so the fixed text before the placeholder stays valid
  // SQL.
  auto and_ = [](const core::TSqlCriteria& c) {
    return core::TSqlCriteria{"And " + (c.Text.empty() ? std::string("1=1") : c.Text), c.Params};
  };
  // The doctor limits the joined rows, not the sums.
  reports::TReportCondition doctor;
  // An unticked box leaves this condition empty, even if the combo still shows a doctor.
  if (DoctorCheckbox->Checked()) doctor.AddCode("a.Doctor_id", *Doctor_id);
  // The query text depends on whether a doctor condition exists, so that condition must be
  // complete before this call. Unlike the others, "@4" gets the bare condition without a leading
  // "And".
  const std::string sql = DoctorMonthlyIncomeSQL(!doctor.Text().empty());
  auto bound = FillPlaceholders(sql, {{"@1", and_(vouchers)},
                                      {"@2", and_(vouchers)},
                                      {"@3", and_(bills)},
                                      {"@4", core::TSqlCriteria{doctor.Text(), doctor.Params()}}});
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, bound.Text, bound.Params)) return;
  reports::PrintReport("448", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitleSpaced(KeptDateFrom, KeptDateTo)));
  });
}

void PrintRep448() {
  reports::OpenParameterReport<TRep448>(core::rights::Rep_448);
}

}  // namespace report_screens
