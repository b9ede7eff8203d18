/*
 * Reads the catalogue's rows into a dataset and prints them as report 425, stopping without a
 * printout if the rows cannot be opened.
 */
#include "masterdata/laboratory/rep_425.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "reports/report_screen.h"

namespace masterdata {

void PrintRep425() {
  reports::CheckPrintRight(core::rights::Rep_425, false);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep425SQL())) return;
  reports::PrintReport("425", {{"db", &db}});
}

}  // namespace masterdata
