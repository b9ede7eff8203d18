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
#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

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

// One listed voucher, as the preview and the cash book show it.
struct CashBoxVoucherRow {
  int Voucher_type = 0;
  int32_t Voucher_id = 0, Voucher_date = 0, Voucher_dateH = 0, Guest_svc_transID = 0, User_id = 0;
  int Pay_method = 0;
  db::Currency Credits, Debits;
  std::string TypeNameA, TypeNameE, CustNameA, CustNameE, User_name, Remarks;
  bool Deleted = false, Is_Transfer = false;
};

// The vouchers the filter finds, newest first; false with Conn.ErrorMessage set when the statement fails.
bool LoadCashBoxVouchers(lib::Tx11AdoConnection& Conn, const CashBoxVoucherFilter& Filter,
                         std::vector<CashBoxVoucherRow>& Out);

// The columns and joins, without a condition (the printouts add theirs).
std::string CashBoxVouchersSelect();
// The select with the filter's condition, newest first (day, then number, descending); the bound values
// are appended to Params.
std::string CashBoxVouchersSQL(const CashBoxVoucherFilter& Filter, db::Row& Params);

}  // namespace accounts
