// The periodic invoices: the cash (TEditNormalPeriodicProcs, "Normal Periodic Procs", screen key
// "Edit_Normal_PeriodicProcs") and the insured (TEditInsurPeriodicInvoice, "Insurance Periodic Invoice",
// screen key "Edit_InsurPeriodic_Invoice") bills of a course of sessions. They are the invoice screens with
// these differences: a posted line is never changed (it is deleted and entered again while none of its
// sessions is done), every post plans the line's sessions in the same transaction and marks the bill
// periodic, a deleted line takes its sessions ("All procedures will be deleted." asked first), there is no
// "Collect All", a post leaves the posted line selected with its sessions (no empty line follows; "New
// line" opens one), and the sessions of the current line are shown beside the lines (line_sessions_panel.h).
//
//   billing::EditNormalPeriodicProcs(0, doctorId, custId);              // a new cash course
//   billing::EditInsurPeriodicInvoice(0, contract, cls, card, custId);  // a new insured course
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "billing/invoices/edit_invoice.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/periodic/line_sessions_panel.h"

namespace billing {

// Base: the cash or the insured invoice screen.
template <class Base>
class TPeriodicInvoice : public Base {
 public:
  TPeriodicInvoice(web::Session& session, std::string formName, web::Text caption, const char* ScreenKey);
  std::unique_ptr<TLineSessionsPanel> Sessions;

 protected:
  void NewBillDefaults(BillHeader& h) override;
  InvoiceResult PostLine(BillLine& L, SaveOutcome& Out) override;
  LineEditable Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const override;
  // Space on a posted line does nothing: posted lines are not changed from the grid.
  void SpaceInLines(const std::string& field) override;
  void LinesShown() override;
  web::Text DeleteLineQuestion() const override;
  // A post leaves the posted line selected with its sessions; "New line" (Insert) opens the next.
  bool NewLineAfterPost() const override { return false; }
};

// The cash course also differs from the cash invoice: no discount on the whole bill nor by a whole percent
// (a line's discount is its amount or the "Discount percentage" prompt), Cancel drops only the line being
// entered, and Print prints the stored receipt, enabled only once the bill has one. Adding a line asks the
// screen's "Edit" right (invoice_lines.h).
class TEditNormalPeriodicProcs : public TPeriodicInvoice<TEditNormalInvoiceForm> {
 public:
  explicit TEditNormalPeriodicProcs(web::Session& session);
  void CancelChanges() override;
  void Print() override;

 protected:
  void ShowBillExtras() override;
  // Space in the discount column asks the "Discount percentage" prompt.
  void SpaceInLines(const std::string& field) override;
  // The header's discount is its lines' discounts: nothing is typed for the whole bill.
  void ReadExtras(BillHeader&) override {}
  bool LinesMayChange(const std::function<void()>&) override { return true; }
};

// The insured course also differs from the insured invoice: the screen's "Edit" right is the only one it
// asks (a stored course opened without it is only looked at), and the visit day keeps its generated line
// whatever the class's IsMaxDayBear says (insured_lines.h).
class TEditInsurPeriodicInvoice : public TPeriodicInvoice<TEditInvoice> {
 public:
  explicit TEditInsurPeriodicInvoice(web::Session& session);
};

// The launchers, as the invoice screens' (their own "Open" right; Cust_id 0 picks the patient first; the
// patient's last visit, then the screen).
void EditNormalPeriodicProcs(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);
void EditInsurPeriodicInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                              std::string Card_id, int64_t Cust_id);

}  // namespace billing
