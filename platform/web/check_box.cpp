/*
 * Keeps a check box's state, set by code through setChecked or by incoming values through
 * acceptValue, which returns an empty text on success and a reason on refusal.
 */
#include "platform/web/check_box.h"

namespace web {

CheckBox::CheckBox(std::string name, Text caption, bool checked)
    : ValueControl(std::move(name)), caption_(std::move(caption)), checked_(checked) {}

void CheckBox::setChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  changed();
}

void CheckBox::setCaption(Text caption) {
  caption_ = std::move(caption);
  changed();
}

void CheckBox::setReadOnly(bool v) {
  readOnly_ = v;
  changed();
}

std::string CheckBox::acceptValue(const Json& value) {
  if (!value.isBool()) return "true or false was expected";
  // Tested before the read-only rule, so repeating the current state is no error.
  if (value.asBool() == checked_) return {};
  if (readOnly_) return "the box is read-only";
  checked_ = value.asBool();
  return {};
}

void CheckBox::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["caption"] = caption_.pick(arabic);
  props["checked"] = checked_;
  if (readOnly_) props["readOnly"] = true;
}

}  // namespace web
