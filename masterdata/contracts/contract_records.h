// The contracts' statements as their screens read them: the companies, their contracts, the insurers they
// are written with, and the contract picker's query. What a contract's save, stop, copy and deletion write
// is in contract_rules.h and contract_copy.h. Values are bound to the markers.
#pragma once

#include <string_view>

#include "core/criteria.h"
#include "core/kit/picker_query.h"
#include "platform/web/text.h"

namespace masterdata {

// Every contracted company whole, by number.
inline constexpr const char* kCompaniesSql = "Select * From Company Order By Company_id;";
// The contracts of one company (Company_id bound), by number.
inline constexpr const char* kCompanyContractsSql =
    "Select * From company_Contracts Where Company_id = ? Order By Contract_id";
// The insurance companies a contract may be written with: number and names, by number.
inline constexpr const char* kInsurerNamesSql =
    "Select IC_id,name_a,name_e   From InsuranceCompany Order By IC_id ";

// The contract's names in both languages; empty when there is none.
web::Text ContractNames(int ContractId);

// The picker's statement: the active contracts matching Criteria (empty: all of them) whose English or
// Arabic name starts with the typed text, letter case ignored, by number.
core::TSqlQuery ContractsQuery(const core::TSqlCriteria& Criteria, std::string_view Typed);

}  // namespace masterdata
