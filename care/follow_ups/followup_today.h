// TFollowupToday ("Followup Today", screen key "Followup_Today"): the consultation lines of invoices whose
// follow-up visit falls today or later and is not yet done, oldest invoice first; "Follow-up done" records
// the current line's visit as done today. Opened from the front desk for every doctor, and from the doctor's
// waiting list for the logged-in doctor only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "care/follow_ups/follow_up_records.h"
#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"
#include "platform/db/variant.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Session;
}  // namespace web

namespace care {

class TFollowupToday : public core::TDataForm {
 public:
  explicit TFollowupToday(web::Session& session);
  ~TFollowupToday() override;

  // 0 lists every doctor's invoices; any other value the logged-in doctor's only.
  int DoctorFilter = 0;

  // The "Open" right, then the list; refused or with nothing to follow up, the event ends there (the
  // screen is not shown).
  void FxOpen();
  void LoadList();
  void EndFollowUpClick();

  lib::Tx60ADODataSet db;
  web::DbGrid* G = nullptr;
  web::Button *btnRefresh = nullptr, *btnEndFollowUp = nullptr, *btnClose = nullptr;
  lib::Tx60MsgHolder Fx{"Fx", "TFollowupToday"};

 private:
  std::unique_ptr<core::DataSetGridSource> rows_;
};

// Brings the session's screen forward when it is open, otherwise opens it for every doctor.
void ShowFollowupToday();
// The same for the logged-in doctor's invoices only.
void ShowDoctorFollowupToday(int Doctor_id);

}  // namespace care
