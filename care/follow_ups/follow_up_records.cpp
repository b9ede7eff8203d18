/*
 * Builds the follow-up list as SQL text with its bound values beside it, and marks a single
 * invoice line done. The list selects Bill_type, Bill_id and Row_id, the key EndFollowup needs,
 * and a line marked done drops out of the next load because the list asks for Followup_done = 0.
 */
#include "care/follow_ups/follow_up_records.h"

#include "core/bill_kinds.h"
#include "core/data_access.h"
#include "platform/db/connection.h"

namespace care {

TFollowupQuery FollowupQuery(int Day, int Doctor_id, bool Arabic) {
  // "yyyy-mm-dd" in Arabic sessions, "dd-mm-yyyy" in English ones, empty for no date.
  const std::string d = "CAST(a.Bill_date AS VARCHAR(8))";
  const std::string year = "substr(" + d + ", 1, 4)", month = "substr(" + d + ", 5, 2)",
                    day = "substr(" + d + ", 7, 2)";
  // A Bill_date of 20240315 becomes 2024-03-15 in Arabic and 15-03-2024 otherwise.
  const std::string dateText = Arabic ? year + " || '-' || " + month + " || '-' || " + day
                                      : day + " || '-' || " + month + " || '-' || " + year;
  TFollowupQuery q;
  q.Sql =
      "Select b.Bill_type, b.Bill_id, b.Row_id, a.Cust_id, a.Bill_date, p.Group_id, d.Name_a As DoctorA, "
      "d.Name_e As DoctorE, c.Cust_name, c.Cust_name_e, c.File_id, f.Name_a As FileTypeA, f.Name_e As "
      "FileTypeE, "
      "bt.Name_a As BillTypeNamea, bt.Name_e As BillTypeNamee, "
      "CASE WHEN a.Bill_date > 0 THEN " +
      dateText +
      " ELSE '' END As Bill_datestr "
      "From Bills_b b Inner Join Bills_a a On (a.Bill_id = b.Bill_id) And (a.Bill_type = b.Bill_type) "
      "Left Join Doctors d On d.Doctor_id = a.Doctor_id "
      "Left Join Proc_b p On p.Proc_id = b.Proc_id "
      "Left Join Customers c On c.Cust_id = a.Cust_id "
      "Left Join FileTypes f On f.Item_id = c.File_type "
      "Left Join BillTypes bt On bt.Item_id = b.Bill_type "
      // A cancelled invoice's visit did not take place: it has no follow-up.
      "Where (b.Bill_type In (?, ?)) And (b.Followup_date >= ?) And (b.Followup_done = 0) And (p.Group_id = "
      "1) "
      "And (a.Deleted = 0)";
  // Values bind by position, so they are added in the order of the question marks: two bill types,
  // Day, then the optional doctor.
  q.Params.emplace_back(core::kCashBill);
  q.Params.emplace_back(core::kInsuredBill);
  q.Params.emplace_back(Day);
  // Any nonzero id filters, so -1 is bound as well and matches only invoices carrying that id.
  if (Doctor_id != 0) {
    q.Sql += " And (a.Doctor_id = ?)";
    q.Params.emplace_back(Doctor_id);
  }
  q.Sql += " Order By a.Bill_date, b.Bill_type, b.Bill_id, b.Row_id";
  return q;
}

bool EndFollowup(int Bill_type, int Bill_id, int Row_id, int Day) {
  // Day comes first in the row because the Set clause precedes the key.
  return core::ExecSQL(
      "Update Bills_b Set Followup_done = 1, Followup_Actual_date = ? "
      "Where (Bill_type = ?) And (Bill_id = ?) And (Row_id = ?)",
      db::Row{Day, Bill_type, Bill_id, Row_id});
}

}  // namespace care
