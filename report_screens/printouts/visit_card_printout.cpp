/*
 * Prints one patient's visit card: it confirms that the patient can be loaded, opens the card's
 * query for that patient and hands the open data set to the report through a fill callback. The
 * callback adds an age text and a shortened phone to each row and sets the doctor's and clinic's
 * names as variables. A patient or a query that fails ends the print with false before a report is
 * produced.
 */
#include "report_screens/printouts/visit_card_printout.h"

#include "core/cust_info_rec.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/patient_records.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report_data.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "report_screens/printouts/result_printouts.h"
#include "reports/report_screen.h"

namespace report_screens {

// Without a separator find_first_of gives npos and substr takes the whole text. "555-1234" gives
// "555"; a text that starts with a separator gives an empty string.
std::string FirstPhone(std::string_view Phone) {
  size_t end = Phone.find_first_of(" ,-/:;\\");
  return std::string(Phone.substr(0, end));
}

void FillRep418Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int32_t Doctor_id,
                      int32_t Clinic_id) {
  // The first phone number prints whether or not the birth date is known.
  data.AddDataSet("db", RowsWithCalcFields(db, {"AgeName", "OnePhone"}, [](const report::RowCursor& row) {
                    // The values must stand in the order of the names above, AgeName and then
                    // OnePhone.
                    return std::vector<db::Variant>{
                        db::Variant(AgeText(RowInt(row, "Birth_date"), core::TodayInt(), true)),
                        db::Variant(FirstPhone(row.Field("Phone").AsText()))};
                  }));
  // A printed name follows the screen's rule: the Arabic one, marked, where there is no English one.
  const bool arabic = core::CurrentIsArabic();
  data.SetVariable("_DoctorName", db::Variant(masterdata::DoctorNames(Doctor_id).pick(arabic)));
  data.SetVariable("_ClinicName", db::Variant(ClinicNames(Clinic_id).pick(arabic)));
}

bool PrintRep418b(int32_t Doctor_id, int32_t Clinic_id, int64_t Cust_id) {
  reports::CheckPrintRight(core::rights::Rep_418b, false);
  core::CustInfoRec patient;
  // The loaded record is not passed on to the report; loading it is a gate that stops the print
  // before the query runs.
  if (!core::GetCustomerInfo(patient, 1, Cust_id)) return false;
  auto* m = core::UniMainModule();
  lib::Tx60ADODataSet db(&m->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep418SQL(), {db::Variant(Cust_id)})) return false;
  // The callback holds db by reference, so db must stay open and in scope while the report is
  // filled.
  return reports::PrintReport(
      "418", {}, [&](report::ReportData& d) { FillRep418Report(d, db, Doctor_id, Clinic_id); },
      m->SetupData.Printer[2]);
}

}  // namespace report_screens
