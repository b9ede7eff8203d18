/*
 * Prints the voucher lists of cash and of contracted patients from one dialog class, switched by
 * contracted_. The constructor creates only the controls its variant needs, and RunReport reads
 * them under the same flag, so the two must change together. Each filter adds to one condition,
 * which is then applied to the statement of that variant.
 */
#include "report_screens/patient_general/rep_412_430_receipts.h"

#include "core/bill_kinds.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "report_screens/patient_general/patient_general_records.h"
#include "reports/date_title.h"

namespace report_screens {

TRepReceipts::TRepReceipts(web::Session& s, std::string name, web::Text caption, bool contracted)
    : TPatientGeneralDialog(s, std::move(name), std::move(caption)), contracted_(contracted) {
  AddDateRange();
  // The position in this list is the voucher type's index in Type and in the ticked array, so the
  // order matters. The contracted dialog shows the first three, which means new entries cannot
  // simply be put in front.
  static const web::Text kTypes[] = {{.en = "Collecting slip", .ar = "سند قبض"},
                                     {.en = "Outlay slip", .ar = "سند صرف"},
                                     {.en = "Adjustment", .ar = "تسوية"},
                                     {.en = "Cash deposit", .ar = "إيداع نقدي"},
                                     {.en = "Cash draw", .ar = "سحب نقدي"}};
  auto* types = add<web::FieldGrid>("gTypes", contracted ? 3 : 5);
  types->setAlign(web::Align::Top);
  // In the contracted dialog Type[3] and Type[4] are never assigned and keep their null.
  for (size_t t = 0; t < (contracted ? 3u : 5u); ++t)
    Type[t] = types->add<web::CheckBox>("Type" + std::to_string(t), kTypes[t]);
  AddPatientPicker(true);
  File_type = AddCodeCombo(web::Text{.en = "File type", .ar = "نوع الملف"}, "File_type", kFileTypesSql,
                           "Item_id", "Name_a", "Name_e");
  File_id = Filters()->addField<web::Edit>(web::Text{.en = "File numbers", .ar = "أرقام الملفات"}, "File_id");
  if (contracted)
    AddContractAndClass();
  else
    Class_id = AddCodeCombo(web::Text{.en = "Class", .ar = "الفئة"}, "Class_id", kCashClassesSql, "Class_id",
                            "Name_a", "Name_e");
  AddShowDeleted();
}

void TRepReceipts::RunReport() {
  RequireDateRange();
  int from = 0, to = 0;
  reports::TReportCondition where;
  where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
  // The array has five entries in both variants. The null test comes first, so a box that was not
  // created counts as not ticked instead of being read.
  std::array<bool, 5> ticked{};
  for (size_t t = 0; t < ticked.size(); ++t) ticked[t] = Type[t] && Type[t]->Checked();
  where.AddVoucherTypes(ticked);
  // A picked patient 25 is passed as "25"; a number of 0 or less becomes an empty text. The text
  // of the name box is passed along in both cases.
  int64_t patient = PatientNumber();
  where.AddPatient("Vouchers.Cust_id", patient > 0 ? std::to_string(patient) : "", Cust_name_->Text());
  AddChosenCode(where, "Customers.File_type", *File_type);
  where.AddFileNumbers("Customers.File_id", File_id->Text());
  // Customer_Contracts is joined only by Rep430SQL, so these filters would make the cash statement
  // fail. The bill kind is tested on the voucher's own Bill_type, which both statements have.
  if (contracted_) {
    AddChosenCode(where, "Customer_Contracts.Contract_id", *Contractid);
    AddChosenCode(where, "Customer_Contracts.Contract_Class_id", *Classid);
    where.AddBillKind("Vouchers.Bill_type", core::kInsuredBill);
  } else {
    AddChosenCode(where, "Customers.Class_id", *Class_id);
    where.AddBillKind("Vouchers.Bill_type", core::kCashBill);
  }
  std::string sql = contracted_ ? Rep430SQL() : Rep412SQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  std::string title = reports::DateTitle(from, to);
  bool showDeleted = ShowDeleted->Checked();
  // The data set goes to the template directly, as no calculated columns are needed. The variable
  // names start with an underscore here, unlike those of the bill reports, and the lambda may hold
  // references because title and showDeleted outlive the call.
  reports::PrintReport(
      contracted_ ? "430" : "412", {{"db", &db}},
      [&](report::ReportData& d) {
        d.SetVariable("_DateName", db::Variant(title));
        d.SetVariable("_ShowDeleted", db::Variant(showDeleted));
      },
      core::UniMainModule()->SetupData.Printer[2]);
  FocusDateButton();
}

TRep412::TRep412(web::Session& s)
    : TRepReceipts(s, "TRep412",
                   {.en = "  Receipts normal patients report", .ar = "تقرير مقبوضات المرضى العاديين"},
                   false) {}
TRep430::TRep430(web::Session& s)
    : TRepReceipts(s, "TRep430",
                   {.en = "  Receipts contracted patients report", .ar = "تقرير مقبوضات مرضى الشركات"},
                   true) {}

void PrintRep412() {
  reports::OpenParameterReport<TRep412>(core::rights::Rep_412);
}
void PrintRep430() {
  reports::OpenParameterReport<TRep430>(core::rights::Rep_430);
}

}  // namespace report_screens
