/*
 * Runs the read-only queries behind the voucher screens and the invoice picker and turns each row
 * into a plain struct by column position, so a Select list and the reads below it must change
 * together. The due is computed in the SQL, with the same expression for a single invoice and for
 * a patient's list. Nothing here catches a database error; it passes on to the caller.
 */
#include "accounts/patient_vouchers/patient_voucher_records.h"

#include "core/money_sql.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {

std::optional<VoucherBill> LoadVoucherBill(lib::Tx11AdoConnection& Conn, int32_t Bill_type, int32_t Bill_id) {
  db::Result r = Conn.Database().Query(
      "Select Bill_type, Bill_id, Duty_type, Doctor_id, Clinic_id, Cust_id, "
      "(Total_cost - Co_disc - Pat_disc - Amount) As Dues From Bills_a "
      "Where (Bill_type = ?) And (Bill_id = ?) And (Deleted = 0)",
      db::Row{Bill_type, Bill_id});
  if (r.rows.empty()) return std::nullopt;
  const db::Row& row = r.rows[0];
  VoucherBill b;
  b.Bill_type = static_cast<int32_t>(row[0].AsInt());
  b.Bill_id = static_cast<int32_t>(row[1].AsInt());
  b.Duty_type = static_cast<int32_t>(row[2].AsInt());
  b.Doctor_id = static_cast<int32_t>(row[3].AsInt());
  b.Clinic_id = static_cast<int32_t>(row[4].AsInt());
  b.Cust_id = row[5].AsInt();
  // Total_cost 200, Co_disc 120, Pat_disc 10 and Amount 50 give 20 still owed; with Amount 90 the
  // same invoice gives -20.
  b.Due = row[6].AsCurrency();
  return b;
}

std::vector<CodeListItem> ReadCodeList(lib::Tx11AdoConnection& Conn, const char* Table) {
  std::vector<CodeListItem> items;
  // A table name cannot be a bound value, so it is joined into the statement; that is why Table
  // must be a name fixed in the program.
  db::Result r = Conn.Database().Query(std::string("Select Item_id, Name_a, Name_e From ") + Table +
                                       " Order By Item_id");
  for (const db::Row& row : r.rows)
    items.push_back({static_cast<int32_t>(row[0].AsInt()), row[1].AsText(), row[2].AsText()});
  return items;
}

std::string ReadBillTypeName(lib::Tx11AdoConnection& Conn, const std::string& NameColumn, int32_t Bill_type) {
  db::Result r =
      Conn.Database().Query("Select " + NameColumn + " From BillTypes Where Item_id = ?", db::Row{Bill_type});
  return r.rows.empty() ? std::string() : r.rows[0][0].AsText();
}

std::vector<PatientBillRow> ReadPatientBills(lib::Tx11AdoConnection& Conn, int Kind, int64_t Cust_id) {
  std::string sql =
      "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, "
      "(Total_cost - Co_disc - Pat_disc - Amount) As Dues, BillTypes.Name_a As BillTypeNameA, "
      "BillTypes.Name_e As BillTypeNameE From Bills_a Inner Join BillTypes On Bills_a.Bill_type = "
      "BillTypes.Item_id Where (Cust_id = ?) And (Deleted = 0) ";
  // A part of 70 with 90 paid passes Kind 0 only, with 50 paid Kind 1 only; one paid exactly
  // passes neither and is listed only under the other kinds.
  if (Kind == 0) sql += "And " + core::MoneyCompare("Total_cost - Co_disc - Pat_disc", "<", "Amount") + " ";
  if (Kind == 1) sql += "And " + core::MoneyCompare("Total_cost - Co_disc - Pat_disc", ">", "Amount") + " ";
  sql += "Order By Bills_a.Bill_date DESC, Bills_a.Bill_time DESC";
  std::vector<PatientBillRow> bills;
  db::Result r = Conn.Database().Query(sql, db::Row{Cust_id});
  for (const db::Row& row : r.rows)
    bills.push_back({static_cast<int32_t>(row[0].AsInt()), static_cast<int32_t>(row[1].AsInt()),
                     static_cast<int32_t>(row[2].AsInt()), row[3].AsCurrency(), row[4].AsText(),
                     row[5].AsText()});
  return bills;
}

}  // namespace accounts
