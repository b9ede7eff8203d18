/*
 * Answers short questions about patient files straight from the database, for the checks of the
 * patient screens. Nothing is kept between calls: each function is given the connection, binds its
 * values and looks no further than the first row. Query errors are not caught here, so they reach
 * the caller.
 */
#include "care/patients/patients_records.h"

#include "core/field_values.h"
#include "platform/db/connection.h"
#include "platform/web/record_name.h"

namespace care {

namespace {

bool Exists(db::Connection& conn, std::string_view sql, const db::Row& params) {
  return !conn.Query(sql, params).rows.empty();
}

}  // namespace

bool FileNumberTaken(db::Connection& Conn, int64_t FileId) {
  // The range test comes first, so 0 or -5 gives false without a query, while 12 is looked up
  // across all file types.
  return FileId >= 1 && Exists(Conn, "SELECT 1 FROM Customers WHERE File_id = ? LIMIT 1", db::Row{FileId});
}

std::optional<TSameNamePatient> FindSameNamePatient(db::Connection& Conn, std::string_view Name,
                                                    bool ArabicSession) {
  // The outer join keeps a patient whose file type has no row in FileTypes; its names then come
  // back NULL, which text() turns into empty strings.
  db::Result r = Conn.Query(
      "SELECT c.File_id, t.Name_e, t.Name_a FROM Customers c LEFT JOIN FileTypes t ON t.Item_id = "
      "c.File_type "
      "WHERE LOWER(c.Cust_name) = LOWER(?) ORDER BY c.Cust_id LIMIT 1",
      db::Row{std::string(Name)});
  if (r.rows.empty()) return std::nullopt;
  const auto text = [&](size_t i) {
    return r.rows[0][i].IsEmptyOrNull() ? std::string() : r.rows[0][i].AsText();
  };
  TSameNamePatient same;
  same.File_id = r.rows[0][0].IsEmptyOrNull() ? 0 : r.rows[0][0].AsInt();
  same.FileTypeName = web::PickName(text(1), text(2), ArabicSession);
  return same;
}

bool PatientHasDealings(db::Connection& Conn, int64_t CustId) {
  // Vouchers is queried only when Bills_a has no row for the patient.
  return Exists(Conn, "SELECT 1 FROM Bills_a WHERE Cust_id = ? LIMIT 1", db::Row{db::Variant(CustId)}) ||
         Exists(Conn, "SELECT 1 FROM Vouchers WHERE Cust_id = ? LIMIT 1", db::Row{db::Variant(CustId)});
}

std::optional<TPatientFileNumber> PatientFileNumber(db::Connection& Conn, int64_t CustId) {
  db::Result row =
      Conn.Query("SELECT File_type, File_id FROM Customers WHERE Cust_id = ?", db::Row{db::Variant(CustId)});
  if (row.rows.empty()) return std::nullopt;
  return TPatientFileNumber{core::VarAsInt(row.rows[0][0]), core::VarAsInt(row.rows[0][1])};
}

bool IsFileType(db::Connection& Conn, int64_t FileType) {
  return Exists(Conn, "SELECT 1 FROM FileTypes WHERE Item_id = ? LIMIT 1", db::Row{FileType});
}

}  // namespace care
