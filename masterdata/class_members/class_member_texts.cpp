/*
 * Builds display texts from the current row of a dataset. The three public functions ask HasRow
 * first, so a closed or empty dataset gives an empty text and no field is read.
 */
#include "masterdata/class_members/class_member_texts.h"

#include "core/date_texts.h"
#include "core/field_values.h"

namespace masterdata {

namespace {

bool HasRow(const lib::Tx60ADODataSet& ds) {
  return ds.Active() && ds.RecNo() > 0;
}

}  // namespace

std::string DateColumnText(const lib::Tx60ADODataSet& ds, const char* column) {
  if (!HasRow(ds)) return {};
  const int date = static_cast<int>(core::FieldAsInt(ds, column));
  // A date of 0 or less counts as none.
  return date > 0 ? core::IntDateToStr(core::ToSessionCalendar(date)) : "";
}

std::string LanguageColumnText(const lib::Tx60ADODataSet& ds, const std::string& stem) {
  if (!HasRow(ds)) return {};
  return core::FieldAsName(ds, stem + "E", stem + "A");
}

std::string PatientNameText(const lib::Tx60ADODataSet& ds) {
  return HasRow(ds) ? core::FieldAsName(ds, "Cust_name_e", "Cust_name") : std::string();
}

}  // namespace masterdata
