/*
 * Lists one patient's invoices in a grid over an in-memory source and hands the chosen one to a
 * callback. SelectBill gets the session's form, fills the source and only then shows the dialog.
 * The buttons and a double click close it with a modal result, and the callback reads the current
 * row back through BillType and BillId. The cells are texts, so those two convert them to numbers
 * again.
 */
#include "accounts/patient_vouchers/select_bill.h"

#include <string>

#include "accounts/patient_vouchers/patient_voucher_records.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace accounts {

namespace {

// Cell positions in a row of Q: they must keep the order of the names given to Q in the
// constructor and of the texts pushed in LoadBills.
enum Field { kBillType, kBillId, kDate, kNameA, kNameE, kDebits, kCredits };

}  // namespace

TSelectBill::TSelectBill(web::Session& session)
    : web::Form(session, "TSelectBill"),
      Q({"Bill_type", "Bill_id", "Bill_datestr", "BillTypeNameA", "BillTypeNameE", "Debits", "Credits"}) {
  setCaption({.en = " Patient's unpaid bills", .ar = " فواتير المريض غير المسددة"});
  G = add<web::DbGrid>("G", &Q);
  G->setAlign(web::Align::Client);
  G->addColumn("Bill_datestr", {.en = "Date", .ar = "التاريخ"}, 100);
  G->addNameColumn("BillTypeNameE", "BillTypeNameA", {.en = "Bill type", .ar = "نوع الفاتورة"}, 140);
  G->addColumn("Bill_id", {.en = "Number", .ar = "الرقم"}, 80);
  G->addColumn("Debits", {.en = "Debits", .ar = "مدين"}, 100);
  G->addColumn("Credits", {.en = "Credits", .ar = "دائن"}, 100);
  G->OnDblClick.connect([this](web::DbGrid*) { Close(web::mrOk); });
  auto* bottom = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  btnOk = bottom->add<web::Button>("btnOk", web::Text{.en = "Ok", .ar = "موافق"});
  btnCancel = bottom->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  btnOk->OnClick.connect([this](web::Button*) { Close(web::mrOk); });
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });
  core::SetupForm(*this);
}

TSelectBill::~TSelectBill() {
  // Q is a member and is destroyed before the base form, to which the grid was added; detaching it
  // here keeps the grid from holding a source that is gone.
  G->setSource(nullptr);
}

void TSelectBill::LoadBills(int Kind, int64_t Cust_id) {
  std::vector<web::MemoryGridSource::Row> rows;
  for (const PatientBillRow& bill : ReadPatientBills(core::UniMainModule()->Conn, Kind, Cust_id)) {
    // An amount goes to one side, without its sign: a due of -20 shows as 20 under Credits, 70 as
    // 70 under Debits, and a settled invoice shows its zero under Debits.
    const bool overpaid = bill.Due < db::Currency();
    rows.push_back({std::to_string(bill.Bill_type), std::to_string(bill.Bill_id),
                    bill.Bill_date < 1 ? std::string() : core::IntDateToDashText(bill.Bill_date),
                    bill.BillTypeNameA, bill.BillTypeNameE, overpaid ? std::string() : bill.Due.ToString(),
                    overpaid ? (-bill.Due).ToString() : std::string()});
  }
  Q.setRows(std::move(rows));
}

int32_t TSelectBill::BillType() const {
  // A current row below 0 means none is chosen; the first row then stands in, so OK without a
  // selection takes the most recent invoice. BillId must apply the same fallback, or the kind and
  // the number would come from different rows.
  return Q.rowCount() == 0 ? 0 : std::stoi(Q.cellText(Q.currentRow() < 0 ? 0 : Q.currentRow(), kBillType));
}

int32_t TSelectBill::BillId() const {
  return Q.rowCount() == 0 ? 0 : std::stoi(Q.cellText(Q.currentRow() < 0 ? 0 : Q.currentRow(), kBillId));
}

void SelectBill(SelectBillCallback Callback, int Kind, int64_t Cust_id) {
  if (core::UniMainModule()->UserInfo.User_id == 0) return;  // nobody logged in: the picker closes at once
  TSelectBill& form = web::CurrentSession().get<TSelectBill>();
  form.LoadBills(Kind, Cust_id);
  core::ShowDialog(form, std::move(Callback));
}

}  // namespace accounts
