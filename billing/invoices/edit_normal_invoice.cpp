#include "billing/invoices/edit_normal_invoice.h"

#include "accounts/vouchers/voucher_refusal.h"
#include "billing/invoices/cash_lines.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/pricing/cash_pricing.h"
#include "care/pickers/patient_pickers.h"
#include "core/ask_for_form.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace billing {
namespace {

lib::Tx11AdoConnection& UniConn() {
  return core::UniMainModule()->Conn;
}

}  // namespace

TEditNormalInvoiceForm::TEditNormalInvoiceForm(web::Session& session)
    : TInvoiceScreen(session, "EditNormalInvoiceForm", {"Normal Patient Invoice", "فاتورة مريض نقدي"},
                     kCashBill) {
  auto* discount = Toolbar->add<web::SpeedButton>("btnLineDiscount", web::Text("Discount %", "نسبة الخصم"));
  discount->OnClick.connect([this](web::Button*) {
    const std::string caption =
        core::LangText(texts::kCashDiscountPercent.Arabic, texts::kCashDiscountPercent.English);
    core::AskForInteger(
        [this](core::TUniFormAskFor& prompt, int result) {
          if (result == web::mrOk) ApplyLineDiscountPercent(prompt.F1->AsInteger());
        },
        caption, caption, 0, 0, 100);
  });
}

void TEditNormalInvoiceForm::ApplyLineDiscountPercent(int64_t Percent) {
  if (!masterdata::HasCurrentRow(dbLines) || StoredBill_id() < 1 || Patient.Class_id != 0) return;
  const int32_t row = static_cast<int32_t>(core::FieldAsInt(dbLines, "Row_id"));
  for (BillLine l : LoadBillLines(UniConn().Database(), kCashBill, StoredBill_id())) {
    if (l.Row_id != row) continue;
    if (l.Unit_price == db::Currency()) {
      core::ShowMsg(this, core::LangText(texts::kCashNoCost.Arabic, texts::kCashNoCost.English));
      return;
    }
    l.Pat_disc = pricing::LineDiscountFromWholePercent(l.Unit_price, l.Qty, Percent);
    SaveOutcome out;
    InvoiceResult r = PostLine(l, out);
    OpenListData();
    accounts::ShowUnlessDone(r, this);
  }
}

bool TEditNormalInvoiceForm::Start(int32_t Bill_id, int32_t Doctor, int64_t Cust) {
  Cust_id = db::Currency::FromUnits(Cust);
  Doctor_id = Doctor;
  Patient = core::CustInfoRec{};
  return OpenBill(Bill_id);
}

bool TEditNormalInvoiceForm::LoadPatient() {
  // An existing bill is shown for its own patient.
  return core::GetCustomerInfo(Patient, 1, Cust_id);
}

void TEditNormalInvoiceForm::ShowPatientInfo() {
  const bool arabic = session()->isArabic();
  lblPatient->setCaption(
      web::Text(arabic || Patient.Cust_name_e.empty() ? Patient.Cust_name : Patient.Cust_name_e));
  lblFile->setCaption(web::Text(Patient.FileTypeName + " (" + std::to_string(Patient.File_id) + ")"));
  lblBalance->setCaption(web::Text(Patient.BalanceStr));
}

void TEditNormalInvoiceForm::NewBillDefaults(BillHeader& h) {
  h.Doctor_id = Doctor_id;
}

std::optional<BillLine> TEditNormalInvoiceForm::PriceService(int32_t Proc_id, bool UseOfferPrice) {
  BillLine l;
  InvoiceResult r = PriceCashServiceLine(Patient, Proc_id, UseOfferPrice, l);
  if (!r) {
    accounts::ShowUnlessDone(r, this);
    return std::nullopt;
  }
  return l;
}

InvoiceResult TEditNormalInvoiceForm::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostCashLine(UniConn(), Patient, H, StoredBill_id(), L, Out);
}

void EditNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
  if (!core::CheckPermission("Edit_Normal_Invoice", "Open")) {
    core::RequirePermission("Edit_Normal_Invoice", "Open");
    return;
  }
  if (Cust_id < 0) return;
  auto open = [Bill_id, Doctor_id](int64_t cust) {
    care::ShowPatientLastVisit(
        [Bill_id, Doctor_id, cust](int, care::TLastPatientInfo&) {
          if (Bill_id < 0) return;
          auto& screen = web::CurrentSession().get<TEditNormalInvoiceForm>();
          if (screen.Start(Bill_id, Doctor_id, cust)) screen.Show();
        },
        cust);
  };
  if (Cust_id > 0) {
    open(Cust_id);
    return;
  }
  care::SelectPatient([open](int result, care::TCustSelecTUniForm& picker) {
    if (result == web::mrOk && picker.Cust_id > 0) open(static_cast<int64_t>(picker.Cust_id));
  });
}

}  // namespace billing
