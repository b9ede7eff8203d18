/*
 * Shows and changes a cash patient's bill, with a discount either on its lines or on the bill as a
 * whole. Patient decides which line discounts apply: without a class they are given by hand
 * through typing or the two prompts, and with one LineTyped works them out from the service's
 * terms. The amount and percentage boxes mirror each other, but only the amount is read into the
 * header, by ReadExtras. ShowBillExtras opens or closes those boxes, and LinesMayChange asks
 * before a line change costs the bill its own discount.
 */
#include "billing/invoices/edit_normal_invoice.h"

#include "accounts/vouchers/voucher_refusal.h"
#include "billing/invoices/cash_lines.h"
#include "billing/invoices/invoice_launcher.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/main_connection.h"
#include "billing/pricing/cash_pricing.h"
#include "care/pickers/patient_pickers.h"
#include "core/ask_for_form.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/proc_info_rec.h"
#include "core/rights_keys.h"
#include "core/service_prices.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace billing {
TEditNormalInvoiceForm::TEditNormalInvoiceForm(web::Session& session)
    : TEditNormalInvoiceForm(session, "EditNormalInvoiceForm",
                             {.en = "Normal Patient Invoice", .ar = "فاتورة مريض نقدي"}) {}

TEditNormalInvoiceForm::TEditNormalInvoiceForm(web::Session& session, std::string formName, web::Text caption)
    : TInvoiceScreen(session, std::move(formName), std::move(caption), kCashBill) {
  // The line's discount by prompt: a percentage made a whole amount, or a whole percentage.
  btnDiscountAmount =
      core::AddAction(*Toolbar, "btnDiscountAmount", {.en = "Discount amount", .ar = "مبلغ الخصم"},
                      [this] { AskLineDiscountPercentage(); });
  btnLineDiscount =
      core::AddAction(*Toolbar, "btnLineDiscount", {.en = "Discount %", .ar = "نسبة الخصم"}, [this] {
        const std::string caption =
            core::LangText(texts::kCashDiscountPercent.Arabic, texts::kCashDiscountPercent.English);
        // Starts at 0 and accepts whole numbers from 0 to 100; a cancelled prompt changes nothing.
        core::AskForInteger(
            [this](core::TUniFormAskFor& prompt, int result) {
              if (result == web::mrOk) ApplyLineDiscountPercent(prompt.F1->AsInteger());
            },
            caption, caption, 0, 0, 100);
      });

  // The whole bill's discount, while none of its lines carries one.
  xPat_disc = Totals->addField<web::Edit>({.en = "Bill discount", .ar = "خصم الفاتورة"}, "xPat_disc",
                                          web::EditKind::Amount);
  xpatDiscp = Totals->addField<web::Edit>({.en = "Discount %", .ar = "نسبة الخصم"}, "xpatDiscp",
                                          web::EditKind::Amount);
  // Two characters limit a typed percentage to 99; a larger discount has to go in through the
  // amount box.
  xpatDiscp->setMaxLength(2);
  xpatDiscp->OnChange.connect([this](web::Edit*) { BillPercentTyped(); });
  xPat_disc->OnChange.connect([this](web::Edit*) { BillAmountTyped(); });
}

// Works on the selected line, or on the draft when none is selected. A patient with a class, or a
// line without a service, ends it silently; a missing price is told before the prompt opens.
void TEditNormalInvoiceForm::AskLineDiscountPercentage() {
  if (!ManualDiscounts()) return;
  const BillLine* l = CurrentLine();
  const BillLine& line = l ? *l : Draft();
  if (line.Proc_id < 1) return;
  if (line.Unit_price == db::Currency()) {
    core::ShowMsg(this, core::LangText(texts::kCashNoCost.Arabic, texts::kCashNoCost.English));
    return;
  }
  const std::string caption =
      core::LangText(texts::kCashDiscountPercentage.Arabic, texts::kCashDiscountPercentage.English);
  core::AskForCurrency(
      [this](core::TUniFormAskFor& prompt, int result) {
        // Text that does not parse as an amount is treated like a cancel, and the discount stays
        // as it was.
        std::optional<db::Currency> p = db::Currency::Parse(prompt.F1->Text());
        if (result == web::mrOk && p) ApplyLineDiscountByPrompt(*p);
      },
      caption, caption, pricing::LineDiscountPromptPreset(line.Pat_disc, line.Unit_price).ToDouble(), 1, 100);
}

