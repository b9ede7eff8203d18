// Kept only for screens written before core::FieldControls and not moved yet: the same binding under its
// old names (Link with pointers, ShowRecord). New code uses core::FieldControls directly.
#pragma once

#include <string>
#include <utility>

#include "core/field_controls.h"

namespace masterdata {

class FieldLinks {
 public:
  explicit FieldLinks(lib::Tx60ADODataSet& dataset) : fields_(dataset) {}

  template <class Control>
  void Link(Control* control, std::string fieldName) {
    fields_.Bind(*control, std::move(fieldName));
  }
  void ShowRecord() { fields_.Refresh(); }

 private:
  core::FieldControls fields_;
};

}  // namespace masterdata
