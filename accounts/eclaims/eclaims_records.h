// The statements the e-claims screens read with: the insurers to search by, the claims already staged, and
// the diagnosis codes list. The rows claims are made from are in eclaim_source.h, and the writing of the
// staging tables, one transaction per claim, in eclaim_staging.h.
#pragma once

#include <set>
#include <string>

namespace db {
class Connection;
}

namespace accounts {

// The insurance companies, by number, for a code combo: IC_id, Name_a, Name_e.
inline constexpr const char* kInsuranceCompaniesSql =
    "Select IC_id, Name_a, Name_e From InsuranceCompany Order By IC_id";

// The diagnosis code list's data sets: the kinds of code (its look-up) and the codes.
inline constexpr const char* kDiagnosisCodeTypesSql = "Select * From DiagnosisCodeTypes Order By Item_id";
inline constexpr const char* kDiagnosisCodesSql =
    "Select DiagnosisCodes.* From DiagnosisCodes Order By DxCode, Item_id";

// Those of the bills (by number, as text) already staged as claims: a bill's claim carries its number
// (PROVCLAIMNO). Asked a few hundred numbers per statement; throws when the staging table cannot be read.
std::set<std::string> StagedClaimNumbers(db::Connection& Db, const std::set<std::string>& Bills);

}  // namespace accounts
