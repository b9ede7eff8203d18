/*
 * Keeps the choice as an index into the items, with -1 for none. Code that sets a bad index clears
 * the choice, while a bad number from the browser is refused with an error text and leaves the
 * choice as it was.
 */
#include "platform/web/radio_group.h"

namespace web {

RadioGroup::RadioGroup(std::string name, Text caption, std::vector<Text> items)
    : ValueControl(std::move(name)), caption_(std::move(caption)), items_(std::move(items)) {}

void RadioGroup::setItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == index_) return;
  index_ = i;
  changed();
}

void RadioGroup::setItems(std::vector<Text> items) {
  items_ = std::move(items);
  // The choice is kept by position, not by text: index 2 survives a new list of three items, but a
  // list of two resets it to -1.
  if (index_ >= static_cast<int>(items_.size())) index_ = -1;
  changed();
}

void RadioGroup::setCaption(Text caption) {
  caption_ = std::move(caption);
  changed();
}

void RadioGroup::setColumns(int columns) {
  columns_ = columns < 1 ? 1 : columns;
  changed();
}

std::string RadioGroup::acceptValue(const Json& value) {
  if (!value.isInt()) return "an item number was expected";
  auto i = value.asInt();
  if (i < -1 || i >= static_cast<long long>(items_.size())) return "no such item";
  index_ = static_cast<int>(i);
  return {};
}

void RadioGroup::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  if (!caption_.empty()) props["caption"] = caption_.pick(arabic);
  Json& items = props["items"];
  items = Json::array();
  for (auto& t : items_) items.push(t.pick(arabic));
  props["index"] = index_;
  if (columns_ > 1) props["columns"] = columns_;
}

}  // namespace web
