// Kept only for screens written before core::FieldControls and not moved yet: read-only edits that show
// integer date fields of a dataset's current record in the session's calendar. New code binds date edits
// with core::FieldControls::BindDate (and makes them read-only itself where a calendar button sets them).
#pragma once

#include <string>

#include "core/field_controls.h"

namespace web {
class Edit;
}

namespace masterdata {

class TDateFieldEdits {
 public:
  explicit TDateFieldEdits(lib::Tx60ADODataSet& dataset) : fields_(dataset) {}

  // The edit (made read-only here) must live as long as this object (both belong to the same form).
  void Link(web::Edit* edit, std::string fieldName);
  void ShowRecord() { fields_.Refresh(); }

 private:
  core::FieldControls fields_;
};

}  // namespace masterdata
