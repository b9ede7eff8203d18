// The month postings of the ledgers live in the core (core/ledger_posting.h), where the session's ledger
// calls use them too; the voucher record and the invoices name them from here.
#pragma once

#include "core/ledger_posting.h"

namespace accounts {

using core::CashMonthClosing;
using core::CopyAllPatientBalances;
using core::CopyPatientBalance;
using core::LedgerMonth;
using core::LockAllBooks;
using core::LockBill;
using core::LockBooks;
using core::LockCashBox;
using core::LockPatients;
using core::LockVoucher;
using core::PostCashLedger;
using core::PostPatientLedger;
using core::Sides;

}  // namespace accounts
