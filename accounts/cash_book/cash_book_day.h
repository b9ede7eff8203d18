// The money side of the cash book: the balance panel of one day (per means of payment: the balance before
// the day, the day's receipts and payments, the current balance) and the cancel of a voucher shown in it.
//
//   accounts::CashBookPanel p = accounts::CashBookBalances(conn, day, user);   // user 0: every box
//   p.Cash.Current, p.Total.Previous ...
//   accounts::CancelCashBookVoucher(conn, accounts::VoucherKind::ChequeDraw, 4);
#pragma once

#include <cstdint>

#include "accounts/vouchers/voucher_record.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

struct CashBookRow {
  db::Currency Previous, Receipts, Payments;
  db::Currency Current() const { return Previous + Receipts - Payments; }
};

struct CashBookPanel {
  CashBookRow Cash, Cheques, Cards, Total;
  bool Read = false;  // false when the figures could not be read (the error is in Conn.ErrorMessage)
};

// The panel of Date for the box of User_id (every box when 0), read in one transaction so the rows agree
// with each other; the total row is the sum of the three.
CashBookPanel CashBookBalances(lib::Tx11AdoConnection& Conn, int32_t Date, int32_t User_id);

// Cancels a voucher from the cash book, in one transaction: the voucher is read again under the lock every
// money writer shares; a transfer's voucher is refused ("Cann't edit or delete Transfer Vouchers from this
// form.": its transfer is cancelled as a whole), so is one cancelled meanwhile. Receipts, payments,
// deposits and draws are cancelled through the voucher record (its cash guard applies); cheque and card
// draws are flagged, which gives the money back to the holding.
VoucherResult CancelCashBookVoucher(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id);

}  // namespace accounts
