// TListCreditCard: the kinds of credit cards a voucher can be paid with (LCreditCard). A kind is in use
// while any voucher, deleted or not, carries it.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace masterdata {

class TListCreditCard : public core::TListForm {
 public:
  explicit TListCreditCard(web::Session& session);
  lib::Tx60ADODataSet db;

 protected:
  void OpenListData() override;
};

// Needs the "Open" right of List_Credit_Card; shows the list modally.
void OpenListCreditCard();

}  // namespace masterdata
