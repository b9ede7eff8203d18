// Report 460_Claim: the bills the staging screen lists, line by line, grouped by insurer, ticked or not.
// Its data set "DBM" holds every column of the listed rows (eclaim_source.h) and "Checked"; "_Title" is the
// searched period ("" without dates).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/connection.h"

namespace report {
class MemoryRowSet;
class ReportData;
}  // namespace report

namespace accounts {

inline constexpr const char* kEClaimReportName = "460_Claim";

// The listed rows with their ticks (one per row) as the report's data set.
std::shared_ptr<report::MemoryRowSet> EClaimReportRows(const db::Result& Rows,
                                                       const std::vector<bool>& Ticks);

// Fills the report: "DBM" and "_Title" (the day text of one date, or "(from  --  to)"; "" without dates).
void FillEClaimReport(report::ReportData& Data, std::shared_ptr<report::MemoryRowSet> Rows, int32_t DateFrom,
                      int32_t DateTo);

}  // namespace accounts
