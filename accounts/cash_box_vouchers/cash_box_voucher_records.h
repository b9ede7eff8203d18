// The look-ups the cash box screens (the cash book, the cash transfers and the vouchers preview) share, as
// named queries returning plain rows. The vouchers' own list is cash_box_voucher_query.h; vouchers are
// written only by the voucher record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// The users who keep a cash box, by name: users only, never the groups they belong to (a group's Parent_id
// is 0). The statement as the user search takes it (columns User_id, User_name).
inline constexpr const char* kCashBoxUsersSql =
    "Select User_id, User_name From secUsers Where User_id > 0 And Parent_id > 0 Order By User_name";

struct CashBoxUser {
  int32_t User_id = 0;
  std::string User_name;
};
// The users of kCashBoxUsersSql; the statement's failure is thrown.
std::vector<CashBoxUser> ReadCashBoxUsers(lib::Tx11AdoConnection& Conn);

// A user's (or group's) name; empty when there is none or it is not set.
std::string ReadUserName(lib::Tx11AdoConnection& Conn, int32_t User_id);

// The kinds of voucher, by code, with their names in both languages.
struct VoucherTypeName {
  int32_t Item_id = 0;
  std::string Name_a, Name_e;
};
// The statement's failure is thrown.
std::vector<VoucherTypeName> ReadVoucherTypes(lib::Tx11AdoConnection& Conn);

}  // namespace accounts
