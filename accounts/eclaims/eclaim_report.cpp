/*
 * Turns the rows of a search result into the data set and title of a printed report.
 * EClaimReportRows copies the rows and gives each a boolean for its tick; FillEClaimReport hands
 * that set to the report and derives the title from whichever dates are given.
 */
#include "accounts/eclaims/eclaim_report.h"

#include <string>
#include <utility>

#include "platform/report/memory_row_set.h"
#include "platform/report/report_data.h"
#include "reports/date_title.h"

namespace accounts {

std::shared_ptr<report::MemoryRowSet> EClaimReportRows(const db::Result& Rows,
                                                       const std::vector<bool>& Ticks) {
  std::vector<std::string> names;
  for (const db::Column& c : Rows.columns) names.push_back(c.name);
  names.push_back("Checked");
  auto out = std::make_shared<report::MemoryRowSet>(names);
  for (size_t i = 0; i < Rows.rows.size(); ++i) {
    db::Row row = Rows.rows[i];
    // A tick list shorter than the rows leaves the remaining rows unticked, and ticks beyond the
    // last row are ignored.
    row.push_back(db::Variant(i < Ticks.size() && Ticks[i]));
    out->AddRow(std::move(row));
  }
  return out;
}

void FillEClaimReport(report::ReportData& Data, std::shared_ptr<report::MemoryRowSet> Rows, int32_t DateFrom,
                      int32_t DateTo) {
  Data.AddDataSet("DBM", std::move(Rows));
  std::string title;
  if (DateFrom > 0 || DateTo > 0) {
    // One date alone, or both the same, is one day; two different ones a range.
    const int32_t from = DateFrom > 0 ? DateFrom : DateTo;
    const int32_t to = DateTo > 0 ? DateTo : DateFrom;
    title = reports::DateTitle(from, to);
  }
  Data.SetVariable("_Title", db::Variant(title));
}

}  // namespace accounts
