// TLabAnalysisSenstivity ("Clinic analysis - Senstivity"): one culture-sensitivity analysis of one patient.
// The twin of the laboratory analysis screen (care/laboratory/lab_analysis.h), built on the same base
// (care/laboratory/analysis_screen.h): the same records (Analysis_a with AnalysisType 1,
// Analysis_Test_Items), the same number sequence, the same test-item picker and column widths, the same
// messages. Screen key "Lab_Analysis_Sen".
//
//   care::OpenAnalysisSenstivity(0, custId);       // a new analysis for the patient
//   care::OpenAnalysisSenstivity(transId, custId); // an existing one
//   care::OpenAnalysisSenstivity(0, 0);            // the patient picker first
//
// What differs from the ordinary analysis: its lines are items of culture-sensitivity tests; a sensitivity
// item keeps a short result (Test_Result), the other items of the test (the culture) a long text
// (Test_Result_Memo). The result panel beside the grid shows the editor that fits the current line's item,
// and saving a line moves to the next one with its editor focused, so results are typed line after line.
//
// Printing is the service PrintSensitivitySheet, which the report screens provide (the result sheet lives
// above this library).
#pragma once

#include <cstdint>
#include <memory>

#include "care/laboratory/analysis_screen.h"
#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace care {

// Prints the culture and sensitivity result of analysis Trans_id; true when the sheet was shown.
inline constexpr core::Service<bool(int32_t Trans_id)> PrintSensitivitySheet{
    "PrintSensitivitySheet", "Analysis test", "نتيجة تحليل", core::ServiceCheck::Silent,
    core::rights::Rep_431b};

// Opens the session's sensitivity screen on analysis Trans_ID (> 0) or on a new one (0) for patient Cust_id.
// Without the "Open" right of "Lab_Analysis_Sen" the user is told so and nothing opens. Cust_id 0 shows the
// patient picker first; a negative Cust_id opens nothing. A screen already shown is re-targeted, after its
// pending header is saved.
void OpenAnalysisSenstivity(int32_t Trans_ID, int64_t Cust_id);

class TLabAnalysisSenstivity : public TAnalysisScreen {
 public:
  explicit TLabAnalysisSenstivity(web::Session& session);
  ~TLabAnalysisSenstivity() override;

  // Whether the current line is an item of the sensitivity part of its test.
  bool CurrentIsSensitivityItem() const;

  lib::Tx60ADODataSet& DbA = dba;  // the header, by the name its buttons carry

  web::Label *xResultTest = nullptr, *xResultItem = nullptr;
  web::Edit* xTest_Result = nullptr;
  web::Memo* xTestResultMemo = nullptr;

 protected:
  void AddLineExtras(web::Panel& Lines) override;
  void AddResultColumns(web::DbGrid& Grid) override;
  // Shows the result editor that fits the current line (none without lines); Focus gives it the focus.
  void ShowCurrentLine(bool Focus) override;
  void LineSaved(lib::Tx60ADODataSet& Lines) override;
  void PrintRecord(int32_t Trans_id) override;

 private:
  std::unique_ptr<core::FieldControls> lineFields_;
};

}  // namespace care
