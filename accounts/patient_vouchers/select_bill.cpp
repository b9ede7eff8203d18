#include "accounts/patient_vouchers/select_bill.h"

#include <string>

#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/money_sql.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace accounts {

namespace {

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
  G->setSource(nullptr);
}

void TSelectBill::LoadBills(int Kind, int64_t Cust_id) {
  std::string sql =
      "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, "
      "(Total_cost - Co_disc - Pat_disc - Amount) As Dues, BillTypes.Name_a As BillTypeNameA, "
      "BillTypes.Name_e As BillTypeNameE From Bills_a Inner Join BillTypes On Bills_a.Bill_type = "
      "BillTypes.Item_id Where (Cust_id = ?) And (Deleted = 0) ";
  if (Kind == 0) sql += "And " + core::MoneyCompare("Total_cost - Co_disc - Pat_disc", "<", "Amount") + " ";
  if (Kind == 1) sql += "And " + core::MoneyCompare("Total_cost - Co_disc - Pat_disc", ">", "Amount") + " ";
  sql += "Order By Bills_a.Bill_date DESC, Bills_a.Bill_time DESC";
  std::vector<web::MemoryGridSource::Row> rows;
  db::Result r = core::UniMainModule()->Conn.Database().Query(sql, db::Row{Cust_id});
  for (const db::Row& row : r.rows) {
    const int date = static_cast<int>(row[2].AsInt());
    const db::Currency due = row[3].AsCurrency();
    const bool overpaid = due < db::Currency();
    rows.push_back({row[0].AsText(), row[1].AsText(),
                    date < 1 ? std::string() : core::IntDateToDashText(date), row[4].AsText(),
                    row[5].AsText(), overpaid ? std::string() : due.ToString(),
                    overpaid ? (-due).ToString() : std::string()});
  }
  Q.setRows(std::move(rows));
}

int32_t TSelectBill::BillType() const {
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
