// TTestItemType: the types of laboratory test items (Test_Item_Type), with Arabic and English names in
// NameA and NameE. A type is in use while a test item carries it; deleting one is refused with item 5. A
// typed number already held by another type is refused with item 1.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace masterdata {

class TTestItemType : public core::TListForm {
 public:
  explicit TTestItemType(web::Session& session);
  lib::Tx60ADODataSet db;

 protected:
  void OpenListData() override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
};

// Needs the "Open" right of Test_Item_Type; shows the list beside the other windows (not modal).
void OpenTestItemType();

}  // namespace masterdata
