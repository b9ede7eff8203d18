// "Doctors-clinics income table": one row per doctor and one column per clinic (the first 27 clinics by
// number), each cell the doctor's income in that clinic between two dates. The template shows the clinic
// names as Name_1 .. Name_27 and asks for the cells as FF1 .. FF27 while each doctor's row prints.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/db/variant.h"
#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report {
class ReportData;
}

namespace report_screens {

class TRep426 : public TClinicDoctorDialog {
 public:
  static constexpr int kClinicSlots = 27;

  explicit TRep426(web::Session& s);

  // The clinic of each column (0: an empty column), refilled on every run.
  std::array<int, kClinicSlots> ClinicSlots{};

 protected:
  void RunReport() override;

 private:
  // Fills the columns from LClinic and sets their Name_n variables (empty ones ""); false when the clinics
  // cannot be read.
  bool SetClinicColumns(report::ReportData& data);
  // The doctors' incomes per clinic in the kept period; false (after "[GetData]: " and the error) when they
  // cannot be read, and the table then prints zeros.
  bool LoadIncomes();
  // The value of "FF" + n for the doctor whose row is printing.
  db::Variant CellValue(int slot) const;

  std::map<std::pair<int64_t, int64_t>, db::Variant> incomes_;  // (doctor, clinic) -> income
  int64_t currentDoctor_ = 0;
};

// Opens the dialog with the "Open" right of "Rep_426"; silent without it.
void PrintRep426();

}  // namespace report_screens
