/*
 * Lets the user search reservations by date, time, doctor and patient, and prints the matches. The
 * constructor lays out the entries; RunReport later reads them back through the member pointers.
 * Filled entries add conditions to one shared criteria object, which holds SQL text and bound
 * values together. That object then replaces "@1" in the report statement, the data set is opened,
 * and the rows are printed with a readable time added.
 */
#include "report_screens/patient_general/rep_423b_reservations.h"

#include "core/date_texts.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/patient_general/patient_general_records.h"

namespace report_screens {

namespace {

// Both ends: Between; one end: "=" for the start alone, "<=" for the end alone.
core::TSqlCriteria RangePart(std::string_view column, int from, int to, bool fromSet, bool toSet) {
  // The column name becomes part of the SQL text, so it must come from program code; the two ends
  // are only ever bound as values. With only the start set, "Reservations.Trans_date" becomes
  // "Reservations.Trans_date = ?" with one value; with both ends set the text has two markers and
  // two values, lower end first as Between expects.
  std::string c(column);
  if (fromSet && toSet) return {c + " Between ? And ?", {db::Variant(from), db::Variant(to)}};
  if (fromSet) return {c + " = ?", {db::Variant(from)}};
  if (toSet) return {c + " <= ?", {db::Variant(to)}};
  // With neither end set the criteria stay empty, which lets RunReport notice that nothing was
  // entered.
  return {};
}

}  // namespace

TRep423b::TRep423b(web::Session& s)
    : TPatientGeneralDialog(s, "TRep423b", {.en = "  Reservations", .ar = "الحجوزات"}) {
  auto* g = add<web::FieldGrid>("gDates", 3);
  g->setAlign(web::Align::Top);
  AddDateEdits(g, web::Text{.en = "From date", .ar = "من تاريخ"},
               web::Text{.en = "To date", .ar = "إلى تاريخ"});
  auto* times = add<web::FieldGrid>("gTimes", 2);
  times->setAlign(web::Align::Top);
  TimeFrom = times->addField<web::Edit>(web::Text{.en = "From time", .ar = "من الساعة"}, "TimeFrom",
                                        web::EditKind::Time);
  TimeTo = times->addField<web::Edit>(web::Text{.en = "To time", .ar = "إلى الساعة"}, "TimeTo",
                                      web::EditKind::Time);
  Doctor_id = AddCodeCombo(web::Text{.en = "Doctor", .ar = "الطبيب"}, "Doctor_id",
                           masterdata::kDoctorNamesSql, "Doctor_id", "Name_a", "Name_e");
  AddPatientPicker(false);
}

void TRep423b::RunReport() {
  // Whether an end counts is decided by the edit being empty, not by its value, so an entered
  // value of 0 is not mistaken for a missing one.
  bool fromSet = !DateFrom_->IsEmpty(), toSet = !DateTo_->IsEmpty();
  bool timeFromSet = !TimeFrom->IsEmpty(), timeToSet = !TimeTo->IsEmpty();
  core::TSqlCriteria where;
  where.Add(
      RangePart("Reservations.Trans_date", DateFrom_->dateValue(), DateTo_->dateValue(), fromSet, toSet),
      true);
  where.Add(RangePart("Reservations.Trans_time", TimeFrom->timeValue(), TimeTo->timeValue(), timeFromSet,
                      timeToSet),
            true);
  // The doctor condition is built on its own and then moved over as text and values together, so
  // markers and values stay in step.
  if (ShowsChoice(*Doctor_id)) {
    reports::TReportCondition doctor;
    doctor.AddCode("Reservations.Doctor_id", *Doctor_id);
    where.Add({doctor.Text(), doctor.Params()}, true);
  }
  if (int64_t patient = PatientNumber(); patient > 0)
    where.Add({"Reservations.Cust_id = ?", {db::Variant(patient)}}, true);
  // This has to come after the last condition is added: a doctor or a patient alone is enough to
  // run the report, while no entry at all stops it before a statement is built.
  if (where.Empty())
    core::ShowMsgAndAbort(
        core::LangText("من فضلك أدخل إحدى مجالات البحث على الأقل.", "Please specify at least one criteria."));
  // The result carries both the finished text and its values; open the data set with the two from
  // this same object.
  TBoundSql sql = FillPlaceholders(Rep423bSQL(), {{"@1", where}});
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, sql.Text, sql.Params)) return;
  // Trans_time is stored as a number, so the template gets the extra field TransTimeStr with the
  // time as text.
  PrintRowSets("423b", {{"db", RowsWithCalculated(db, {{"TransTimeStr", [](const TRowValue& row) {
                                                          return db::Variant(core::IntTimeToStr(
                                                              static_cast<int>(row("Trans_time").AsInt())));
                                                        }}})}});
}

void PrintRep423b() {
  reports::OpenParameterReport<TRep423b>(core::rights::Rep_423b);
}

}  // namespace report_screens
