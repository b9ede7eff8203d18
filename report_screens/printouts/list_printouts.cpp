/*
 * Prints four lists in the same steps: check the right, open the data set, print. Two of them need
 * derived fields and go through a fill function that splits amounts into debit and credit columns;
 * the other two hand their data set to the template unchanged. Data sets are local to the print
 * functions, so the report has to read them before the call returns.
 */
#include "report_screens/printouts/list_printouts.h"

#include <array>

#include "core/date_texts.h"
#include "core/money_sql.h"
#include "core/report_dataset.h"
#include "core/rights_keys.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/date_title.h"
#include "reports/report_screen.h"

namespace report_screens {

void FillRep404Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int Date) {
  data.AddDataSet(
      "db",
      RowsWithCalcFields(db, {"TransTimeStr", "Db", "Cr", "PatientName"}, [](const report::RowCursor& row) {
        // A cancelled entry stays in the list, but both amounts are left empty, not zero, so its
        // line shows no figures.
        bool cancelled = row.Field("Deleted").AsBool();
        std::vector<db::Variant> v{db::Variant(core::IntTimeToStr(RowInt(row, "Trans_time")))};
        v.push_back(cancelled ? db::Variant() : db::Variant(RowMoney(row, "Debits")));
        v.push_back(cancelled ? db::Variant() : db::Variant(RowMoney(row, "Credits")));
        v.push_back(PatientName(row));
        return v;
      }));
  // The title comes from the day asked for and not from a row, so it is right even when the list
  // is empty.
  data.SetVariable("_Title", db::Variant(reports::DateTitle(Date, Date)));
}

void FillRep401Report(report::ReportData& data, const lib::Tx60ADODataSet& db) {
  data.AddDataSet(
      "db", RowsWithCalcFields(db, {"Debits", "Credits", "PatientName"}, [](const report::RowCursor& row) {
        db::Currency due = RowMoney(row, "Due");
        // The sign of Due picks the column, and the amount is printed without a minus: -50 gives
        // an empty Debits and Credits 50, while 50 gives Debits 50 and an empty Credits. A balance
        // of exactly 0 appears as 0 under Debits.
        if (due.Raw() < 0)
          return std::vector<db::Variant>{db::Variant(), db::Variant(-due), PatientName(row)};
        return std::vector<db::Variant>{db::Variant(due), db::Variant(), PatientName(row)};
      }));
}

bool PrintRep404(int Date) {
  if (!reports::CheckPrintRight(core::rights::Rep_404, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  // The date is bound here for the rows and passed again to the fill function for the title; use
  // the same value for both.
  if (!reports::OpenReportDataSet(db, Rep404SQL(), {db::Variant(Date)})) return false;
  // The day's list keeps the template's own printer.
  return reports::PrintReport(
      "404", {}, [&](report::ReportData& d) { FillRep404Report(d, db, Date); }, -1);
}

bool PrintRep401(std::string_view Order) {
  reports::CheckPrintRight(core::rights::Rep_401, false);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep401SQL(Order))) return false;
  return reports::PrintReport(
      "401", {}, [&](report::ReportData& d) { FillRep401Report(d, db); }, ReportPrinter());
}

bool PrintRep400() {
  if (!reports::CheckPrintRight(core::rights::Rep_400, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep400SQL())) return false;
  // Nothing is calculated for this list, so the data set is passed directly by address and no fill
  // callback is needed.
  return reports::PrintReport("400", {{"db", &db}}, {}, ReportPrinter());
}

bool PrintRep432() {
  if (!reports::CheckPrintRight(core::rights::Rep_432, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep432SQL())) return false;
  // Passed straight through as in PrintRep400; a calculated field would need a fill function like
  // the ones above.
  return reports::PrintReport("432", {{"db", &db}}, {}, ReportPrinter());
}

}  // namespace report_screens
