// How the cash-box screens reach their printouts, which are built above this library: start-up hands them
// in once (report_screens/register_printouts.h); until then the screens print nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace accounts {

struct CashBoxVoucherFilter;

struct CashBoxPrinters {
  std::function<bool(int Kind, int32_t Voucher_id)> Voucher;                      // one voucher by kind
  std::function<bool(const CashBoxVoucherFilter&, int32_t User_id)> VoucherList;  // the preview's list
  std::function<bool(int32_t Date, int32_t User_id)> CashBookDay;                 // the cash book's day
  std::function<void()> TransferReport;                                           // the transfer list's
};

CashBoxPrinters& CashBoxPrinting();

}  // namespace accounts
