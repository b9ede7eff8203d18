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
#include "report_screens/printouts/result_printouts.h"
#include "reports/report_screen.h"

namespace report_screens {

namespace {

// The items of the analysis's tests, culture items or sensitivity items, in the order they print.
std::string ItemsSQL(bool sensitivity) {
  return std::string(
             "Select Analysis_Test_Items.Trans_Id As Trans_ID, Analysis_Test_Items.Lab_ID, "
             "Analysis_Test_Items.Test_ID, Analysis_Test_Items.Item_ID, Test_Items.NameA As ItemNameA, "
             "Test_Items.NameE As ItemNameE, ") +
         (sensitivity ? "Analysis_Test_Items.Test_Result" : "Analysis_Test_Items.Test_Result_Memo") +
         " From Analysis_Test_Items Inner Join Test_Items On Test_Items.Lab_ID = Analysis_Test_Items.Lab_ID "
         "And Test_Items.Test_ID = Analysis_Test_Items.Test_ID And Test_Items.Item_ID = "
         "Analysis_Test_Items.Item_ID "
         "Where Analysis_Test_Items.Trans_Id = ? And Test_Items.SenstivityItem " +
         (sensitivity ? "<> 0" : "= 0") +
         " Order By Analysis_Test_Items.Test_ID, Test_Items.Item_Order, Analysis_Test_Items.Item_ID";
}

}  // namespace

std::string Rep431bHeaderSQL() {
  return "Select Analysis_a.Rep_Comment, Analysis_a.Trans_ID, Analysis_a.Cust_ID, Analysis_a.Ref_Doctor_ID, "
         "Analysis_a.Pathologist_ID, Analysis_a.Lab_ID, Analysis_a.Analysis_Date, Analysis_a.Analysis_time, "
         "Analysis_a.User_Id, Analysis_a.Deleted, Customers.Cust_name, Customers.File_id, "
         "Customers.Cust_name_e, "
         "Customers.Birth_date, Customers.Female, Customers.Cust_Age, "
         "RefDoc.Name_a As RefDocNameA, RefDoc.Name_e As RefDocNameE, "
         "PathDoc.Name_a As PathDocNameA, PathDoc.Name_e As PathDocNameE, "
         "Labs.NameA As LabNameA, Labs.NameE As LabNameE "
         "From Analysis_a Left Join Customers On Customers.Cust_id = Analysis_a.Cust_ID "
         "Left Join Doctors RefDoc On RefDoc.Doctor_id = Analysis_a.Ref_Doctor_ID "
         "Left Join Doctors PathDoc On PathDoc.Doctor_id = Analysis_a.Pathologist_ID "
         "Left Join Labs On Labs.Lab_Id = Analysis_a.Lab_ID Where Analysis_a.Trans_ID = ?";
}

std::string Rep431bTestsSQL() {
  return "Select Distinct Analysis_Test_Items.Trans_Id As Trans_ID, Analysis_Test_Items.Lab_ID, "
         "Analysis_Test_Items.Test_ID, Lab_Tests.NameE As TestName "
         "From Analysis_Test_Items Inner Join Analysis_a On Analysis_a.Trans_ID = "
         "Analysis_Test_Items.Trans_Id "
         "And Analysis_a.Lab_ID = Analysis_Test_Items.Lab_ID "
         "Left Join Lab_Tests On Lab_Tests.Lab_ID = Analysis_Test_Items.Lab_ID "
         "And Lab_Tests.Test_ID = Analysis_Test_Items.Test_ID "
         "Where Analysis_Test_Items.Trans_Id = ? Order By Analysis_Test_Items.Test_ID";
}

std::string Rep431bCultureSQL() {
  return ItemsSQL(false);
}

std::string Rep431bSensitivitySQL() {
  return ItemsSQL(true);
}

std::shared_ptr<report::MemoryRowSet> SensitivityRows(const lib::Tx60ADODataSet& sensitivity) {
  auto rows = std::make_shared<report::MemoryRowSet>(std::vector<std::string>{
      "Test_ID", "Counter", "Item1", "Result1", "Item2", "Result2", "Item3", "Result3"});
  auto items = core::DataSetRows(sensitivity);
  std::vector<db::Variant> row;
  int64_t test = 0, counter = 0;
  auto flush = [&] {
    if (row.empty()) return;
    row.resize(8, db::Variant(std::string()));
    rows->AddRow(std::move(row));
    row.clear();
  };
  for (size_t i = 0; i < items->RowCount(); ++i) {
    report::RowCursor item{items.get(), i};
    int64_t itemTest = item.Field("Test_ID").AsInt();
    if (itemTest != test || row.size() == 8) {
      flush();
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
  if (!reports::OpenReportDataSet(culture, Rep431bCultureSQL(), {key})) return false;
  if (!reports::OpenReportDataSet(sensitivity, Rep431bSensitivitySQL(), {key})) return false;
  return reports::PrintReport(
      "431b", {}, [&](report::ReportData& d) { FillRep431bReport(d, dbA, dbB, culture, sensitivity); },
      m->SetupData.Printer[2]);
}

}  // namespace report_screens
