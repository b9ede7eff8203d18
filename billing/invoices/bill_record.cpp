/*
 * Maps bill headers and lines to rows of Bills_a and Bills_b by position: selects and inserts
 * share the column lists, and the loaders pick values by index in that same order. Loads query at
 * once, while writes are queued on the connection. A header update either rewrites the full set of
 * editable columns or, given the header as loaded, just those that differ. Insured bills write
 * contract terms with each line; cash bills leave them out.
 */
#include "billing/invoices/bill_record.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/db/connection.h"

namespace billing {
namespace {

// The order is a contract: LoadBillHeader reads these as x[0] to x[19] and InsertBillHeader binds
// its values in the same sequence. IsPeriodic is kept out because the select wraps it in Coalesce;
// both statements add it last, as the 21st column.
constexpr const char* kHeaderColumns =
    "Bill_type, Bill_id, Bill_date, Bill_time, Duty_type, Doctor_id, Clinic_id, Cust_id, Contract_id, "
    "Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, Followup_date, Receipt_id, User_id, Deleted, "
    "iAdjust, VAT_B";
// Read as x[0] to x[13] in LoadBillLines and bound after the bill's key in InsertBillLine, so a
// column added or moved here has to be matched in both, and in the insert's markers.
constexpr const char* kLineColumns =
    "Row_id, Proc_id, Qty, Unit_price, Cur_Proc_Cost, Co_disc, Pat_disc, Followup_date, Followup_done, "
    "Proc_Time, Proc_Type, Tech_id, VAT_Ratio, VAT_B";
// TermValues must give its values in this order, and UpdateBillLine spells the same nine columns
// out again.
constexpr const char* kTermColumns =
    "Is_Excepted, Discount, Bear_Percent, Bear_Amount, Coverage, Max_Day_Bear, Day_Coverage, Year_Coverage, "
    "Chronic_Year_Coverage";

int32_t I(const db::Variant& v) {
  return static_cast<int32_t>(v.AsInt());
}

bool Insured(const BillHeader& H) {
  return H.Bill_type == kInsuredBill;
}

db::Row TermValues(const pricing::InsuredLineTerms& t) {
  return db::Row{t.Is_Excepted ? 1 : 0, t.Discount,     t.Bear_Percent,  t.Bear_Amount,          t.Coverage,
                 t.Max_Day_Bear,        t.Day_Coverage, t.Year_Coverage, t.Chronic_Year_Coverage};
}

void Append(db::Row& to, const db::Row& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

std::optional<BillHeader> LoadBillHeader(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         bool* HasNulls) {
  db::Row none;
  return LoadBillHeader(Db, Bill_type, Bill_id, "", "", {}, none, HasNulls);
}

// Returns nullopt when no row has the key, and then leaves Extras and HasNulls as the caller set
// them.
std::optional<BillHeader> LoadBillHeader(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         std::string_view Extra, std::string_view From, db::Row ExtraParams,
                                         db::Row& Extras, bool* HasNulls) {
  // The header's columns named by the alias, once.
  static const std::string columns = [] {
    // Cuts the list at its commas and prefixes each name, so "Bill_type, Bill_id" becomes
    // "a.Bill_type, a.Bill_id, ". The prefix keeps names unambiguous when From joins a table with
    // a column of the same name. The Coalesce column completes the trailing comma, and stepping by
    // comma + 2 relies on exactly one space after each comma.
    std::string out;
    for (std::string_view rest = kHeaderColumns; !rest.empty();) {
      const size_t comma = rest.find(',');
      out += "a." + std::string(rest.substr(0, comma)) + ", ";
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
    }
    return out + "Coalesce(a.IsPeriodic, 0)";
  }();
  std::string sql = "Select " + columns;
  if (!Extra.empty()) sql += ", " + std::string(Extra);
  sql += " From Bills_a a" + (From.empty() ? std::string() : " " + std::string(From)) +
         " Where a.Bill_type = ? And a.Bill_id = ?";
  // Markers bind from left to right: Extra stands in the select list and From before the Where, so
  // the bill's key goes last.
  ExtraParams.push_back(Bill_type);
  ExtraParams.push_back(Bill_id);
  db::Result r = Db.Query(sql, ExtraParams);
  if (r.rows.empty()) return std::nullopt;
  const db::Row& x = r.rows[0];
  // Twenty listed columns plus IsPeriodic; whatever follows belongs to Extra. This has to grow
  // with kHeaderColumns, or the split shifts.
  constexpr size_t kHeader = 21;
  Extras.assign(x.begin() + kHeader, x.end());
  // IsPeriodic arrives already coalesced to 0, so a NULL stored there is not reported.
  if (HasNulls)
    *HasNulls =
        std::any_of(x.begin(), x.begin() + kHeader, [](const db::Variant& v) { return v.IsEmptyOrNull(); });
  BillHeader h;
  h.Bill_type = I(x[0]);
  h.Bill_id = I(x[1]);
  h.Bill_date = I(x[2]);
  h.Bill_time = I(x[3]);
  h.Duty_type = x[4].IsEmptyOrNull() ? -1 : I(x[4]);
  h.Doctor_id = I(x[5]);
  h.Clinic_id = I(x[6]);
  h.Cust_id = x[7].AsInt();
  h.Contract_id = I(x[8]);
  h.Contract_class_id = I(x[9]);
  h.Total_Cost = x[10].AsCurrency();
  h.Co_disc = x[11].AsCurrency();
  h.Pat_disc = x[12].AsCurrency();
  h.Amount = x[13].AsCurrency();
  h.Followup_date = I(x[14]);
  h.Receipt_id = I(x[15]);
  h.User_id = I(x[16]);
  h.Deleted = x[17].AsBool();
  h.iAdjust = I(x[18]);
  h.VAT_B = x[19].AsCurrency();
  h.IsPeriodic = x[20].AsBool();
  return h;
}

std::vector<BillLine> LoadBillLines(db::Connection& Db, int32_t Bill_type, int32_t Bill_id) {
  // The term columns are read for both bill types, although only insured lines have them written;
  // on a cash line they carry whatever the row holds by default.
  db::Result r = Db.Query(std::string("Select ") + kLineColumns + ", " + kTermColumns +
                              " From Bills_b Where Bill_type = ? And Bill_id = ? Order By Row_id",
                          db::Row{Bill_type, Bill_id});
  std::vector<BillLine> out;
  for (const db::Row& x : r.rows) {
    BillLine l;
    l.Row_id = I(x[0]);
    l.Proc_id = I(x[1]);
    // A NULL quantity counts as one unit, since 0 would make the line's gross and VAT vanish.
    l.Qty = x[2].IsEmptyOrNull() ? 1 : I(x[2]);
    l.Unit_price = x[3].AsCurrency();
    l.Cur_Proc_Cost = x[4].AsCurrency();
    l.Co_disc = x[5].AsCurrency();
    l.Pat_disc = x[6].AsCurrency();
    l.Followup_date = I(x[7]);
    l.Followup_done = x[8].AsBool();
    l.Proc_Time = I(x[9]);
    l.Proc_Type = I(x[10]);
    l.Tech_id = I(x[11]);
    l.VAT_Ratio = x[12].AsCurrency();
    l.VAT_B = x[13].AsCurrency();
    pricing::InsuredLineTerms& t = l.Terms;
    t.Is_Excepted = x[14].AsBool();
    t.Discount = x[15].AsCurrency();
    t.Bear_Percent = x[16].AsCurrency();
    t.Bear_Amount = x[17].AsCurrency();
    t.Coverage = x[18].AsCurrency();
    t.Max_Day_Bear = x[19].AsCurrency();
    t.Day_Coverage = x[20].AsCurrency();
    t.Year_Coverage = x[21].AsCurrency();
    t.Chronic_Year_Coverage = x[22].AsCurrency();
    out.push_back(l);
  }
  return out;
}

void InsertBillHeader(db::Connection& Db, const BillHeader& H) {
  Db.ExecuteLater(
      std::string("Insert Into Bills_a (") + kHeaderColumns +
          ", IsPeriodic) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      db::Row{H.Bill_type,         H.Bill_id,   H.Bill_date,       H.Bill_time,   H.Duty_type,
              H.Doctor_id,         H.Clinic_id, H.Cust_id,         H.Contract_id, H.Contract_class_id,
              H.Total_Cost,        H.Co_disc,   H.Pat_disc,        H.Amount,      H.Followup_date,
              H.Receipt_id,        H.User_id,   H.Deleted ? 1 : 0, H.iAdjust,     H.VAT_B,
              H.IsPeriodic ? 1 : 0});
}

// The old number picks the row while H.Bill_id is the value set: with H.Bill_id 120 and OldBill_id
// 95, bill 95 becomes 120. A column added to this statement must also go into kRewritten, or the
// comparisons built on that table would miss it.
void UpdateBillHeader(db::Connection& Db, const BillHeader& H, int32_t OldBill_id) {
  Db.ExecuteLater(
      "Update Bills_a Set Bill_id = ?, Bill_date = ?, Bill_time = ?, Duty_type = ?, Doctor_id = ?, "
      "Clinic_id = ?, Cust_id = ?, Contract_id = ?, Contract_class_id = ?, Total_Cost = ?, Co_disc = ?, "
      "Pat_disc = ?, Amount = ?, Followup_date = ?, Receipt_id = ?, Deleted = ?, VAT_B = ? "
      "Where Bill_type = ? And Bill_id = ?",
      db::Row{H.Bill_id, H.Bill_date, H.Bill_time, H.Duty_type, H.Doctor_id, H.Clinic_id, H.Cust_id,
              H.Contract_id, H.Contract_class_id, H.Total_Cost, H.Co_disc, H.Pat_disc, H.Amount,
              H.Followup_date, H.Receipt_id, H.Deleted ? 1 : 0, H.VAT_B, H.Bill_type, OldBill_id});
}

namespace {

// The columns UpdateBillHeader rewrites, with their values in a header.
struct RewrittenColumn {
  const char* Name;
  db::Variant (*Of)(const BillHeader&);
};
constexpr RewrittenColumn kRewritten[] = {
    {"Bill_id", [](const BillHeader& h) { return db::Variant(h.Bill_id); }},
    {"Bill_date", [](const BillHeader& h) { return db::Variant(h.Bill_date); }},
    {"Bill_time", [](const BillHeader& h) { return db::Variant(h.Bill_time); }},
    {"Duty_type", [](const BillHeader& h) { return db::Variant(h.Duty_type); }},
    {"Doctor_id", [](const BillHeader& h) { return db::Variant(h.Doctor_id); }},
    {"Clinic_id", [](const BillHeader& h) { return db::Variant(h.Clinic_id); }},
    {"Cust_id", [](const BillHeader& h) { return db::Variant(h.Cust_id); }},
    {"Contract_id", [](const BillHeader& h) { return db::Variant(h.Contract_id); }},
    {"Contract_class_id", [](const BillHeader& h) { return db::Variant(h.Contract_class_id); }},
    {"Total_Cost", [](const BillHeader& h) { return db::Variant(h.Total_Cost); }},
    {"Co_disc", [](const BillHeader& h) { return db::Variant(h.Co_disc); }},
    {"Pat_disc", [](const BillHeader& h) { return db::Variant(h.Pat_disc); }},
    {"Amount", [](const BillHeader& h) { return db::Variant(h.Amount); }},
    {"Followup_date", [](const BillHeader& h) { return db::Variant(h.Followup_date); }},
    {"Receipt_id", [](const BillHeader& h) { return db::Variant(h.Receipt_id); }},
    {"Deleted", [](const BillHeader& h) { return db::Variant(h.Deleted ? 1 : 0); }},
    {"VAT_B", [](const BillHeader& h) { return db::Variant(h.VAT_B); }},
};

}  // namespace

// Bill_type, User_id, iAdjust and IsPeriodic are not in the table, so headers that differ only
// there count as the same.
bool SameRewrittenColumns(const BillHeader& A, const BillHeader& B) {
  return std::all_of(std::begin(kRewritten), std::end(kRewritten),
                     [&](const RewrittenColumn& c) { return c.Of(A) == c.Of(B); });
}

// Builds the Set list and its values in step, in table order. If Total_Cost goes from 100 to 150
// and VAT_B from 0 to 7.5, the list is "Total_Cost = ?, VAT_B = ?" and the values are 150, 7.5,
// the bill type and the stored number.
void UpdateChangedBillColumns(db::Connection& Db, const BillHeader& H, const BillHeader& Stored) {
  std::string set;
  db::Row values;
  for (const RewrittenColumn& c : kRewritten) {
    db::Variant value = c.Of(H);
    if (value == c.Of(Stored)) continue;
    set += std::string(set.empty() ? "" : ", ") + c.Name + " = ?";
    values.push_back(std::move(value));
  }
  if (set.empty()) return;
  values.push_back(H.Bill_type);
  // The row still carries the stored number, even when H brings a new one.
  values.push_back(Stored.Bill_id);
  Db.ExecuteLater("Update Bills_a Set " + set + " Where Bill_type = ? And Bill_id = ?", values);
}

void InsertBillLine(db::Connection& Db, const BillHeader& H, const BillLine& L) {
  std::string columns = std::string("Bill_type, Bill_id, ") + kLineColumns;
  std::string markers = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
  db::Row values{H.Bill_type,
                 H.Bill_id,
                 L.Row_id,
                 L.Proc_id,
                 L.Qty,
                 L.Unit_price,
                 L.Cur_Proc_Cost,
                 L.Co_disc,
                 L.Pat_disc,
                 L.Followup_date,
                 L.Followup_done ? 1 : 0,
                 L.Proc_Time,
                 L.Proc_Type,
                 L.Tech_id,
                 L.VAT_Ratio,
                 L.VAT_B};
  // Columns, markers and values grow together by nine, on top of the sixteen each bill type
  // writes; one list out of step would make the insert fail.
  if (Insured(H)) {
    columns += std::string(", ") + kTermColumns;
    markers += ", ?, ?, ?, ?, ?, ?, ?, ?, ?";
    Append(values, TermValues(L.Terms));
  }
  Db.ExecuteLater("Insert Into Bills_b (" + columns + ") Values (" + markers + ")", values);
}

// Finds the line by bill and Row_id, so H.Bill_id must be the number the lines are stored under.
// Proc_Time is not in the Set list and keeps its stored value, whatever L holds.
void UpdateBillLine(db::Connection& Db, const BillHeader& H, const BillLine& L) {
  std::string sql =
      "Update Bills_b Set Proc_id = ?, Qty = ?, Unit_price = ?, Cur_Proc_Cost = ?, Co_disc = ?, "
      "Pat_disc = ?, Followup_date = ?, Followup_done = ?, Proc_Type = ?, Tech_id = ?, VAT_Ratio = ?, "
      "VAT_B = ?";
  db::Row values{L.Proc_id,   L.Qty,      L.Unit_price,    L.Cur_Proc_Cost,
                 L.Co_disc,   L.Pat_disc, L.Followup_date, L.Followup_done ? 1 : 0,
                 L.Proc_Type, L.Tech_id,  L.VAT_Ratio,     L.VAT_B};
  if (Insured(H)) {
    sql +=
        ", Is_Excepted = ?, Discount = ?, Bear_Percent = ?, Bear_Amount = ?, Coverage = ?, Max_Day_Bear = ?, "
        "Day_Coverage = ?, Year_Coverage = ?, Chronic_Year_Coverage = ?";
    Append(values, TermValues(L.Terms));
  }
  Append(values, db::Row{H.Bill_type, H.Bill_id, L.Row_id});
  Db.ExecuteLater(sql + " Where Bill_type = ? And Bill_id = ? And Row_id = ?", values);
}

int32_t NowHhmm() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The digits are hours and minutes, not a count of minutes: 14:07 gives 1407 and five past
  // midnight gives 5, so subtracting two such values does not give minutes.
  return tm.tm_hour * 100 + tm.tm_min;
}

}  // namespace billing
