// Puts the fixed lists of the money screens back as the program ships them (payment methods and voucher
// kinds) and installs the SQL routines again, in one transaction.
//
// The user-defined lists (List_Names, Lists) are left as they are: they hold the clinic's own items, and
// the lists editor seeds them when they are empty.
#pragma once

namespace db {
class Connection;
}

namespace admin {

void ResetFixedLists(db::Connection& conn);

}  // namespace admin
