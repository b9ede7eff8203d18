// TEditNormalInvoiceForm ("Normal Patient Invoice", screen key "Edit_Normal_Invoice"): the cash patient's
// bill (Bill_type 1), its lines priced from the service list and the patient's cash discount class. A patient
// without a class may be given a discount by hand: on a line (typed, or through the two prompts) or on the
// whole bill (the amount and percentage boxes, while no line carries a discount).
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
  // A screen derived from this one (the periodic cash invoice) under its own name and caption.
  TEditNormalInvoiceForm(web::Session& session, std::string formName, web::Text caption);
  // The launcher's values, then OpenBill.
  bool Start(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);

  // The current line's discount from the "Discount %" prompt: Percent (a whole number) of the line.
  void ApplyLineDiscountPercent(int64_t Percent);
  // The current line's discount from the "Discount percentage" prompt: Percent (1 to 100) of the line,
  // made a whole amount.
  void ApplyLineDiscountByPrompt(db::Currency Percent);
  // Asks that prompt for the current line ("No cost exist." for a line without a price).
  void AskLineDiscountPercentage();

  core::CustInfoRec Patient;
  web::Edit* xPat_disc = nullptr;  // the bill's discount, an amount
  web::Edit* xpatDiscp = nullptr;  // the same as a percentage of the total
  web::Button *btnDiscountAmount = nullptr, *btnLineDiscount = nullptr;

 protected:
  bool LoadPatient() override;
  void ShowPatientInfo() override;
  void NewBillDefaults(BillHeader& h) override;
  std::optional<BillLine> PriceService(int32_t Proc_id, bool UseOfferPrice) override;
  InvoiceResult PostLine(BillLine& L, SaveOutcome& Out) override;
  LineEditable Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const override;
  void LineTyped(BillLine& L) override;
  void ShowBillExtras() override;
  void ReadExtras(BillHeader& h) override;
  bool LinesMayChange(const std::function<void()>& Later) override;

 private:
  bool ManualDiscounts() const { return Patient.Class_id == 0; }
  // The current line's discount by hand (a patient without a class; a line with a price).
  void ApplyLineDiscount(const std::function<db::Currency(const BillLine&)>& Discount);
  void BillPercentTyped();
  void BillAmountTyped();
};

// The launcher: the screen's "Open" right; Cust_id 0 opens the patient picker first; the patient's last
// visit is shown, then the screen (Bill_id 0 a new bill; a negative Bill_id or Cust_id opens nothing).
void EditNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);

}  // namespace billing
