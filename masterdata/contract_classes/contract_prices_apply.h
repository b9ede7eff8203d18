// Pushing one contract's special service prices to every contract still running.
#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace masterdata {

// Every Contract_Service_Cost row of the active contracts whose stop date lies after Today takes the cost
// the source contract has for the same group and service; services the source contract has no price for
// keep theirs, and no row is added. The source contract itself is among the targets when it qualifies
// (its rows then keep their own costs). Raises db::Error when the statement fails.
void ApplyPricesToAllContracts(db::Connection& Conn, int32_t SourceContractId, int32_t Today);

}  // namespace masterdata
