/*
 * Copies the source contract's costs to the matching rows with a single UPDATE.
 */
#include "masterdata/contract_classes/contract_prices_apply.h"

#include <vector>

#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace masterdata {

void ApplyPricesToAllContracts(db::Connection& Conn, int32_t SourceContractId, int32_t Today) {
  // EXISTS keeps rows without a source price out of the update; otherwise the subselect would give
  // NULL as their cost. The values follow the marker order: source, today, source.
  Conn.Execute(
      "UPDATE Contract_Service_Cost SET Cost = (SELECT S.Cost FROM Contract_Service_Cost S "
      "WHERE S.Contract_id = ? AND S.Group_id = Contract_Service_Cost.Group_id "
      "AND S.Proc_id = Contract_Service_Cost.Proc_id) "
      "WHERE Contract_id IN (SELECT C.Contract_id FROM company_Contracts C WHERE C.Is_active <> 0 AND "
      "C.Date_Stop > ?) "
      "AND EXISTS (SELECT 1 FROM Contract_Service_Cost S WHERE S.Contract_id = ? "
      "AND S.Group_id = Contract_Service_Cost.Group_id AND S.Proc_id = Contract_Service_Cost.Proc_id)",
      std::vector<db::Variant>{SourceContractId, Today, SourceContractId});
}

}  // namespace masterdata
