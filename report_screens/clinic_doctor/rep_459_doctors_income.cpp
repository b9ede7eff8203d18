/*
 * Prints the uncancelled bills between two dates as report 459, with their income per doctor. The
 * dialog's dates, doctor and patient kind form one condition on the bill income query, and each
 * row then gains a printable bill date. ReadTwoDates has to run first, because it sets the kept
 * dates that both the condition and the title use.
 */
#include "report_screens/clinic_doctor/rep_459_doctors_income.h"

#include "core/date_texts.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

TRep459::TRep459(web::Session& s)
    : TClinicDoctorDialog(s, "TRep459", {.en = " Doctors income", .ar = "دخل الأطباء"}) {
  AddTwoDates();
  AddDoctorFilter(false, true, masterdata::kDoctorNamesSql);
  AddPatientKind();
}

void TRep459::RunReport() {
  ReadTwoDates("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  reports::TReportCondition where("(Bills_a.Deleted = 0)");
  where.Add(KeptDatesPart("Bills_a.Bill_date"));
  // The doctor is optional; an empty combo leaves the report open to all doctors.
  if (ShowsChoice(*Doctor_id)) where.AddCode("Bills_a.Doctor_id", *Doctor_id);
  AddPatientKindPart(where, "Bills_a.Bill_type");
  std::string sql = BillIncomeSQL(false);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  // The combo's text serves as both name arguments, so the title shows the same doctor name in
  // either case.
  std::string title = PeriodTitleWithChoice(KeptDateFrom, KeptDateTo, Doctor_id->Text(), Doctor_id->Text());
  // BillDate is the dashed text of the numeric Bill_date, which stays in the row under its own
  // name.
  TCalculatedField billDate{
      "BillDate", [](const TRowValue& row) {
        return db::Variant(core::IntDateToDashText(static_cast<int>(row("Bill_date").AsInt())));
      }};
  PrintRowSets("459", {{"db", RowsWithCalculated(db, {billDate})}},
               [&](report::ReportData& d) { d.SetVariable("_Title", db::Variant(title)); });
}

void PrintRep459() {
  reports::OpenParameterReport<TRep459>(core::rights::Rep_459);
}

}  // namespace report_screens
