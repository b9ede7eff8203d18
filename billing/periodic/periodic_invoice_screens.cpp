#include "billing/periodic/periodic_invoice_screens.h"

#include "billing/invoices/invoice_launcher.h"
#include "billing/invoices/invoice_printouts.h"
#include "billing/main_connection.h"
#include "billing/periodic/followup_periodic_procs.h"
#include "billing/periodic/periodic_texts.h"
#include "care/pickers/patient_pickers.h"
#include "core/data_access.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace billing {
namespace {

std::string ServiceNameOf(const BillLine* L, bool Arabic) {
  if (!L || L->Proc_id < 1) return {};
  return core::DLookupName("Proc_b", "Name_e", "Name_a", "Proc_id = ?", db::Row{L->Proc_id}).pick(Arabic);
}

}  // namespace

template <class Base>
TPeriodicInvoice<Base>::TPeriodicInvoice(web::Session& session, std::string formName, web::Text caption,
                                         const char* ScreenKey)
    : Base(session, std::move(formName), std::move(caption)),
      Sessions(std::make_unique<TLineSessionsPanel>(*this, ScreenKey)) {
  this->G->OnSelect.connect([this](web::DbGrid*) { LinesShown(); });
  // Entering the name of a line that has no service yet picks its service.
  this->G->OnColEnter.connect([this](web::DbGrid*, const std::string& field) {
    if (field == "Name" && this->OnDraftRow() && this->Draft().Proc_id == 0 && !this->Header().Deleted)
      this->PickService();
  });
  // A course is paid as its sessions come: there is no paying the whole bill in one step.
  for (const auto& c : this->Toolbar->children())
    if (c->name() == "btnCollectAll") c->setVisible(false);
  // No empty line follows a post: "New line" opens the next.
  if (auto* newLine = this->template findAs<web::Button>("btnNewLine")) {
    newLine->setVisible(true);
    this->bindKey("Insert", *newLine);
  }
}

// The bill is a course from its first save, under the periodic screens' rights.
template <class Base>
void TPeriodicInvoice<Base>::NewBillDefaults(BillHeader& h) {
  Base::NewBillDefaults(h);
  h.IsPeriodic = true;
}

template <class Base>
InvoiceResult TPeriodicInvoice<Base>::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostPeriodicLine(MainConn(), this->H, L, [&] { return Base::PostLine(L, Out); });
}

// Posted lines are deleted and entered again, never changed.
template <class Base>
LineEditable TPeriodicInvoice<Base>::Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const {
  return StoredLine ? LineEditable{} : Base::Editable(L, Group_id, StoredLine);
}

template <class Base>
void TPeriodicInvoice<Base>::SpaceInLines(const std::string& field) {
  if (this->OnDraftRow()) Base::SpaceInLines(field);
}

template <class Base>
void TPeriodicInvoice<Base>::LinesShown() {
  if (!Sessions) return;  // lines shown while the base screen is built
  const BillLine* line = this->CurrentLine();
  Sessions->Show(this->H.Bill_type, this->Stored, line, ServiceNameOf(line, this->session()->isArabic()));
  // The sessions belong to the lines: changed only by those who may change the bill.
  Sessions->Panel->setEnabled(this->MayEditBill());
}

template <class Base>
web::Text TPeriodicInvoice<Base>::DeleteLineQuestion() const {
  return web::Text{.en = texts::kDeleteLineSessions.English, .ar = texts::kDeleteLineSessions.Arabic};
}

template class TPeriodicInvoice<TEditNormalInvoiceForm>;
template class TPeriodicInvoice<TEditInvoice>;

TEditNormalPeriodicProcs::TEditNormalPeriodicProcs(web::Session& session)
    : TPeriodicInvoice(session, "EditNormalPeriodicProcs",
                       {.en = "Normal Periodic Procs", .ar = "الإجراءات الدورية"},
                       core::rights::Edit_Normal_PeriodicProcs) {
  for (const char* name : {"xPat_disc", "lbl_xPat_disc", "xpatDiscp", "lbl_xpatDiscp", "btnLineDiscount"})
    if (web::Control* c = find(name)) c->setVisible(false);
  G->setColumnVisible("PatDicP", false);
  // The follow-up opens the course's bill: what was done here shows when the user comes back to it.
  OnClose.connect([this] {
    if (auto* back = owner().find<TFollowUpPeriodicProcs>(); back && back->Showing()) back->Reload();
  });
}

void TEditNormalPeriodicProcs::CancelChanges() {
  CancelLine();
}

// The receipt as stored: a payment typed since is the next save's.
void TEditNormalPeriodicProcs::Print() {
  if (Stored < 1 || H.Receipt_id < 1) return;
  PrintReceipt(CountBillVouchers(MainConn(), H.Bill_type, Stored), H.Receipt_id, 0);
}

void TEditNormalPeriodicProcs::SpaceInLines(const std::string& field) {
  if (field != "Pat_disc") {
    TPeriodicInvoice::SpaceInLines(field);
    return;
  }
  if (OnDraftRow() && !Header().Deleted) AskLineDiscountPercentage();
}

void TEditNormalPeriodicProcs::ShowBillExtras() {
  TPeriodicInvoice::ShowBillExtras();
  if (web::Control* c = find("btnPrint")) c->setEnabled(Stored > 0 && H.Receipt_id > 0);
}

TEditInsurPeriodicInvoice::TEditInsurPeriodicInvoice(web::Session& session)
    : TPeriodicInvoice(session, "EditInsurPeriodicInvoice",
                       {.en = "Insurance Periodic Invoice", .ar = "فاتورة دورية لمريض تأمين"},
                       core::rights::Edit_InsurPeriodic_Invoice) {}

void EditNormalPeriodicProcs(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
  LaunchInvoice({core::rights::Edit_Normal_PeriodicProcs, InvoicePayer::Cash, Bill_id}, {.Cust_id = Cust_id},
                [Bill_id, Doctor_id](const InvoicePatient& p) {
                  StartInvoiceScreen<TEditNormalPeriodicProcs>(Bill_id, Doctor_id, p.Cust_id);
                });
}

void EditInsurPeriodicInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                              std::string Card_id, int64_t Cust_id) {
  LaunchInvoice({core::rights::Edit_InsurPeriodic_Invoice, InvoicePayer::Insured, Bill_id},
                {Cust_id, Contract_id, Contract_class_id, std::move(Card_id)},
                [Bill_id](const InvoicePatient& p) {
                  StartInvoiceScreen<TEditInsurPeriodicInvoice>(Bill_id, p.Contract_id, p.Contract_class_id,
                                                                p.Card_id, p.Cust_id);
                });
}

}  // namespace billing
