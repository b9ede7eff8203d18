/*
 * Reads and writes the history records and supplies the statements for the patient's bills, their
 * lines and the printout. The form calls LoadHistory to fill its list and SaveHistoryRecord to
 * store one record, then loads again. Row_id decides the kind of save: 0 inserts under a new
 * number, anything else updates the row with that Cust_id and Row_id. Nulls in the table become
 * empty texts and zeros in memory, and empty examination dates go back as Null.
 */
#include "care/pat_history/pat_history_records.h"

#include "care/front_desk/front_desk_records.h"
#include "care/pat_history/med_history.h"
#include "platform/db/connection.h"

namespace care {

std::string MedHistorySql() {
  // The order is part of the contract: the form takes the last element as the record with the
  // highest number.
  return "Select * From Cust_Med_History Where Cust_id = ? Order By Row_id";
}

std::string PatientBillsSql() {
  // The left joins keep a bill whose doctor, type or customer row is missing. Newest bills come
  // first, and Bill_id settles the order of bills with the same date and time.
  return "Select " + BillListColumns() +
         " From Bills_a Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id "
         "Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type "
         "Left Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Where Bills_a.Cust_id = ? Order By Bills_a.Bill_date Desc, Bills_a.Bill_time Desc, Bills_a.Bill_id "
         "Desc";
}

std::string BillLinesSql() {
  // Both keys are needed, in the order Bill_id, Bill_type, which is how LoadLines passes them. A
  // line without its Proc_b row is left out by the inner join, while one without a technical_b row
  // still appears.
  return "Select Bills_b.*, Proc_b.Name_a, Proc_b.Name_e, technical_b.TechName_a, technical_b.TechName_e "
         "From Bills_b Inner Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id "
         "Left Join technical_b On technical_b.Tech_id = Bills_b.Tech_id "
         "Where Bills_b.Bill_id = ? And Bills_b.Bill_type = ? Order By Bills_b.Row_id";
}

std::string MedHistoryPrintSql() {
  // Row_id repeats from patient to patient, so it identifies a record only together with Cust_id.
  return "Select Cust_Med_History.*, Customers.Cust_name As CustNameA, Customers.Cust_name_e As CustNameE "
         "From Cust_Med_History Left Join Customers On Customers.Cust_id = Cust_Med_History.Cust_id "
         "Where Cust_Med_History.Cust_id = ? And Cust_Med_History.Row_id = ?";
}

std::vector<THistoryRecord> LoadHistory(db::Connection& Conn, int64_t Cust_id) {
  const db::Result q = Conn.Query(MedHistorySql(), db::Row{Cust_id});
  // Columns are found by name because the statement selects *, so their order in the table does
  // not matter.
  auto text = [&](const db::Row& row, const char* f) {
    const db::Variant& v = row[q.ColumnIndex(f)];
    return v.IsNull() ? std::string() : v.AsText();
  };
  auto number = [&](const db::Row& row, const char* f) {
    const db::Variant& v = row[q.ColumnIndex(f)];
    return v.IsNull() ? 0 : static_cast<int>(v.AsInt());
  };
  std::vector<THistoryRecord> out;
  for (const db::Row& row : q.rows) {
    THistoryRecord r;
    r.Cust_id = Cust_id;
    r.Doctor_id = number(row, "Doctor_id");
    r.User_id = number(row, "User_id");
    r.TheDate = number(row, "TheDate");
    r.Row_id = number(row, "Row_id");
    r.Arthritis = text(row, "Arthritis");
    r.PastMedical_1 = text(row, "PastMedical_1");
    r.PastMedical_2 = text(row, "PastMedical_2");
    r.PastMedical_3 = text(row, "PastMedical_3");
    r.Mental_state = text(row, "Mental_state");
    r.LasteyeExam_date = number(row, "LasteyeExam_date");
    r.LastXray_date = number(row, "LastXray_date");
    r.LastBoneDensityTest_date = number(row, "LastBoneDensityTest_date");
    r.Diagnose = text(row, "Diagnose");
    r.CT = text(row, "CT");
    r.CDT = text(row, "CDT");
    r.MDT = text(row, "MDT");
    r.Remarks = text(row, "Remarks");
    out.push_back(std::move(r));
  }
  return out;
}

void SaveHistoryRecord(db::Connection& Conn, THistoryRecord& r) {
  // The reverse of number in LoadHistory: a missing date is 0 in memory and Null in the table.
  // TheDate does not pass through here and is stored as given.
  auto date = [](int d) { return d > 0 ? db::Variant(d) : db::Variant::Null(); };
  db::Transaction tx(Conn);
  if (r.Row_id == 0) {
    // Numbered within the patient, so that each record (and its printout) stands on its own.
    Conn.LockKeys("Cust_Med_History");
    // The lock comes before this read, in the same transaction; reading first would let two saves
    // for one patient arrive at the same number.
    const db::Result q =
        Conn.Query("Select Max(Row_id) From Cust_Med_History Where Cust_id = ?", db::Row{r.Cust_id});
    // Max over no rows yields Null, so the first record gets 1. With records 1, 2 and 4 the next
    // is 5; the gap is not filled.
    const int number =
        q.rows.empty() || q.rows[0][0].IsNull() ? 1 : static_cast<int>(q.rows[0][0].AsInt()) + 1;
    Conn.Execute(
        "Insert Into Cust_Med_History (Cust_id, Doctor_id, User_id, TheDate, Row_id, Arthritis, "
        "PastMedical_1, "
        "PastMedical_2, PastMedical_3, LasteyeExam_date, LastXray_date, LastBoneDensityTest_date, "
        "ResultLastTBTest, Symp_wor_1, Symp_wor_2, Mental_state, Diagnose, CT, CDT, MDT, Remarks) Values (?, "
        "?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        db::Row{r.Cust_id,
                r.Doctor_id,
                r.User_id,
                r.TheDate,
                number,
                r.Arthritis,
                r.PastMedical_1,
                r.PastMedical_2,
                r.PastMedical_3,
                date(r.LasteyeExam_date),
                date(r.LastXray_date),
                date(r.LastBoneDensityTest_date),
                std::string(kTBTestWidth, '0'),
                std::string(kSymptomsWidth, '0'),
                std::string(kSymptomsWidth, '0'),
                r.Mental_state,
                r.Diagnose,
                r.CT,
                r.CDT,
                r.MDT,
                r.Remarks});
    tx.Commit();
    // Set after the commit, so a failed insert leaves Row_id at 0 and the record still counts as
    // new.
    r.Row_id = number;
    return;
  }
  // Doctor_id and User_id are not in the list, so an edit keeps those stored at the insert. The
  // columns filled with zeros there are left alone too.
  Conn.Execute(
      "Update Cust_Med_History Set TheDate = ?, Arthritis = ?, PastMedical_1 = ?, PastMedical_2 = ?, "
      "PastMedical_3 = ?, LasteyeExam_date = ?, LastXray_date = ?, LastBoneDensityTest_date = ?, "
      "Mental_state = "
      "?, Diagnose = ?, CT = ?, CDT = ?, MDT = ?, Remarks = ? Where Cust_id = ? And Row_id = ?",
      db::Row{r.TheDate, r.Arthritis, r.PastMedical_1, r.PastMedical_2, r.PastMedical_3,
              date(r.LasteyeExam_date), date(r.LastXray_date), date(r.LastBoneDensityTest_date),
              r.Mental_state, r.Diagnose, r.CT, r.CDT, r.MDT, r.Remarks, r.Cust_id, r.Row_id});
  tx.Commit();
}

}  // namespace care
