// TPatHistory ("Patient history file", screen key "Pat_History"): the electronic medical file of one patient.
// Its pages: the visit records (past conditions, dates of the last examinations, texts), the mental status
// examination of the record, the patient's bills with the lines of the selected bill, and the patient's
// analyses and radiology opened under each kind's Edit right. A record is saved with Save (Add and Edit
// rights of "Pat_History"), a pending change is saved before the file moves to another record, and Print
// gives printout 507 of the record.
#pragma once

#include <memory>
#include <vector>

#include "care/pat_history/med_history.h"
#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class CheckBox;
class DbGrid;
class Edit;
class Label;
class Memo;
class PageControl;
class Session;
}  // namespace web

namespace care {

class TPatHistory : public core::TDataForm {
 public:
  explicit TPatHistory(web::Session& session);
  ~TPatHistory() override;

  // The patient's file (0: none), the last record current; with 0 the patient picker opens first.
  void FxOpen(int64_t Cust_id);
  void LoadPatient(int64_t Cust_id);
  void PatientClick();

  // The navigator: a new record, the typed record saved, the typing given up, and the moves (which save a
  // pending change first, and stay when it cannot be saved).
  void AddClick();
  bool SaveClick();
  void CancelClick();
  void MoveTo(int Index);
  void PrintClick();

  int64_t Cust_id = 0;
  std::vector<THistoryRecord> Records;
  int Current = -1;      // index in Records; -1: none
  bool Changed = false;  // the controls differ from the stored record

  std::vector<std::vector<web::CheckBox*>> Conditions;  // one vector per list of ConditionLists()
  std::vector<web::CheckBox*> Mental;                   // position n at n - 1
  web::Edit *xTheDate = nullptr, *xLastEye = nullptr, *xLastXray = nullptr, *xLastBone = nullptr;
  web::Edit *E1 = nullptr, *E2 = nullptr, *ChangeDiagto = nullptr, *ModifyTreat = nullptr;
  web::Memo* E3 = nullptr;
  web::Label *lblPatient = nullptr, *LblCount = nullptr;
  web::PageControl* Pages = nullptr;
  lib::Tx60ADODataSet db1, dbLines, db3;  // bills, the current bill's lines, analyses and radiology
  web::DbGrid *gBills = nullptr, *G = nullptr, *gExams = nullptr;

 private:
  void BuildToolbar();
  void BuildRecordPage();
  void BuildMentalPage();
  void BuildListsPages();
  void ShowRecord();
  THistoryRecord TypedRecord() const;
  void LoadLines();
  std::unique_ptr<core::DataSetGridSource> bills_, lines_, exams_;
};

// The openers: the "Open" right of "Pat_History"; from the main form the patient is picked first.
void ShowPatHistory();
void ShowPatHistoryOf(int64_t Cust_id);

}  // namespace care
