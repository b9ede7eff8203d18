// The check every money test can end with: the books the postings keep equal what the rebuild from the
// invoices and vouchers makes of them.
//
//   EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
//
// The books are the patient ledger months (Cust_ledger), the cash ledger months (Cash_ledger), the patients'
// balance copies (Customers.Debits, Credits) and the invoices' paid amounts (Bills_a.Amount). The rebuild
// runs on a connection of its own, inside a transaction it rolls back: the database is left as it was, and
// a test may go on after the check. A ledger month that moved nothing and only carries the balance of the
// month before it counts as absent, since the rebuild writes no such row (a receipt cancelled or moved away
// leaves one behind).
//
// For programs that link the accounts subsystem, which owns the rebuild.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace testdb {

// Every row of the books as text, in key order: "ledger <patient> <year> <month> <sides>",
// "cash <year> <month> <sides>", "patient <patient> <debits> <credits>", "bill <type> <id> <paid>", where
// <sides> are the Start, Trans and End debits and credits; "-" for NULL.
std::vector<std::string> Books(db::Connection& conn);

// Passes when the stored books equal the rebuilt ones; otherwise lists the rows each side has alone, or
// says why the rebuild failed.
::testing::AssertionResult BooksEqualTheirRebuild(const db::ConnectionParams& database);

}  // namespace testdb
