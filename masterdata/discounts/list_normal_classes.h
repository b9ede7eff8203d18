// TListNormalClasses: the discount classes of cash patients (the classes of no company). A class is a name
// in two languages; saving it gives it a discount row for every service it lacks (and drops the rows of
// services that are gone), deleting it takes its discount rows along, and a class given to a patient file
// cannot be deleted. "Discount" opens the per-service discounts of the current class.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace masterdata {

class TListNormalClasses : public core::TListForm {
 public:
  explicit TListNormalClasses(web::Session& session);

  lib::Tx60ADODataSet db;
  lib::Tx60MsgHolder MSG1{"MSG1", "ListNormalClasses"};  // item 1: the rows' SELECT
  web::DbGrid* G = nullptr;
  web::Button* btnRefresh = nullptr;
  web::Button* btnDiscount = nullptr;

 protected:
  void OpenListData() override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void BeforeDeleteRow(lib::Tx60ADODataSet& ds) override;

 private:
  void PostPendingClass();
  void RefreshClick();
  void DiscountClick();
};

// The "ListNormalClasses" command: the "Open" right of List_Normal_Classes, then the session's class list,
// modally.
void OpenListNormalClasses();

}  // namespace masterdata
