// TAnalysisScreen: what the two analysis screens have in common. An analysis is one Analysis_a header
// (patient, referring doctor, pathologist, laboratory, date and time, the pathologist's comment) with one
// result line per test item (Analysis_Test_Items). The ordinary analysis screen (lab_analysis.h) and the
// culture-sensitivity one (care/sensitivity/lab_analysis_sensitivity.h) differ in the kind of test their
// lines belong to, the columns their lines list and how a result is typed; everything else (numbering,
// rights, checks, the cancel and Delete All questions, Test Copy, the item picker, the removal of an empty
// newest analysis) lives here.
//
// The header is the clinical-record base's record (core/kit/clinical_record_form.h): toolbar, header texts,
// numbering, the cancel question, printing and refresh are the base's.
//
// Numbers: an analysis is numbered when its header is first saved, the largest Trans_ID of Analysis_a (both
// kinds of analysis share the sequence) plus one, taken under the key lock inside the save. Lines can only be
// added to a numbered analysis: adding a line or copying a test saves the header first.
//
// Analyses are cancelled (Deleted = 1) after a question, never removed; a cancelled analysis is read-only.
// The one exception is the empty newest analysis a user leaves: closing the screen on a saved, not cancelled
// analysis without lines that no later analysis follows removes it, so no empty number is left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "care/laboratory/laboratory_records.h"
#include "core/dataset_grid_source.h"
#include "core/kit/clinical_record_form.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/text.h"

namespace core {
class FieldControls;
}
namespace web {
class DbGrid;
class Edit;
class FieldGrid;
class Label;
class LookupCombo;
class Memo;
class Panel;
class Session;
}  // namespace web

namespace care {

// What sets one analysis screen apart from the other.
struct AnalysisScreenKind {
  const char* screenKey;  // rights, e.g. "Lab_Analysis"
  const char* formName;   // the form and its column widths, e.g. "LabAnalysis"
  web::Text caption;
  const char* headerName;        // the header data set's name, which its toolbar buttons carry
  const char* lineDeleteButton;  // the lines' navigator Delete button
  int analysisType;              // Analysis_a.AnalysisType of the analyses made here
  bool cultureSensitivity;       // lines belong to culture-sensitivity tests, else to ordinary tests
  std::string linesSQL;          // the lines with what the grid shows beside them (see AnalysisLinesQuery)
  const char* copyOrder;         // the order Test Copy adds a test's items in
  // True: the lines follow the header (listed again when it moves or is refreshed). False: listed when the
  // screen opens and at a new analysis's first save only.
  bool linesFollowHeader;
};

// The opener both screens share: the "Open" right of ScreenKey, the patient picker first for Cust_id 0,
// nothing for a negative Cust_id, else Screen() prepared on the analysis.
class TAnalysisScreen;
void OpenAnalysisScreen(const char* ScreenKey, int32_t Trans_ID, int64_t Cust_id,
                        const std::function<TAnalysisScreen&()>& Screen);

class TAnalysisScreen : public core::TClinicalRecordForm {
 public:
  ~TAnalysisScreen() override;

  // Loads the lists and the analysis (inserting a new header for Trans_ID 0) and shows the screen.
  void Prepare(int32_t TransId, int64_t CustId);

  // The lines' toolbar actions (the header's are the base's: SaveRecord, CancelEdit, CancelRecord as
  // "Delete", Print, RefreshRecord, Exit).
  void DeleteAllLines();  // asks, then removes every line of the analysis asked about
  void CopyTest();        // the test picker (tests of the screen's kind), then CopyTestItems
  void CopyTestItems(int32_t TestId);
  void SelectItem();  // the test-item picker, then AddPickedItem
  void AddPickedItem(int32_t TestId, int32_t ItemId);
  // Reloads the header; lines that follow the header are listed again with it, others stay as listed.
  void RefreshRecord() override;
  void GiveUpEdits() override;

  lib::Tx60ADODataSet dba, dbTestItems, dbDoctors, dbLabs;

  web::LookupCombo *Ref_ld_doctor = nullptr, *Path_ID = nullptr, *Laboratory_ID = nullptr;
  web::Memo* xReport = nullptr;
  web::DbGrid* GItems = nullptr;

 protected:
  TAnalysisScreen(web::Session& session, AnalysisScreenKind Kind);
  // Builds the controls and sets the form up; called from the screen's own constructor, so its hooks answer.
  void Build();

  // Hooks where the screens differ.
  virtual void AddHeaderExtras(web::FieldGrid&) {}       // below the comment
  virtual void AddLineExtras(web::Panel&) {}             // beside the lines grid, before it is added
  virtual void AddResultColumns(web::DbGrid& Grid) = 0;  // after the test and item columns
  // The current line changed (moved, listed, cancelled, deleted, picked); Focus: its result is typed next.
  virtual void ShowCurrentLine(bool) {}
  virtual void LineSaved(lib::Tx60ADODataSet&) {}  // after a saved line is read again
  // Printing: PrintRecord(Trans_id), through the kind's printout service.

  bool Copying() const { return copying_; }

 private:
  void BuildControls();
  void WireHeaderEvents();
  void WireLineEvents();
  void OpenLines();
  void NavButtons();
  // A header being edited or inserted is saved, and one still unnumbered refused, before lines change.
  void RequireNumberedHeader();
  void RefuseWhenCancelled();
  void CheckHeaderBeforePost();
  void CheckLineBeforePost();
  void RemoveEmptyNewestAnalysis();

  const AnalysisScreenKind kind_;
  bool copying_ = false;
  bool gridsRestored_ = false;
  core::DataSetGridSource lines_{dbTestItems}, doctors_{dbDoctors}, labs_{dbLabs};
  std::unique_ptr<core::FieldControls> headerFields_;
};

}  // namespace care
