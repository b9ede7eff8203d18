/*
 * Shows one bill, its lines and the patient's balance in a modal dialog that the session keeps and
 * reuses. The two narrow launchers build a condition and pass it with an order to
 * ShowLastPatientInfo, which fills the dialog before showing it. Fill reads the header row into
 * db2 first, because the type and number found there are the keys of the lines query on dbLines.
 * Both keys stay on the dialog for the callback to read, and Fill leaves them 0 when it finds no
 * bill.
 */
#include "care/pickers/last_patient_info.h"

#include <string>

#include "care/pat_history/pat_history_records.h"
#include "care/pickers/patient_pickers.h"
#include "care/pickers/picker_texts.h"
#include "care/pickers/pickers_records.h"
#include "core/field_values.h"
#include "core/kit/dialog_launcher.h"
#include "core/patient_records.h"
#include "core/uni_main_module.h"
#include "masterdata/class_members/class_member_texts.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

namespace {

// What the invoice launchers ask for: the newest bill first. Date, then time and number, so that two bills of
// one day always give the same answer.
constexpr const char* kNewestFirst = "Bills_a.Bill_date DESC, Bills_a.Bill_time DESC, Bills_a.Bill_id DESC";

// An empty text stands for no row, so that a missing bill cannot be taken for one whose amount is
// zero.
std::string AmountText(const lib::Tx60ADODataSet& ds, const char* column) {
  return HasRow(ds) ? core::FieldAsCurr(ds, column).ToString() : "";
}

}  // namespace

TLastPatientInfo::TLastPatientInfo(web::Session& session)
    : core::TListForm(session, "LastPatientInfo",
                      {.en = " Last Consultation Information", .ar = " معلومات آخر زيارة"}) {
  AddLookupList(db2, "db2");
  AddLookupList(dbLines, "dbLines");

  auto* header = add<web::FieldGrid>("pnlHeader", 4);
  header->setAlign(web::Align::Top);
  lblCust_name = header->addWide<web::Label>({.en = "Patient name:", .ar = "اسم المريض:"}, "lblCust_name");
  lblFile_id = header->addField<web::Label>({.en = "File no.:", .ar = "رقم الملف:"}, "lblFile_id");
  lblBill_date = header->addField<web::Label>({.en = "Date:", .ar = "التاريخ:"}, "lblBill_date");
  lblBill_type = header->addField<web::Label>({.en = "Invoice type:", .ar = "نوع الفاتورة:"}, "lblBill_type");
  lblBill_id = header->addField<web::Label>({.en = "Invoice no.:", .ar = "رقم الفاتورة:"}, "lblBill_id");
  lblNetCost = header->addField<web::Label>({.en = "Total:", .ar = "الإجمالي:"}, "lblNetCost");
  lblAmount = header->addField<web::Label>({.en = "Paid:", .ar = "المدفوع:"}, "lblAmount");
  lblDoctor = header->addField<web::Label>({.en = "Doctor:", .ar = "الطبيب:"}, "lblDoctor");
  lblBalance = header->addField<web::Label>({.en = "Balance:", .ar = "الرصيد:"}, "lblBalance");

  auto* bottom = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  btnOK = bottom->add<web::Button>("btnOK", web::Text{.en = "OK", .ar = "موافق"});
  // OK is all the dialog asks: Enter gives it, and the invoice the launcher opens follows.
  btnOK->setDefault(true);
  btnOK->OnClick.connect([this](web::Button*) { Close(web::mrOk); });

  G = AddListGrid(*this, "G", dbLines, false);
  G->addColumn("Proc_id", {.en = "#", .ar = "#"}, 60);
  // addNameColumn takes the English column first, while LanguageText takes the Arabic one first;
  // swapping them would compile and show the wrong language.
  G->addNameColumn("Name_e", "Name_a", {.en = "Consult\\Procedure", .ar = "الكشف\\الإجراء"}, 260);
  G->addNameColumn("TechName_e", "TechName_a", {.en = "Technical", .ar = "الفني"}, 180);
}

