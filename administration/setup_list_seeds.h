// The rows the lists editor writes into its tables when it finds them empty: the time-clock makes, the
// user-defined lists and their first items, and the nationalities keyed by their international dialling code.
#pragma once

#include <string>

namespace lib {
class Tx11AdoConnection;
}

namespace admin {

struct TSetupListSeedResult {
  bool ok = true;
  std::string error;  // the first failure: the table and the database's message
};

// Seeds Clock_Types, List_Names, Lists and LNational, in this order, each only while the table has no row.
// A table the database does not have is passed over without a word. Each table is seeded in a transaction of
// its own, so a failure leaves that table as it was (never half filled) and the others are still seeded.
TSetupListSeedResult SeedSetupLists(lib::Tx11AdoConnection& Conn);

}  // namespace admin
