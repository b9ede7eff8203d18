// The insurance contract rows that follow the services: every contract class keeps a terms row for every
// service group and service, and every contract with a class keeps a price row for every service. The
// group and service lists call these when they save, renumber or delete; the contract screens may call them
// too (for instance after adding a class) to fill in what is missing.
//
// Each routine runs in its own transaction (a savepoint inside the caller's), so it either does all of its
// statements or none. A failure gives false with the connection's ErrorMessage set. Keys and amounts travel
// as bound values. In the terms tables -1 means "not set".
#pragma once

#include <cstdint>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// Gives the group a Classes_Group_Info row with every term "not set" (-1, Bear_Type 0) in each class of
// every contract that has no terms row for the group in any of its classes. A contract that already has the
// group in one class gets nothing for its other classes. The new rows carry the group's VAT ratio.
bool SeedGroupTerms(lib::Tx11AdoConnection& Conn, int32_t GroupId, db::Currency Vat);

// Gives the service a Classes_Service_Info row (excepted, terms "not set", no coverage) in each class of
// every contract that has the service in none of its classes, and a Contract_Service_Cost row at the cash
// price Cost in every contract that has a class and no price row for it. Rows that exist are never changed:
// a changed cash price does not reach the contracts' own prices. The new rows carry the service's VAT.
bool AddServiceToContracts(lib::Tx11AdoConnection& Conn, int32_t GroupId, int32_t ProcId, int32_t Cost,
                           db::Currency Vat);

// The cash-class discounts, contract terms and contract prices of service OldProcId move to NewProcId.
bool RenumberServiceRows(lib::Tx11AdoConnection& Conn, int32_t OldProcId, int32_t NewProcId);

// Removes the service's cash-class discounts, and its contract terms and prices under group GroupId.
bool DeleteServiceRows(lib::Tx11AdoConnection& Conn, int32_t GroupId, int32_t ProcId);

// Removes the group's terms rows from every contract class.
bool DeleteGroupTerms(lib::Tx11AdoConnection& Conn, int32_t GroupId);

}  // namespace masterdata
