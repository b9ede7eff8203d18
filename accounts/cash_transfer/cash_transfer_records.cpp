/*
 * Maps rows of the CashTransfer table to structs and back, for one transfer or for a day's list
 * with user names. The functions that take a db::Connection let errors pass to the caller, while
 * LoadCashTransfers catches them, keeps the error on the connection and returns false. A transfer
 * is never deleted here; cancelling only sets its Deleted flag.
 */
#include "accounts/cash_transfer/cash_transfer_records.h"

#include <exception>

#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

// The order is shared by the single read, the insert and the positions in TransferFromRow; a
// column added or moved here has to change in all of them.
const char* kTransferColumns =
    "Transfer_id, Transfer_date, Transfer_dateH, Transfer_time, User_id, User_ID_From, User_ID_To, Amount, "
    "Voucher_ID_From, Voucher_ID_To, Remarks, Deleted";

// Null or empty columns become 0, a default amount or an empty text, so callers need not test for
// null.
CashTransferRow TransferFromRow(const db::Row& r) {
  auto i = [&](size_t at) { return static_cast<int32_t>(r[at].IsEmptyOrNull() ? 0 : r[at].AsInt()); };
  CashTransferRow t;
  t.Transfer_id = i(0);
  t.Transfer_date = i(1);
  t.Transfer_dateH = i(2);
  t.Transfer_time = i(3);
  t.User_id = i(4);
  t.User_ID_From = i(5);
  t.User_ID_To = i(6);
  t.Amount = r[7].IsEmptyOrNull() ? db::Currency() : r[7].AsCurrency();
  t.Voucher_ID_From = i(8);
  t.Voucher_ID_To = i(9);
  t.Remarks = r[10].IsEmptyOrNull() ? std::string() : r[10].AsText();
  t.Deleted = i(11) != 0;
  return t;
}

}  // namespace

// A cancelled transfer is found too, with Deleted set; no value means that the number doesn't
// exist.
std::optional<CashTransferRow> ReadCashTransfer(db::Connection& Db, int32_t Transfer_id) {
  db::Result r =
      Db.Query(std::string("Select ") + kTransferColumns + " From CashTransfer Where Transfer_id = ?",
               db::Row{Transfer_id});
  if (r.rows.empty()) return std::nullopt;
  return TransferFromRow(r.rows[0]);
}

// The twelve columns take eleven parameters and a fixed 0 for Deleted, so a new row starts as not
// cancelled whatever t.Deleted says. The transfer and voucher numbers must already be in t.
void InsertCashTransferRow(db::Connection& Db, const CashTransferRow& t) {
  Db.Execute(std::string("Insert Into CashTransfer (") + kTransferColumns +
                 ") Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
             db::Row{t.Transfer_id, t.Transfer_date, t.Transfer_dateH, t.Transfer_time, t.User_id,
                     t.User_ID_From, t.User_ID_To, t.Amount, t.Voucher_ID_From, t.Voucher_ID_To, t.Remarks});
}

// The row keeps its amount and voucher numbers, so the day list can still show it. A number that
// matches no row is not reported.
void MarkCashTransferCancelled(db::Connection& Db, int32_t Transfer_id) {
  Db.Execute("Update CashTransfer Set Deleted = 1 Where Transfer_id = ?", db::Row{Transfer_id});
}

// No value means there is no such user, or that it is a group (Parent_id 0); an empty text means
// the user exists without a name.
std::optional<std::string> ReadTransferUserName(db::Connection& Db, int32_t User_id) {
  if (User_id <= 0) return std::nullopt;
  db::Result r =
      Db.Query("Select User_name From secUsers Where User_id = ? And Parent_id > 0", db::Row{User_id});
  if (r.rows.empty()) return std::nullopt;
  return r.rows[0][0].IsEmptyOrNull() ? std::string() : r.rows[0][0].AsText();
}

bool LoadCashTransfers(lib::Tx11AdoConnection& Conn, int32_t Day, std::vector<CashTransferListRow>& Out) {
  Out.clear();
  try {
    // The left joins keep a transfer in the list even when one of its users is no longer in
    // secUsers. The two names come last, at positions 12 and 13.
    db::Result r = Conn.Database().Query(
        "Select T.Transfer_id, T.Transfer_date, T.Transfer_dateH, T.Transfer_time, T.User_id, "
        "T.User_ID_From, "
        "T.User_ID_To, T.Amount, T.Voucher_ID_From, T.Voucher_ID_To, T.Remarks, T.Deleted, F.User_name, "
        "R.User_name From CashTransfer T Left Join secUsers F On F.User_id = T.User_ID_From And "
        "T.User_ID_From > 0 "
        "Left Join secUsers R On R.User_id = T.User_ID_To And T.User_ID_To > 0 Where T.Transfer_date = ? "
        "Order By T.Transfer_id",
        db::Row{Day});
    for (const db::Row& row : r.rows) {
      auto i = [&](size_t c) { return row[c].IsEmptyOrNull() ? 0 : static_cast<int32_t>(row[c].AsInt()); };
      CashTransferListRow t;
      // Filled by position, so this list must follow the order of the fields in CashTransferRow.
      t.Transfer = {i(0),
                    i(1),
                    i(2),
                    i(3),
                    i(4),
                    i(5),
                    i(6),
                    row[7].IsEmptyOrNull() ? db::Currency() : row[7].AsCurrency(),
                    i(8),
                    i(9),
                    row[10].AsText(),
                    i(11) != 0};
      t.UserNameFrom = row[12].AsText();
      t.UserNameTo = row[13].AsText();
      Out.push_back(std::move(t));
    }
    return true;
  } catch (const std::exception& e) {
    // The caller gets only false and reads the reason from the connection's LastError.
    Conn.KeepError(e);
    return false;
  }
}

}  // namespace accounts
