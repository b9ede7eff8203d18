// TListClinic: the clinics and departments of the polyclinic (LClinic). Besides the names a clinic carries
// its department code in the claims switch, its Waseel department and its claim form type; those columns
// show only while the matching switch setting is on. A clinic is in use while an invoice or a voucher
// carries it. A user without the screen's "Open" right sees the list empty, without a message.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
}

namespace masterdata {

class TListClinic : public core::TListForm {
 public:
  explicit TListClinic(web::Session& session);
  lib::Tx60ADODataSet db;
  // The choices of the lookup columns.
  lib::Tx60ADODataSet xDeptQuery, xwasDeptQuery, QFormTypes;
  web::DbGrid* G = nullptr;

 protected:
  void OpenListData() override;
};

// Opened from the main form without a rights check of its own, beside the other windows (not modal).
void OpenListClinic();

}  // namespace masterdata
