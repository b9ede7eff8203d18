/*
 * Holds the database side of the patients list: the query for its rows, the checks on types and
 * numbers, and the move and delete of a file. The queries take the file type, number and patient
 * as bound values. Move and delete each run in one transaction that is committed only on success,
 * and they report a refusal as a result, while database errors go to the caller as exceptions.
 */
#include "care/patient_list/patient_file_records.h"

#include "core/data_access.h"
#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace care {

namespace {

// Table and column names cannot be bound, so they are joined into the text; the callers here pass
// names written in this file.
int64_t CountRows(db::Connection& conn, const std::string& table, const std::string& column,
                  int64_t Cust_id) {
  const db::Result r = conn.Query("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ?",
                                  db::Row{db::Variant(Cust_id)});
  return r.rows.empty() ? 0 : r.rows[0][0].AsInt();
}

}  // namespace

// The values must follow the order of the question marks: type first, then the search's own. Type
// 2 with a search on 7 and 8 gives 2, 7, 8. The brackets around the search keep an Or inside it
// from letting in patients of other types.
core::TSqlCriteria PatientsOfFileTypeQuery(int File_type, const core::TSqlCriteria& Search) {
  core::TSqlCriteria q;
  q.Text = "Select File_type, File_id, Cust_id, Cust_name, Cust_name_e From Customers Where (File_type = ?)";
  q.Params = {db::Variant(File_type)};
  if (!Search.Empty()) {
    q.Text += " And (" + Search.Text + ")";
    q.Params.insert(q.Params.end(), Search.Params.begin(), Search.Params.end());
  }
  q.Text += " Order By File_id, Cust_name";
  return q;
}

bool AnyFileTypes() {
  return core::DCount("FileTypes", "") > 0;
}

// Takes no lock, so the answer can be out of date by the time of a save.
bool PatientFileExists(int File_type, int File_id) {
  return core::DCount("Customers", "(File_type = ?) And (File_id = ?)", db::Row{File_type, File_id}) > 0;
}

// A table marked true blocks the delete while it has rows of the patient; one marked false has
// those rows deleted along with the file. A new table that refers to patients needs an entry here,
// or its rows are neither checked nor removed.
const std::vector<TPatientRecordTable>& PatientRecordTables() {
  // The first eight are the file room's historical checks, in their order. The rest hold clinical history,
  // dental work and claim messages of the patient: deleting the file would leave them pointing at nobody.
  static const std::vector<TPatientRecordTable> tables = {
      {"Vouchers", "Cust_id", true},         {"Bills_a", "Cust_id", true},
      {"Cust_ledger", "Cust_id", true},      {"Reservations", "Cust_id", true},
      {"Analysis_a", "Cust_ID", true},       {"Customer_Contracts", "Cust_id", true},
      {"UltraSoundTrans", "Cust_ID", true},  {"XRays", "Cust_ID", true},
      {"Cust_Med_History", "Cust_id", true}, {"DentalLabTrans", "Cust_ID", true},
      {"Forms_A", "Cust_ID", true},          {"MessagesCenter", "Cust_id", true},
      {"RequestMessages", "Cust_id", true},  {"ResponseMessages", "Cust_id", true},
      {"Wait_List", "Cust_id", false},
  };
  return tables;
}

TMoveFileResult MovePatientFile(db::Connection& conn, int64_t Cust_id, int File_type, int File_id) {
  if (File_type <= 0 || File_id <= 0) return TMoveFileResult::BadNumber;
  db::Transaction tx(conn);
  // New files take their numbers under this lock too: the free target cannot be taken between the check
  // and the update.
  conn.LockKeys("Customers");
  if (CountRows(conn, "Customers", "Cust_id", Cust_id) == 0) return TMoveFileResult::NoPatient;
  // The patient's own row counts too, so a move to the type and number it already has gives
  // TargetTaken.
  const db::Result taken = conn.Query("SELECT COUNT(*) FROM Customers WHERE File_type = ? AND File_id = ?",
                                      db::Row{File_type, File_id});
  if (taken.rows[0][0].AsInt() > 0) return TMoveFileResult::TargetTaken;
  conn.Execute("UPDATE Customers SET File_type = ?, File_id = ? WHERE Cust_id = ?",
               db::Row{File_type, File_id, db::Variant(Cust_id)});
  tx.Commit();
  return TMoveFileResult::Moved;
}

// All blocking tables are checked before the first row is deleted, so a refusal changes nothing.
// BlockingTable names the first one found in the list's order.
TDeleteFileResult DeletePatientFile(db::Connection& conn, int64_t Cust_id) {
  TDeleteFileResult result;
  db::Transaction tx(conn);
  for (const TPatientRecordTable& t : PatientRecordTables()) {
    if (t.RefusesDelete && CountRows(conn, t.Table, t.Column, Cust_id) > 0) {
      result.BlockingTable = t.Table;
      return result;
    }
  }
  for (const TPatientRecordTable& t : PatientRecordTables()) {
    if (!t.RefusesDelete) {
      conn.Execute(std::string("DELETE FROM ") + t.Table + " WHERE " + t.Column + " = ?",
                   db::Row{db::Variant(Cust_id)});
    }
  }
  // Deleted is false when no such patient was there. An error here leaves the transaction
  // uncommitted, including the deletes above.
  result.Deleted = conn.Execute("DELETE FROM Customers WHERE Cust_id = ?", db::Row{db::Variant(Cust_id)}) > 0;
  tx.Commit();
  return result;
}

}  // namespace care
