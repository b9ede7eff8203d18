// The writes behind the contract classes dialog that touch more than the row on screen: the terms rows a
// new class starts with, the removal of a class with everything hanging below it, and the copy of one
// group's terms to every group of the class. Each runs in one transaction on the given connection (nested
// in the caller's when one is open) and raises db::Error when a statement fails, so a half-done cascade is
// never left behind and the caller can tell the user.
#pragma once

#include <cstdint>

#include "platform/db/currency.h"

namespace db {
class Connection;
}

namespace masterdata {

// A limit or term of the class tables that is not set (no limit, no discount, no bear of that kind).
inline constexpr int kTermNotSet = -1;

// How the patient bears the price of a service of a group (Classes_Group_Info.Bear_Type).
enum TBearType : int { btFullBear = 0, btBearPercent = 1, btBearAmount = 2, btNoBear = 3 };

// The terms of one group of a class, as stored.
struct TGroupTerms {
  db::Currency Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage;
  int32_t Bear_Type = btFullBear;
};

// Gives a new class one terms row per service group (Full Bear, nothing set) and one per service (not
// excepted, nothing set), skipping the rows the class already has. Each row takes the VAT ratio of its
// group (Proc_a) or service (Proc_b).
void SeedClassTerms(db::Connection& Conn, int32_t ContractId, int32_t ClassId);

// Removes the class, its group and service terms and its patients' memberships of the contract.
void DeleteContractClass(db::Connection& Conn, int32_t ContractId, int32_t ClassId);
// Whether invoices carry the contract and class: such a class is not deleted (its invoices would price and
// claim against terms that no longer exist), as companies and contracts with invoices are not.
bool ContractClassHasInvoices(db::Connection& Conn, int32_t ContractId, int32_t ClassId);

// Sets every group of the class, the given one included, to the same six terms (VAT is not copied).
void CopyGroupTermsToAllGroups(db::Connection& Conn, int32_t ContractId, int32_t ClassId,
                               const TGroupTerms& Terms);

}  // namespace masterdata
