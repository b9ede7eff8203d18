/*
 * Prints one medical history record of a patient: it reads the row, passes it to the report as
 * "db" and adds its dates as ready-made texts.
 */
#include "care/pat_history/history_printout.h"

#include "care/pat_history/med_history.h"
#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "reports/report_screen.h"

namespace care {

namespace {

// The session's dash text of a stored date; "" for no date.
std::string DateText(const lib::Tx60ADODataSet& db, const char* field) {
  // Null is mapped to 0 first, so null, zero and negative dates all print as empty text.
  const db::Variant v = db.FieldByName(field).AsVariant();
  const int date = v.IsNull() ? 0 : static_cast<int>(v.AsInt());
  if (date <= 0) return "";
  return core::IntDateToDashText(date);
}

}  // namespace

bool PrintHistoryRecord(int64_t Cust_id, int Row_id) {
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  // The parameters are positional, patient first and then row. A failed read and a record that is
  // not found both return false before a report is started.
  if (!reports::OpenReportDataSet(db, MedHistoryPrintSql(), {db::Variant(Cust_id), db::Variant(Row_id)}))
    return false;
  if (db.IsEmpty()) return false;
  return reports::PrintReport(
      "507", {{"db", &db}},
      [&](report::ReportData& d) {
        // The stored dates are integers, so each goes to the report as a separate text variable.
        d.SetVariable("StrTheDate", db::Variant(DateText(db, "TheDate")));
        d.SetVariable("StrLastEyeExamDate", db::Variant(DateText(db, "LasteyeExam_date")));
        d.SetVariable("StrLasTxRayDate", db::Variant(DateText(db, "LastXray_date")));
        d.SetVariable("StrLastDenistyTestDate", db::Variant(DateText(db, "LastBoneDensityTest_date")));
      },
      core::UniMainModule()->SetupData.Printer[2]);
}

}  // namespace care
