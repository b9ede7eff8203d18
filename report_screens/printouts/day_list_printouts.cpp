/*
 * Prints three lists for the reception: bills, analysis and radiology work, and reservations. The
 * print functions open a data set and pass it to the matching fill function, which adds text and
 * money fields to the rows and sets the heading. Calculated values are returned in the order of
 * the names given with them. Bills and analysis work take their heading from the first row,
 * whereas the reservations list prints the title its caller supplies.
 */
#include "report_screens/printouts/day_list_printouts.h"

#include <cstdio>

#include "care/analysis_front_desk/examinations.h"
#include "core/date_texts.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report_data.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/date_title.h"
#include "reports/report_screen.h"

namespace report_screens {

namespace {

// The day text of the first row's date, "" for an empty list.
std::string FirstRowDay(const report::RowSet& rows, const char* field) {
  // The empty list has to be caught before a cursor is placed on row 0, which would not exist.
  if (rows.RowCount() == 0) return "";
  int date = RowInt(report::RowCursor{&rows, 0}, field);
  // The same date is passed as start and end to get the title of a single day.
  return date > 0 ? reports::DateTitle(date, date) : "";
}

}  // namespace

// The heading describes only the first row's day, so the statement is expected to return bills of
// one day.
void FillRep402Report(report::ReportData& data, const lib::Tx60ADODataSet& db) {
  auto rows = RowsWithCalcFields(db, {"BillTimeStr", "Cost"}, [](const report::RowCursor& row) {
    // A cancelled bill keeps its line but carries a zero amount, so adding up Cost leaves it out.
    // A bill with NetCost 50 contributes 50, or 0 once Deleted is set.
    db::Currency cost = row.Field("Deleted").AsBool() ? db::Currency() : RowMoney(row, "NetCost");
    return std::vector<db::Variant>{db::Variant(core::IntTimeToStr(RowInt(row, "Bill_time"))),
                                    db::Variant(cost)};
  });
  data.SetVariable("DateName", db::Variant(FirstRowDay(*rows, "Bill_date")));
  data.AddDataSet("db", rows);
}

void FillRep424Report(report::ReportData& data, const lib::Tx60ADODataSet& db) {
  // Cancelled work stays listed, marked as the screens mark a cancelled bill.
  auto rows = RowsWithCalcFields(
      db, {"Trans_Type", "TimeStr", "CancelledMark", "PatientName"}, [](const report::RowCursor& row) {
        // Stays empty for a T_type outside 1 to 4; the row is still listed.
        std::string kind;
        switch (RowInt(row, "T_type")) {
          case 1:
            kind = core::LangText("تحليل", "Analysis");
            break;
          case 2:
            kind = core::LangText("تحليل-حساسية", "Analysis-Senstivity");
            break;
          case 3:
            kind = core::LangText("أشعة", "X-Ray");
            break;
          case 4:
            kind = core::LangText("رنين مغناطيسى", "Ultrasound");
            break;
        }
        // Keep these four values in the order of the four names above: kind, time, cancelled mark,
        // patient.
        return std::vector<db::Variant>{
            db::Variant(kind), db::Variant(core::IntTimeToStr(RowInt(row, "T_Time"))),
            db::Variant(row.Field("Deleted").AsBool() ? core::LangText("ملغاة", "Cancelled") : std::string()),
            PatientName(row)};
      });
  data.SetVariable("DateName", db::Variant(FirstRowDay(*rows, "T_Date")));
  data.AddDataSet("db", rows);
}

void FillRep423Report(report::ReportData& data, const lib::Tx60ADODataSet& db, const std::string& Title) {
  data.AddDataSet("db",
                  RowsWithCalcFields(db, {"Transtime", "TransTimeStr"}, [](const report::RowCursor& row) {
                    int time = RowInt(row, "Trans_time");
                    char hhmm[8];
                    // The number holds hours and minutes as hhmm: 905 gives 905 / 100 = 9 and 905
                    // % 100 = 5, printed as "09:05", and 1435 gives "14:35". Limiting both parts
                    // to two digits keeps the text within the eight characters of the buffer.
                    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", (time / 100) % 100, time % 100);
                    return std::vector<db::Variant>{db::Variant(std::string(hhmm)),
                                                    db::Variant(core::IntTimeToStr(time))};
                  }));
  data.SetVariable("_Title", db::Variant(Title));
}

// The caller may supply its own statement, but it must return the columns the fill function reads,
// among them Bill_date, Bill_time, Deleted and NetCost, and Params must match its markers in
// order.
bool PrintRep402(const std::string& Statement, const std::vector<db::Variant>& Params) {
  if (!reports::CheckPrintRight(core::rights::Rep_402, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Statement, Params)) return false;
  return reports::PrintReport(
      "402", {}, [&](report::ReportData& d) { FillRep402Report(d, db); }, ReportPrinter());
}

bool PrintRep424(int Date, int64_t Cust_id) {
  if (!reports::CheckPrintRight(core::rights::Rep_424, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  std::vector<db::Variant> params{db::Variant(Date)};
  // The same test on Cust_id adds the value here and selects the statement below, so the number of
  // values agrees with the markers. The date comes first, then the patient.
  if (Cust_id != 0) params.emplace_back(Cust_id);
  if (!reports::OpenReportDataSet(db, Rep424SQL(Cust_id != 0), params)) return false;
  return reports::PrintReport(
      "424", {}, [&](report::ReportData& d) { FillRep424Report(d, db); }, ReportPrinter());
}

bool PrintRep423(const core::TSqlCriteria& Condition, const std::string& Title) {
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  // The condition text becomes part of the statement while its values are bound separately, so
  // both must come from the same criteria object.
  if (!reports::OpenReportDataSet(db, Rep423SQL(Condition.Text), Condition.Params)) return false;
  return reports::PrintReport(
      "423", {}, [&](report::ReportData& d) { FillRep423Report(d, db, Title); }, ReportPrinter());
}

}  // namespace report_screens
