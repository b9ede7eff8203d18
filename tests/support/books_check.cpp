/*
 * Turns the clinic's account tables into lines of text, so that two states of the books can be
 * compared and their differences printed. One reader serves both entry points: a plain listing
 * with each month row, and a check that reads the stored books, runs the ledger rebuild inside a
 * transaction, reads again and compares. Both reads of the check go through the same connection,
 * the first before the rebuild and the second before the transaction ends.
 */
#include "tests/support/books_check.h"

#include <algorithm>
#include <iterator>

#include "accounts/vouchers/ledger_rebuild.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/currency.h"

namespace testdb {

namespace {

// AddLedger picks the sides by position, so this order is fixed: 0 and 1 opening, 2 and 3
// movement, 4 and 5 closing.
const char* const kSides =
    "Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, End_credits";

// NULL becomes "-", so a NULL on one side and a zero on the other count as a difference.
std::string Text(const db::Variant& v) {
  return v.IsEmptyOrNull() ? std::string("-") : v.AsCurrency().ToString();
}

std::string Line(const std::string& book, const db::Row& row) {
  std::string line = book;
  for (const auto& v : row) line += " " + Text(v);
  return line;
}

// The month rows of one ledger, the ledger's key in the first `keys` columns, then the year, the month and
// the six sides. Without `carried`, a month that moved nothing and only carries the closing balance of the
// month before it is left out, as the rebuild leaves it out: such a row says what its absence says.
void AddLedger(std::vector<std::string>& out, db::Connection& conn, const std::string& book,
               const std::string& sql, size_t keys, bool carried) {
  // With no key columns the key stays empty and equals this start value, so all rows form one
  // ledger whose first month is measured against zero.
  std::string ledger;
  db::Currency closeDebits, closeCredits;
  for (const auto& row : conn.Query(sql).rows) {
    std::string key;
    for (size_t i = 0; i < keys; ++i) key += Text(row[i]) + " ";
    if (key != ledger) {
      ledger = key;
      closeDebits = closeCredits = db::Currency();
    }
    auto money = [&](size_t side) {
      return row[keys + 2 + side].IsEmptyOrNull() ? db::Currency() : row[keys + 2 + side].AsCurrency();
    };
    // After a month closing at 50 and 0, a row of 50, 0, 0, 0, 50, 0 is left out; one opening at
    // 40 stays. NULL counts as zero here.
    const bool carriesOnly = money(2) == db::Currency() && money(3) == db::Currency() &&
                             money(0) == closeDebits && money(1) == closeCredits && money(4) == closeDebits &&
                             money(5) == closeCredits;
    closeDebits = money(4);
    closeCredits = money(5);
    if (carried || !carriesOnly) out.push_back(Line(book, row));
  }
}

std::vector<std::string> ReadBooks(db::Connection& conn, bool carried) {
  std::vector<std::string> out;
  // The ordering matters: AddLedger compares each row with the one before it.
  AddLedger(out, conn, "ledger",
            std::string("Select Cust_id, Year_id, Month_id, ") + kSides +
                " From Cust_ledger Order By Cust_id, Year_id, Month_id",
            1, carried);
  AddLedger(
      out, conn, "cash",
      std::string("Select Year_id, Month_id, ") + kSides + " From Cash_ledger Order By Year_id, Month_id", 0,
      carried);
  for (const auto& row : conn.Query("Select Cust_id, Debits, Credits From Customers Order By Cust_id").rows)
    out.push_back(Line("patient", row));
  for (const auto& row :
       conn.Query("Select Bill_type, Bill_id, Amount From Bills_a Order By Bill_type, Bill_id").rows)
    out.push_back(Line("bill", row));
  return out;
}

}  // namespace

std::vector<std::string> Books(db::Connection& conn) {
  return ReadBooks(conn, true);
}

::testing::AssertionResult BooksEqualTheirRebuild(const db::ConnectionParams& database) {
  lib::Tx11AdoConnection conn(database);
  conn.Open();
  const std::vector<std::string> stored = ReadBooks(conn.Database(), false);
  std::vector<std::string> rebuilt;
  {
    db::Transaction scratch(conn.Database());  // never committed: the rebuild is undone
    accounts::VoucherResult r = accounts::RecalculateCustLedger(conn, 0);
    if (!r.Done) return ::testing::AssertionFailure() << "the rebuild failed: " << r.English;
    rebuilt = ReadBooks(conn.Database(), false);
  }
  conn.Close();
  if (stored == rebuilt) return ::testing::AssertionSuccess();

  // set_difference needs both ranges sorted as strings, which the queries' order does not give:
  // "10" sorts before "2". A row whose amount changed appears in both lists.
  std::vector<std::string> a = stored, b = rebuilt, onlyStored, onlyRebuilt;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyStored));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyRebuilt));
  auto failure = ::testing::AssertionFailure() << "the books differ from their rebuild";
  for (const auto& line : onlyStored) failure << "\n  stored:  " << line;
  for (const auto& line : onlyRebuilt) failure << "\n  rebuilt: " << line;
  return failure;
}

}  // namespace testdb
