#include "core/doctor_duty.h"

#include <cmath>
#include <memory>

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/record_name.h"

namespace core {

int DutyDayOf(int Date, int DayAdjust) {
  db::DateTime d = IntDateToDate(Date);
  d.days -= DayAdjust;
  // Day 0 of the date-time count, 30 December 1899, was a Saturday.
  const auto days = static_cast<long long>(std::floor(d.days));
  return static_cast<int>(((days % 7) + 7) % 7) + 1;
}

int GetDutyClinic(int Doctor_id, int Date, int DayAdjust, int Time) {
  return static_cast<int>(VarAsInt(DLookup(
      "DoctorDuty", "Clinic_id", "(Doctor_id = ?) And (Day_id = ?) And (Time_start <= ?) And (Time_end >= ?)",
      db::Row{Doctor_id, DutyDayOf(Date, DayAdjust), Time, Time})));
}

std::string GetDutyClinicName(int Doctor_id, int Date, int DayAdjust, int Time, int Lang) {
  const int clinic = GetDutyClinic(Doctor_id, Date, DayAdjust, Time);
  if (clinic == 0) return {};
  // The reservation's SMS, a text to the patient, carries the other language's name unmarked where the
  // clinic has none in its own, as it does the patient's name.
  const web::Text names = DLookupNames("LClinic", "Name_e", "Name_a", "Item_id = ?", db::Row{clinic});
  return web::PickUnmarkedName(names.en, names.ar, Lang != 1);
}

int GetDutyType(int Doctor_id, int Date, int DayAdjust, int Time) {
  std::unique_ptr<lib::Tx60ADODataSet> ds;
  OpenDataSet(ds, "Select Time_start, Time_end From DoctorDuty Where (Doctor_id = ?) And (Day_id = ?)", true,
              db::Row{Doctor_id, DutyDayOf(Date, DayAdjust)});
  if (!ds || ds->IsEmpty()) return 2;
  int result = 1;
  ds->ForEachRow([&](const lib::DataSetRow& row) {
    if (VarAsInt(row[0]) <= Time && VarAsInt(row[1]) >= Time) result = 0;
  });
  return result;
}

}  // namespace core
