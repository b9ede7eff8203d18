// The invoices' statements beside the bill record (bill_record.h): what the screens read of a bill's lines,
// its services and its patient's contract, and the statements the save, the line posts and the closing of
// an emptied bill run inside their transactions. Every value is bound, in the order the markers stand.
#pragma once

#include <cstdint>

#include "platform/web/text.h"

namespace db {
class Connection;
}

namespace billing {

// Names and groups of the bill's services and its technicians, by line (Bill_type, Bill_id).
inline constexpr const char* kLineNamesSql =
    "SELECT Bills_b.Row_id, Proc_b.Group_id, Proc_b.Name_a, Proc_b.Name_e, technical_b.TechName_a, "
    "technical_b.TechName_e FROM Bills_b LEFT OUTER JOIN Proc_b ON Bills_b.Proc_id = Proc_b.Proc_id "
    "LEFT OUTER JOIN technical_b ON Bills_b.Tech_id = technical_b.Tech_id "
    "WHERE Bills_b.Bill_type = ? AND Bills_b.Bill_id = ? ORDER BY Bills_b.Row_id";

// The service's group (Proc_id bound), 0 when it has none, -1 when there is no such service: an expression
// to read beside other columns.
inline constexpr const char* kServiceGroupOrMissing =
    "Coalesce((Select Coalesce(Group_id, 0) From Proc_b Where Proc_id = ?), -1)";

// Sums over a bill's lines (Bill_type, Bill_id), as the header totals are made of them: vat = Sum(VAT_B *
// Qty), gross = Sum(Qty * Unit_price), pat = Sum(Pat_disc), co = Sum(Co_disc); and last, its last line
// number. Read alone, or joined to the bill's row with further conditions.
inline constexpr const char* kLineSumsSql =
    "Select Coalesce(Sum(VAT_B * Qty), 0) As vat, Coalesce(Sum(Qty * Unit_price), 0) As gross, "
    "Coalesce(Sum(Pat_disc), 0) As pat, Coalesce(Sum(Co_disc), 0) As co, Coalesce(Max(Row_id), 0) As last "
    "From Bills_b Where Bill_type = ? And Bill_id = ?";
// The service of one line (Bill_type, Bill_id, Row_id).
inline constexpr const char* kLineServiceSql =
    "Select Proc_id From Bills_b Where Bill_type = ? And Bill_id = ? And Row_id = ?";
// Removes one line (Bill_type, Bill_id, Row_id).
inline constexpr const char* kDeleteLineSql =
    "Delete From Bills_b Where Bill_type = ? And Bill_id = ? And Row_id = ?";

// Counts (Bill_type, Bill_id): the bill's vouchers, the bill itself, its lines.
inline constexpr const char* kBillVoucherCountSql =
    "Select Count(*) From Vouchers Where Bill_type = ? And Bill_id = ?";
inline constexpr const char* kBillCountSql =
    "Select Count(*) From Bills_a Where Bill_type = ? And Bill_id = ?";
inline constexpr const char* kBillLineCountSql =
    "Select Count(*) From Bills_b Where Bill_type = ? And Bill_id = ?";
// The bills of the type numbered after one (Bill_type, Bill_id).
inline constexpr const char* kLaterBillCountSql =
    "Select Count(*) From Bills_a Where Bill_type = ? And Bill_id > ?";

// A renumbered bill's lines and sessions follow it (new Bill_id, Bill_type, old Bill_id).
inline constexpr const char* kRenumberLinesSql =
    "Update Bills_b Set Bill_id = ? Where Bill_type = ? And Bill_id = ?";
inline constexpr const char* kRenumberSessionsSql =
    "Update Bills_C Set Bill_id = ? Where Bill_type = ? And Bill_id = ?";
// The bill's receipt (Receipt_id, Bill_type, Bill_id).
inline constexpr const char* kSetReceiptSql =
    "Update Bills_a Set Receipt_id = ? Where Bill_type = ? And Bill_id = ?";
// An emptied bill ends (Bill_type, Bill_id): removed when nothing refers to it, else kept cancelled.
inline constexpr const char* kDeleteBillSql = "Delete From Bills_a Where Bill_type = ? And Bill_id = ?";
inline constexpr const char* kCancelBillSql =
    "Update Bills_a Set Deleted = 1 Where Bill_type = ? And Bill_id = ?";

// The service's group; 0 when the service does not exist or has none.
int32_t ServiceGroupOf(db::Connection& Db, int32_t Proc_id);
// The same as kServiceGroupOrMissing, read on its own.
int64_t ServiceGroupOrMissing(db::Connection& Db, int32_t Proc_id);
// The service's group through the session's guarded look-up: a failure is told to the user and read as 0.
int32_t ServiceGroupOf(int32_t Proc_id);
// The days after a visit the doctor sees the patient again; 0 when the doctor is not found.
int64_t DoctorReturnDays(db::Connection& Db, int32_t Doctor_id);
// The name of the insurance company behind a contract; blank when the contract names none.
web::Text ContractInsurerName(int32_t Contract_id);

}  // namespace billing
