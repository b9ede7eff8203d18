// The printout of the user-log screen: one user's activity rows from secLog as a PDF, Arabic
// ("UserLog.fr3") or English ("eUserLog.fr3"), with the user's name and the searched period.
//
//   auto q = admin::UserLogQuery(userId, from, to);   // administration_records.h: the search (0 = no bound)
//   core::OpenDataSet(db, q.SQL, true, q.Params);
//   admin::PrintUserLog(db, from, to);                     // the Print button
#pragma once

#include <string>

#include "administration/administration_records.h"  // UserLogQuery, the search the printout prints

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace admin {

// "UserLog.fr3" for Arabic sessions, "eUserLog.fr3" for English ones.
std::string UserLogTemplateName(bool arabic);

// What the templates print besides the firm's header: the rows as "frxDBDataset1", the user's name
// (_UserName, from the first row) and the period (_Period).
void FillUserLogReport(report::ReportData& data, const lib::Tx60ADODataSet& rows, int dateFrom, int dateTo,
                       bool arabic);

// Loads the template of the session's language, fills it and shows the PDF. False when the template could
// not be loaded or the report not produced; the user has been told why.
bool PrintUserLog(const lib::Tx60ADODataSet& rows, int dateFrom, int dateTo);

}  // namespace admin
