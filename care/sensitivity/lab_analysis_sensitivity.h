// TLabAnalysisSenstivity ("Clinic analysis - Senstivity"): one culture-sensitivity analysis of one patient.
// The twin of the laboratory analysis screen (care/laboratory/lab_analysis.h): the same records (Analysis_a
// with AnalysisType 1, Analysis_Test_Items), the same number sequence, the same test-item picker and column
// widths, the same messages. Screen key "Lab_Analysis_Sen".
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
// Printing goes through the hook set by SetSensitivityPrinter (the result sheet lives above this library).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/data_form.h"
#include "core/dataset_grid_source.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class FieldControls;
}
namespace web {
class DbGrid;
class Edit;
class Label;
class LookupCombo;
class Memo;
class Session;
}  // namespace web

namespace care {

// Prints the culture and sensitivity result of analysis Trans_id; true when the sheet was shown.
using SensitivityPrinter = std::function<bool(int32_t Trans_id)>;
// Set at start by whoever links the printouts (an empty function removes the hook).
void SetSensitivityPrinter(SensitivityPrinter Printer);

// Opens the session's sensitivity screen on analysis Trans_ID (> 0) or on a new one (0) for patient Cust_id.
// Without the "Open" right of "Lab_Analysis_Sen" the user is told so and nothing opens. Cust_id 0 shows the
// patient picker first; a negative Cust_id opens nothing. A screen already shown is re-targeted, after its
// pending header is saved.
void OpenAnalysisSenstivity(int32_t Trans_ID, int64_t Cust_id);

class TLabAnalysisSenstivity : public core::TDataForm {
 public:
  explicit TLabAnalysisSenstivity(web::Session& session);
  ~TLabAnalysisSenstivity() override;

  void Prepare(int32_t TransId, int64_t CustId);

  // The toolbar's actions.
  void SaveHeader();
  void CancelHeader();
  void CancelAnalysis();  // "Delete": asks, then marks the analysis asked about cancelled
  void DeleteAllLines();  // asks, then removes every line of the analysis asked about
  void CopyTest();        // the sensitivity-test picker, then CopyTestItems
  void CopyTestItems(int32_t TestId);
  void SelectItem();  // the test-item picker (sensitivity tests), then AddPickedItem
  void AddPickedItem(int32_t TestId, int32_t ItemId);
  void Print();
  void RefreshAnalysis();
  void Exit();

  int32_t TransId() const { return trans_id_; }
  int64_t CustId() const { return cust_id_; }
  bool Cancelled() const;
  // Whether the current line is an item of the sensitivity part of its test.
  bool CurrentIsSensitivityItem() const;

  lib::Tx60ADODataSet DbA, dbTestItems, dbDoctors, dbLabs;
  lib::Tx60MsgHolder Fx{"Fx", "LabAnalysisSenstivity"};

  web::LookupCombo *Ref_ld_doctor = nullptr, *Path_ID = nullptr, *Laboratory_ID = nullptr;
  web::Edit* xTrans_ID = nullptr;
  web::Memo* xReport = nullptr;
  web::Label *xCustName = nullptr, *xAnalysis_Date = nullptr, *xTimeStr = nullptr, *xDeletedStatus = nullptr;
  web::DbGrid* GItems = nullptr;
  web::Label *xResultTest = nullptr, *xResultItem = nullptr;
  web::Edit* xTest_Result = nullptr;
  web::Memo* xTestResultMemo = nullptr;

 private:
  void BuildControls();
  void WireHeaderEvents();
  void WireLineEvents();
  void OpenLines();
  void ShowHeaderTexts();
  void NavButtons();
  void RequireNumberedHeader();
  void RefuseWhenCancelled();
  void CheckHeaderBeforePost();
  void CheckLineBeforePost();
  // Shows the result editor that fits the current line (none without lines); Focus gives it the focus.
  void ShowResultEditor(bool Focus);
  void RemoveEmptyNewestAnalysis();
  std::string Item(int id) const { return Fx.GetItem(id); }

  int32_t trans_id_ = 0;
  int64_t cust_id_ = 0;
  bool closing_ = false;
  bool copying_ = false;
  bool gridsRestored_ = false;
  core::DataSetGridSource lines_{dbTestItems}, doctors_{dbDoctors}, labs_{dbLabs};
  std::unique_ptr<core::FieldControls> headerFields_, lineFields_;
};

}  // namespace care
