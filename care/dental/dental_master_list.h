// TDentalMasterList: what the dental laboratories and their technicians have in common. Each is a plain list
// of numbered Arabic and English names, edited in place in the grid. The list opens only for a user with
// the screen's "Open" right (refused: the rights message and the window closes without listing). A row
// that a dental transaction names (DentalLabTrans) cannot be deleted: its Delete button is disabled and a
// delete that reaches the database anyway is refused with "Can't delete this record because it is already
// deployed.".
#pragma once

#include <string>

#include "core/kit/list_form.h"
#include "core/kit/screen_opener.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/session.h"

namespace care {

struct TDentalListInfo {
  std::string FormName;   // "DentalLabList"
  web::Text Caption;      // the window caption
  std::string ScreenKey;  // "Dental_Lab_list"
  std::string Table;      // "DentalLab"
  std::string KeyField;   // "Lab_id"
  std::string UsedBy;     // the DentalLabTrans column that names a row: "Lab_ID"
};

class TDentalMasterList : public core::TListForm {
 public:
  TDentalMasterList(web::Session& session, TDentalListInfo info);
  lib::Tx60ADODataSet db;

 protected:
  void OpenListData() override;

 private:
  TDentalListInfo info_;
};

// The named commands' opener: a list of that kind already open is left as it is; otherwise the session's
// instance is shown (non-modally).
template <class F>
void OpenDentalList() {
  core::OpenScreen<F>({}, {.Again = core::LeaveAsItIs, .AnyoneLoggedIn = false});
}

}  // namespace care
