/*
 * Runs the shared look-ups and copies their rows into plain structs. The cells are read by
 * position, so the column order of each select must stay in step with the order of the struct's
 * fields.
 */
#include "accounts/cash_box_vouchers/cash_box_voucher_records.h"

#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

// Null is caught before AsText, so a user or voucher type without a name is still listed, with
// empty text.
std::string TextOrEmpty(const db::Variant& v) {
  return v.IsEmptyOrNull() ? std::string() : v.AsText();
}

}  // namespace

std::vector<CashBoxUser> ReadCashBoxUsers(lib::Tx11AdoConnection& Conn) {
  std::vector<CashBoxUser> users;
  for (const db::Row& row : Conn.Database().Query(kCashBoxUsersSql).rows)
    users.push_back({static_cast<int32_t>(row[0].AsInt()), TextOrEmpty(row[1])});
  return users;
}

std::string ReadUserName(lib::Tx11AdoConnection& Conn, int32_t User_id) {
  return TextOrEmpty(Conn.DLookup("secUsers", "User_name", "User_id = ?", db::Row{User_id}));
}

std::vector<VoucherTypeName> ReadVoucherTypes(lib::Tx11AdoConnection& Conn) {
  std::vector<VoucherTypeName> types;
  for (const db::Row& row :
       Conn.Database().Query("Select Item_id, Name_a, Name_e From VoucherTypes Order By Item_id").rows)
    types.push_back({static_cast<int32_t>(row[0].AsInt()), TextOrEmpty(row[1]), TextOrEmpty(row[2])});
  return types;
}

}  // namespace accounts
