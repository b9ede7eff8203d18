#include "care/sensitivity/lab_analysis_sensitivity.h"

#include <string>
#include <utility>

#include "care/sensitivity/sensitivity_records.h"
#include "core/data_access.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/rights_keys.h"
#include "library/text_routines.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/memo.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {
namespace {

constexpr int kSensitivityAnalysis = 1;  // Analysis_a.AnalysisType of this screen's analyses

// Beside each line: "P" for a sensitivity item, and its result: the short result of a sensitivity item, else
// the first 100 characters of the long text.
std::string SensitivityLinesSQL() {
  const AnalysisLinesQuery q(true);
  const std::string isSensitivityItem = "(Select Count(*) From Test_Items i, Lab_Tests t Where " +
                                        q.ItemOfLine() + " And i.SenstivityItem <> 0) > 0";
  return q.Select(
      "Case When " + isSensitivityItem + " Then 'P' Else '' End As SestivityItem, Case When " +
      isSensitivityItem +
      " Then Analysis_Test_Items.Test_Result Else Substr(Analysis_Test_Items.Test_Result_Memo, 1, 100) "
      "End As GResult");
}

AnalysisScreenKind SensitivityKind() {
  // Test Copy adds the culture items first, then the sensitivity items, each in their order. The lines are
  // listed when the screen opens, not again as the header moves or is refreshed.
  return {core::rights::Lab_Analysis_Sen,
          "LabAnalysisSenstivity",
          {.en = "Clinic analysis - Senstivity", .ar = "التحاليل - الحساسية"},
          "DbA",
          "btnDelTestItem_dbTestItems",
          kSensitivityAnalysis,
          true,
          SensitivityLinesSQL(),
          "SenstivityItem, Item_Order, Item_ID",
          false};
}

}  // namespace

TLabAnalysisSenstivity::TLabAnalysisSenstivity(web::Session& session)
    : TAnalysisScreen(session, SensitivityKind()) {
  Build();
}

TLabAnalysisSenstivity::~TLabAnalysisSenstivity() = default;

void TLabAnalysisSenstivity::AddLineExtras(web::Panel& Lines) {
  // The result of the current line, in the editor that fits its item.
  auto* result = Lines.add<web::Panel>("pnlResult", web::Align::Right,
                                       web::Text{.en = "  Result :", .ar = "  النتيجة :"});
  xResultTest = result->add<web::Label>("xResultTest");
  xResultItem = result->add<web::Label>("xResultItem");
  xTest_Result = result->add<web::Edit>("xTest_Result");
  xTestResultMemo = result->add<web::Memo>("xTestResultMemo", 12);
  lineFields_ = std::make_unique<core::FieldControls>(dbTestItems);
  lineFields_->Bind(*xTest_Result, "Test_Result");
  lineFields_->Bind(*xTestResultMemo, "Test_Result_Memo");
}

void TLabAnalysisSenstivity::AddResultColumns(web::DbGrid& Grid) {
  Grid.addColumn("SestivityItem", {.en = "Senstivity", .ar = "حساسية"}, 70).readOnly = true;
  // Results are typed in the result panel: the grid shows only the start of a long text.
  Grid.addColumn("GResult", {.en = "Result", .ar = "النتيجة"}, 200).readOnly = true;
}

void TLabAnalysisSenstivity::LineSaved(lib::Tx60ADODataSet& Lines) {
  // On to the next line, its editor ready, so results are typed line after line.
  if (Copying()) return;
  if (Lines.RecNo() < Lines.RecordCount()) Lines.Next();
  ShowCurrentLine(true);
}

bool TLabAnalysisSenstivity::CurrentIsSensitivityItem() const {
  if (!core::HasCurrentRecord(dbTestItems)) return false;
  return IsSensitivityItem(core::FieldAsInt(dbTestItems, "Lab_ID"), core::FieldAsInt(dbTestItems, "Test_ID"),
                           core::FieldAsInt(dbTestItems, "Item_ID"));
}

void TLabAnalysisSenstivity::ShowCurrentLine(bool Focus) {
  if (Copying()) return;
  const bool has = core::HasCurrentRecord(dbTestItems);
  const bool sensitivity = has && CurrentIsSensitivityItem();
  xTest_Result->setVisible(has && sensitivity);
  xTestResultMemo->setVisible(has && !sensitivity);
  // The names as the session shows names: its own language's, else the other one.
  web::Text test, item;
  if (has) {
    const int64_t lab = core::FieldAsInt(dbTestItems, "Lab_ID"),
                  testId = core::FieldAsInt(dbTestItems, "Test_ID");
    test = LabTestName(lab, testId);
    item = TestItemName(lab, testId, core::FieldAsInt(dbTestItems, "Item_ID"));
  }
  xResultTest->setCaption(test);
  xResultItem->setCaption(item);
  if (!Focus || !has) return;
  if (sensitivity)
    xTest_Result->SetFocus();
  else
    xTestResultMemo->SetFocus();
}

void TLabAnalysisSenstivity::PrintRecord(int32_t Trans_id) {
  PrintSensitivitySheet(Trans_id);
}

void OpenAnalysisSenstivity(int32_t Trans_ID, int64_t Cust_id) {
  OpenAnalysisScreen(core::rights::Lab_Analysis_Sen, Trans_ID, Cust_id, []() -> TAnalysisScreen& {
    return web::CurrentSession().get<TLabAnalysisSenstivity>();
  });
}

}  // namespace care
