/*
 * Shows a field of the source's current row as a caption, or a name picked from an English and an
 * Arabic field. The label observes its source but does not own it, and reads the text anew on each
 * call, so it keeps no copy that could go stale.
 */
#include "platform/web/db_label.h"

#include "platform/web/record_name.h"

namespace web {

DbLabel::DbLabel(std::string name, GridSource* source, std::string fieldEn, std::string fieldAr)
    : Control(std::move(name)) {
  bind(source, std::move(fieldEn), std::move(fieldAr));
}

DbLabel::~DbLabel() {
  if (source_) source_->removeObserver(this);
}

void DbLabel::bind(GridSource* source, std::string fieldEn, std::string fieldAr) {
  if (source_) source_->removeObserver(this);
  source_ = source;
  if (source_) source_->addObserver(this);
  fieldEn_ = std::move(fieldEn);
  // fieldEn_ must be set first: an empty Arabic field copies it, and textFor() takes two equal
  // fields as one plain field.
  fieldAr_ = fieldAr.empty() ? fieldEn_ : std::move(fieldAr);
  changed();
}

// Empty without a source or a current row; a field the source lacks also reads as empty.
std::string DbLabel::textFor(bool arabic) const {
  if (!source_ || source_->currentRow() < 0) return {};
  const int row = source_->currentRow();
  auto cell = [&](const std::string& field) {
    int f = source_->fieldIndex(field);
    return f < 0 ? std::string() : source_->cellText(row, f);
  };
  if (fieldAr_ == fieldEn_) return cell(fieldEn_);
  return PickName(cell(fieldEn_), cell(fieldAr_), arabic);
}

std::string DbLabel::Caption() const {
  return textFor(isArabic());
}

void DbLabel::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["caption"] = textFor(arabic);
  props["style"] = "data";
}

}  // namespace web
