/*
 * Prints the user log rows already loaded in a dataset, using the template for the current
 * language and adding the user name and period as report variables.
 */
#include "administration/user_log_print.h"

#include <optional>

#include "core/date_texts.h"
#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report.h"

namespace admin {

std::string UserLogTemplateName(bool arabic) {
  return arabic ? "UserLog.fr3" : "eUserLog.fr3";
}

namespace {

// A date of 0 means no limit on that side: with just dateTo set the text is "To ..." without a
// leading space, and with neither it is "All dates".
std::string PeriodText(int dateFrom, int dateTo, bool arabic) {
  std::string text;
  if (dateFrom != 0) text = std::string(arabic ? "من " : "From ") + core::IntDateToStr(dateFrom);
  if (dateTo != 0) {
    if (!text.empty()) text += " ";
    text += std::string(arabic ? "إلى " : "To ") + core::IntDateToStr(dateTo);
  }
  if (text.empty()) text = arabic ? "كل التواريخ" : "All dates";
  return text;
}

}  // namespace

void FillUserLogReport(report::ReportData& data, const lib::Tx60ADODataSet& rows, int dateFrom, int dateTo,
                       bool arabic) {
  auto set = core::DataSetRows(rows);
  std::string userName;
  // The first row is enough because the log lists a single user; an empty log leaves the name
  // blank.
  if (set->RowCount() > 0) userName = lib::VarToText(report::RowCursor{set.get(), 0}.Field("User_name"));
  data.AddDataSet("frxDBDataset1", set);
  data.SetVariable("_UserName", db::Variant(userName));
  data.SetVariable("_Period", db::Variant(PeriodText(dateFrom, dateTo, arabic)));
}

bool PrintUserLog(const lib::Tx60ADODataSet& rows, int dateFrom, int dateTo) {
  bool arabic = core::CurrentIsArabic();
  std::optional<report::Report> rep;
  // Without a template there is nothing to fill, so false is returned before the rows are read.
  if (!core::LoadReportFile(rep, UserLogTemplateName(arabic))) return false;
  FillUserLogReport(rep->Data(), rows, dateFrom, dateTo, arabic);
  return core::DataFrTools().MyFrxShow(*rep);
}

}  // namespace admin
