// The vouchers of one day, cancelled ones included, newest first, with the kind, patient and file type
// names, and the day's totals of the vouchers that are not cancelled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/vouchers/voucher_record.h"
#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

struct DailyTransRow {
  VoucherKind Trans_type = VoucherKind::Receipt;
  int32_t Trans_id = 0;
  int32_t Trans_date = 0;
  int32_t Trans_time = 0;
  int32_t Bill_type = 0;
  int32_t Bill_id = 0;
  int64_t Cust_id = 0;
  db::Currency Debits, Credits;
  bool Deleted = false;
  int32_t Pay_method = 0;
  std::string TransTypeA, TransTypeE;
  std::string Cust_name, Cust_name_e;
  int32_t File_type = 0;
  std::string File_id;  // empty for a voucher of no patient
  std::string FileTypeA, FileTypeE;
};

struct DailyTrans {
  int32_t Day = 0;
  std::vector<DailyTransRow> Rows;
  db::Currency Debits, Credits;  // of the rows that are not cancelled
};

// The day's list (Day as yyyymmdd); false with Conn.ErrorMessage set when the statement fails.
bool LoadDailyTrans(lib::Tx11AdoConnection& Conn, int32_t Day, DailyTrans& Out);

}  // namespace accounts
