/*
 * Looks up a contract's names and builds the contract picker's query by adding optional
 * conditions, with their bound values, to a fixed SELECT of active contracts.
 */
#include "masterdata/contracts/contract_records.h"

#include "core/data_access.h"
#include "platform/db/connection.h"

namespace masterdata {

web::Text ContractNames(int ContractId) {
  return core::DLookupName("company_Contracts", "Contract_Name_e", "Contract_Name_a", "Contract_id = ?",
                           db::Row{ContractId});
}

core::TSqlQuery ContractsQuery(const core::TSqlCriteria& Criteria, std::string_view Typed) {
  core::TSqlQuery q;
  q.SQL =
      "SELECT Contract_id, Company_id, IC_id, Policy_id, Contract_Name_a, Contract_Name_e, Date_Start, "
      "Date_Stop FROM company_Contracts WHERE Is_active <> 0";
  if (!Criteria.Empty()) {
    // The brackets keep an OR inside the criteria from bypassing the Is_active test.
    q.SQL += " AND (" + Criteria.Text + ")";
    q.Params = Criteria.Params;
  }
  if (const core::TSqlCriteria name =
          core::TypedNameCriteria("Contract_Name_e", "Contract_Name_a", core::NameStartPattern(Typed));
      !name.Empty()) {
    q.SQL += " AND (" + name.Text + ")";
    // Appended after the criteria's values, in the order their markers stand in the SQL.
    q.Params.insert(q.Params.end(), name.Params.begin(), name.Params.end());
  }
  q.SQL += " ORDER BY Contract_id";
  return q;
}

}  // namespace masterdata
