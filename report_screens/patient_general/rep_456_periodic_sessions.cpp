/*
 * Prints periodic bill sessions in detail, or their bill lines as a summary, from one dialog.
 * RunReport reduces the entries to plain values, lets PeriodicSessionsSQL produce the statement
 * with its parameters, and adds the display fields belonging to the chosen kind. The kind also
 * picks the template and the data set name. The small helpers at the top turn stored flags, dates
 * and times into text and are shared by the two field lists. The period entries follow the period
 * check box.
 */
#include "report_screens/patient_general/rep_456_periodic_sessions.h"

#include "core/date_texts.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/radio_group.h"
#include "report_screens/patient_general/patient_general_records.h"

namespace report_screens {

namespace {

db::Variant Lang(const char* arabic, const char* english) {
  return db::Variant(std::string(core::LangText(arabic, english)));
}

// Reads only the IsCompleted flag, so in the detail rows this text is independent of StatusName,
// which is worked out from Status and ProcDate.
db::Variant CompletedName(const TRowValue& row) {
  return row("IsCompleted").AsBool() ? Lang("تمت", "Completed") : Lang("سارية", "Active");
}

// A date of zero or less means there is no date and gives empty text.
db::Variant DashDate(const TRowValue& row, const char* field) {
  int date = static_cast<int>(row(field).AsInt());
  return db::Variant(date > 0 ? core::IntDateToDashText(date) : std::string());
}

// Passing null for dateField shows the time unconditionally, as for BillTime and ProcTime.
// Time_Act is tied to Date_Act: if Date_Act is 0 the result is blank whatever Time_Act holds.
db::Variant TimeText(const TRowValue& row, const char* field, const char* dateField) {
  // A session not done yet has no time of its own: its time stays blank rather than "0:00".
  if (dateField && row(dateField).AsInt() <= 0) return db::Variant(std::string());
  return db::Variant(core::IntTimeToStr(static_cast<int>(row(field).AsInt())));
}

}  // namespace

// The day is captured by value, so the returned functions remain valid after this call ends. It is
// a parameter instead of being read inside, which keeps the result dependent on the arguments and
// the row alone.
std::vector<TCalculatedField> Rep456DetailCalculated(int today) {
  return {
      {"StatusName",
       [today](const TRowValue& row) {
         switch (row("Status").AsInt()) {
           case 1:
             return Lang("ملغاه", "Deleted");
           case 2:
             return Lang("تمت", "Completed");
           case 0:
             // The session's own day still counts as active. With today = 100, a ProcDate of 100
             // or 101 gives "Active" and 99 gives "Expired".
             return row("ProcDate").AsInt() >= today ? Lang("سارية", "Active") : Lang("منتهية", "Expired");
           default:
             // An unlisted status leaves the text empty and does not fail.
             return db::Variant(std::string());
         }
       }},
      {"StatusIsCompName", CompletedName},
      {"StrBillDate", [](const TRowValue& row) { return DashDate(row, "BillDate"); }},
      {"StrProcDate", [](const TRowValue& row) { return DashDate(row, "ProcDate"); }},
      {"ProcActdate", [](const TRowValue& row) { return DashDate(row, "Date_Act"); }},
      {"BillTimeStr", [](const TRowValue& row) { return TimeText(row, "BillTime", nullptr); }},
      {"ProcTimeStr", [](const TRowValue& row) { return TimeText(row, "ProcTime", nullptr); }},
      {"ProcActTimeStr", [](const TRowValue& row) { return TimeText(row, "Time_Act", "Date_Act"); }},
      {"Showed_date", [](const TRowValue&) { return db::Variant(std::string()); }},
  };
}

// The summary rows name the date column "Bill_date" while the detail rows use "BillDate"; keep
// each list with its own statement.
std::vector<TCalculatedField> Rep456SummaryCalculated() {
  return {
      {"StatusIsCompName", CompletedName},
      {"StrBillDate", [](const TRowValue& row) { return DashDate(row, "Bill_date"); }},
  };
}

TRep456::TRep456(web::Session& s)
    : TPatientGeneralDialog(s, "TRep456", {.en = "Patient periodic report", .ar = "تقرير دوري للمريض"}) {
  AddPatientPicker(false);
  Bill_id = Filters()->addField<web::Edit>(web::Text{.en = "Bill No.", .ar = "رقم الفاتورة"}, "Bill_id",
                                           web::EditKind::Integer);
  ReportKind =
      add<web::RadioGroup>("ReportKind", web::Text(),
                           std::vector<web::Text>{web::Text{.en = "General summary", .ar = "ملخص عام"},
                                                  web::Text{.en = "Details Report", .ar = "تقرير تفصيلي"}});
  ReportKind->setAlign(web::Align::Top);
  ReportKind->setColumns(2);
  ReportKind->setItemIndex(0);
  auto* g = add<web::FieldGrid>("gPeriod", 3);
  g->setAlign(web::Align::Top);
  cbperiod = g->add<web::CheckBox>("cbperiod", web::Text{.en = "Period", .ar = "الفترة"});
  cbCompleted = g->add<web::CheckBox>(
      "cbCompleted", web::Text{.en = "Show completed Procedure", .ar = "إظهار الإجراءات المكتملة"});
  AddDateEdits(g, web::Text{.en = "From", .ar = "من"}, web::Text{.en = "To", .ar = "إلى"});
  // The dates start disabled, and the handler below then sets the same four controls from the
  // check box. A control added to one list belongs in the other too.
  for (web::Control* c : std::initializer_list<web::Control*>{DateFrom_, DateFrom, DateTo_, DateTo})
    c->setEnabled(false);
  cbperiod->OnChange.connect([this](web::CheckBox* b) {
    for (web::Control* c : std::initializer_list<web::Control*>{DateFrom_, DateFrom, DateTo_, DateTo})
      c->setEnabled(b->Checked());
  });
}

void TRep456::RunReport() {
  int64_t patient = PatientNumber();
  if (patient > 0 && lib::IsBlank(Cust_name_->Text())) Cust_name_->setText(PatientName(patient));
  // The patient narrows the report only when there is both a positive number and a name; otherwise
  // 0 is passed as Cust_id.
  bool withPatient = patient > 0 && !lib::IsBlank(Cust_name_->Text());
  int64_t bill = lib::IsBlank(Bill_id->Text()) ? 0 : Bill_id->AsInteger();
  // A period counts only with the box checked and both dates filled. With one date left empty,
  // from and to are both 0 and the two date variables print as empty text.
  bool period = cbperiod->Checked() && !DateFrom_->IsEmpty() && !DateTo_->IsEmpty();
  int from = period ? DateFrom_->dateValue() : 0, to = period ? DateTo_->dateValue() : 0;
  bool completed = cbCompleted->Checked();
  bool detail = ReportKind->ItemIndex() == 1;

  std::vector<db::Variant> params;
  // This call also fills params, so it must come before the data set is opened. The designated
  // initializers have to follow the member order of the structure.
  const std::string sql = PeriodicSessionsSQL({.Detail = detail,
                                               .Completed = completed,
                                               .Cust_id = withPatient ? patient : 0,
                                               .Bill_id = bill,
                                               .Period = period,
                                               .From = from,
                                               .To = to},
                                              params);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, sql, params)) return;
  // Today is read once per run, so the sessions are compared with the same day even if midnight
  // passes while the rows are being prepared.
  auto rows =
      RowsWithCalculated(db, detail ? Rep456DetailCalculated(core::TodayInt()) : Rep456SummaryCalculated());
  // Details go to "456" as "db", the summary to "456_1" as "db2"; a template must get the data set
  // name meant for it.
  PrintRowSets(detail ? "456" : "456_1", {{detail ? "db" : "db2", rows}}, [&](report::ReportData& d) {
    d.SetVariable("_DateFrom", db::Variant(period ? core::IntDateToStr(from) : std::string()));
    d.SetVariable("_DateTo", db::Variant(period ? core::IntDateToStr(to) : std::string()));
  });
}

void PrintRep456() {
  reports::OpenParameterReport<TRep456>(core::rights::Rep_456);
}

}  // namespace report_screens
