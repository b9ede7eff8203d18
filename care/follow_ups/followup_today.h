// TFollowupToday ("Followup Today", screen key "Followup_Today"): the consultation lines of invoices whose
// follow-up visit falls today or later and is not yet done, oldest invoice first; "Follow-up done" records
// the current line's visit as done today. Opened from the front desk for every doctor, and from the doctor's
// waiting list for the logged-in doctor only.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

// The list statement for a day (yyyymmdd): lines of cash and insured invoices that are not cancelled, of
// services of the consultation group (1), follow-up on or after the day and not done; with Doctor_id other
// than 0 only that doctor's invoices. Bill_datestr is the invoice date as the session shows dates with
// dashes.
struct TFollowupQuery {
  std::string Sql;
  std::vector<db::Variant> Params;
};
TFollowupQuery FollowupQuery(int Day, int Doctor_id, bool Arabic);

// Marks one invoice line's follow-up done on Day; false (the connection's error kept) when the update fails.
bool EndFollowup(int Bill_type, int Bill_id, int Row_id, int Day);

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
