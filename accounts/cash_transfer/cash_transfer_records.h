// The statements of the cash transfers, as named queries returning plain rows: the transfer's row, the day's
// list and the users a transfer names. The rules around them (the checks, the lock, the two vouchers) are
// cash_transfers.h; vouchers are written only by the voucher record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/currency.h"

namespace db {
class Connection;
}
namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// The users cash can be moved between, by number, for the lists that offer them: users only, never the
// groups they belong to (a group's Parent_id is 0), which keep no cash.
inline constexpr const char* kTransferUsersSQL =
    "Select User_id, User_name From secUsers Where User_id > 0 And Parent_id > 0 Order By User_id";

// One row of CashTransfer.
struct CashTransferRow {
  int32_t Transfer_id = 0;  // 0 until saved
  int32_t Transfer_date = 0;
  int32_t Transfer_dateH = 0;
  int32_t Transfer_time = 0;
  int32_t User_id = 0;  // who entered it
  int32_t User_ID_From = 0;
  int32_t User_ID_To = 0;
  db::Currency Amount;
  int32_t Voucher_ID_From = 0;  // the draw (kind 4) in the sender's box
  int32_t Voucher_ID_To = 0;    // the deposit (kind 3) in the receiver's box
  std::string Remarks;
  bool Deleted = false;
};

// The stored transfer, or nothing; the statement's failure is thrown.
std::optional<CashTransferRow> ReadCashTransfer(db::Connection& Db, int32_t Transfer_id);
// Writes T as a new row, not cancelled.
void InsertCashTransferRow(db::Connection& Db, const CashTransferRow& T);
// Flags the transfer cancelled.
void MarkCashTransferCancelled(db::Connection& Db, int32_t Transfer_id);

// The user's name, or nothing for a user that does not exist or is a group (which keeps no cash box).
std::optional<std::string> ReadTransferUserName(db::Connection& Db, int32_t User_id);

// A transfer as the list shows it.
struct CashTransferListRow {
  CashTransferRow Transfer;
  std::string UserNameFrom, UserNameTo;
};
// The transfers of a day, cancelled ones included, with the two users' names; false with Conn.ErrorMessage
// set when the statement fails.
bool LoadCashTransfers(lib::Tx11AdoConnection& Conn, int32_t Day, std::vector<CashTransferListRow>& Out);

}  // namespace accounts
