// TDoctorWaitingList ("Doctor Waiting List", screen key "Doctor_Waiting_List"): the logged-in doctor's
// patients of one day, those waiting for the doctor, in a visit or whose visit has ended, first come first.
// The doctor starts and ends a visit, sends the patient on (radiology, laboratory, reception), opens the
// patient's bill or history file, writes a new cash bill, and opens his own follow-ups and reservations. A
// user who is not a doctor sees an empty list. It refreshes itself every 50 seconds, keeping the selected
// row.
#pragma once

#include <memory>
#include <string>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Label;
class PopupMenu;
class Session;
class Timer;
}  // namespace web

namespace care {

class TDoctorWaitingList : public core::TDataForm {
 public:
  explicit TDoctorWaitingList(web::Session& session);
  ~TDoctorWaitingList() override;

  // The shown day (Gregorian yyyymmdd) and the doctor the list is of (the logged-in user's; 0: none).
  int ShownDate = 0;
  int Doctor_id = 0;

  // Opening: the logged-in doctor, today, and what the settings show.
  void FxBeforeOpen();
  void ShowDay(int Date);
  void MoveDays(int Days);
  // Reloads the day and its labels; false when the list could not be read.
  bool RefreshDay();
  // The timer's refresh: the selected entry's bill stays selected (the first row when none was).
  void RefreshKeepingRow();

  void EditClick();
  void NewNormalClick();
  // Start visit (7) and End visit (8) of the current entry.
  void SetVisitState(int State);
  // A state chosen in the Process menu, for the current entry's patient.
  void SetWaitingState(int State);
  void FindByNameClick();
  void FindByFileClick();

  lib::Tx60ADODataSet db;
  lib::Tx60MsgHolder Fx{"Fx", "TDoctorWaitingList"};
  web::DbGrid* G = nullptr;
  web::Label *lblDate = nullptr, *lblCount = nullptr, *lblTotal = nullptr, *lblDoctor = nullptr;
  web::Button *btnPeriodicFollowUp = nullptr, *btnWaiting = nullptr;
  web::PopupMenu *StateMenu = nullptr, *FindMenu = nullptr;
  web::Timer* UniTimer1 = nullptr;

 private:
  void BuildToolbar();
  void BuildGrid();
  std::unique_ptr<core::DataSetGridSource> rows_;
};

// The opener: the "Open" right of "Doctor_Waiting_List", then the session's list (brought forward when open).
void ShowDoctorWaitingList();

}  // namespace care
