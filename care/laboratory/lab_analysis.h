// TLabAnalysis ("Clinic analysis"): one laboratory analysis of one patient. The header (Analysis_a: patient,
// referring doctor, pathologist, laboratory, date and time, the pathologist's comment) and one result line
// per test item (Analysis_Test_Items), with each item's name, type and normal range shown beside the result.
// Screen key "Lab_Analysis".
//
//   care::OpenAnalysis(0, custId);       // a new analysis for the patient
//   care::OpenAnalysis(transId, custId); // an existing one
//   care::OpenAnalysis(0, 0);            // the patient picker first
//
// Numbers: an analysis is numbered when its header is first saved, the largest Trans_ID of Analysis_a (both
// kinds of analysis share the sequence) plus one, taken under the key lock inside the save. Lines can only be
// added to a numbered analysis: adding a line or copying a test saves the header first.
//
// Analyses are cancelled (Deleted = 1) after a question, never removed; a cancelled analysis is read-only.
// The one exception is the empty newest analysis a user leaves: closing the screen on a saved, not cancelled
// analysis without lines that no later analysis follows removes it, so no empty number is left behind.
//
// The lines grid keeps the column widths each user leaves it with (GridSettings).
//
// Printing goes through the hook set by SetAnalysisPrinter (the result sheet lives above this library);
// without a hook the user is told printing is not available.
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
class Button;
class CheckBox;
class DbGrid;
class Edit;
class Label;
class LookupCombo;
class Memo;
class Session;
}  // namespace web

namespace care {

// Prints the result sheet of analysis Trans_id; HasNormal prints the normal-range column, NoTable the results
// without a table. True when the sheet was shown.
using AnalysisPrinter = std::function<bool(int32_t Trans_id, bool HasNormal, bool NoTable)>;
// Set at start by whoever links the printouts (an empty function removes the hook).
void SetAnalysisPrinter(AnalysisPrinter Printer);

// Opens the session's analysis screen on analysis Trans_ID (> 0) or on a new analysis (0) for patient
// Cust_id. Without the "Open" right of "Lab_Analysis" the user is told so and nothing opens. Cust_id 0 shows
// the patient picker first (nothing opens unless a patient is picked); a negative Cust_id opens nothing. An
// analysis screen already shown is re-targeted, after its pending header is saved.
void OpenAnalysis(int32_t Trans_ID, int64_t Cust_id);

class TLabAnalysis : public core::TDataForm {
 public:
  explicit TLabAnalysis(web::Session& session);
  ~TLabAnalysis() override;

  // Loads the lists and the analysis (inserting a new header for Trans_ID 0) and shows the screen.
  void Prepare(int32_t TransId, int64_t CustId);

  // The toolbar's actions.
  void SaveHeader();
  void CancelHeader();
  void CancelAnalysis();  // "Delete": asks, then marks the analysis cancelled
  void DeleteAllLines();  // asks, then removes every line of the analysis
  void CopyTest();        // the test picker, then CopyTestItems
  void CopyTestItems(int32_t TestId);
  void SelectItem();  // the test-item picker, then AddPickedItem
  void AddPickedItem(int32_t TestId, int32_t ItemId);
  void Print();
  void RefreshAnalysis();
  void Exit();

  int32_t TransId() const { return trans_id_; }
  int64_t CustId() const { return cust_id_; }
  bool Cancelled() const;

  lib::Tx60ADODataSet dba, dbTestItems, dbDoctors, dbLabs;
  lib::Tx60MsgHolder Fx{"Fx", "LabAnalysis"};

  web::LookupCombo *Ref_ld_doctor = nullptr, *Path_ID = nullptr, *Laboratory_ID = nullptr;
  web::Edit* xTrans_ID = nullptr;
  web::Memo* xReport = nullptr;
  web::Label *xCustName = nullptr, *xAnalysis_Date = nullptr, *xTimeStr = nullptr, *xDeletedStatus = nullptr;
  web::CheckBox* cbNoTable = nullptr;
  web::DbGrid* GItems = nullptr;

 private:
  void BuildControls();
  void WireHeaderEvents();
  void WireLineEvents();
  void OpenLines();
  void ShowHeaderTexts();
  void NavButtons();
  // A header being edited or inserted is saved, and one still unnumbered refused, before lines change.
  void RequireNumberedHeader();
  void RefuseWhenCancelled();
  void CheckHeaderBeforePost();
  void CheckLineBeforePost();
  void RemoveEmptyNewestAnalysis();
  std::string Item(int id) const { return Fx.GetItem(id); }

  int32_t trans_id_ = 0;
  int64_t cust_id_ = 0;
  bool closing_ = false;
  bool gridsRestored_ = false;
  core::DataSetGridSource lines_{dbTestItems}, doctors_{dbDoctors}, labs_{dbLabs};
  std::unique_ptr<core::FieldControls> headerFields_;
};

}  // namespace care
