// TListFileTypes: the categories of patient files (FileTypes). A category is in use while a patient file
// carries it. A user without the screen's "Open" right sees the list empty, without a message.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace masterdata {

class TListFileTypes : public core::TListForm {
 public:
  explicit TListFileTypes(web::Session& session);
  lib::Tx60ADODataSet db;

 protected:
  void OpenListData() override;
};

// Opened from the main form without a rights check of its own, modally.
void OpenListFileTypes();

}  // namespace masterdata
