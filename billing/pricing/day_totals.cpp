/*
 * Keeps one insured patient's day consistent: reads its lines and totals, works out the line that
 * tops the patient's share up to the daily maximum, and rewrites lines and bills after a change.
 * RemoveDayBearLines, RecalcDayLines and RepostDayBills each run inside InOneTransaction and lock
 * the patient first. They change lines, where needed, and then call RepostDay, which sums the
 * stored lines into bill totals and posts the difference to the ledger. LoadDayTotals and
 * LoadTodayServices keep an error on the connection and return an empty result, while the writers
 * report through DayWriteResult.
 */
#include "billing/pricing/day_totals.h"

#include <exception>
#include <string>
#include <utility>

#include "billing/pricing/line_vat.h"
#include "billing/pricing/pricing_records.h"
#include "core/bill_kinds.h"
#include "core/data_access.h"
#include "core/invoice_rounding.h"
#include "core/ledger_calls.h"
#include "core/ledger_posting.h"
#include "core/messages.h"
#include "core/service_prices.h"
#include "core/text_match.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace billing::pricing {
namespace {

// The day's stored lines with all their columns, in bill and line order. Errors reach the caller.
db::Result QueryDayLines(db::Connection& Db, const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  return Db.Query(DayLinesSql(), DayLinesArgs(Patient, Bill_date));
}

// A column the result lacks yields the shared empty variant; it is static so that the returned
// reference stays valid.
const db::Variant& Col(const db::Result& r, const db::Row& row, std::string_view name) {
  static const db::Variant none;
  const int i = r.ColumnIndex(name);
  return i < 0 ? none : row[static_cast<size_t>(i)];
}

PatientProc EntryOf(const db::Result& r, const db::Row& row, const core::ContractedCustInfoRec& Patient) {
  PatientProc e;
  e.Bill_id = static_cast<int32_t>(Col(r, row, "Bill_id").AsInt());
  e.RowID = static_cast<int32_t>(Col(r, row, "Row_id").AsInt());
  e.Proc_id = static_cast<int32_t>(Col(r, row, "Proc_id").AsInt());
  e.ProcType = static_cast<int32_t>(Col(r, row, "Proc_Type").AsInt());
  e.Qty = static_cast<int32_t>(Col(r, row, "Qty").AsInt());
  e.UnitPrice = Col(r, row, "Unit_price").AsCurrency();
  e.ProcTime = static_cast<int32_t>(Col(r, row, "Proc_Time").AsInt());
  e.Tech_ID = static_cast<int32_t>(Col(r, row, "Tech_id").AsInt());
  e.Is_Excepted = Col(r, row, "Is_Excepted").AsBool();
  e.Discount = Col(r, row, "Discount").AsCurrency();
  e.Bear_Percent = Col(r, row, "Bear_Percent").AsCurrency();
  e.Bear_Amount = Col(r, row, "Bear_Amount").AsCurrency();
  e.Coverage = Col(r, row, "Coverage").AsCurrency();
  e.Max_Day_Bear = Col(r, row, "Max_Day_Bear").AsCurrency();
  e.Year_Coverage = Col(r, row, "Year_Coverage").AsCurrency();
  e.Chronic_Year_Coverage = Col(r, row, "Chronic_Year_Coverage").AsCurrency();
  e.Day_Coverage = Col(r, row, "Day_Coverage").AsCurrency();
  // The stored coverage columns above describe the line as it was written, while ProcInfo holds
  // the terms looked up now; RecalcDayLines prices from ProcInfo.
  if (e.Proc_id > 0) {
    core::GetContractedProcInfo(Patient, e.Proc_id, e.ProcInfo);
  } else {
    // A generated line has no terms of its own.
    e.ProcInfo.Proc_id = e.Proc_id;
    e.ProcInfo.Group_id = -1;
  }
  return e;
}

std::vector<PatientProc> EntriesOf(const db::Result& r, const core::ContractedCustInfoRec& Patient) {
  std::vector<PatientProc> list;
  list.reserve(r.rows.size());
  // One entry per row in the same order: RecalcDayLines pairs entries[i] with lines.rows[i].
  for (const db::Row& row : r.rows) list.push_back(EntryOf(r, row, Patient));
  return list;
}

// Writes a line again with all its columns as they were except the shares and the VAT.
void ReinsertLine(db::Connection& Db, const db::Result& r, const db::Row& row, db::Currency Co_disc,
                  db::Currency Vat_Ratio, db::Currency VAT_B) {
  std::string columns;
  std::string markers;
  db::Row values;
  values.reserve(r.columns.size());
  for (size_t i = 0; i < r.columns.size(); ++i) {
    const std::string& name = r.columns[i].name;
    db::Variant v = row[i];
    // Pat_disc is cleared because RecalcDayLines counts the patient's part as price less company
    // share, with no discount taken off.
    if (core::SameText(name, "Co_disc"))
      v = Co_disc;
    else if (core::SameText(name, "Pat_disc"))
      v = kZero;
    else if (core::SameText(name, "VAT_Ratio"))
      v = Vat_Ratio;
    else if (core::SameText(name, "VAT_B"))
      v = VAT_B;
    if (!columns.empty()) {
      columns += ", ";
      markers += ", ";
    }
    columns += name;
    markers += "?";
    values.push_back(std::move(v));
  }
  Db.Execute(InsertLineSql(columns, markers), values);
}

// RepostDayBills inside the caller's transaction; throws on failure.
void RepostDay(db::Connection& Db, const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  const db::Result bills = Db.Query(DayBillsSql(), DayArgs(Patient, Bill_date));
  db::Currency oldSum;
  db::Currency newSum;
  for (const db::Row& bill : bills.rows) {
    const db::Variant id = bill[1];
    oldSum += bill[2].AsCurrency() - bill[3].AsCurrency();
    const db::Row key{core::kInsuredBill, id};
    const db::Result sums = Db.Query(kBillLineSumsSql, key);
    const db::Row& s = sums.rows.at(0);
    const db::Currency vat = s[0].AsCurrency().Round(4);
    // Rounded as every other total of an insured bill is, so a repriced bill reads as if posted afresh.
    const db::Currency total = core::RoundInsuranceInvoiceAmount(s[1].AsCurrency() + vat);
    const db::Currency company = s[2].AsCurrency();
    newSum += total - company;
    Db.Execute(kSetBillTotalsSql, db::Row{total, company, vat, core::kInsuredBill, id});
  }
  // Only the difference is posted: bills that left the patient 100 and now leave 80 post -20. With
  // no difference the ledger is not touched, and a refused posting throws so that the new bill
  // totals are rolled back too.
  const db::Currency change = newSum - oldSum;
  if (change != kZero &&
      !core::UpdateCustLedger(Bill_date, Bill_date, Patient.Cust_id, Patient.Cust_id, change, kZero, false)) {
    throw db::Error("The patient's ledger could not be updated.");
  }
}

// Runs Work in one transaction on the session connection (part of the caller's when there is one); a
// failure rolls all of it back, and leaves a caller's transaction unable to commit.
template <typename Work>
DayWriteResult InOneTransaction(Work&& work) {
  DayWriteResult out;
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (!conn) {
    out.Ok = false;
    out.Error = "The database is not connected.";
    out.Told = core::FailureMessage(db::Error(failure::Kind::Unreachable, out.Error), "Day lines");
    return out;
  }
  try {
    db::Connection& Db = conn->Database();
    db::Transaction t(Db, db::Transaction::Joined);
    out.Changed = work(Db);
    t.Commit();
  } catch (const std::exception& e) {
    out.Ok = false;
    // Changed may already be true if Commit was the step that failed, so it is cleared here.
    out.Changed = false;
    out.Error = e.what();
    out.Told = core::FailureMessage(e, "Day lines");
  }
  return out;
}

}  // namespace

