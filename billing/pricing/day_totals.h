// An insured patient's visit day: everything the patient and the company already carry on the patient's
// insured bills of one date under one contract counts against the daily caps of the next line. This unit
// reads the day's totals and lines, works out the generated line that brings the patient's payment up to
// the class's fixed daily amount, removes those generated lines, and prices the whole day again without one
// line so that the lines after it get the caps they would have had without it.
//
// Reads go through the session connection with bound values. Every routine that writes runs in one
// transaction (part of the caller's when there is one), under the patient's lock (which every writer of the
// patient's bills takes, core/ledger_posting.h): the day's lines, the re-totalled bills and the patient's
// ledger change together or not at all, and a failure is reported with the database's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "billing/pricing/insured_pricing.h"
#include "billing/pricing/pricing_settings.h"
#include "core/contracted_cust_info_rec.h"
#include "core/contracted_proc_info_rec.h"
#include "platform/db/currency.h"
#include "platform/web/text.h"

namespace billing::pricing {

struct DayTotals {
  db::Currency DayTotalCost;     // Total_Cost of the day's bills (VAT included)
  db::Currency DayCompanyShare;  // their Co_disc
  db::Currency DayPatientShare;  // DayTotalCost - DayCompanyShare
};

// The totals of the patient's non-deleted insured bills under the patient's contract dated Bill_date.
DayTotals LoadDayTotals(const core::ContractedCustInfoRec& Patient, int32_t Bill_date);

// One of the patient's insured lines of the day as kept in memory by the insured invoice screen.
struct PatientProc {
  core::ContractedProcInfoRec ProcInfo;  // current terms of the service (cleared for a generated line)
  int32_t Bill_id = 0;
  int32_t RowID = 0;
  int32_t Proc_id = 0;  // below 0: a generated day-bear line
  int32_t ProcType = 0;
  int32_t Qty = 1;
  db::Currency UnitPrice;
  int32_t ProcTime = 0;
  int32_t Tech_ID = 0;
  bool Is_Excepted = false;
  db::Currency Discount, Bear_Percent, Bear_Amount, Coverage, Max_Day_Bear, Year_Coverage,
      Chronic_Year_Coverage, Day_Coverage;
};

// The day's lines in bill and line order, each with its service's current terms.
std::vector<PatientProc> LoadTodayServices(const core::ContractedCustInfoRec& Patient, int32_t Bill_date);

// Adds a posted line to the day list: after the last entry of its bill when the bill has entries, else at
// the end. An entry with the same bill and line replaces the one in the list.
void AddTodayService(std::vector<PatientProc>& DayList, PatientProc Entry);

// The generated day-bear line's values: Proc_id -1, Proc_Type -1, Qty 1, no company share.
struct DayBearLine {
  int32_t Proc_id = -1;
  int32_t Proc_Type = -1;
  int32_t Qty = 1;
  db::Currency Unit_price;  // Max_Day_Bear - DayPatientShare
  db::Currency Co_disc;
};
// The generated line due for the day, if any: only for a class whose Max_Day_Bear is a fixed daily payment
// (Max_Day_Bear at least 0 and IsMaxDayBear off), a day with lines, and a patient who pays less than
// Max_Day_Bear so far.
std::optional<DayBearLine> DayBearLineDue(const core::ContractedCustInfoRec& Patient, bool DayHasLines,
                                          const DayTotals& Totals);
// The same with the day's totals read from the stored bills.
std::optional<DayBearLine> DayBearLineDue(const core::ContractedCustInfoRec& Patient, int32_t Bill_date,
                                          bool DayHasLines);

struct DayWriteResult {
  bool Ok = true;
  bool Changed = false;  // something was written
  std::string Error;     // the database's message when not Ok (for the log)
  web::Text Told;        // what the user is told when not Ok: the failure's kind and its log reference
};

// Deletes the day's generated lines, then re-totals the day's bills and moves the patient's ledger
// (RepostDayBills). Nothing is written when the day has no generated line (Changed false).
DayWriteResult RemoveDayBearLines(const core::ContractedCustInfoRec& Patient, int32_t Bill_date);

// Prices the day again without the line (Bill_id, Row_id): the day's lines are read, deleted and written back
// one by one in bill and line order with fresh shares and VAT (every other column as it was), the skipped
// line is left out, and the day's bills are re-totalled with the patient's ledger. A generated line keeps no
// company share. DayList receives the day's lines as they now stand.
DayWriteResult RecalcDayLines(const core::ContractedCustInfoRec& Patient, int32_t Bill_date, int32_t Bill_id,
                              int32_t Row_id, const PricingSettings& Settings,
                              std::vector<PatientProc>& DayList);

// Re-totals each of the day's bills from its lines (VAT_B = sum of VAT_B x Qty, Total_Cost = sum of
// Qty x Unit_price + VAT_B rounded by the insured rounding, Co_disc = sum of the lines' Co_disc) and posts
// the change of the patient's part (Total_Cost - Co_disc) of the day to the patient's ledger.
DayWriteResult RepostDayBills(const core::ContractedCustInfoRec& Patient, int32_t Bill_date);

}  // namespace billing::pricing
