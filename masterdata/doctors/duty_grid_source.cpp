/*
 * Feeds the duty grid by placing three computed columns behind the dataset's own fields. Field
 * numbers below OwnFields() go to the base class; the rest are worked out from the row's
 * Clinic_id, IsHoliday and times when a cell is read, and cannot be written. Clinic names come
 * from a map that SetClinicNames must fill first.
 */
#include "masterdata/doctors/duty_grid_source.h"

#include "core/field_values.h"
#include "masterdata/doctors/doctor_duty_plan.h"

namespace masterdata {
namespace {

// The order is tied to the switch in cellText: 0 clinic, 1 start, 2 end.
const char* const kShownFields[] = {"ClinicName", "StartText", "EndText"};
constexpr int kShownCount = 3;

}  // namespace

void DutyGridSource::SetClinicNames(std::map<int, std::string> names) {
  clinicNames_ = std::move(names);
  notify(web::GridChange::Data);
}

int DutyGridSource::fieldCount() const {
  int own = OwnFields();
  // With 8 own fields the shown ones are 8, 9 and 10; without own fields none is offered.
  return own == 0 ? 0 : own + kShownCount;
}

std::string DutyGridSource::fieldName(int field) const {
  int own = OwnFields();
  if (field >= own && field < own + kShownCount) return kShownFields[field - own];
  return DataSetGridSource::fieldName(field);
}

db::Variant DutyGridSource::Value(int row, const char* field) const {
  lib::Tx60ADODataSet* ds = DataSet();
  if (!ds || row < 0 || row >= rowCount()) return db::Variant::Null();
  // The current row may hold unsaved edits, so it is read through its fields; other rows come from
  // storage, where Row counts from 1.
  if (row == currentRow()) {
    lib::TField* f = ds->FindField(field);
    return f ? f->Value() : db::Variant::Null();
  }
  int index = ds->FieldIndex(field);
  return index < 0 ? db::Variant::Null() : ds->Row(StoredRow(row) + 1)[index];
}

std::string DutyGridSource::cellText(int row, int field) const {
  int own = OwnFields();
  if (field < own) return DataSetGridSource::cellText(row, field);
  switch (field - own) {
    case 0: {
      auto it = clinicNames_.find(static_cast<int>(core::VarAsInt(Value(row, "Clinic_id"))));
      // A number without a name, such as a holiday's -1, shows as blank.
      return it == clinicNames_.end() ? "" : it->second;
    }
    case 1:
    case 2: {
      // A holiday keeps 0 in both times and means no duty: nothing to show, unlike a shift from midnight.
      if (db::Variant holiday = Value(row, "IsHoliday"); !holiday.IsEmptyOrNull() && holiday.AsBool())
        return {};
      const char* column = field - own == 1 ? "Time_start" : "Time_end";
      return DutyTimeText(static_cast<int>(core::VarAsInt(Value(row, column))));
    }
    default:
      return {};
  }
}

std::string DutyGridSource::setCellText(int row, int field, const std::string& text) {
  if (field >= OwnFields()) return "This column cannot be changed.";
  return DataSetGridSource::setCellText(row, field, text);
}

bool DutyGridSource::fieldReadOnly(int field) const {
  return field >= OwnFields() || DataSetGridSource::fieldReadOnly(field);
}

}  // namespace masterdata
