// The pickers' statements: the patient pickers' class and contract lists, the last visit's bill, and the
// lists behind the two patient pickers: active patient files (with the names of their file type,
// nationality and discount class), and the active members of one class of a contract valid today (with their
// card numbers). Both are narrowed by the search boxes; every typed value travels as a bound parameter, so
// quotes and other signs typed are searched for as they stand, and "*" is the LIKE wildcard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/criteria.h"
#include "core/kit/picker_query.h"
#include "masterdata/class_members/patient_lists.h"
#include "platform/db/variant.h"

namespace care {

// The conditions of the search boxes on the patient file aliased "a", joined with " And ":
//   name and family   a LIKE pattern: the name, a wildcard, the family (the name alone: the name and a
//                     wildcard; the family alone: a wildcard and the family), matched without regard to
//                     letter case against either name, Cust_name_e or Cust_name;
//   phone             Phone LIKE a wildcard, the phone, a wildcard;
//   file number       File_id equals it, when it is a whole number above 0 (anything else adds nothing).
// Empty when every box is blank.
core::TSqlCriteria PatientSearchCriteria(const masterdata::TPatientSearch& Search);

// The patient picker's list: the active patients matching Search and, when ClassId is given, of that
// discount class; by name.
core::TSqlQuery CashPatientsQuery(const masterdata::TPatientSearch& Search, std::optional<int32_t> ClassId);

// The insured-patient picker's list: the active members of ClassId of ContractId, when that contract runs
// on Today (Date_Start <= Today <= Date_Stop), matching Search; by name. No rows when either id is 0.
core::TSqlQuery ContractMembersQuery(int32_t ContractId, int32_t ClassId, int Today,
                                     const masterdata::TPatientSearch& Search);

// Marks inactive every contract whose end or stop date lies before Today (what each list query of the
// insured-patient picker does first).
core::TSqlQuery ExpireContractsStatement(int Today);

// The contracts the insured-patient picker offers: those running on Today (Date_Start <= Today <= Date_Stop),
// whatever their active flag; Contract_id, Contract_Name_a, Contract_Name_e by number.
core::TSqlQuery ContractsRunningQuery(int Today);

// The cash patient picker's discount classes (Class_id, NameA, NameE), by number.
inline constexpr const char* kClassNamesSql =
    "SELECT Class_id, Name_a AS NameA, Name_e AS NameE FROM Classes ORDER BY Class_id";
// The classes of one contract (Contract_id bound), by number.
inline constexpr const char* kContractClassNamesSql =
    "SELECT Class_id, Name_a, Name_e FROM Contract_Classes WHERE Contract_id = ? ORDER BY Class_id";

// The one bill Where (program text, its values bound) picks first in OrderText's order, with its type,
// patient, file type and doctor; deleted bills are shown too. No Where: any bill; no OrderText: any order.
std::string LastBillSql(const core::TSqlCriteria& Where, std::string_view OrderText);

}  // namespace care
