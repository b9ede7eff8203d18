/*
 * Keeps the choice either as an index into items_ or, in an editable box, as free text. While
 * index_ is 0 or more, text_ is empty; each path that sets such an index clears it.
 */
#include "platform/web/combo_box.h"

#include "platform/web/typed_text.h"

namespace web {

ComboBox::ComboBox(std::string name, std::vector<web::Text> items)
    : ValueControl(std::move(name)), items_(std::move(items)) {}

void ComboBox::setItemIndex(int i) {
  // Code passing a bad index clears the choice, while acceptValue refuses one.
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  index_ = i;
  text_.clear();
  changed();
}

void ComboBox::setItems(std::vector<web::Text> items) {
  items_ = std::move(items);
  // The choice is kept by position, so it may now name a different item.
  if (index_ >= static_cast<int>(items_.size())) index_ = -1;
  changed();
}

std::string ComboBox::Text() const {
  if (index_ >= 0) return items_[index_].pick(isArabic());
  return text_;
}

void ComboBox::setEditable(bool v) {
  editable_ = v;
  changed();
}

void ComboBox::setText(std::string text) {
  if (!editable_) return;
  index_ = -1;
  // Matches in the current language; among equal items the last one wins.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].pick(isArabic()) == text) index_ = static_cast<int>(i);
  text_ = index_ >= 0 ? std::string() : std::move(text);
  changed();
}

std::string ComboBox::acceptValue(const Json& value) {
  if (value.isInt()) {
    auto i = value.asInt();
    if (i < -1 || i >= static_cast<long long>(items_.size())) return "no such item";
    index_ = static_cast<int>(i);
    text_.clear();
    return {};
  }
  if (value.isString() && editable_) {
    if (value.asString().size() > 4000) return "the text is too long";
    if (auto why = TypedTextProblem(value.asString(), false); !why.empty()) return why;
    // Unlike setText, typed text is not matched against the items: it stays free text even when it
    // equals one.
    index_ = -1;
    text_ = value.asString();
    return {};
  }
  return "an item number was expected";
}

void ComboBox::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  Json& items = props["items"];
  items = Json::array();
  for (auto& t : items_) items.push(t.pick(arabic));
  props["index"] = index_;
  if (editable_) {
    props["editable"] = true;
    props["text"] = text_;
  }
}

}  // namespace web
