/*
 * Prints the two receivables reports straight from a fixed query, with no dialog and no filters.
 * Both entry points share one helper, which stops at the first step that fails: the right, then
 * the query.
 */
#include "report_screens/clinic_doctor/rep_419_420_receivables.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"
#include "reports/report_screen.h"

namespace report_screens {
namespace {

// The query's rows reach the template under the name "db".
void PrintAtOnce(const char* key, const char* templateName, const std::string& sql) {
  if (!reports::CheckPrintRight(key, true)) return;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, sql)) return;
  reports::PrintReport(templateName, {{"db", &db}});
}

}  // namespace

void PrintRep419() {
  PrintAtOnce(core::rights::Rep_419, "419", Rep419SQL());
}
void PrintRep420() {
  PrintAtOnce(core::rights::Rep_420, "420", Rep420SQL());
}

}  // namespace report_screens
