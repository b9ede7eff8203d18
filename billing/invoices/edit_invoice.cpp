/*
 * Shows and changes the bill of a patient covered by a contract. EditInvoice settles the patient
 * and membership through the launcher, then starts the screen, where Start keeps those values and
 * opens the bill. LoadPatient fills Patient, and the captions, a new bill's contract and class,
 * and the line prices are all taken from it. Posting and deleting go to the insured line routines,
 * which share the header H with the screen.
 */
#include "billing/invoices/edit_invoice.h"

#include "accounts/vouchers/voucher_refusal.h"
#include "billing/invoices/insured_lines.h"
#include "billing/invoices/invoice_launcher.h"
#include "billing/invoices/invoice_records.h"
#include "billing/invoices/invoice_texts.h"
#include "care/pickers/patient_pickers.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/rights_keys.h"
#include "core/service_prices.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace billing {

TEditInvoice::TEditInvoice(web::Session& session)
    : TEditInvoice(session, "EditInvoice", {.en = "  Invoice", .ar = "  فاتورة"}) {}

TEditInvoice::TEditInvoice(web::Session& session, std::string formName, web::Text caption)
    : TInvoiceScreen(session, std::move(formName), std::move(caption), kInsuredBill) {
  lblInsurer =
      HeaderBoxes->addField<web::Label>({.en = "Insurance company", .ar = "شركة التأمين"}, "lblInsurer");
}

// LoadPatient reads Cust_id and Contract_id, so they are set before OpenBill. SameDay is worked
// out after it, because it needs the opened bill's date.
bool TEditInvoice::Start(int32_t Bill_id, int32_t Contract, int32_t Class, std::string Card, int64_t Cust) {
  Cust_id = Cust;
  Contract_id = Contract;
  Contract_class_id = Class;
  Card_id = std::move(Card);
  Patient = core::ContractedCustInfoRec{};
  if (!OpenBill(Bill_id)) return false;
  // Only the visit day's bills are repriced: an earlier day's lines stay as they were billed.
  SameDay = StoredBill_id() == 0 || H.Bill_date == core::TodayInt();
  return true;
}

bool TEditInvoice::LoadPatient() {
  // A failed read ends here without a message; only a missing membership is told below.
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
  lblPatient->setCaption(web::NameText(Patient.Cust_name_e, Patient.Cust_name));
  lblFile->setCaption(web::Text::Same(web::PickName(Patient.ContractNameE, Patient.ContractName, arabic) +
                                      " / " + web::PickName(Patient.ClassNameE, Patient.ClassName, arabic) +
                                      " / " + Patient.Card_id));
  // The insurance company behind the contract; blank when the contract names none.
  lblInsurer->setCaption(ContractInsurerName(Patient.Contract_Id));
}

LineEditable TEditInvoice::Editable(const BillLine&, int32_t Group_id, bool StoredLine) const {
  // A stored insured line is never changed: it is deleted and entered again.
  if (StoredLine) return {};
  // On a new line, group 1 leaves only the code open, group 15 opens code, quantity and price, and
  // other groups open code and quantity.
  const InsuredLineEditable e = InsuredEditableColumns(Group_id);
  return {.Code = true, .Qty = e.Qty, .Price = e.Price};
}

void TEditInvoice::NewBillDefaults(BillHeader& h) {
  h.Contract_id = Patient.Contract_Id;
  h.Contract_class_id = Patient.Class_id;
}

// The offer price flag is ignored: an insured price comes from the contract terms alone.
std::optional<BillLine> TEditInvoice::PriceService(int32_t Proc_id, bool) {
  BillLine l;
  InvoiceResult r = PriceInsuredService(Patient, Proc_id, l);
  if (!r) {
    core::ShowMsg(this, r.Text(core::CurrentIsArabic()));
    return std::nullopt;
  }
  return l;
}

// PostInsuredLine prices a new line again under its locks; a typed quantity or price survives only
// where the group allows it.
InvoiceResult TEditInvoice::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostInsuredLine(core::UniMainModule()->Conn, Patient, H, Stored, L, Out);
}

// Once its checks pass, H is replaced by the stored header. With 50 paid and 30 now owed, OverPaid
// comes back true.
InvoiceResult TEditInvoice::DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid) {
  return DeleteInsuredLine(core::UniMainModule()->Conn, Patient, H, Row_id, Out, OverPaid);
}

void EditInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id, std::string Card_id,
                 int64_t Cust_id) {
  // The screen starts from the launcher's patient, not the arguments, since a Cust_id of 0 is
  // filled by the picker.
  LaunchInvoice(
      {core::rights::Edit_Invoice, InvoicePayer::Insured, Bill_id},
      {Cust_id, Contract_id, Contract_class_id, std::move(Card_id)}, [Bill_id](const InvoicePatient& p) {
        StartInvoiceScreen<TEditInvoice>(Bill_id, p.Contract_id, p.Contract_class_id, p.Card_id, p.Cust_id);
      });
}

}  // namespace billing