DayTotals LoadDayTotals(const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  DayTotals t;
  // Both sums in one statement; a failure reads as nothing, with its message kept, as DSum's do.
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (!conn) return t;
  try {
    const db::Row sums = conn->Database().Query(DayTotalsSql(), DayArgs(Patient, Bill_date)).rows.at(0);
    t.DayTotalCost = sums[0].AsCurrency();
    t.DayCompanyShare = sums[1].AsCurrency();
  } catch (const std::exception& e) {
    conn->KeepError(e);
  }
  t.DayPatientShare = t.DayTotalCost - t.DayCompanyShare;
  return t;
}

std::vector<PatientProc> LoadTodayServices(const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (!conn) return {};
  try {
    return EntriesOf(QueryDayLines(conn->Database(), Patient, Bill_date), Patient);
  } catch (const std::exception& e) {
    conn->KeepError(e);
    // The caller sees the same empty list as for a day without lines; only the error kept on the
    // connection tells them apart.
    return {};
  }
}

// A line already listed, by bill and row number, is replaced in place. A new one goes after the
// last line of its bill, or at the end when the bill is not listed yet: with bills 5, 5, 7 a new
// line of bill 5 becomes the third entry.
void AddTodayService(std::vector<PatientProc>& DayList, PatientProc Entry) {
  for (PatientProc& e : DayList) {
    if (e.Bill_id == Entry.Bill_id && e.RowID == Entry.RowID) {
      e = std::move(Entry);
      return;
    }
  }
  auto at = DayList.end();
  for (auto it = DayList.begin(); it != DayList.end(); ++it) {
    if (it->Bill_id == Entry.Bill_id) at = it + 1;
  }
  DayList.insert(at, std::move(Entry));
}

