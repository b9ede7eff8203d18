// One bill as the invoice screens save it: its header (Bills_a) and its lines (Bills_b), read and written
// column for column. Bill_type 1 is a cash ("normal") patient's bill, 2 an insured ("company") patient's.
// Money is exact to four decimals; dates are Gregorian yyyymmdd integers, times hhmm.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"

#include "billing/pricing/insured_line_terms.h"
#include "core/bill_kinds.h"
#include "platform/db/currency.h"

namespace db {
class Connection;
}

namespace billing {

using core::kCashBill;
using core::kInsuredBill;

struct BillHeader {
  int32_t Bill_type = kCashBill;
  int32_t Bill_id = 0;  // 0 on a new bill: numbered at its first save
  int32_t Bill_date = 0;
  int32_t Bill_time = 0;
  int32_t Duty_type = -1;
  int32_t Doctor_id = 0;
  int32_t Clinic_id = 0;
  int64_t Cust_id = 0;
  int32_t Contract_id = 0;
  int32_t Contract_class_id = 0;
  db::Currency Total_Cost;  // lines' Qty x Unit_price plus the VAT, rounded by the bill type's rounding
  db::Currency Co_disc;     // insured: the company's share
  db::Currency Pat_disc;    // cash: the patient's discount
  db::Currency Amount;      // paid so far (kept by the vouchers of the bill)
  int32_t Followup_date = 0;
  int32_t Receipt_id = 0;
  int32_t User_id = 0;
  bool Deleted = false;
  int32_t iAdjust = 0;
  db::Currency VAT_B;
  // A course of sessions (billing/periodic): its rights are the periodic screens'. Written when the bill
  // is made, never changed.
  bool IsPeriodic = false;

  // What the patient owes for the bill: insured Total_Cost - Co_disc, cash Total_Cost - Pat_disc.
  db::Currency Net() const { return Total_Cost - Co_disc - Pat_disc; }
  // Still to pay.
  db::Currency Due() const { return Net() - Amount; }
};

struct BillLine {
  int32_t Row_id = 0;  // 0 on a new line: numbered when first posted
  int32_t Proc_id = 0;
  int32_t Qty = 1;
  db::Currency Unit_price;
  db::Currency Cur_Proc_Cost;
  db::Currency Co_disc;   // insured: company share of the whole line
  db::Currency Pat_disc;  // cash: patient discount of the whole line
  int32_t Followup_date = 0;
  bool Followup_done = false;
  int32_t Proc_Time = 0;
  int32_t Proc_Type = -1;  // 2 consultation (service group 1), 1 other service, -1 none
  int32_t Tech_id = 0;
  db::Currency VAT_Ratio;
  db::Currency VAT_B;  // VAT of one unit
  // Insured lines: the contract terms the line was priced with (written only on insured bills, so a cash
  // line keeps the columns' defaults).
  pricing::InsuredLineTerms Terms;

  db::Currency Gross() const { return Unit_price * Qty; }
  // Cash: Gross + Qty x VAT_B - Pat_disc; insured: Gross + Qty x VAT_B - Co_disc.
  db::Currency PatientPart() const { return Gross() + VAT_B * Qty - Pat_disc - Co_disc; }
};

// The header as stored; HasNulls (when given) tells whether a column read was NULL (read as 0, or -1 for
// Duty_type), which a rewrite of the row would store as that value.
std::optional<BillHeader> LoadBillHeader(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         bool* HasNulls = nullptr);
// The same with more values read in the same statement: Extra are select-list expressions over the header
// row (Bills_a aliased "a") and the tables From joins to it, ExtraParams the values of Extra's markers and
// then of From's; they come back in Extras, in their order.
std::optional<BillHeader> LoadBillHeader(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         std::string_view Extra, std::string_view From,
                                         std::vector<db::Variant> ExtraParams,
                                         std::vector<db::Variant>& Extras, bool* HasNulls = nullptr);
std::vector<BillLine> LoadBillLines(db::Connection& Db, int32_t Bill_type, int32_t Bill_id);

// Writes. Callers run them inside their save's transaction, which sends them with its next statement
// (ExecuteLater): a failure is raised there, or by the commit, and the transaction cannot commit.
void InsertBillHeader(db::Connection& Db, const BillHeader& H);
// Rewrites the stored row of (H.Bill_type, OldBill_id), its number included (a renumbered bill), leaving
// its User_id and iAdjust as they are.
void UpdateBillHeader(db::Connection& Db, const BillHeader& H, int32_t OldBill_id);
// Whether UpdateBillHeader would write the same values into a row holding B as it does for A.
bool SameRewrittenColumns(const BillHeader& A, const BillHeader& B);
// Writes into the row stored as Stored (read whole, without NULLs) only the columns of UpdateBillHeader
// whose values H changes; nothing when none. A line post changes the totals alone: rewriting the number,
// the patient, the dates and the doctor as well made SQLite rewrite every index of the bills for each line.
void UpdateChangedBillColumns(db::Connection& Db, const BillHeader& H, const BillHeader& Stored);
void InsertBillLine(db::Connection& Db, const BillHeader& H, const BillLine& L);
void UpdateBillLine(db::Connection& Db, const BillHeader& H, const BillLine& L);

// Today (Gregorian yyyymmdd) and the local time of day as hhmm.
int32_t NowHhmm();

}  // namespace billing
