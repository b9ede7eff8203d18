#include "billing/invoices/edit_invoice.h"

#include "billing/invoices/invoice_texts.h"
#include "billing/pricing/insured_pricing.h"
#include "care/pickers/patient_pickers.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/screen_rights.h"
#include "core/service_prices.h"
#include "core/shared_routines.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace billing {

TEditInvoice::TEditInvoice(web::Session& session)
    : TInvoiceScreen(session, "EditInvoice", {"  Invoice", "  فاتورة"}, kInsuredBill) {}

bool TEditInvoice::Start(int32_t Bill_id, int32_t Contract, int32_t Class, std::string Card, int64_t Cust) {
  Cust_id = db::Currency::FromUnits(Cust);
  Contract_id = Contract;
  Contract_class_id = Class;
  Card_id = std::move(Card);
  Patient = core::ContractedCustInfoRec{};
  return OpenBill(Bill_id);
}

bool TEditInvoice::LoadPatient() {
  if (!core::GetContractedCustomerInfo(Contract_id, Patient, Cust_id)) return false;
  // A patient who is no member of the contract cannot be billed to it.
  if (Patient.Contract_Id < 1) {
    core::ShowMsg(this, core::LangText("معلومات المريض غير صحيحة.", "Incorrect patient information."));
    return false;
  }
  return true;
}

void TEditInvoice::ShowPatientInfo() {
  const bool arabic = session()->isArabic();
  lblPatient->setCaption(arabic || Patient.Cust_name_e.empty() ? Patient.Cust_name : Patient.Cust_name_e);
  lblFile->setCaption((arabic ? Patient.ContractName : Patient.ContractNameE) + " / " +
                      (arabic ? Patient.ClassName : Patient.ClassNameE) + " / " + Patient.Card_id);
  lblBalance->setCaption(Patient.BalanceStr);
}

void TEditInvoice::NewBillDefaults(BillHeader& h) {
  h.Contract_id = Patient.Contract_Id;
  h.Contract_class_id = Patient.Class_id;
}

std::optional<BillLine> TEditInvoice::PriceService(int32_t Proc_id, bool) {
  core::ContractedProcInfoRec terms;
  core::GetContractedProcInfo(Patient, Proc_id, terms);
  const pricing::PricingSettings settings = pricing::PricingSettingsOfSession();
  const pricing::InsuredUnitPrice price =
      pricing::CalcInsuredUnitPrice(terms, Patient.Contract_HasSpecialCost, settings);
  BillLine l;
  l.Proc_id = Proc_id;
  l.Qty = 1;
  l.Unit_price = price.Unit_price;
  l.Cur_Proc_Cost = price.Cur_Proc_Cost;
  l.VAT_Ratio = terms.Vat_Ratio;
  return l;
}

LineShareRule TEditInvoice::ShareRule() {
  return [this](const BillHeader& h, BillLine& l) {
    core::ContractedProcInfoRec terms;
    core::GetContractedProcInfo(Patient, l.Proc_id, terms);
    l.Co_disc = pricing::PriceInsuredLineShares(Patient, terms, h.Bill_date, {h.Bill_id, l.Row_id}, l.Qty,
                                                l.Unit_price, pricing::PricingSettingsOfSession())
                    .CompanyShare;
  };
}

void EditInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id, std::string Card_id,
                 int64_t Cust_id) {
  if (!core::CheckPermission("Edit_Invoice", "Open")) {
    core::RequirePermission("Edit_Invoice", "Open");
    return;
  }
  if (Cust_id < 0) return;
  auto open = [Bill_id](int64_t cust, int32_t contract, int32_t cls, std::string card) {
    care::ShowPatientLastVisit(
        [=](int, care::TLastPatientInfo&) {
          if (Bill_id < 0) return;
          auto& screen = web::CurrentSession().get<TEditInvoice>();
          if (screen.Start(Bill_id, contract, cls, card, cust)) screen.Show();
        },
        cust);
  };
  if (Cust_id > 0) {
    open(Cust_id, Contract_id, Contract_class_id, std::move(Card_id));
    return;
  }
  care::SelectContractedPatient([open](int result, care::TCompanyCustSelecTUniForm& picker) {
    if (result == web::mrOk && picker.Cust_id > 0)
      open(static_cast<int64_t>(picker.Cust_id), picker.Contract_id, picker.Contract_class_ID,
           picker.Contract_Card_ID);
  });
}

}  // namespace billing
