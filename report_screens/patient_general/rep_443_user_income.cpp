/*
 * Prints the bills of one user over a date range, for company or for cash patients. RunReport
 * validates the entries first, then gathers the conditions in one TReportCondition and applies
 * them to the statement for the chosen kind. That one choice also decides the template and the
 * data set name, so the three must change together. The period found while adding the date
 * condition is reused for the title.
 */
#include "report_screens/patient_general/rep_443_user_income.h"

#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/radio_group.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/patient_general/patient_general_records.h"

namespace report_screens {

TRep443::TRep443(web::Session& s)
    : TPatientGeneralDialog(s, "TRep443", {.en = "User Income", .ar = "إيرادات المستخدم"}) {
  AddDateRange();
  UserDropDownlist = AddCodeCombo(web::Text{.en = "User", .ar = "المستخدم"}, "UserDropDownlist",
                                  kUserNamesSql, "User_id", "User_name", "User_name");
  PatientKind = Filters()->add<web::RadioGroup>(
      "PatientKind", web::Text(),
      std::vector<web::Text>{web::Text{.en = "Company patients", .ar = "مرضى الشركات"},
                             web::Text{.en = "Normal patients", .ar = "المرضى العاديين"}});
  PatientKind->setColumns(2);
  // Preselecting the first item means RunReport has a kind to work with even if the user never
  // touches the group.
  PatientKind->setItemIndex(0);
}

void TRep443::RunReport() {
  RequireDateRange();
  if (!ShowsChoice(*UserDropDownlist))
    core::ShowMsgAndAbort(core::LangText("اسم المستخدم غير صحيح .", "Invalid User Name"));
  // Both are filled by AddDateRange below and read again for the title, so the title must be built
  // after that call.
  int from = 0, to = 0;
  reports::TReportCondition where("Bills_a.Deleted=0");
  where.AddCode("Bills_a.User_ID", *UserDropDownlist);
  where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
  // Item 0 means company; whatever else the index holds is treated as cash.
  bool company = PatientKind->ItemIndex() == 0;
  if (company)
    where.AddPatientKind(reports::TPatientKind::Company, true);
  else
    where.AddPatientKind(reports::TPatientKind::Cash);
  std::string sql = company ? Rep443CompanySQL() : Rep443CashSQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  // Apply and ParamsFor must be given the same statement, so that the values fit the markers in
  // the text.
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  std::string title = PeriodTitleSpaced(from, to);
  // Company bills go to "443" as "db2", cash bills to "443_1" as "db3". The data set is passed by
  // address, so it has to stay alive until the print call returns.
  reports::PrintReport(
      company ? "443" : "443_1", {{company ? "db2" : "db3", &db}},
      [&](report::ReportData& d) { d.SetVariable("_Title", db::Variant(title)); },
      core::UniMainModule()->SetupData.Printer[2]);
}

void PrintRep443() {
  reports::OpenParameterReport<TRep443>(core::rights::Rep_443);
}

}  // namespace report_screens
