#include "billing/periodic/periodic_invoice_screens.h"

#include "care/pickers/patient_pickers.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/db_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace billing {
namespace {

constexpr const char* kCashKey = "Edit_Normal_PeriodicProcs";
constexpr const char* kInsuredKey = "Edit_InsurPeriodic_Invoice";

lib::Tx11AdoConnection& UniConn() {
  return core::UniMainModule()->Conn;
}

std::string ServiceNameOf(const BillLine* L, bool Arabic) {
  if (!L || L->Proc_id < 1) return {};
  const db::Result r =
      UniConn().Database().Query("Select Name_a, Name_e From Proc_b Where Proc_id = ?", db::Row{L->Proc_id});
  if (r.rows.empty()) return {};
  const db::Variant& v = r.rows[0][Arabic ? 0 : 1];
  return v.IsEmptyOrNull() ? std::string() : v.AsText();
}

// Posted lines are deleted and entered again, never changed.
LineEditable OnlyNewLines(const LineEditable& Base, bool StoredLine) {
  return StoredLine ? LineEditable{} : Base;
}

}  // namespace

TEditNormalPeriodicProcs::TEditNormalPeriodicProcs(web::Session& session)
    : TEditNormalInvoiceForm(session, "EditNormalPeriodicProcs",
                             {"Normal Periodic Procs", "الإجراءات الدورية"}),
      Sessions(std::make_unique<TLineSessionsPanel>(*this, kCashKey)) {
  G->OnSelect.connect([this](web::DbGrid*) { LinesShown(); });
}

InvoiceResult TEditNormalPeriodicProcs::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostPeriodicLine(UniConn(), H, L, [&] { return TEditNormalInvoiceForm::PostLine(L, Out); });
}

InvoiceResult TEditNormalPeriodicProcs::DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid) {
  return DeletePeriodicLine(UniConn(), H, Row_id,
                            [&] { return TEditNormalInvoiceForm::DeleteLine(Row_id, Out, OverPaid); });
}

LineEditable TEditNormalPeriodicProcs::Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const {
  return OnlyNewLines(TEditNormalInvoiceForm::Editable(L, Group_id, StoredLine), StoredLine);
}

void TEditNormalPeriodicProcs::LinesShown() {
  if (Sessions)
    Sessions->Show(H.Bill_type, Stored, CurrentLine(), ServiceNameOf(CurrentLine(), session()->isArabic()));
}

TEditInsurPeriodicInvoice::TEditInsurPeriodicInvoice(web::Session& session)
    : TEditInvoice(session, "EditInsurPeriodicInvoice",
                   {"Insurance Periodic Invoice", "فاتورة دورية لمريض تأمين"}),
      Sessions(std::make_unique<TLineSessionsPanel>(*this, kInsuredKey)) {
  G->OnSelect.connect([this](web::DbGrid*) { LinesShown(); });
}

InvoiceResult TEditInsurPeriodicInvoice::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostPeriodicLine(UniConn(), H, L, [&] { return TEditInvoice::PostLine(L, Out); });
}

InvoiceResult TEditInsurPeriodicInvoice::DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid) {
  return DeletePeriodicLine(UniConn(), H, Row_id,
                            [&] { return TEditInvoice::DeleteLine(Row_id, Out, OverPaid); });
}

LineEditable TEditInsurPeriodicInvoice::Editable(const BillLine& L, int32_t Group_id, bool StoredLine) const {
  return OnlyNewLines(TEditInvoice::Editable(L, Group_id, StoredLine), StoredLine);
}

void TEditInsurPeriodicInvoice::LinesShown() {
  if (Sessions)
    Sessions->Show(H.Bill_type, Stored, CurrentLine(), ServiceNameOf(CurrentLine(), session()->isArabic()));
}

void EditNormalPeriodicProcs(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
  if (!core::CheckPermission(kCashKey, "Open")) {
    core::RequirePermission(kCashKey, "Open");
    return;
  }
  if (Cust_id < 0 || Bill_id < 0) return;
  auto open = [Bill_id, Doctor_id](int64_t cust) {
    auto& screen = web::CurrentSession().get<TEditNormalPeriodicProcs>();
    if (screen.Start(Bill_id, Doctor_id, cust)) screen.Show();
  };
  if (Cust_id > 0) {
    open(Cust_id);
    return;
  }
  care::SelectPatient([open](care::TCustSelecTUniForm& picker, int result) {
    if (result == web::mrOk && picker.Cust_id > 0) open(static_cast<int64_t>(picker.Cust_id));
  });
}

void EditInsurPeriodicInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                              std::string Card_id, int64_t Cust_id) {
  if (!core::CheckPermission(kInsuredKey, "Open")) {
    core::RequirePermission(kInsuredKey, "Open");
    return;
  }
  if (Cust_id < 0 || Bill_id < 0) return;
  auto open = [Bill_id](int64_t cust, int32_t contract, int32_t cls, std::string card) {
    auto& screen = web::CurrentSession().get<TEditInsurPeriodicInvoice>();
    if (screen.Start(Bill_id, contract, cls, std::move(card), cust)) screen.Show();
  };
  if (Cust_id > 0) {
    open(Cust_id, Contract_id, Contract_class_id, std::move(Card_id));
    return;
  }
  care::SelectContractedPatient([open](care::TCompanyCustSelecTUniForm& picker, int result) {
    if (result == web::mrOk && picker.Cust_id > 0)
      open(static_cast<int64_t>(picker.Cust_id), picker.Contract_id, picker.Contract_class_ID,
           picker.Contract_Card_ID);
  });
}

}  // namespace billing
