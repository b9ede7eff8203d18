// Building one contract from another: replacing a contract's whole set of details (classes with their limits,
// group and service terms, special prices and, when asked, the patients' memberships) by a copy of another
// contract's, and extending a contract by the contract that follows it in time.
//
// The writers raise db::Error on a failing statement; the caller runs each in one transaction.
#pragma once

#include <cstdint>

namespace db {
class Connection;
}
namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// True when the contract has any membership, class or class term (special prices do not count).
bool ContractHasDetails(db::Connection& Conn, int ContractId);

// The target's details are deleted and replaced by copies of the source's; the target takes the source's
// HasSpecialCost. The VAT ratios are copied with the terms and prices (the insured price look-up reads
// them there). A contract copied onto itself is left as it is.
void ReplaceContractDetails(db::Connection& Conn, int SourceId, int TargetId, bool CopyPatients);

// The period of the contract that extends [Start, Stop]: it starts the day after Stop and lasts as many days
// as Start to Stop (the numbers are taken as Gregorian dates).
struct ContractPeriod {
  int Start = 0;
  int End = 0;
};
ContractPeriod ExtendedPeriod(int Start, int Stop);

struct ExtendResult {
  int NewContractId = 0;  // 0 when refused
  // Refused, nothing written: the new period overlaps another contract of the company, or the old
  // contract has no valid start and stop days to follow.
  bool Overlaps = false;
};
// Creates the contract that follows ContractId with the same terms, details and patients, named after the
// company, contracted Today, and marks the old one as extended by it. The caller holds a transaction.
ExtendResult ExtendContract(lib::Tx11AdoConnection& Conn, int ContractId, int Today);

}  // namespace masterdata
