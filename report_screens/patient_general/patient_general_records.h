// The patient and general reports' reading of the database: each report's statement and the pick lists
// of their parameter dialogs. "@1" is where a report's condition goes (reports::TReportCondition); every
// value a user types or picks is bound.
#pragma once

#include <string>

namespace report_screens {

// The cash classes (no company's), for a class filter.
inline constexpr const char* kCashClassesSql =
    "Select Class_id,Name_e,Name_a From Classes where Company_id=0";
// The file types, by number.
inline constexpr const char* kFileTypesSql = "Select Item_id,Name_e,Name_a From FileTypes order by  Item_id";
// Every user and group, for a user filter.
inline constexpr const char* kUserNamesSql = "Select User_id,User_name From secUsers ";
// The clinics of a doctor's duty rows (the doctor's number bound), each once.
inline constexpr const char* kDoctorDutyClinicsSql =
    "Select Distinct LClinic.Item_id,Name_a,Name_e From DoctorDuty Inner Join LClinic On "
    "DoctorDuty.Clinic_id = LClinic.Item_id  where Doctor_id = ?";

// The bills with bill type, patient and file type names and NetCost ("@1" the condition); the company
// statement also names the doctor and reaches the patient's contract row of the bill's contract.
std::string Rep409SQL();
std::string Rep429SQL();
// The patients' contract rows with patient, nationality, contract, class and file type names ("@1").
std::string Rep410SQL();
// The vouchers with voucher type, patient, file type and bill type names ("@1" the condition); the
// contracted patients' statement also reaches the patient's contract row of the voucher's bill.
std::string Rep412SQL();
std::string Rep430SQL();
// The reservations with doctor, patient, file type and status names, by date and time ("@1").
std::string Rep423bSQL();
// The company bills with contract, class and patient ("@1" the condition), and the cash bills with patient.
std::string Rep443CompanySQL();
std::string Rep443CashSQL();
// The patient with nationality and cash class names; " where " and the condition follow.
std::string Rep452SQL();
// The sessions with their bill line, bill, doctor, service and patient; the bill lines with bill, patient,
// doctor and service and the Due. Each is followed by its condition.
std::string Rep456DetailSQL();
std::string Rep456SummarySQL();
// The patient with nationality names, bound to the patient number.
std::string VisitCardPatientSQL();

}  // namespace report_screens
