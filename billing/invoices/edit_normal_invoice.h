// TEditNormalInvoiceForm ("Normal Patient Invoice", screen key "Edit_Normal_Invoice"): the cash patient's
// bill (Bill_type 1), its lines priced from the service list and the patient's cash discount class.
//
//   billing::EditNormalInvoice(0, doctorId, custId);   // a new bill of the patient, the doctor preset
//   billing::EditNormalInvoice(billId, 0, custId);     // an existing bill
//   billing::EditNormalInvoice(0, 0, 0);               // the patient picker first
#pragma once

#include <cstdint>

#include "billing/invoices/invoice_screen.h"
#include "core/cust_info_rec.h"

namespace billing {

class TEditNormalInvoiceForm : public TInvoiceScreen {
 public:
  explicit TEditNormalInvoiceForm(web::Session& session);
  // The launcher's values, then OpenBill.
  bool Start(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);

  // The current line's discount as a whole percentage of its amount (the "Discount %" prompt's result):
  // only for a patient without a discount class, whose discounts are given by hand.
  void ApplyLineDiscountPercent(int64_t Percent);

  core::CustInfoRec Patient;

 protected:
  bool LoadPatient() override;
  void ShowPatientInfo() override;
  void NewBillDefaults(BillHeader& h) override;
  std::optional<BillLine> PriceService(int32_t Proc_id, bool UseOfferPrice) override;
  InvoiceResult PostLine(BillLine& L, SaveOutcome& Out) override;
};

// The launcher: the screen's "Open" right; Cust_id 0 opens the patient picker first; the patient's last
// visit is shown, then the screen (Bill_id 0 a new bill; a negative Bill_id or Cust_id opens nothing).
void EditNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);

}  // namespace billing
