/*
 * Finds a page's objects by exact text or name; the returned pointers point into the page's
 * objects and last only while that vector is unchanged.
 */
#include "platform/report/layout_document.h"

namespace report {

std::vector<const LayoutObject*> LayoutPage::FindText(const std::string& text) const {
  std::vector<const LayoutObject*> out;
  for (const auto& o : objects)
    if (o.text == text) out.push_back(&o);
  return out;
}

// Of several objects with one name, the first placed wins.
const LayoutObject* LayoutPage::FindName(const std::string& name) const {
  for (const auto& o : objects)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace report
