/*
 * Offers the rows of a GridSource as choices, each a key and a text, and stores only the chosen
 * key. Rows and fields are looked up in the source on each use, so no list is cached here.
 * setKeyValue() stores a key unchecked, while acceptValue() tests a new one against the list.
 */
#include "platform/web/lookup_combo.h"

#include "platform/web/record_name.h"

namespace web {

LookupCombo::LookupCombo(std::string name) : ValueControl(std::move(name)) {}

LookupCombo::~LookupCombo() {
  if (source_) source_->removeObserver(this);
}

void LookupCombo::setListSource(GridSource* source, std::string keyField, std::string listFieldEn,
                                std::string listFieldAr) {
  // The old source must let go of this control before its pointer is replaced, as the destructor
  // does for the last one.
  if (source_) source_->removeObserver(this);
  source_ = source;
  if (source_) source_->addObserver(this);
  keyField_ = std::move(keyField);
  listEn_ = std::move(listFieldEn);
  // listEn_ must be filled first, as it stands in for a missing Arabic field; equal names make
  // listText() skip PickName().
  listAr_ = listFieldAr.empty() ? listEn_ : std::move(listFieldAr);
  changed();
}

int LookupCombo::rowOfKey(const std::string& key) const {
  if (!source_) return -1;
  int k = source_->fieldIndex(keyField_);
  if (k < 0) return -1;
  for (int r = 0, n = source_->rowCount(); r < n; ++r)
    if (source_->cellText(r, k) == key) return r;
  return -1;
}

void LookupCombo::setKeyValue(std::string key) {
  if (key == key_) return;
  key_ = std::move(key);
  changed();
}

// Needs a source_: ListText() has one once rowOfKey() finds a row, and writeProps() returns early
// without one.
std::string LookupCombo::listText(int row, bool arabic) const {
  auto cell = [&](const std::string& field) {
    int f = source_->fieldIndex(field);
    return f < 0 ? std::string() : source_->cellText(row, f);
  };
  if (listAr_ == listEn_) return cell(listEn_);
  return PickName(cell(listEn_), cell(listAr_), arabic);
}

std::string LookupCombo::ListText() const {
  int r = rowOfKey(key_);
  if (r < 0 || key_.empty()) return {};
  return listText(r, isArabic());
}

void LookupCombo::setAllowEmpty(bool v) {
  allowEmpty_ = v;
  changed();
}

std::string LookupCombo::acceptValue(const Json& value) {
  if (!value.isString()) return "a key was expected";
  const std::string& key = value.asString();
  // The current key is accepted again even if its row has since left the list.
  if (key == key_) return {};
  if (key.empty() ? !allowEmpty_ : rowOfKey(key) < 0) return "not one of the list's choices";
  key_ = key;
  return {};
}

void LookupCombo::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["key"] = key_;
  if (allowEmpty_) props["allowEmpty"] = true;
  // This reference points into props, so no other key may be added to props while it is in use.
  Json& options = props["options"];
  options = Json::array();
  if (!source_) return;
  int k = source_->fieldIndex(keyField_);
  if (k < 0) return;
  for (int r = 0, n = source_->rowCount(); r < n; ++r) {
    Json o = Json::array();
    o.push(source_->cellText(r, k));
    o.push(listText(r, arabic));
    options.push(std::move(o));
  }
}

}  // namespace web
