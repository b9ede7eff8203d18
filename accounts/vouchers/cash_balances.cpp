/*
 * Sums voucher credits and debits with one query, assembled from a fixed date test and a fixed
 * pay-method condition. PurseTotalsIn runs it and lets database errors through; PurseTotalsAt
 * wraps it for a session connection, turning exceptions into zero totals, and PurseBalance nets
 * that result.
 */
#include "accounts/vouchers/cash_balances.h"

#include <exception>
#include <string>

#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

const char* PurseCondition(Purse which) {
  switch (which) {
    case Purse::Cash:
      return "Pay_method = 0 And Trans_type In (0, 1, 3, 4)";
    case Purse::Cheque:
      return "Pay_method = 1 And Trans_type In (0, 1, 3, 4, 9)";
    case Purse::Card:
      return "Pay_method = 2 And Trans_type In (0, 1, 3, 4, 10)";
  }
  // Matches no row, so a value outside the enum sums to zero instead of counting every voucher.
  return "1 = 0";
}

const char* DateTest(DateSpan span) {
  switch (span) {
    case DateSpan::Before:
      return "Trans_date < ?";
    case DateSpan::UpTo:
      return "Trans_date <= ?";
    case DateSpan::On:
      return "Trans_date = ?";
  }
  return "1 = 0";
}

}  // namespace

PurseTotals PurseTotalsIn(db::Connection& Db, Purse Which, DateSpan Span, int32_t Date, int32_t User_id) {
  std::string sql =
      std::string("Select Coalesce(Sum(Credits), 0), Coalesce(Sum(Debits), 0) From Vouchers Where ") +
      DateTest(Span) + " And " + PurseCondition(Which) + " And Coalesce(Deleted, 0) = 0";
  // Parameters bind by position: the date's placeholder comes first in the Where, the optional
  // user's last.
  db::Row params{Date};
  if (User_id > 0) {
    sql += " And User_id = ?";
    params.push_back(User_id);
  }
  db::Result r = Db.Query(sql, params);
  // Sums without Group By give one row even when no voucher matches; this only guards the indexing
  // below.
  if (r.rows.empty()) return {};
  return {r.rows[0][0].AsCurrency(), r.rows[0][1].AsCurrency()};
}

PurseTotals PurseTotalsAt(lib::Tx11AdoConnection& Conn, Purse Which, DateSpan Span, int32_t Date,
                          int32_t User_id) {
  if (!Conn.Connected()) return {};
  try {
    return PurseTotalsIn(Conn.Database(), Which, Span, Date, User_id);
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    return {};
  }
}

db::Currency PurseBalance(lib::Tx11AdoConnection& Conn, Purse Which, DateSpan Span, int32_t Date,
                          int32_t User_id) {
  // Credits of 500 and debits of 120 give 380; a failed query gives 0, just as an empty box does.
  return PurseTotalsAt(Conn, Which, Span, Date, User_id).Balance();
}

}  // namespace accounts
