#include "billing/invoices/edit_normal_invoice.h"

#include "billing/invoices/invoice_texts.h"
#include "billing/pricing/cash_pricing.h"
#include "care/pickers/patient_pickers.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace billing {

TEditNormalInvoiceForm::TEditNormalInvoiceForm(web::Session& session)
    : TInvoiceScreen(session, "EditNormalInvoiceForm", {"Normal Patient Invoice", "فاتورة مريض نقدي"}, kCashBill) {}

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
  lblPatient->setCaption(web::Text(arabic || Patient.Cust_name_e.empty() ? Patient.Cust_name : Patient.Cust_name_e));
  lblFile->setCaption(web::Text(Patient.FileTypeName + " (" + std::to_string(Patient.File_id) + ")"));
  lblBalance->setCaption(web::Text(Patient.BalanceStr));
}

void TEditNormalInvoiceForm::NewBillDefaults(BillHeader& h) { h.Doctor_id = Doctor_id; }

std::optional<BillLine> TEditNormalInvoiceForm::PriceService(int32_t Proc_id, bool UseOfferPrice) {
  std::optional<pricing::CashLinePrice> price =
      pricing::PriceCashService(Patient, Proc_id, UseOfferPrice, pricing::PricingSettingsOfSession());
  if (!price) {
    core::ShowMsg(this, core::LangText(texts::kCashBadService.Arabic, texts::kCashBadService.English));
    return std::nullopt;
  }
  BillLine l;
  l.Proc_id = Proc_id;
  l.Qty = 1;
  l.Unit_price = price->Unit_price;
  l.Pat_disc = price->Pat_disc;
  l.VAT_Ratio = price->VAT_Ratio;
  return l;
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
