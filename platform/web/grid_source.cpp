/*
 * Keeps the observers a grid source reports to, and supplies the defaults of a source that refuses
 * cell edits.
 */
#include "platform/web/grid_source.h"

#include <algorithm>
#include <cctype>

namespace web {

GridSource::~GridSource() {
  // The derived source is already destroyed here, so a callback must not read rows or fields.
  auto observers = observers_;
  for (auto* o : observers) o->gridSourceDestroyed(this);
}

std::string GridSource::setCellText(int, int, const std::string&) {
  return "the list is read-only";
}

bool GridSource::fieldIsFlag(int) const {
  return false;
}

bool GridSource::fieldReadOnly(int) const {
  return false;
}

int GridSource::fieldIndex(std::string_view name) const {
  for (int i = 0, n = fieldCount(); i < n; ++i) {
    std::string f = fieldName(i);
    // Sizes go first: std::equal reads as many characters of name as f has.
    if (f.size() == name.size() && std::equal(f.begin(), f.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return i;
  }
  return -1;
}

void GridSource::addObserver(GridObserver* o) {
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void GridSource::removeObserver(GridObserver* o) {
  std::erase(observers_, o);
}

void GridSource::notify(GridChange change) {
  // Callbacks may add or remove observers: the copy keeps the loop valid, and the lookup skips one
  // removed meanwhile.
  auto observers = observers_;
  for (auto* o : observers)
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->gridSourceChanged(change);
}

}  // namespace web
