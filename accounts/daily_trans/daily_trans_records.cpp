/*
 * Reads one day's vouchers with a single joined query and adds up the totals while copying the
 * rows. The left joins keep a voucher in the list even when its kind, customer or file type has no
 * matching record, so those columns can be null. Database errors are kept on the connection and
 * reported as false.
 */
#include "accounts/daily_trans/daily_trans_records.h"

#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

// The day is a bound value. Rows of one time keep the order of their kind and number, so the list reads
// the same on every engine.
constexpr const char* kDaySql =
    "Select Vouchers.Trans_type, Vouchers.Trans_id, Vouchers.Trans_date, Vouchers.Trans_time, "
    "Vouchers.Bill_type, "
    "Vouchers.Bill_id, Vouchers.Cust_id, Vouchers.Debits, Vouchers.Credits, Vouchers.Deleted, "
    "Vouchers.Pay_method, "
    "VoucherTypes.Name_a As TransTypeA, VoucherTypes.Name_e As TransTypeE, Customers.Cust_name, "
    "Customers.File_type, Customers.File_id, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, "
    "Customers.Cust_name_e "
    "From ((Vouchers Left Join VoucherTypes On Vouchers.Trans_type = VoucherTypes.Item_id) "
    "Left Join Customers On Vouchers.Cust_id = Customers.Cust_id) "
    "Left Join FileTypes On Customers.File_type = FileTypes.Item_id "
    "Where (Vouchers.Trans_date = ?) "
    "Order By Vouchers.Trans_time Desc, Vouchers.Trans_type, Vouchers.Trans_id Desc";

}  // namespace

bool LoadDailyTrans(lib::Tx11AdoConnection& Conn, int32_t Day, DailyTrans& Out) {
  // Clears what an earlier day left in Out, since rows are appended and totals added below.
  Out = DailyTrans{};
  Out.Day = Day;
  try {
    db::Result r = Conn.Database().Query(kDaySql, db::Row{Day});
    for (const auto& row : r.rows) {
      DailyTransRow d;
      // Columns are read by position, 0 to 18, in the order of the Select list; inserting one
      // there shifts every index after it.
      d.Trans_type = static_cast<VoucherKind>(row[0].AsInt());
      d.Trans_id = static_cast<int32_t>(row[1].AsInt());
      d.Trans_date = static_cast<int32_t>(row[2].AsInt());
      d.Trans_time = static_cast<int32_t>(row[3].AsInt());
      d.Bill_type = static_cast<int32_t>(row[4].AsInt());
      d.Bill_id = static_cast<int32_t>(row[5].AsInt());
      d.Cust_id = row[6].IsEmptyOrNull() ? 0 : row[6].AsInt();
      // A null amount counts as zero, so it adds nothing to the totals.
      d.Debits = row[7].IsEmptyOrNull() ? db::Currency() : row[7].AsCurrency();
      d.Credits = row[8].IsEmptyOrNull() ? db::Currency() : row[8].AsCurrency();
      d.Deleted = !row[9].IsEmptyOrNull() && row[9].AsBool();
      d.Pay_method = static_cast<int32_t>(row[10].IsEmptyOrNull() ? 0 : row[10].AsInt());
      d.TransTypeA = row[11].AsText();
      d.TransTypeE = row[12].AsText();
      d.Cust_name = row[13].AsText();
      d.File_type = static_cast<int32_t>(row[14].IsEmptyOrNull() ? 0 : row[14].AsInt());
      d.File_id = row[15].AsText();
      d.FileTypeA = row[16].AsText();
      d.FileTypeE = row[17].AsText();
      d.Cust_name_e = row[18].AsText();
      // Cancelled vouchers are listed but not summed: debits of 100 and a cancelled 50 give two
      // rows and a total of 100.
      if (!d.Deleted) {
        Out.Debits += d.Debits;
        Out.Credits += d.Credits;
      }
      Out.Rows.push_back(std::move(d));
    }
  } catch (const db::Error& e) {
    // Kept for the caller, which shows it through LastError.
    Conn.KeepError(e);
    Out.Rows.clear();
    return false;
  }
  return true;
}

}  // namespace accounts
