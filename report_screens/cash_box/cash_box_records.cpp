/*
 * Narrows the shared voucher select to one kind, written in as integer digits, which leaves
 * Trans_id the only placeholder added here.
 */
#include "report_screens/cash_box/cash_box_records.h"

#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"

namespace report_screens {

std::string CashBoxVoucherSql(int Kind) {
  return accounts::CashBoxVouchersSelect() + " Where V.Trans_type = " + std::to_string(Kind) +
         " And V.Trans_id = ?";
}

}  // namespace report_screens
