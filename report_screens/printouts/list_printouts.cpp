#include "report_screens/printouts/list_printouts.h"

#include <array>

#include "core/date_texts.h"
#include "core/money_sql.h"
#include "core/report_dataset.h"
#include "core/rights_keys.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "report_screens/printouts/printout_support.h"
#include "reports/date_title.h"
#include "reports/report_screen.h"

namespace report_screens {

std::string Rep404SQL() {
  return "Select Vouchers.Trans_type, Vouchers.Trans_id, Vouchers.Trans_date, Vouchers.Trans_time, "
         "Vouchers.Bill_type, Vouchers.Bill_id, Vouchers.Cust_id, Vouchers.Debits, Vouchers.Credits, "
         "Vouchers.Deleted, VoucherTypes.Name_a As TransTypeA, VoucherTypes.Name_e As TransTypeE, "
         "Customers.Cust_name, Customers.Cust_name_e, Customers.File_type, Customers.File_id, "
         "FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE "
         "From Vouchers Left Join VoucherTypes On VoucherTypes.Item_id = Vouchers.Trans_type "
         "Left Join Customers On Customers.Cust_id = Vouchers.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Where Vouchers.Trans_date = ? Order By Vouchers.Trans_time Desc, Vouchers.Trans_id Desc";
}

std::string Rep401SQL(std::string_view Order) {
  // The caller's sort column is matched against the list's own columns, so no text of it reaches the
  // statement.
  static constexpr std::array<std::string_view, 6> kColumns = {"Cust_name",     "Cust_id",       "File_id",
                                                               "FileTypeNameA", "FileTypeNameE", "Due"};
  std::string order = "Cust_name";
  for (auto c : kColumns)
    if (core::SameText(c, Order)) order = std::string(c);
  return "Select Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeNameA, "
         "FileTypes.Name_e As FileTypeNameE, "
         "Customers.File_id, Customers.Debits - Customers.Credits As Due, Customers.Cust_id "
         "From Customers Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Where " +
         core::MoneyCompare("Customers.Debits", ">", "Customers.Credits") + " Order By " + order +
         ", Cust_id";
}

std::string Rep400SQL() {
  return "Select Proc_b.Proc_id, Proc_b.Group_id, Proc_b.Name_a, Proc_b.Name_e, Proc_b.Cost, "
         "Proc_b.Is_active, "
         "Proc_a.Name_a As GroupNameA, Proc_a.Name_e As GroupNameE "
         "From Proc_b Left Join Proc_a On Proc_a.Item_id = Proc_b.Group_id Order By Proc_b.Group_id, "
         "Proc_b.Proc_id";
}

std::string Rep432SQL() {
  return "Select Labs.Lab_Id, Labs.NameA As LabNameA, Labs.NameE As LabNameE, Lab_Tests.Test_ID, "
         "Lab_Tests.NameA As TestNameA, Lab_Tests.NameE As TestNameE, Lab_Tests.Price "
         "From Labs Left Join Lab_Tests On Labs.Lab_Id = Lab_Tests.Lab_ID Order By Labs.Lab_Id, "
         "Lab_Tests.Test_ID";
}

void FillRep404Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int Date) {
  data.AddDataSet(
      "db",
      RowsWithCalcFields(db, {"TransTimeStr", "Db", "Cr", "PatientName"}, [](const report::RowCursor& row) {
        bool cancelled = row.Field("Deleted").AsBool();
        std::vector<db::Variant> v{db::Variant(core::IntTimeToStr(RowInt(row, "Trans_time")))};
        v.push_back(cancelled ? db::Variant() : db::Variant(RowMoney(row, "Debits")));
        v.push_back(cancelled ? db::Variant() : db::Variant(RowMoney(row, "Credits")));
        v.push_back(PatientName(row));
        return v;
      }));
  data.SetVariable("_Title", db::Variant(reports::DateTitle(Date, Date)));
}

void FillRep401Report(report::ReportData& data, const lib::Tx60ADODataSet& db) {
  data.AddDataSet(
      "db", RowsWithCalcFields(db, {"Debits", "Credits", "PatientName"}, [](const report::RowCursor& row) {
        db::Currency due = RowMoney(row, "Due");
        if (due.Raw() < 0)
          return std::vector<db::Variant>{db::Variant(), db::Variant(-due), PatientName(row)};
        return std::vector<db::Variant>{db::Variant(due), db::Variant(), PatientName(row)};
      }));
}

bool PrintRep404(int Date) {
  if (!reports::CheckPrintRight(core::rights::Rep_404, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep404SQL(), {db::Variant(Date)})) return false;
  // The day's list keeps the template's own printer.
  return reports::PrintReport(
      "404", {}, [&](report::ReportData& d) { FillRep404Report(d, db, Date); }, -1);
}

bool PrintRep401(std::string_view Order) {
  reports::CheckPrintRight(core::rights::Rep_401, false);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep401SQL(Order))) return false;
  return reports::PrintReport(
      "401", {}, [&](report::ReportData& d) { FillRep401Report(d, db); }, ReportPrinter());
}

bool PrintRep400() {
  if (!reports::CheckPrintRight(core::rights::Rep_400, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep400SQL())) return false;
  return reports::PrintReport("400", {{"db", &db}}, {}, ReportPrinter());
}

bool PrintRep432() {
  if (!reports::CheckPrintRight(core::rights::Rep_432, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep432SQL())) return false;
  return reports::PrintReport("432", {{"db", &db}}, {}, ReportPrinter());
}

}  // namespace report_screens
