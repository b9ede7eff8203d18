// The cash-box screens' view of the vouchers: every column of Vouchers under the cash-box names as well
// (Voucher_type, Voucher_id, Voucher_date, Voucher_time are Trans_type, Trans_id, Trans_date, Trans_time),
// the kind's names, the customer's name and the user's name. The preview, the cash book, their lists
// printed and the financial transactions report read it with a filter whose values are all bound.
//
//   accounts::CashBoxVoucherFilter f;
//   f.User_id = 3; f.From = 20260301; f.To = 20260331;
//   db::Row params;
//   std::string sql = accounts::CashBoxVouchersSQL(f, params);   // newest first
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace accounts {

struct CashBoxVoucherFilter {
  int32_t User_id = 0;       // 0: every user
  std::string CustName;      // the customer's name, any case; empty: any
  std::string AgrId;         // an agreement number as typed; blank: any (not a number: no voucher)
  std::vector<int> Kinds;    // empty: every kind
  int32_t From = 0, To = 0;  // Gregorian days, 0: open
  int PayMethod = -1;        // -1: any
  // A further condition on the V columns with its own bound values ("?" markers only), such as the typed
  // number lists of the financial transactions report; empty: none.
  std::string Extra;
  db::Row ExtraParams;
  enum class State { Undeleted, Deleted, All } Status = State::Undeleted;
};

// The columns and joins, without a condition (the printouts add theirs).
std::string CashBoxVouchersSelect();
// The select with the filter's condition, newest first (day, then number, descending); the bound values
// are appended to Params.
std::string CashBoxVouchersSQL(const CashBoxVoucherFilter& Filter, db::Row& Params);

}  // namespace accounts
