#include "masterdata/contracts/date_field_edits.h"

#include <utility>

#include "platform/web/edit.h"

namespace masterdata {

// Makes the edit read-only, then leaves showing the date to core::FieldControls.
void TDateFieldEdits::Link(web::Edit* edit, std::string fieldName) {
  edit->setReadOnly(true);
  fields_.BindDate(*edit, std::move(fieldName));
}

}  // namespace masterdata
