/*
 * Runs two bill reports from one dialog class, with company_ deciding the filters, the bill kind,
 * the statement and the template. Printing turns the chosen filters into a condition, opens the
 * data set with it, adds the calculated columns row by row and hands the rows to the template. The
 * flag has to select condition and statement together, since the contract filters name a table
 * that only the company statement joins.
 */
#include "report_screens/patient_general/rep_409_429_bills.h"

#include "core/bill_kinds.h"
#include "core/date_texts.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/patient_general/patient_general_records.h"
#include "reports/date_title.h"

namespace report_screens {

// The functions read other columns of the same row by name, so the statement must supply
// Bill_time, Deleted and NetCost.
std::vector<TCalculatedField> RepBillsCalculated() {
  return {
      {"BillTimeStr",
       [](const TRowValue& row) {
         return db::Variant(core::IntTimeToStr(static_cast<int>(row("Bill_time").AsInt())));
       }},
      {"Cost",
       [](const TRowValue& row) {
         // A cancelled bill with a NetCost of 40 yields 0, so a sum over Cost leaves it out while
         // the row itself can still be shown.
         return row("Deleted").AsBool() ? db::Variant(db::Currency{})
                                        : db::Variant(row("NetCost").AsCurrency());
       }},
  };
}

// ClassID stays null in the company dialog, so code that reads it must check company_ first, as
// RunReport does.
TRepBills::TRepBills(web::Session& s, std::string name, web::Text caption, bool company)
    : TPatientGeneralDialog(s, std::move(name), std::move(caption)), company_(company) {
  AddDateRange();
  if (company)
    AddContractAndClass();
  else
    ClassID = AddCodeCombo(web::Text{.en = "Class", .ar = "الفئة"}, "ClassID", kCashClassesSql, "Class_id",
                           "Name_a", "Name_e");
  AddShowDeleted();
}

void TRepBills::RunReport() {
  RequireDateRange();
  int from = 0, to = 0;
  reports::TReportCondition where;
  where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
  if (company_) {
    where.AddBillKind("Bills_a.Bill_type", core::kInsuredBill);
    AddChosenCode(where, "Customer_Contracts.Contract_id", *Contractid);
    AddChosenCode(where, "Customer_Contracts.Contract_Class_id", *Classid);
  } else {
    where.AddBillKind("Bills_a.Bill_type", core::kCashBill);
    AddChosenCode(where, "Customers.Class_id", *ClassID);
  }
  std::string sql = company_ ? Rep429SQL() : Rep409SQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  // Both calls take the statement with "@1" still in it. If the data set does not open, nothing is
  // printed.
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  std::string title = reports::DateTitle(from, to);
  // Adds no condition to the statement: the choice is only passed to the template.
  bool showDeleted = ShowDeleted->Checked();
  PrintRowSets(company_ ? "429" : "409", {{"db", RowsWithCalculated(db, RepBillsCalculated())}},
               [&](report::ReportData& d) {
                 d.SetVariable("DateName", db::Variant(title));
                 d.SetVariable("ShowDeleted", db::Variant(showDeleted));
               });
  FocusDateButton();
}

TRep409::TRep409(web::Session& s)
    : TRepBills(s, "TRep409", {.en = "  Bills for normal patients", .ar = "فواتير المرضى العاديين"}, false) {}
TRep429::TRep429(web::Session& s)
    : TRepBills(s, "TRep429", {.en = "  Bills for compant patients", .ar = "فواتير مرضى الشركات"}, true) {}

void PrintRep409() {
  reports::OpenParameterReport<TRep409>(core::rights::Rep_409);
}
void PrintRep429() {
  reports::OpenParameterReport<TRep429>(core::rights::Rep_429);
}

}  // namespace report_screens
