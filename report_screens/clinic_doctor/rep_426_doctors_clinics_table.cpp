/*
 * Prints a table of doctors against clinics whose cells are computed while the report runs rather
 * than read from the printed dataset. The dataset holds the doctors alone; before printing, the
 * clinics are assigned to columns and the incomes loaded into a map keyed by doctor and clinic. A
 * row callback then notes the current doctor, and a value callback looks up each cell for that
 * doctor and column. Both callbacks use members of the dialog, so it must outlive the printing.
 */
#include "report_screens/clinic_doctor/rep_426_doctors_clinics_table.h"

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/report_data.h"
#include "platform/report/row_set.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

TRep426::TRep426(web::Session& s)
    : TClinicDoctorDialog(s, "TRep426",
                          {.en = "  Doctors-clinics income", .ar = "جدول إيرادات الأطباء والعيادات"}) {
  AddTwoDates();
}

// Slots left over from an earlier run are zeroed first, so a clinic that is gone cannot keep its
// column.
bool TRep426::SetClinicColumns(report::ReportData& data) {
  ClinicSlots.fill(0);
  lib::Tx60ADODataSet clinics(&core::UniMainModule()->Conn);
  int n = 0;
  if (core::OpenDataSet(clinics, kClinicColumnsSql, true)) {
    for (clinics.First(); !clinics.Eof() && n < kClinicSlots; clinics.Next()) {
      ClinicSlots[static_cast<size_t>(n)] = static_cast<int>(clinics.Fields(0).AsInteger());
      // The slot index counts from 0 and the name from 1: the first clinic goes to ClinicSlots[0]
      // and Name_1.
      data.SetVariable("Name_" + std::to_string(++n),
                       db::Variant(core::FieldAsName(clinics, "Name_e", "Name_a")));
    }
  }
  // With 5 clinics this blanks Name_6 to Name_27, so every name the template shows has a value.
  for (int k = n + 1; k <= kClinicSlots; ++k)
    data.SetVariable("Name_" + std::to_string(k), db::Variant(std::string()));
  // An opened but empty clinic list still counts as success; false means the dataset did not open.
  return clinics.Active();
}

bool TRep426::LoadIncomes() {
  incomes_.clear();
  try {
    // A period open at one end (a blank date box) runs from or up to the date it has.
    const TBoundSql sql = FillPlaceholders(kDoctorClinicIncomesSql, {{"@1", KeptDatesPart("Trans_date")}});
    auto result = core::UniMainModule()->Conn.Database().Query(sql.Text, sql.Params);
    for (const auto& row : result.rows) incomes_[{row[0].AsInt(), row[1].AsInt()}] = row[2];
    return true;
  } catch (const std::exception& e) {
    // Rows stored before the failure are dropped, so the table shows zeros and not part of the
    // incomes.
    incomes_.clear();
    core::ShowFailure(nullptr, e, "Rep_426 GetData");
    return false;
  }
}

// The slot counts from 1 and must lie in 1 to kClinicSlots, which the value callback checks first.
// An empty column, a missing pair and a null sum all give a currency 0, so cells keep one type.
db::Variant TRep426::CellValue(int slot) const {
  int clinic = ClinicSlots[static_cast<size_t>(slot - 1)];
  if (clinic <= 0) return db::Variant(db::Currency());
  auto it = incomes_.find({currentDoctor_, clinic});
  if (it == incomes_.end() || it->second.IsEmptyOrNull()) return db::Variant(db::Currency());
  return db::Variant(it->second.AsCurrency());
}

void TRep426::RunReport() {
  ReadTwoDates("Please enter date range.", "من فضلك أدخل مجال التاريخ.");
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, masterdata::kDoctorNamesSql)) return;
  // An open end of the period is kept as 0 and prints as blank text.
  std::string from = KeptDateFrom > 0 ? core::IntDateToStr(KeptDateFrom) : std::string(),
              to = KeptDateTo > 0 ? core::IntDateToStr(KeptDateTo) : std::string();
  reports::PrintReport("426", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("DateFrom", db::Variant(from));
    d.SetVariable("DateTo", db::Variant(to));
    // Without the clinics the columns stay empty and read 0; the doctors still print.
    incomes_.clear();
    if (SetClinicColumns(d)) LoadIncomes();
    currentDoctor_ = 0;
    d.SetRowCallback([this](std::string_view dataset, const report::RowCursor& row, bool) {
      if (lib::SameText(dataset, "db")) currentDoctor_ = row.Field("Doctor_id").AsInt();
    });
    // "FF" + n is the cell of column n; other numbers have no column and read 0.
    d.SetValueCallback([this](std::string_view name, bool finalPass) -> std::optional<db::Variant> {
      // Names without the "FF" prefix, or with nothing after it, are left to the report's own
      // lookup. "FF5" gives slot 5, while "FF0" and "FF28" fall outside the columns.
      if (name.size() < 3 || name.substr(0, 2) != "FF") return std::nullopt;
      int slot = lib::TextToInt(name.substr(2));
      // Before the final pass a cell answers 0 without touching the map.
      if (!finalPass || slot < 1 || slot > kClinicSlots) return db::Variant(db::Currency());
      return CellValue(slot);
    });
  });
}

void PrintRep426() {
  reports::OpenParameterReport<TRep426>(core::rights::Rep_426);
}

}  // namespace report_screens
