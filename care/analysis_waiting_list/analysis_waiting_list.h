// TAnalysisWaitingList ("Waiting list (Analysis - X-Ray - Ultrasound )", screen key "Analysis_Waiting_List"):
// the patients reception or a doctor sent to the laboratory (to a laboratory user) or to radiology (to a
// radiology user) on the shown day, first come first; under them the current patient's analyses and
// examinations of that day. The staff send the patient on (Process), start new work for the patient, open,
// cancel and print the patient's work, and see the patient's last visit on a double click. It refreshes
// itself every 50 seconds, keeping the selected patient.
#pragma once

#include <memory>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class DbGrid;
class Label;
class PopupMenu;
class Session;
class Timer;
}  // namespace web

namespace care {

class TAnalysisWaitingList : public core::TDataForm {
 public:
  explicit TAnalysisWaitingList(web::Session& session);
  ~TAnalysisWaitingList() override;

  int ShownDate = 0;  // Gregorian yyyymmdd

  // Opening: today, the lists, and the cost label as the settings say.
  void FxBeforeOpen();
  void ShowDay(int Date);
  void MoveDays(int Days);
  // Reloads the waiting entries (and so the current patient's work); false when they could not be read.
  bool RefreshDay();
  // The timer's refresh: the selected entry's bill stays selected (the first row when none was).
  void RefreshKeepingRow();
  // The current waiting patient's work of the shown day.
  void LoadPatientWork();

  // The current waiting patient (0 when the list is empty).
  int64_t CurrentPatient() const;
  void NewWorkClick(int T_type);
  void EditClick();
  void DeleteClick();
  void PrintClick();
  void SetWaitingState(int State);
  void LastVisitClick();
  void FindByNameClick();
  void FindByFileClick();

  lib::Tx60ADODataSet db1;  // the waiting entries
  lib::Tx60ADODataSet db_;  // the current patient's work
  lib::Tx60MsgHolder Fx{"Fx", "TAnalysisWaitingList"};
  web::DbGrid *G = nullptr, *x60DBGrid1 = nullptr;
  web::Label *LDate = nullptr, *LCount = nullptr, *LCost = nullptr;
  web::PopupMenu *Menu2 = nullptr, *FindMenu = nullptr;
  web::Timer* UniTimer1 = nullptr;

 private:
  void BuildToolbar();
  void BuildGrids();
  std::unique_ptr<core::DataSetGridSource> entries_, work_;
};

// The opener: the "Open" right of "Analysis_Waiting_List", then the session's list.
void ShowAnalysisWaitingList();

}  // namespace care
