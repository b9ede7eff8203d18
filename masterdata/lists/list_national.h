// TListNational: the nationalities of patients and doctors (LNational). A nationality is in use while a
// doctor or a patient file carries it.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace masterdata {

class TListNational : public core::TListForm {
 public:
  explicit TListNational(web::Session& session);
  lib::Tx60ADODataSet db;

 protected:
  void OpenListData() override;
};

// Opened from the main form without a rights check of its own, modally.
void OpenListNational();

}  // namespace masterdata
