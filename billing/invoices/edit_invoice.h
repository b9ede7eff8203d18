// TEditInvoice (" Invoice", screen key "Edit_Invoice"): the insured patient's bill (Bill_type 2), its lines
// priced from the patient's contract class: the unit price after the contract's discount and the company's
// share under the class's and the service's caps (billing/pricing/insured_pricing.h).
//
//   billing::EditInvoice(0, contractId, classId, cardId, custId);   // a new bill under the membership
//   billing::EditInvoice(0, 0, 0, "", 0);                            // the insured-patient picker first
#pragma once

#include <cstdint>
#include <string>

#include "billing/invoices/invoice_screen.h"
#include "core/contracted_cust_info_rec.h"

namespace billing {

class TEditInvoice : public TInvoiceScreen {
 public:
  explicit TEditInvoice(web::Session& session);
  // A screen derived from this one (the periodic insured invoice) under its own name and caption.
  TEditInvoice(web::Session& session, std::string formName, web::Text caption);
  bool Start(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id, std::string Card_id,
             int64_t Cust_id);

  core::ContractedCustInfoRec Patient;
  int32_t Contract_id = 0;
  int32_t Contract_class_id = 0;
  std::string Card_id;
  // The bill is of today (or new): only then may its lines be deleted.
  bool SameDay = true;
  web::Label* lblInsurer = nullptr;

 protected:
  bool LoadPatient() override;
  void ShowPatientInfo() override;
  void NewBillDefaults(BillHeader& h) override;
  std::optional<BillLine> PriceService(int32_t Proc_id, bool UseOfferPrice) override;
  InvoiceResult PostLine(BillLine& L, SaveOutcome& Out) override;
  InvoiceResult DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid) override;
  LineEditable Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const override;
  bool MayDeleteLines() const override { return SameDay; }
};

// The launcher: the screen's "Open" right; Cust_id 0 opens the insured-patient picker first (its contract,
// class and card are then used); the patient's last visit is shown, then the screen.
void EditInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id, std::string Card_id,
                 int64_t Cust_id);

}  // namespace billing
