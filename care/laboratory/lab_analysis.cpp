/*
 * Supplies what the shared analysis screen needs for ordinary tests: its settings, the lines
 * statement, the result columns and the printing. The constructor hands the settings to the base
 * and then calls Build, whose hooks come back here for the check box and the columns. That check
 * box is read again when the sheet is printed.
 */
#include "care/laboratory/lab_analysis.h"

#include <string>
#include <utility>

#include "core/rights_keys.h"
#include "library/text_routines.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/field_grid.h"
#include "platform/web/session.h"

namespace care {
namespace {

// Beside each line: its item's normal range and type.
std::string LabLinesSQL() {
  // The condition from ItemOfLine names the aliases t and i, so the sub-selects built here must
  // list Lab_Tests as t and Test_Items as i; y is joined to them through the item's type.
  const AnalysisLinesQuery q(false);
  auto type = [&](const char* column, const char* as) {
    return std::string("(Select y.") + column + " From Test_Item_Type y, Test_Items i, Lab_Tests t Where " +
           q.ItemOfLine() + " And y.Type_Id = i.Item_Type) As " + as;
  };
  return q.Select(q.Item("Normal", "Normal") + ", " + type("NameA", "TypeNamaA") + ", " +
                  type("NameE", "TypeNameE"));
}

AnalysisScreenKind LabKind() {
  // The values are positional and must keep the field order of AnalysisScreenKind: 0 is the
  // analysis type, false selects ordinary tests and the final true makes the lines follow the
  // header.
  return {core::rights::Lab_Analysis,
          "LabAnalysis",
          {.en = "Clinic analysis", .ar = "التحاليل"},
          "dba",
          "btnDel_dbTestItems",
          0,
          false,
          LabLinesSQL(),
          "Item_Type, Item_Order, Item_ID",
          true};
}

}  // namespace

TLabAnalysis::TLabAnalysis(web::Session& session) : TAnalysisScreen(session, LabKind()) {
  Build();
}

void TLabAnalysis::AddHeaderExtras(web::FieldGrid& Header) {
  cbNoTable = Header.addWide<web::CheckBox>(
      web::Text{}, "cbNoTable", web::Text{.en = "Show data without table", .ar = "عرض البيانات بدون جدول"});
}

void TLabAnalysis::AddResultColumns(web::DbGrid& Grid) {
  Grid.addColumn("Test_Result", {.en = "Result", .ar = "النتيجة"}, 160);
  Grid.addColumn("Normal", {.en = "Normal", .ar = "الطبيعي"}, 140).readOnly = true;
  Grid.addNameColumn("TypeNameE", "TypeNamaA", {.en = "Item Type", .ar = "نوع العنصر"}, 120);
}

void TLabAnalysis::PrintRecord(int32_t Trans_id) {
  bool hasNormal = false;
  // One line with a non-blank normal range is enough: ranges "", "" and "4-6" give true. The flag
  // is worked out from the lines listed on the screen, not from a query on Trans_id.
  dbTestItems.ForEachRow([&](const lib::DataSetRow& r) {
    if (!lib::IsBlank(lib::VarToText(r.Value("Normal")))) hasNormal = true;
  });
  PrintAnalysisSheet(Trans_id, hasNormal, cbNoTable->Checked());
}

void OpenAnalysis(int32_t Trans_ID, int64_t Cust_id) {
  OpenAnalysisScreen(core::rights::Lab_Analysis, Trans_ID, Cust_id,
                     []() -> TAnalysisScreen& { return web::CurrentSession().get<TLabAnalysis>(); });
}

}  // namespace care
