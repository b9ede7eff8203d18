// TDoctorWaitingList ("Doctor Waiting List", screen key "Doctor_Waiting_List"): the logged-in doctor's
// patients of one day, those waiting for the doctor, in a visit or whose visit has ended, first come first.
// The doctor starts and ends a visit, sends the patient on (radiology, laboratory, reception), opens the
// patient's bill or history file, writes a new cash bill, and opens his own follow-ups and reservations. A
// user who is not a doctor sees an empty list. It refreshes itself every 50 seconds, keeping the selected
// row.
// The day, its moves, the refresh and Find are the day-list base's (core/kit/day_list_form.h).
#pragma once

#include "core/kit/day_list_form.h"
#include "library/tx60_msg_holder.h"

namespace web {
class Button;
class Label;
class PopupMenu;
class Session;
}  // namespace web

namespace care {

class TDoctorWaitingList : public core::TDayListForm {
 public:
  explicit TDoctorWaitingList(web::Session& session);

  // The doctor the list is of (the logged-in user's; 0: none).
  int Doctor_id = 0;

  // Opening: the logged-in doctor, today, and what the settings show.
  void FxBeforeOpen();

  void EditClick();
  // The current entry's patient's history file.
  void HistoryClick();
  void NewNormalClick();
  // Start visit (7) and End visit (8) of the current entry.
  void SetVisitState(int State);
  // A state chosen in the Process menu, for the current entry's patient.
  void SetWaitingState(int State);

  lib::Tx60MsgHolder Fx{"Fx", "TDoctorWaitingList"};
  web::Label *lblTotal = nullptr, *lblDoctor = nullptr;
  web::Button *btnPeriodicFollowUp = nullptr, *btnWaiting = nullptr;
  web::PopupMenu* StateMenu = nullptr;

 protected:
  core::TSqlQuery DayQuery() const override;
  void OpenRow() override { EditClick(); }
  void DayShown() override;

 private:
  void BuildToolbar();
  void BuildGrid();
};

// The opener: the "Open" right of "Doctor_Waiting_List", then the session's list (brought forward when open).
void ShowDoctorWaitingList();

}  // namespace care
