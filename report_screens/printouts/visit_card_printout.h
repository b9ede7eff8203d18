// The patient's visit card (report "418"): the patient's name, file, age, nationality and first phone
// number with the doctor and clinic of the visit; printed from the invoice screens' visit-card button.
//
//   report_screens::PrintRep418b(doctorId, clinicId, custId);
//
// Right: the "Open" right of "Rep_418b" ("You do not have permission to do this task" without it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// True when the PDF is shown; a patient that cannot be loaded is told by the patient loader and nothing is
// printed.
bool PrintRep418b(int32_t Doctor_id, int32_t Clinic_id, int64_t Cust_id);

// The first number of a phone text: up to the first blank, ",", "-", "/", ":", ";" or "\".
std::string FirstPhone(std::string_view Phone);

// "db" with the calculated AgeName (the Arabic age text whatever the session's language; empty without a
// birth date) and OnePhone; _DoctorName and _ClinicName are the doctor's and clinic's names in the session's
// language.
void FillRep418Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int32_t Doctor_id,
                      int32_t Clinic_id);

}  // namespace report_screens