// Shared by both prompts. The class and price are checked here as well, since the percentage
// methods can be called without going through the prompts. Discount is computed from the line as
// it stands when the change is made, so it uses the current price and quantity.
void TEditNormalInvoiceForm::ApplyLineDiscount(const std::function<db::Currency(const BillLine&)>& Discount) {
  if (!ManualDiscounts()) return;
  ChangeCurrentLine([&](BillLine& l) {
    if (l.Unit_price == db::Currency()) {
      core::ShowMsg(this, core::LangText(texts::kCashNoCost.Arabic, texts::kCashNoCost.English));
      return false;
    }
    l.Pat_disc = Discount(l);
    return true;
  });
}

// The percentage covers price times quantity: 10 percent of 2 units at 50 is 10.
void TEditNormalInvoiceForm::ApplyLineDiscountPercent(int64_t Percent) {
  ApplyLineDiscount([Percent](const BillLine& l) {
    return pricing::LineDiscountFromWholePercent(l.Unit_price, l.Qty, Percent);
  });
}

void TEditNormalInvoiceForm::ApplyLineDiscountByPrompt(db::Currency Percent) {
  ApplyLineDiscount([Percent](const BillLine& l) {
    return pricing::LineDiscountFromPromptPercent(l.Unit_price, l.Qty, Percent);
  });
}

LineEditable TEditNormalInvoiceForm::Editable(const BillLine&, int32_t Group_id, bool StoredLine) const {
  // Unlike an insured line, a stored cash line can still have its price, quantity or discount
  // open; only its service is fixed.
  const CashLineEditable e = CashEditableColumns(
      Group_id, core::UniMainModule()->SetupData.ForceChangeServiceCostinNoraml, ManualDiscounts());
  return {.Code = !StoredLine, .Qty = e.Qty, .Price = e.Price, .Discount = e.Discount};
}

void TEditNormalInvoiceForm::LineTyped(BillLine& L) {
  if (ManualDiscounts() || L.Proc_id < 1) return;
  // The class's discount follows the line's price and quantity.
  core::ProcInfoRec terms;
  core::GetProcInfo(Patient, L.Proc_id, terms, db::Currency(), false);
  // Replaces whatever discount the line had. At 3 units of 40 and a class discount of 10 percent,
  // the line gets 12.
  L.Pat_disc = pricing::PercentOf(L.Unit_price * L.Qty, terms.Pat_disc);
}

void TEditNormalInvoiceForm::ShowBillExtras() {
  db::Currency lineDiscounts;
  for (const BillLine& l : Lines) lineDiscounts += l.Pat_disc;
  // A bill not stored yet has no vouchers to count, so the query is skipped.
  const bool hasVouchers =
      StoredBill_id() > 0 && CountBillVouchers(MainConn(), kCashBill, StoredBill_id()) > 0;
  // Discounts on lines and on the whole bill exclude each other, and a bill with vouchers keeps
  // the discount it has.
  const bool open = !H.Deleted && !hasVouchers && lineDiscounts <= db::Currency();
  // The enabled state is more than display: ReadExtras takes the amount only while this box is
  // enabled.
  xPat_disc->setEnabled(open);
  xpatDiscp->setEnabled(open);
  xPat_disc->setText(H.Pat_disc.ToString());
  // Rounded to two places for display; 15 off a total of 120 shows as 12.5 percent.
  xpatDiscp->setText(pricing::BillDiscountPercent(H.Pat_disc, H.Total_Cost).Round(2).ToString());
  btnDiscountAmount->setEnabled(!H.Deleted && MayEditBill() && ManualDiscounts());
  btnLineDiscount->setEnabled(!H.Deleted && MayEditBill() && ManualDiscounts());
}

void TEditNormalInvoiceForm::ReadExtras(BillHeader& h) {
  // A closed box leaves the header's discount alone, so showing a sum of line discounts never
  // turns it into a typed one.
  if (!xPat_disc->Enabled()) return;
  // An amount that cannot be read is refused by the save ("Invalid discount value.").
  h.Pat_disc = db::Currency::Parse(xPat_disc->Text().empty() ? "0" : xPat_disc->Text())
                   .value_or(db::Currency::FromUnits(-1));
}

