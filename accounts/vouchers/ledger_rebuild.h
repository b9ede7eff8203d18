// The rebuild of the derived books from the invoices and vouchers that are not cancelled: the patient ledger
// (Cust_ledger), the balance copies in Customers, the paid amounts Bills_a.Amount and, for every patient at
// once, the cash ledger (Cash_ledger). The result equals what the postings of voucher_record.h and the
// invoices' net debits on their bill dates build one by one, except that months left with no movement at
// all have no row.
//
// Each invoice debits its patient with Total_Cost - Co_disc - Pat_disc in the month of Bill_date. Vouchers
// post as voucher_record.h says: receipts, payments and adjustments to the patient and their invoice, cash
// receipts, payments, deposits and draws (Pay_method 0) to the cash box. Afterwards each voucher of an
// invoice takes that invoice's doctor and clinic.
//
// One transaction (nested in the caller's): a failure, such as a stored date that is not a date, leaves
// every book as it was and names the row.
#pragma once

#include "accounts/vouchers/voucher_record.h"

namespace accounts {

// Cust_id > 0: that patient's ledger, balance copy and invoices' paid amounts (the cash ledger is left
// alone). Cust_id <= 0: every patient and the cash ledger.
VoucherResult RecalculateCustLedger(lib::Tx11AdoConnection& Conn, int64_t Cust_id);

}  // namespace accounts