// The line makes up what the patient's share lacks of Max_Day_Bear: a maximum of 50 with 30
// already borne gives a Unit_price of 20. At or above the maximum, for a negative maximum, or when
// IsMaxDayBear is set, no line is due.
std::optional<DayBearLine> DayBearLineDue(const core::ContractedCustInfoRec& Patient, bool DayHasLines,
                                          const DayTotals& Totals) {
  if (Patient.IsMaxDayBear || !DayHasLines || Patient.Max_Day_Bear < kZero) return std::nullopt;
  if (Patient.Max_Day_Bear <= Totals.DayPatientShare) return std::nullopt;
  DayBearLine line;
  line.Unit_price = Patient.Max_Day_Bear - Totals.DayPatientShare;
  return line;
}

std::optional<DayBearLine> DayBearLineDue(const core::ContractedCustInfoRec& Patient, int32_t Bill_date,
                                          bool DayHasLines) {
  // These tests repeat those of the other overload so that the totals are read from the database
  // only when they can matter.
  if (Patient.IsMaxDayBear || !DayHasLines || Patient.Max_Day_Bear < kZero) return std::nullopt;
  return DayBearLineDue(Patient, DayHasLines, LoadDayTotals(Patient, Bill_date));
}

DayWriteResult RemoveDayBearLines(const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  return InOneTransaction([&](db::Connection& Db) {
    // Locked before the lines are read, so that another writer taking the same lock cannot change
    // the day between the reading and the rewrite.
    core::LockPatients(Db, {Patient.Cust_id});
    const db::Result found = Db.Query(DayBearLinesSql(), DayLinesArgs(Patient, Bill_date));
    if (found.rows.empty()) return false;
    Db.Execute(DeleteDayBearLinesSql(), DayLinesArgs(Patient, Bill_date));
    RepostDay(Db, Patient, Bill_date);
    return true;
  });
}

// Reads the day, deletes its lines, then writes them back one at a time with shares computed anew.
// The line named by Bill_id and Row_id is not written back, so it is gone from the day afterwards.
DayWriteResult RecalcDayLines(const core::ContractedCustInfoRec& Patient, int32_t Bill_date, int32_t Bill_id,
                              int32_t Row_id, const PricingSettings& Settings,
                              std::vector<PatientProc>& DayList) {
  DayWriteResult out = InOneTransaction([&](db::Connection& Db) {
    core::LockPatients(Db, {Patient.Cust_id});
    const db::Result lines = QueryDayLines(Db, Patient, Bill_date);
    const std::vector<PatientProc> entries = EntriesOf(lines, Patient);
    Db.Execute(DeleteDayLinesSql(), DayLinesArgs(Patient, Bill_date));

    // The day is counted again as its lines are written back, so each line meets the caps it would have met
    // had the skipped line never been there. The patient's count includes VAT, as the stored totals do.
    db::Currency dayPatient;
    db::Currency dayCompany;
    for (size_t i = 0; i < entries.size(); ++i) {
      const PatientProc& e = entries[i];
      if (e.Bill_id == Bill_id && e.RowID == Row_id) continue;
      // Stays zero for a generated line, so the patient bears the whole of it.
      db::Currency company;
      if (e.Proc_id > 0) {
        const ShareCounts counts =
            ReadShareCountsOverDay(Patient, e.ProcInfo, Bill_date, InsuredLineKey{}, dayPatient, dayCompany);
        company = CalcLineShares(e.ProcInfo, Patient, e.Qty, e.UnitPrice, counts, Settings).CompanyShare;
      }
      const db::Currency vatRatio = e.ProcInfo.Vat_Ratio;
      const db::Currency vat = CalcDayLineVat(vatRatio, e.UnitPrice, e.Qty, kZero, company, Settings.Vat);
      ReinsertLine(Db, lines, lines.rows[i], company, vatRatio, vat);
      // Added only once the line is priced, so the next line sees them. VAT is per unit, hence vat
      // * Qty: for 2 units at 100 with a company share of 160 and VAT of 3, the patient's count
      // grows by 200 - 160 + 6 = 46 and the company's by 160.
      dayCompany += company;
      dayPatient += e.UnitPrice * e.Qty - company + vat * e.Qty;
    }
    // Has to follow the loop, since the bill totals are summed from the lines stored by then.
    RepostDay(Db, Patient, Bill_date);
    return true;
  });
  // The caller's list is replaced only after success; after a failure it stays as it was passed
  // in.
  if (out.Ok) DayList = LoadTodayServices(Patient, Bill_date);
  return out;
}

DayWriteResult RepostDayBills(const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  return InOneTransaction([&](db::Connection& Db) {
    core::LockPatients(Db, {Patient.Cust_id});
    RepostDay(Db, Patient, Bill_date);
    return true;
  });
}

}  // namespace billing::pricing