// An empty box counts as 0, and unreadable text leaves the amount as it was. At a total of 250,
// typing 10 sets the amount to 25.
void TEditNormalInvoiceForm::BillPercentTyped() {
  std::optional<db::Currency> p = db::Currency::Parse(xpatDiscp->Text().empty() ? "0" : xpatDiscp->Text());
  if (!p) return;
  if (std::optional<db::Currency> d = pricing::BillDiscountFromPercent(H.Total_Cost, *p))
    xPat_disc->setText(d->ToString());
  else
    xpatDiscp->setText("0");
}

// The reverse of BillPercentTyped: 30 off a total of 120 shows 25 percent. Only the display
// changes here; H gets the amount through ReadExtras.
void TEditNormalInvoiceForm::BillAmountTyped() {
  std::optional<db::Currency> d = db::Currency::Parse(xPat_disc->Text().empty() ? "0" : xPat_disc->Text());
  if (!d) return;
  xpatDiscp->setText(pricing::BillDiscountPercent(*d, H.Total_Cost).Round(2).ToString());
}

bool TEditNormalInvoiceForm::LinesMayChange(const std::function<void()>& Later) {
  // A change of lines makes the bill's discount the sum of its lines' discounts: a discount given to the
  // whole bill goes, after a question.
  BillHeader typed = H;
  // Reads into a copy, so a discount typed but not yet saved is noticed without altering H.
  ReadExtras(typed);
  db::Currency lineDiscounts;
  for (const BillLine& l : Lines) lineDiscounts += l.Pat_disc;
  // No question when there is no bill discount to lose, or when the lines already carry discounts.
  // An unreadable amount, read as a negative value, also passes.
  if (typed.Pat_disc <= db::Currency() || lineDiscounts > db::Currency()) return true;
  // False holds the change back for now; Later carries it on once the user confirms.
  session()->Confirm(web::Text{.en = texts::kBillDiscountGoes.English, .ar = texts::kBillDiscountGoes.Arabic},
                     Later);
  return false;
}

// The patient and doctor are set before OpenBill, as LoadPatient and NewBillDefaults read them.
// Patient is emptied so that nothing of an earlier one remains.
bool TEditNormalInvoiceForm::Start(int32_t Bill_id, int32_t Doctor, int64_t Cust) {
  Cust_id = Cust;
  Doctor_id = Doctor;
  Patient = core::CustInfoRec{};
  return OpenBill(Bill_id);
}

bool TEditNormalInvoiceForm::LoadPatient() {
  // An existing bill is shown for its own patient.
  return core::GetCustomerInfo(Patient, 1, Cust_id);
}

void TEditNormalInvoiceForm::ShowPatientInfo() {
  lblPatient->setCaption(web::NameText(Patient.Cust_name_e, Patient.Cust_name));
  lblFile->setCaption(web::Text::Same(Patient.FileTypeName + " (" + std::to_string(Patient.File_id) + ")"));
}

void TEditNormalInvoiceForm::NewBillDefaults(BillHeader& h) {
  // Only a new bill takes the launcher's doctor.
  h.Doctor_id = Doctor_id;
}

std::optional<BillLine> TEditNormalInvoiceForm::PriceService(int32_t Proc_id, bool UseOfferPrice) {
  BillLine l;
  // The offer flag is passed on here, and the line comes back as one unit. A refusal is shown and
  // yields no line.
  InvoiceResult r = PriceCashServiceLine(Patient, Proc_id, UseOfferPrice, l);
  if (!r) {
    core::ShowMsg(this, r.Text(core::CurrentIsArabic()));
    return std::nullopt;
  }
  return l;
}

InvoiceResult TEditNormalInvoiceForm::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostCashLine(MainConn(), Patient, H, StoredBill_id(), L, Out);
}

void EditNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
  // The picker may supply the patient, so the screen takes Cust_id from the launcher's result; the
  // bill and doctor are captured by value to outlive this call.
  LaunchInvoice({core::rights::Edit_Normal_Invoice, InvoicePayer::Cash, Bill_id}, {.Cust_id = Cust_id},
                [Bill_id, Doctor_id](const InvoicePatient& p) {
                  StartInvoiceScreen<TEditNormalInvoiceForm>(Bill_id, Doctor_id, p.Cust_id);
                });
}

}  // namespace billing
