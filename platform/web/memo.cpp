/*
 * Adds a row count to the text edit and writes it after the properties Edit writes itself.
 */
#include "platform/web/memo.h"

namespace web {

Memo::Memo(std::string name, int rows) : Edit(std::move(name), EditKind::Text), rows_(rows) {}

void Memo::setRows(int rows) {
  rows_ = rows;
  changed();
}

void Memo::writeProps(Json& props, bool arabic) const {
  Edit::writeProps(props, arabic);
  props["rows"] = rows_;
}

}  // namespace web
