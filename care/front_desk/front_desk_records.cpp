/*
 * Supplies the SQL for the day's bills and waiting entries, the day's total, and the cancelling of
 * a bill. The statement builders only return text, and their callers bind the date and run it.
 * BillCancelRefusal holds the cancelling rules in one place, so the screen can refuse before
 * asking and CancelBill can apply the same rules to the row it reads itself. Cancelling marks the
 * bill Deleted and takes its net cost off the patient's ledger; the row is kept.
 */
#include "care/front_desk/front_desk_records.h"

#include <exception>

#include "core/data_access.h"
#include "core/ledger_calls.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/connection.h"

namespace care {

// Debit is what is still owed, never below 0, and Credit is the net less that Debit. With a cost
// of 100 and discounts of 20 and 10 the net is 70: an Amount of 30 gives Debit 40 and Credit 30,
// while an Amount of 80 gives Debit 0 and Credit 70.
std::string BillListColumns() {
  const std::string net = "(Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc)";
  const std::string owed = "(" + net + " - Bills_a.Amount)";
  return "Bills_a.Clinic_ID, Bills_a.Bill_type, Bills_a.Contract_id, Bills_a.Contract_class_id, "
         "Bills_a.Cust_id, Bills_a.Bill_date, Bills_a.Bill_time, BillTypes.Name_a As BillTypeA, "
         "BillTypes.Name_e As BillTypeE, Bills_a.Bill_id, Bills_a.Amount, Bills_a.Deleted, Bills_a.Claim_id, "
         "Bills_a.IsPeriodic, Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As "
         "DoctorNameE, Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As "
         "FileTypeA, FileTypes.Name_e As FileTypeE, " +
         net + " As NetCost, Case When " + owed + " > 0 Then " + owed + " Else 0 End As Debit, Case When " +
         net + " - (Case When " + owed + " > 0 Then " + owed + " Else 0 End) > 0 Then " + net +
         " - (Case When " + owed + " > 0 Then " + owed + " Else 0 End) Else 0 End As Credit";
}

// The one parameter is the date. The joins are left joins, so a bill without a waiting entry or
// doctor is still listed.
std::string FrontDeskDaySql() {
  return "Select " + BillListColumns() +
         ", "
         "Wait_List.WaitingId, Wait_List.Counter, Wait_List.IsReturn, Wait_List.IsRad, Wait_List.IsLab, "
         "Wait_List.IsDoc, Wait_List.State, Wait_List.MoreData, Wait_List.ReferredBy, Wait_List.InsertTime, "
         "Wait_List.InsertDate, Wait_List.ManId, Wait_Status.Name_a As StatusA, Wait_Status.Name_e As "
         "StatusE "
         "From Bills_a Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id "
         "Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type "
         "Left Join DutyTypes On DutyTypes.Item_id = Bills_a.Duty_type "
         "Left Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         // A bill whose patient was sent on again another day has an entry on each day: the newest shows.
         "Left Join Wait_List On Wait_List.WaitingId = (Select Max(w.WaitingId) From Wait_List w Where "
         "w.Bill_id = Bills_a.Bill_id And w.Bill_type = Bills_a.Bill_type) "
         "Left Join Wait_Status On Wait_Status.status_ID = Wait_List.State "
         "Where Bills_a.Bill_date = ? "
         "Order By Bills_a.Bill_time Desc, Bills_a.Bill_type, Bills_a.Bill_id Desc";
}

db::Currency FrontDeskDayTotal(int Date) {
  // Cancelled bills are left out here although the day's list still shows them.
  return core::DSum("Bills_a", "Total_Cost - Co_disc - Pat_disc", "(Bill_date = ?) And (Deleted = 0)",
                    db::Row{Date});
}

std::string FrontDeskTotalText(db::Currency Total) {
  // Rounds to whole units and groups by thousands; a total that rounds to zero gives an empty
  // text.
  const std::string digits = Total.Round(0).ToFixed(0);
  if (digits == "0" || digits == "-0") return "";
  // The sign is set aside so that it is not counted as a digit: -123456 would otherwise become
  // "-,123,456".
  const bool negative = digits[0] == '-';
  const std::string whole = negative ? digits.substr(1) : digits;
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets them before the
    // 2 and the 5, giving "1,234,567".
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return negative ? "-" + out : out;
}

// The first reason that applies wins, so a paid bill that is also cancelled reports Paid. Done
// here means only that nothing stands in the way.
TBillCancel BillCancelRefusal(db::Currency Amount, int64_t Claim_id, bool Deleted) {
  if (Amount > db::Currency()) return TBillCancel::Paid;
  if (Claim_id > 0) return TBillCancel::InClaim;
  if (Deleted) return TBillCancel::AlreadyCancelled;
  return TBillCancel::Done;
}

TBillCancel CancelBill(int Bill_type, int Bill_id) {
  auto& conn = core::UniMainModule()->Conn;
  const db::Row key{Bill_type, Bill_id};
  const char* where = "(Bill_type = ?) And (Bill_id = ?)";
  try {
    // The read, the Deleted mark and the ledger change share one transaction, and Commit is
    // reached only when both writes have succeeded.
    db::Transaction tx(conn.Database());
    lib::Tx60ADODataSet bill(&conn);
    if (!core::OpenDataSet(bill,
                           std::string("Select Cust_id, Bill_date, Amount, Claim_id, Deleted, "
                                       "Total_Cost - Co_disc - Pat_disc As NetCost From Bills_a Where ") +
                               where,
                           true, key))
      return TBillCancel::Failed;
    if (bill.IsEmpty()) return TBillCancel::Missing;
    const TBillCancel refusal = BillCancelRefusal(bill.FieldByName("Amount").AsVariant().AsCurrency(),
                                                  bill.FieldByName("Claim_id").AsInteger(),
                                                  bill.FieldByName("Deleted").AsVariant().AsInt() != 0);
    if (refusal != TBillCancel::Done) return refusal;
    const db::Currency net = bill.FieldByName("NetCost").AsVariant().AsCurrency();
    const int64_t cust = bill.FieldByName("Cust_id").AsInteger();
    const int date = static_cast<int>(bill.FieldByName("Bill_date").AsInteger());
    if (!core::ExecSQL(std::string("Update Bills_a Set Deleted = 1 Where ") + where, key))
      return TBillCancel::Failed;
    // The ledger is changed under the bill's own date, not today's: a bill with a net of 70 passes
    // -70.
    if (!core::UpdateCustLedger(date, date, cust, cust, -net, db::Currency(), false))
      return TBillCancel::Failed;
    tx.Commit();
    return TBillCancel::Done;
  } catch (const std::exception& e) {
    // Keeps the exception's error on the connection, where the screen reads LastError for its
    // failure message.
    conn.KeepError(e);
    return TBillCancel::Failed;
  }
}

std::string StatesInList(std::span<const int> States) {
  std::string out;
  for (int s : States) out += (out.empty() ? "" : ", ") + std::to_string(s);
  // An empty list would make "In ()", which is not valid SQL, so -1 stands in for it. States 2 and
  // 5 give "2, 5".
  return out.empty() ? "-1" : out;
}

// Condition is inserted as SQL text after the date test, so placeholders in it bind after the
// date. The parentheses keep an Or inside it from bypassing that test.
std::string WaitingEntriesSql(std::string_view Condition) {
  return "Select Wait_List.*, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Wait_Status.Name_a As StatusA, Wait_Status.Name_e As StatusE, "
         "Bills_a.Bill_date, Bills_a.IsPeriodic, Bills_a.Contract_class_id, Bills_a.Contract_id, "
         "BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE "
         "From Wait_List Left Join Doctors On Doctors.Doctor_id = Wait_List.Doctor_id "
         "Left Join Customers On Customers.Cust_id = Wait_List.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join Wait_Status On Wait_Status.status_ID = Wait_List.State "
         // Cash and insured bills are numbered apart: the number alone would match two bills.
         "Left Join Bills_a On Bills_a.Bill_id = Wait_List.Bill_id And Bills_a.Bill_type = "
         "Wait_List.Bill_type "
         "Left Join BillTypes On BillTypes.Item_id = Wait_List.Bill_type "
         "Where Wait_List.InsertDate = ? And (" +
         std::string(Condition) + ") Order By Wait_List.InsertTime, Wait_List.Counter";
}

web::Text WaitStateName(int State) {
  return core::DLookupName("Wait_Status", "Name_e", "Name_a", "status_ID = ?", db::Row{State});
}

std::string WaitStatesSql(std::span<const int> States) {
  return "Select * From Wait_Status Where status_ID In (" + StatesInList(States) + ") Order By status_ID";
}

}  // namespace care
