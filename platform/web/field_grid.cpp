#include "platform/web/field_grid.h"

#include <algorithm>

namespace web {

FieldGrid::FieldGrid(std::string name, int columns)
    : Control(std::move(name)), columns_(std::clamp(columns, 1, 6)) {}

void FieldGrid::setColumns(int columns) {
  columns_ = std::clamp(columns, 1, 6);
  changed();
}

void FieldGrid::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["columns"] = columns_;
  // Which children span a whole row, named so the browser need not guess from their kinds.
  Json wide = Json::array();
  for (auto& c : children())
    if (std::find(wide_.begin(), wide_.end(), c->name()) != wide_.end()) wide.push(c->name());
  if (wide.size()) props["wide"] = std::move(wide);
}

}  // namespace web
