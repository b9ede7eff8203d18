/*
 * Prints the culture and sensitivity result of one analysis from four data sets, all bound to the
 * same number. PrintRep431b opens the header and the tests first and goes on to the two item sets
 * only when both have rows. FillRep431bReport then registers the sets and ties the item rows to
 * the current test by Test_ID. The sensitivity items are given twice, once as stored and once
 * regrouped by SensitivityRows into rows of three.
 */
#include "report_screens/printouts/sensitivity_printout.h"

#include "core/date_texts.h"
#include "core/report_dataset.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report_data.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "report_screens/printouts/result_printouts.h"
#include "reports/report_screen.h"

namespace report_screens {

// Collects items into a pending row and writes it out when the test changes or the row is full. A
// test with four items gives Counter 1 with three of them and Counter 2 with the fourth and four
// empty cells. The items must arrive grouped by test: if a test came back later, its Counter would
// start again at 1.
std::shared_ptr<report::MemoryRowSet> SensitivityRows(const lib::Tx60ADODataSet& sensitivity) {
  auto rows = std::make_shared<report::MemoryRowSet>(std::vector<std::string>{
      "Test_ID", "Counter", "Item1", "Result1", "Item2", "Result2", "Item3", "Result3"});
  auto items = core::DataSetRows(sensitivity);
  std::vector<db::Variant> row;
  int64_t test = 0, counter = 0;
  auto flush = [&] {
    // Nothing is pending before the first item or when the set is empty, so no blank row is added.
    if (row.empty()) return;
    // Short rows are filled up to the eight columns declared above: two keys and three pairs of
    // item and result.
    row.resize(8, db::Variant(std::string()));
    rows->AddRow(std::move(row));
    // A moved-from vector has no guaranteed content; clearing it makes the empty test above
    // dependable.
    row.clear();
  };
  for (size_t i = 0; i < items->RowCount(); ++i) {
    report::RowCursor item{items.get(), i};
    int64_t itemTest = item.Field("Test_ID").AsInt();
    // Eight values mean that three pairs are in. The check comes before the item is added, so a
    // test with exactly three items does not leave an empty second row.
    if (itemTest != test || row.size() == 8) {
      flush();
      // The counter must be worked out before test is overwritten on the next line, because it
      // compares with the previous item's test.
      counter = itemTest != test ? 1 : counter + 1;
      test = itemTest;
      row = {db::Variant(test), db::Variant(counter)};
    }
    row.emplace_back(item.Field("ItemNameE").AsText());
    row.emplace_back(item.Field("Test_Result").AsText());
  }
  flush();
  return rows;
}

void FillRep431bReport(report::ReportData& data, const lib::Tx60ADODataSet& dbA,
                       const lib::Tx60ADODataSet& dbB, const lib::Tx60ADODataSet& culture,
                       const lib::Tx60ADODataSet& sensitivity) {
  data.AddDataSet(
      "DbA", RowsWithCalcFields(dbA, {"agestr", "Sex", "Deleted Status"}, [](const report::RowCursor& row) {
        bool female = row.Field("Female").AsBool();
        return std::vector<db::Variant>{
            db::Variant(AgeText(RowInt(row, "Birth_date"), core::TodayInt(), core::CurrentIsArabic())),
            db::Variant(std::string(female ? "Female" : "Male")),
            db::Variant(row.Field("Deleted").AsBool()
                            ? core::LangText("هذا السند ملغى", "This record id Deleted")
                            : std::string())};
      }));
  data.AddDataSet("DBB", core::DataSetRows(dbB));
  auto cult = core::DataSetRows(culture);
  auto sen = core::DataSetRows(sensitivity);
  auto cds = SensitivityRows(sensitivity);
  data.AddDataSet("db_b_Cult", cult);
  data.AddDataSet("db_b_Sen", sen);
  data.AddDataSet("CDS1", cds);
  // Each provider uses the same row set that was registered under its name, so the rows shown for
  // a test are a selection from that set.
  data.SetDetailProvider("db_b_Cult", report::DetailByKey(cult, "Test_ID", "Test_ID"));
  data.SetDetailProvider("db_b_Sen", report::DetailByKey(sen, "Test_ID", "Test_ID"));
  data.SetDetailProvider("CDS1", report::DetailByKey(cds, "Test_ID", "Test_ID"));
}

bool PrintRep431b(int Trans_id) {
  if (!reports::CheckPrintRight(core::rights::Rep_431b, true)) return false;
  auto* m = core::UniMainModule();
  lib::Tx60ADODataSet dbA(&m->Conn), dbB(&m->Conn), culture(&m->Conn), sensitivity(&m->Conn);
  const db::Variant key(Trans_id);
  if (!reports::OpenReportDataSet(dbA, Rep431bHeaderSQL(), {key})) return false;
  if (!reports::OpenReportDataSet(dbB, Rep431bTestsSQL(), {key})) return false;
  // Without tests there is nothing to print.
  if (dbA.IsEmpty() || dbB.IsEmpty()) {
    ShowNothingToPrint("Analysis", "التحليل", Trans_id);
    return false;
  }
  // These two sets may be empty, since a test can lack culture or sensitivity items; only a
  // failure to open them stops the printing.
  if (!reports::OpenReportDataSet(culture, Rep431bCultureSQL(), {key})) return false;
  if (!reports::OpenReportDataSet(sensitivity, Rep431bSensitivitySQL(), {key})) return false;
  return reports::PrintReport(
      "431b", {}, [&](report::ReportData& d) { FillRep431bReport(d, dbA, dbB, culture, sensitivity); },
      m->SetupData.Printer[2]);
}

}  // namespace report_screens
