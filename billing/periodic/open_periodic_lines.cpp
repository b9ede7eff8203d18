/*
 * Builds one query over the bill lines that are not finished and turns each result row into an
 * OpenPeriodicLine. Filters left at zero or empty add no condition. The left joins keep a line
 * whose service, patient or doctor record is missing; its texts are then empty.
 */
#include "billing/periodic/open_periodic_lines.h"

#include "core/criteria.h"
#include "core/kit/picker_query.h"
#include "platform/db/connection.h"

namespace billing {

std::vector<OpenPeriodicLine> LoadOpenPeriodicLines(db::Connection& Db, const FollowUpFilter& Filter) {
  // The columns are read below by position, 0 to 19, so a change here must be matched there. The
  // amount due is worked out here: a cost of 500 with discounts of 50 and 30 and 120 paid leaves
  // 300. Lines of deleted bills are returned too, marked by column 19.
  std::string sql =
      "Select b.Bill_type, b.Bill_id, b.Row_id, b.Proc_id, p.Name_a, p.Name_e, a.Bill_date, a.Doctor_id, "
      "d.Name_a, d.Name_e, a.Cust_id, c.File_id, c.Cust_name, c.Cust_name_e, b.Unit_price, b.Qty, "
      "b.Completed_Num, a.Amount, a.Total_Cost - a.Co_disc - a.Pat_disc - a.Amount, a.Deleted "
      "From Bills_b b Join Bills_a a On a.Bill_type = b.Bill_type And a.Bill_id = b.Bill_id "
      "Left Join Proc_b p On p.Proc_id = b.Proc_id "
      "Left Join Customers c On c.Cust_id = a.Cust_id "
      "Left Join Doctors d On d.Doctor_id = a.Doctor_id "
      "Where (b.IsCompleted = 0 Or b.IsCompleted Is Null) And a.IsPeriodic <> 0 And b.Proc_id > 0";
  db::Row args;
  // Adds the condition and its value together, so the question marks and args stay in the same
  // order.
  auto where = [&](const char* condition, db::Variant value) {
    sql += " And ";
    sql += condition;
    args.push_back(std::move(value));
  };
  if (Filter.Doctor_id != 0) where("a.Doctor_id = ?", Filter.Doctor_id);
  if (Filter.Bill_date != 0) where("a.Bill_date = ?", Filter.Bill_date);
  if (Filter.Bill_id != 0) where("b.Bill_id = ?", Filter.Bill_id);
  if (Filter.Cust_id != 0) where("a.Cust_id = ?", db::Currency::FromUnits(Filter.Cust_id));
  if (const core::TSqlCriteria name =
          core::TypedNameCriteria("c.Cust_name_e", "c.Cust_name", core::NameStartPattern(Filter.NameStart));
      !name.Empty()) {
    sql += " And (" + name.Text + ")";
    args.insert(args.end(), name.Params.begin(), name.Params.end());
  }
  sql += " Order By a.Bill_date, b.Bill_type, b.Bill_id, b.Row_id";

  std::vector<OpenPeriodicLine> out;
  for (const db::Row& r : Db.Query(sql, args).rows) {
    // A null number is read as 0, which also covers a Completed_Num that was never set.
    auto i32 = [&](size_t i) { return r[i].IsEmptyOrNull() ? 0 : static_cast<int32_t>(r[i].AsInt()); };
    auto text = [&](size_t i) { return r[i].IsEmptyOrNull() ? std::string() : r[i].AsText(); };
    OpenPeriodicLine l;
    l.Key = {i32(0), i32(1), i32(2)};
    l.Proc_id = i32(3);
    l.ProcNameA = text(4);
    l.ProcNameE = text(5);
    l.Bill_date = i32(6);
    l.Doctor_id = i32(7);
    l.DoctorNameA = text(8);
    l.DoctorNameE = text(9);
    l.Cust_id = r[10].IsEmptyOrNull() ? 0 : r[10].AsInt();
    l.File_id = text(11);
    l.CustNameA = text(12);
    l.CustNameE = text(13);
    l.Unit_price = r[14].AsCurrency();
    l.Qty = i32(15);
    l.Completed_Num = i32(16);
    l.Amount = r[17].AsCurrency();
    l.Due = r[18].AsCurrency();
    l.BillDeleted = i32(19) != 0;
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace billing
