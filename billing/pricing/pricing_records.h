// The statements the pricing reads and writes the insured visit day with, and the one look-up of the cash
// pricing. A visit day is the patient's insured bills of one date under one contract, not cancelled; each
// statement binds its values in the order its markers stand (DayArgs, DayLinesArgs).
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/connection.h"

namespace core {
struct ContractedCustInfoRec;
}

namespace billing::pricing {

// The day's bills, with DayArgs: the patient, the contract, the insured type and the date.
db::Row DayArgs(const core::ContractedCustInfoRec& Patient, int32_t Bill_date);
// Their lines, with DayLinesArgs: the insured type, then DayArgs.
db::Row DayLinesArgs(const core::ContractedCustInfoRec& Patient, int32_t Bill_date);

// The day's stored lines with all their columns, in bill and line order (DayLinesArgs).
const std::string& DayLinesSql();
// Removes the day's lines (DayLinesArgs).
const std::string& DeleteDayLinesSql();
// The day's generated lines (Proc_id below 0): their bill and line numbers (DayLinesArgs).
const std::string& DayBearLinesSql();
// Removes the day's generated lines (DayLinesArgs).
const std::string& DeleteDayBearLinesSql();
// The day's bills with their totals, by number (DayArgs).
const std::string& DayBillsSql();
// The day's sums of Total_Cost and Co_disc, 0 when none (DayArgs).
const std::string& DayTotalsSql();

// A line written again with the columns named (comma-separated) and as many markers.
std::string InsertLineSql(const std::string& Columns, const std::string& Markers);
// Sum(VAT_B * Qty), Sum(Qty * Unit_price), Sum(Co_disc) over a bill's lines (Bill_type, Bill_id).
inline constexpr const char* kBillLineSumsSql =
    "Select Sum(VAT_B * Qty), Sum(Qty * Unit_price), Sum(Co_disc) From Bills_b Where (Bill_type = ?) and "
    "(Bill_id = ?)";
// A bill's totals (Total_Cost, Co_disc, VAT_B, then Bill_type, Bill_id).
inline constexpr const char* kSetBillTotalsSql =
    "Update Bills_a Set Total_Cost = ?, Co_disc = ?, VAT_B = ? Where (Bill_type = ?) and (Bill_id = ?)";

// Whether the service exists, through the session's guarded count (a failure is told and reads as none).
bool ServiceExists(int32_t Proc_id);

}  // namespace billing::pricing
