// TFollowUpPeriodicProcs ("Follow Up Periodic Procs", screen key "FollowUp_PeriodicProcs"): the open courses
// of periodic bills, cash and insured, filtered by doctor, bill date, bill number and patient; the sessions
// of the current course (done ones shown on request); a session completed, the rest of a cash course
// cancelled, the cash bill opened, money collected on a bill that has something due. The front desk opens it
// for every doctor, the doctor's waiting list for the logged-in doctor.
#pragma once

#include <memory>
#include <vector>

#include "billing/periodic/periodic_records.h"
#include "billing/periodic/periodic_sessions.h"
#include "core/data_form.h"

namespace web {
class Button;
class CheckBox;
class DbGrid;
class Edit;
class Label;
class MemoryGridSource;
class Session;
}  // namespace web

namespace billing {

class TFollowUpPeriodicProcs : public core::TDataForm {
 public:
  explicit TFollowUpPeriodicProcs(web::Session& session);
  ~TFollowUpPeriodicProcs() override;

  // 0 lists every doctor's bills; any other value the logged-in doctor's only.
  int DoctorFilter = 0;
  int PickedDate = 0;      // yyyymmdd; 0 none
  int64_t PickedCust = 0;  // 0 none

  // Clears the filters and loads the lines.
  void FxBeforeOpen();
  // The lines again, the current line kept where it still is listed.
  void Reload();
  void LoadSessions();
  const OpenPeriodicLine* CurrentLine() const;
  const std::vector<OpenPeriodicLine>& Lines() const { return lines_; }

  void CompleteClick();
  void CancelRemainClick();
  void OpenBillClick();
  // A receipt for the bill in the voucher screen; the lines are loaded again when it closes.
  void CollectClick();
  void ClearClick();

  web::Edit *BillID = nullptr, *Cust_name_ = nullptr, *FollowUpDate_ = nullptr;
  web::Button *btnFind = nullptr, *btnEmpty = nullptr, *btnExit = nullptr, *FollowUpDate = nullptr,
              *Cust_name = nullptr, *btnCompleteProc = nullptr, *btnCancelRemainProcs = nullptr,
              *btnOpenBill = nullptr, *btnCollect = nullptr;
  web::CheckBox* cbShowCompleted = nullptr;
  web::Label* ServiceName = nullptr;
  web::DbGrid *G = nullptr, *G2 = nullptr;

 private:
  void ShowLines();
  void UpdateButtons();
  int CurrentSession() const;

  std::vector<OpenPeriodicLine> lines_;
  std::vector<Session> sessions_;
  std::unique_ptr<web::MemoryGridSource> lineRows_, sessionRows_;
};

// The session's screen for every doctor, after its "Open" right.
void ShowFollowUpPeriodicProcs();
// The same for the logged-in doctor's bills only.
void ShowDoctorFollowUpPeriodicProcs(int Doctor_id);

}  // namespace billing