void TLastPatientInfo::ClearLabels() {
  for (web::Label* label : {lblCust_name, lblFile_id, lblBill_date, lblBill_type, lblBill_id, lblNetCost,
                            lblAmount, lblDoctor, lblBalance})
    label->setCaption(web::Text::Same(""));
}

void TLastPatientInfo::Fill(const core::TSqlCriteria& Where, std::string_view OrderText, int64_t Cust_id) {
  // The dialog object outlives each showing, so the old bill is wiped before the query runs; the
  // early return below then leaves no trace of it.
  Bill_type = Bill_id = 0;
  ClearLabels();
  // A query that does not open and one that opens without rows end the same way. The lines are
  // closed here because they may still be those of a bill shown earlier.
  if (!OpenListRows(db2, LastBillSql(Where, OrderText), Where.Params) || !HasRow(db2)) {
    if (dbLines.Active()) dbLines.Close();
    return;
  }
  Bill_type = static_cast<int32_t>(core::FieldAsInt(db2, "Bill_type"));
  Bill_id = static_cast<int32_t>(core::FieldAsInt(db2, "Bill_id"));
  // LanguageText has already chosen the language, so Same gives the label that one text for both.
  lblCust_name->setCaption(web::Text::Same(LanguageText(db2, "Cust_name", "Cust_name_e")));
  lblFile_id->setCaption(web::Text::Same(core::FieldAsTrimmedText(db2, "File_id")));
  lblBill_date->setCaption(web::Text::Same(masterdata::DateColumnText(db2, "Bill_date")));
  lblBill_type->setCaption(web::Text::Same(LanguageText(db2, "BillTypeA", "BillTypeE")));
  lblBill_id->setCaption(web::Text::Same(std::to_string(Bill_id)));
  lblNetCost->setCaption(web::Text::Same(AmountText(db2, "NetCost")));
  lblAmount->setCaption(web::Text::Same(AmountText(db2, "Amount")));
  lblDoctor->setCaption(web::Text::Same(LanguageText(db2, "DocNameA", "DocNameE")));
  // The balance follows the Cust_id passed in, not the bill's own patient column, so the caller
  // must pass the patient the bill belongs to.
  lblBalance->setCaption(web::Text::Same(core::BalanceText(0, 0, Cust_id)));
  // Values are bound by position, number before type, to match the markers of BillLinesSql: bill
  // 120 of type 2 sends 120, then 2.
  const db::Variant keys[] = {Bill_id, Bill_type};
  OpenListRows(dbLines, BillLinesSql(), keys);
}

void ShowLastPatientInfo(LastPatientInfoCallback Callback, const core::TSqlCriteria& Where,
                         std::string_view OrderText, int64_t Cust_id) {
  auto& dialog = web::CurrentSession().get<TLastPatientInfo>();
  // The session has one such dialog, and refilling it on screen would change the bill under the
  // user. A call made meanwhile ends here, and its callback is not called.
  if (dialog.Showing()) return;
  const core::TUniMainModule* module = core::UniMainModule();
  // Nobody logged in: nothing is read and the dialog closes as it opens.
  if (module && module->UserInfo.User_id != 0) dialog.Fill(Where, OrderText, Cust_id);
  core::ShowDialog(dialog, std::move(Callback));
}

void ShowPatientLastVisit(LastPatientInfoCallback Callback, int64_t Cust_id) {
  if (Cust_id <= 0) return;
  // The patient number serves twice: bound in the condition that finds the bill, and passed on for
  // the balance.
  ShowLastPatientInfo(std::move(Callback), {"Bills_a.Cust_id = ?", {Cust_id}}, kNewestFirst, Cust_id);
}

// Only the bill number narrows the search; Cust_id feeds the balance. Should two bill types both
// have a number 57, the order picks the newer one.
void ShowBillLastVisit(LastPatientInfoCallback Callback, int32_t Bill_id, int64_t Cust_id) {
  ShowLastPatientInfo(std::move(Callback), {"Bills_a.Bill_id = ?", {Bill_id}}, kNewestFirst, Cust_id);
}

}  // namespace care
