// The day lists of the reception: the day's bills ("402", from the front desk), the day's analyses and
// radiology reports ("424", from the analysis front desk and waiting list) and a list of reservations
// ("423", from the reservations screen).
//
//   report_screens::PrintRep402(report_screens::Rep402SQL(), {db::Variant(day)});   // the statement shown
//   report_screens::PrintRep424(day);
//   report_screens::PrintRep423({"Reservations.Trans_date = ?", {db::Variant(day)}}, dayText);
//
// Rights: the "Open" right of "Rep_402" and "Rep_424" (nothing is printed without it, silently); the
// reservations list is not checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/criteria.h"
#include "platform/db/variant.h"

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// Each gives true when the PDF is shown.
// Statement: the front desk's statement of the day's bills with its bound values (Rep402SQL's columns).
bool PrintRep402(const std::string& Statement, const std::vector<db::Variant>& Params = {});
// Cust_id other than 0: that patient's rows of the day only.
bool PrintRep424(int Date, int64_t Cust_id = 0);
// Condition: program text over Reservations and the joined tables with "?" markers and its values; empty
// lists every reservation. Title is printed as given.
bool PrintRep423(const core::TSqlCriteria& Condition, const std::string& Title);

// "db" with BillTimeStr and Cost (0 for a cancelled bill, else NetCost); DateName is the day of the first
// row.
void FillRep402Report(report::ReportData& data, const lib::Tx60ADODataSet& db);
// "db" with Trans_Type (the kind's name), TimeStr and CancelledMark ("Cancelled" for cancelled work, else
// empty); DateName is the day of the first row.
void FillRep424Report(report::ReportData& data, const lib::Tx60ADODataSet& db);
// "db" with Transtime and TransTimeStr (the time as text); _Title as given.
void FillRep423Report(report::ReportData& data, const lib::Tx60ADODataSet& db, const std::string& Title);

}  // namespace report_screens
