// The insurance companies' statements: the companies and the lists their columns choose from.
#pragma once

namespace masterdata {

inline constexpr const char* kInsuranceCompaniesSql = "Select * From InsuranceCompany Order By IC_id;";
inline constexpr const char* kClaimTypesSql = " Select * from TCliamType ";
// The third-party administrators a company may be served by, by number.
inline constexpr const char* kTpaCompaniesSql =
    "Select Item_id, Name_a, Name_e From TPACompany Order By Item_id";

}  // namespace masterdata
