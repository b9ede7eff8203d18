// The patient and general reports' reading of the database: each report's statement and the pick lists
// of their parameter dialogs. "@1" is where a report's condition goes (reports::TReportCondition); every
// value a user types or picks is bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/variant.h"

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
// The patient with nationality and cash class names ("@1").
std::string Rep452SQL();

// What the periodic sessions report lists: the sessions (Detail) or the bill lines, each with its bill,
// patient, doctor and service; the ones done too when Completed; one patient and one bill when given (0:
// any); the bills of From..To when Period.
struct TPeriodicSessionsFilter {
  bool Detail = false;
  bool Completed = false;
  int64_t Cust_id = 0;
  int64_t Bill_id = 0;
  bool Period = false;
  int From = 0;
  int To = 0;
};
// The statement for Filter; its values are appended to Params in the order they are bound.
std::string PeriodicSessionsSQL(const TPeriodicSessionsFilter& Filter, std::vector<db::Variant>& Params);
// The patient with nationality names, bound to the patient number.
std::string VisitCardPatientSQL();

}  // namespace report_screens
