#include "report_screens/cash_box/cash_box_records.h"

#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"

namespace report_screens {

std::string CashBoxVoucherSql(int Kind) {
  return accounts::CashBoxVouchersSelect() + " Where V.Trans_type = " + std::to_string(Kind) +
         " And V.Trans_id = ?";
}

std::string StoredUserName(int32_t User_id) {
  db::Variant name =
      core::UniMainModule()->Conn.DLookup("secUsers", "User_name", "User_id = ?", db::Row{User_id});
  return name.IsEmptyOrNull() ? "" : name.AsText();
}

}  // namespace report_screens
