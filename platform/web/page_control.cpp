/*
 * Keeps the index of the active page among the child controls and writes it to the props. Code
 * changes it through setActivePageIndex, which ignores an index out of range; the browser's choice
 * comes through acceptValue, which answers with an error text instead.
 */
#include "platform/web/page_control.h"

namespace web {

PageControl::PageControl(std::string name) : ValueControl(std::move(name)) {}

void PageControl::setActivePageIndex(int i) {
  if (i < 0 || i >= static_cast<int>(children().size()) || i == active_) return;
  active_ = i;
  changed();
}

TabSheet* PageControl::ActivePage() const {
  return active_ < static_cast<int>(children().size()) ? dynamic_cast<TabSheet*>(children()[active_].get())
                                                       : nullptr;
}

void PageControl::setActivePage(TabSheet* sheet) {
  for (std::size_t i = 0; i < children().size(); ++i)
    if (children()[i].get() == sheet) setActivePageIndex(static_cast<int>(i));
}

std::string PageControl::acceptValue(const Json& value) {
  if (!value.isInt()) return "a page number was expected";
  auto i = value.asInt();
  if (i < 0 || i >= static_cast<long long>(children().size()) || !children()[i]->Visible())
    return "no such page";
  // The range was checked before this narrowing, so a huge number cannot wrap into a valid page.
  active_ = static_cast<int>(i);
  return {};
}

void PageControl::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["active"] = active_;
}

}  // namespace web
