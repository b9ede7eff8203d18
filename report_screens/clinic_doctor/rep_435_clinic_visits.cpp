/*
 * Lists the bills of a period as clinic visits, optionally for one clinic, and prints them as
 * report 435. RunReport validates the dates and the clinic, turns them into one condition on the
 * bills, and prints the opened dataset with the period as title. Input is checked before any query
 * is built.
 */
#include "report_screens/clinic_doctor/rep_435_clinic_visits.h"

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

TRep435::TRep435(web::Session& s)
    : TClinicDoctorDialog(s, "TRep435",
                          {.en = "Number of patient visist in clinics", .ar = "عدد زيارات المرضى للعيادات"}) {
  AddDateRange();
  AddClinicFilter(true, true);
}

void TRep435::RunReport() {
  RequireDateRange("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  // The clinic is demanded only while its box is ticked; otherwise all clinics are listed.
  if (ClinicCheckbox->Checked())
    RequireChoice(*Clinic_id, "Please specify the clinic.", "من فضلك حدد العيادة.");
  int from = 0, to = 0;
  reports::TReportCondition where("(Bills_a.Deleted = 0)");
  where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
  // The box decides here: a clinic still showing in the combo is ignored once the box is unticked.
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
