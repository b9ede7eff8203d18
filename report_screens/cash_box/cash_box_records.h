// The cash-box reports' reading of the database: the pick lists of their parameter dialogs, the transfers
// between two users and one voucher of a kind. Each value a user types or picks is bound; a user's name is
// the cash box's own look-up (accounts::ReadUserName).
#pragma once

#include <string>

namespace report_screens {

// The transfers from one user to another over a period (from user, to user, first and last day bound),
// with both users' names, not cancelled, by date and number.
inline constexpr const char* kUserTransfersSql =
    "Select T.*, F.User_name As FromUserName, R.User_name As ToUserName From CashTransfer T "
    "Left Join secUsers F On F.User_id = T.User_ID_From Left Join secUsers R On R.User_id = T.User_ID_To "
    "Where Coalesce(T.Deleted, 0) = 0 And T.User_ID_From = ? And T.User_ID_To = ? And T.Transfer_date >= ? "
    "And T.Transfer_date <= ? Order By T.Transfer_date, T.Transfer_id";

// The voucher types a cash box holds (receipt, payment, adjustment), by number.
inline constexpr const char* kCashVoucherTypesSql =
    "Select Item_id, Name_a, Name_e From VoucherTypes Where Item_id In (0,1,2) Order By Item_id";
// The ways of paying, by number.
inline constexpr const char* kPayMethodsSql =
    "Select Item_id, Name_a, Name_e From PayMethods Order By Item_id";
// The users (groups left out), by name.
inline constexpr const char* kVoucherUsersSql =
    "Select User_id, User_name From secUsers Where Parent_id > 0 Order By User_name";

// One cash-box voucher of the kind given (Trans_type), its number bound, as the cash-box voucher list reads
// it. Kind is one of the printable kinds, never typed text.
std::string CashBoxVoucherSql(int Kind);

}  // namespace report_screens
