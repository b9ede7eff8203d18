// TAnalysisWaitingList ("Waiting list (Analysis - X-Ray - Ultrasound )", screen key "Analysis_Waiting_List"):
// the patients reception or a doctor sent to the laboratory (to a laboratory user) or to radiology (to a
// radiology user) on the shown day, first come first; under them the current patient's analyses and
// examinations of that day. The staff send the patient on (Process), start new work for the patient, open,
// cancel and print the patient's work, and see the patient's last visit on a double click. It refreshes
// itself every 50 seconds, keeping the selected patient.
// The day, its moves, the refresh, Find and the labels are the day-list base's (core/kit/day_list_form.h).
#pragma once

#include <cstdint>
#include <memory>

#include "core/kit/day_list_form.h"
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
}  // namespace web

namespace care {

class TAnalysisWaitingList : public core::TDayListForm {
 public:
  explicit TAnalysisWaitingList(web::Session& session);
  ~TAnalysisWaitingList() override;

  // Opening: today, the lists, and the cost label as the settings say.
  void FxBeforeOpen();
  // The current waiting patient's work of the shown day.
  void LoadPatientWork();

  // The current waiting patient (0 when the list is empty).
  int64_t CurrentPatient() const;
  void NewWorkClick(int T_type);
  void EditClick();
  void DeleteClick();
  void SetWaitingState(int State);
  void LastVisitClick();

  // The waiting entries are the base's db (and G); the current patient's work is db_.
  lib::Tx60ADODataSet db_;
  lib::Tx60MsgHolder Fx{"Fx", "TAnalysisWaitingList"};
  web::DbGrid* x60DBGrid1 = nullptr;
  web::Label* LCost = nullptr;
  web::PopupMenu* Menu2 = nullptr;

 protected:
  core::TSqlQuery DayQuery() const override;
  void OpenRow() override { LastVisitClick(); }
  void DayShown() override;
  void PrintDay(const core::TSqlQuery&) override;

 private:
  void BuildToolbar();
  void BuildGrids();
  std::unique_ptr<core::DataSetGridSource> work_;
};

// The opener: the "Open" right of "Analysis_Waiting_List", then the session's list.
void ShowAnalysisWaitingList();

}  // namespace care
