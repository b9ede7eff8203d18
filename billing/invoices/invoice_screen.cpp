#include "billing/invoices/invoice_screen.h"

#include <chrono>
#include <string>

#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "accounts/vouchers/voucher_refusal.h"
#include "billing/invoices/invoice_printouts.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/pickers/select_service_item.h"
#include "billing/pickers/select_technical.h"
#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/doctor_duty.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace billing {
namespace {

constexpr const char* kLinesSql =
    "SELECT Bills_b.Row_id, Bills_b.Proc_id, Proc_b.Name_a, Proc_b.Name_e, Bills_b.Qty, Bills_b.Unit_price, "
    "Bills_b.Pat_disc, Bills_b.Co_disc, Bills_b.VAT_B, Bills_b.Tech_id, technical_b.TechName_a, "
    "technical_b.TechName_e FROM Bills_b LEFT OUTER JOIN Proc_b ON Bills_b.Proc_id = Proc_b.Proc_id "
    "LEFT OUTER JOIN technical_b ON Bills_b.Tech_id = technical_b.Tech_id "
    "WHERE Bills_b.Bill_type = ? AND Bills_b.Bill_id = ? ORDER BY Bills_b.Row_id";

lib::Tx11AdoConnection& Conn() {
  return core::UniMainModule()->Conn;
}

// Bill_date + the doctor's return days (Gregorian days); the date unchanged when either is unreadable.
int32_t FollowupDate(int32_t Bill_date, int32_t Doctor_id) {
  db::Result r =
      Conn().Database().Query("Select Return_days From Doctors Where Doctor_id = ?", db::Row{Doctor_id});
  const int64_t days = r.rows.empty() ? 0 : r.rows[0][0].AsInt();
  using namespace std::chrono;
  const year_month_day d{year{Bill_date / 10000}, month{static_cast<unsigned>(Bill_date / 100 % 100)},
                         day{static_cast<unsigned>(Bill_date % 100)}};
  if (!d.ok()) return Bill_date;
  const year_month_day f{sys_days{d} + std::chrono::days{days}};
  return static_cast<int32_t>(int(f.year()) * 10000 + unsigned(f.month()) * 100 + unsigned(f.day()));
}

std::string Money(db::Currency c) {
  return c.ToFixed(2);
}

}  // namespace

TInvoiceScreen::TInvoiceScreen(web::Session& session, std::string formName, web::Text caption,
                               int32_t Bill_type)
    : TListForm(session, std::move(formName), std::move(caption)) {
  H.Bill_type = Bill_type;
  AddLookupList(dbLines, "db2");
  const bool cash = Bill_type == kCashBill;

  // Three pairs a row: four would push the clinic box past the window's edge.
  auto* header = add<web::FieldGrid>("pnlHeader", 3);
  header->setAlign(web::Align::Top);
  xBill_id = header->addField<web::Edit>({"Invoice no.", "رقم الفاتورة"}, "xBill_id", web::EditKind::Integer);
  lblDate = header->addField<web::Label>({"Date", "التاريخ"}, "lblDate");
  cmbDoctor = header->addField<web::ComboBox>({"Doctor", "الطبيب"}, "cmbDoctor");
  cmbClinic = header->addField<web::ComboBox>({"Clinic", "العيادة"}, "cmbClinic");
  lblPatient = header->addWide<web::Label>({"Patient", "المريض"}, "lblPatient");
  lblFile = header->addField<web::Label>({"File", "الملف"}, "lblFile");
  lblBalance = header->addField<web::Label>({"Balance", "الرصيد"}, "lblBalance");
  lblDeleted = header->addWide<web::Label>({"", ""}, "lblDeleted");

  auto* totals = add<web::FieldGrid>("pnlTotals", 4);
  totals->setAlign(web::Align::Bottom);
  lblTotal = totals->addField<web::Label>({"Total", "الإجمالي"}, "lblTotal");
  lblVat = totals->addField<web::Label>({"VAT", "الضريبة"}, "lblVat");
  lblShare = totals->addField<web::Label>(
      cash ? web::Text{"Discount", "الخصم"} : web::Text{"Company share", "حصة الشركة"}, "lblShare");
  lblNet = totals->addField<web::Label>({"Net", "الصافي"}, "lblNet");
  xAmount = totals->addField<web::Edit>({"Paid", "المدفوع"}, "xAmount", web::EditKind::Amount);
  lblDue = totals->addField<web::Label>({"Due", "المستحق"}, "lblDue");

  web::Panel* bar = Toolbar = AddToolbar(*this);
  auto button = [&](const char* name, web::Text caption, void (TInvoiceScreen::*action)()) {
    auto* b = bar->add<web::SpeedButton>(name, std::move(caption));
    b->OnClick.connect([this, action](web::Button*) { (this->*action)(); });
    return b;
  };
  auto* addLine = bar->add<web::SpeedButton>("btnAddService", web::Text("Add service", "إضافة خدمة"));
  addLine->OnClick.connect([this, cash](web::Button*) {
    ReadControls();
    SelectService(
        [this](TUniFormSelectService& picker, int result) {
          if (result == web::mrOk && picker.Proc_id > 0) AddService(picker.Proc_id, picker.UseOfferPrice);
        },
        H.Clinic_id, false, cash);
  });
  auto* tech = bar->add<web::SpeedButton>("btnTechnician", web::Text("Technician", "الفني"));
  tech->OnClick.connect([this](web::Button*) {
    SelectTechnical(
        [this](TUniFormSelectTechnical& picker, int result) {
          if (result == web::mrOk && picker.Tech_id > 0) SetTechnician(picker.Tech_id);
        },
        H.Clinic_id);
  });
  button("btnDeleteLine", {"Delete [Ctrl+Delete]", "حذف [Ctrl+Delete]"}, &TInvoiceScreen::DeleteCurrentLine);
  button("btnSaveBill", {"Save (F12)", "حفظ (F12)"}, &TInvoiceScreen::SaveHeader);
  button("btnCollectAll", {"Collect All", "تحصيل الكل"}, &TInvoiceScreen::CollectAll);
  button("btnCollect", {"Collect [F8]", "تحصيل [F8]"}, &TInvoiceScreen::Collect);
  button("btnOutlay", {"Outlay [F11]", "صرف [F11]"}, &TInvoiceScreen::Outlay);
  button("btnPrint", {"Print (F10)", "طباعة (F10)"}, &TInvoiceScreen::Print);
  auto* card = bar->add<web::SpeedButton>("btnVisitCard", web::Text("Visit card", "بطاقة الزيارة"));
  card->OnClick.connect([this](web::Button*) {
    PrintVisitCard(H.Doctor_id, H.Clinic_id, static_cast<int64_t>(H.Cust_id.Raw() / db::Currency::kScale));
  });
  button("btnRefresh", {"Refresh", "تحديث"}, &TInvoiceScreen::OpenListData);
  button("btnClose", {"Exit [Esc]", "خروج [Esc]"}, &TInvoiceScreen::Exit);

  G = AddListGrid(*this, "G", dbLines, false);
  const bool arabic = session.isArabic();
  G->addColumn("Row_id", {"#", "#"}, 40);
  G->addColumn("Proc_id", {"Code", "الرمز"}, 60);
  G->addColumn(arabic ? "Name_a" : "Name_e", {"Consult\\Procedure", "الكشف\\الإجراء"}, 220);
  G->addColumn("Qty", {"Qty", "الكمية"}, 50);
  G->addColumn("Unit_price", {"Price", "السعر"}, 90);
  G->addColumn(cash ? "Pat_disc" : "Co_disc",
               cash ? web::Text{"Discount", "الخصم"} : web::Text{"Company", "الشركة"}, 90);
  G->addColumn("VAT_B", {"VAT", "الضريبة"}, 80);
  G->addColumn(arabic ? "TechName_a" : "TechName_e", {"Technical", "الفني"}, 140);

  cmbDoctor->OnChange.connect([this](web::ComboBox*) { DoctorChanged(); });
  cmbClinic->OnChange.connect([this](web::ComboBox*) { ClinicChanged(); });
  // Closing the window by its frame ends an emptied bill as Exit does.
  OnClose.connect([this] {
    if (closing_ || Stored < 1) return;
    int32_t refund = 0;
    if (CloseEmptyBill(Conn(), H.Bill_type, Stored, refund) && refund > 0) PrintRefund(refund);
  });
}

bool TInvoiceScreen::OpenBill(int32_t Bill_id) {
  closing_ = false;
  if (!LoadPatient()) return false;
  core::FillCodeComboLang(*cmbDoctor, "Select Doctor_id, Name_a, Name_e From Doctors Order By Doctor_id",
                          "Doctor_id", "Name_a", "Name_e");
  core::FillCodeComboLang(*cmbClinic, "Select Item_id, Name_a, Name_e From LClinic Order By Item_id",
                          "Item_id", "Name_a", "Name_e");
  xBill_id->setReadOnly(!(H.Bill_type == kCashBill
                              ? core::UniMainModule()->SetupData.ConsultVoucherID_allowed
                              : core::UniMainModule()->SetupData.InvoiceVoucherID_allowed));
  std::optional<BillHeader> stored;
  if (Bill_id > 0) stored = LoadBillHeader(Conn().Database(), H.Bill_type, Bill_id);
  if (stored) {
    H = *stored;
    Stored = H.Bill_id;
  } else {
    const int32_t type = H.Bill_type;
    H = BillHeader{};
    H.Bill_type = type;
    H.Bill_date = core::TodayInt();
    H.Bill_time = NowHhmm();
    H.Cust_id = Cust_id;
    H.User_id = core::UniMainModule()->UserInfo.User_id;
    H.iAdjust = core::UniMainModule()->SetupData.iHijriAdjust;
    Stored = 0;
    NewBillDefaults(H);
    if (H.Doctor_id > 0) {
      const int32_t doctor = H.Doctor_id;
      H.Doctor_id = 0;
      core::SelectComboCode(*cmbDoctor, std::to_string(doctor));
      H.Doctor_id = doctor;
      DoctorChanged();
    }
  }
  ShowBill();
  return true;
}

void TInvoiceScreen::OpenListData() {
  if (Stored > 0) {
    std::optional<BillHeader> stored = LoadBillHeader(Conn().Database(), H.Bill_type, Stored);
    if (stored) H = *stored;
  }
  ShowBill();
}

void TInvoiceScreen::ReadControls() {
  if (!xBill_id->ReadOnly() || Stored == 0) {
    const int64_t typed = xBill_id->AsInteger();
    if (typed > 0 || Stored == 0) H.Bill_id = static_cast<int32_t>(typed);
  }
  H.Doctor_id = std::stoi(core::ComboCode(*cmbDoctor));
  H.Clinic_id = std::stoi(core::ComboCode(*cmbClinic));
  std::optional<db::Currency> paid = db::Currency::Parse(xAmount->Text().empty() ? "0" : xAmount->Text());
  if (!paid) core::ShowMsgAndAbort(core::LangText(texts::kBadAmount.Arabic, texts::kBadAmount.English), this);
  H.Amount = *paid;
}

void TInvoiceScreen::DoctorChanged() {
  H.Doctor_id = std::stoi(core::ComboCode(*cmbDoctor));
  if (H.Doctor_id < 1) {
    H.Duty_type = -1;
    H.Followup_date = 0;
    return;
  }
  H.Duty_type = core::GetDutyType(H.Doctor_id, H.Bill_date, 0, H.Bill_time);
  const int clinic = core::GetDutyClinic(H.Doctor_id, H.Bill_date, 0, H.Bill_time);
  if (H.Duty_type == 0 && clinic > 0) {
    H.Clinic_id = clinic;
    core::SelectComboCode(*cmbClinic, std::to_string(clinic));
  }
  H.Followup_date = FollowupDate(H.Bill_date, H.Doctor_id);
}

void TInvoiceScreen::ClinicChanged() {
  H.Clinic_id = std::stoi(core::ComboCode(*cmbClinic));
  if (H.Doctor_id > 0) H.Duty_type = core::GetDutyType(H.Doctor_id, H.Bill_date, 0, H.Bill_time);
}

void TInvoiceScreen::OpenLines() {
  const db::Variant keys[] = {H.Bill_type, Stored};
  OpenListRows(dbLines, kLinesSql, keys);
}

void TInvoiceScreen::ShowBill() {
  xBill_id->setText(H.Bill_id > 0 ? std::to_string(H.Bill_id) : "");
  lblDate->setCaption(core::DayDateText(H.Bill_date, H.iAdjust, false) + "  " +
                      core::IntTimeToStr(H.Bill_time));
  core::SelectComboCode(*cmbDoctor, std::to_string(H.Doctor_id));
  core::SelectComboCode(*cmbClinic, std::to_string(H.Clinic_id));
  ShowPatientInfo();
  lblTotal->setCaption(Money(H.Total_Cost));
  lblVat->setCaption(Money(H.VAT_B));
  lblShare->setCaption(Money(H.Bill_type == kCashBill ? H.Pat_disc : H.Co_disc));
  lblNet->setCaption(Money(H.Net()));
  xAmount->setText(H.Amount.ToString());
  lblDue->setCaption(Money(H.Due()));
  lblDeleted->setCaption(H.Deleted ? web::Text(texts::kDeleted.English, texts::kDeleted.Arabic)
                                   : web::Text{"", ""});
  lblDeleted->setVisible(H.Deleted);
  // The paid amount is typed only while the bill has no voucher; later payments go through vouchers.
  const bool hasVouchers = Stored > 0 && CountBillVouchers(Conn(), H.Bill_type, Stored) > 0;
  xAmount->setEnabled(!H.Deleted && !hasVouchers);
  OpenLines();
}

int32_t TInvoiceScreen::CurrentRow() const {
  return masterdata::HasCurrentRow(dbLines) ? static_cast<int32_t>(core::FieldAsInt(dbLines, "Row_id")) : 0;
}

void TInvoiceScreen::SaveHeader() {
  ReadControls();
  SaveOutcome out;
  accounts::ShowUnlessDone(SaveBill(Conn(), H, Stored, out), this);
  Stored = H.Bill_id;
  ShowBill();
  if (out.ReceiptMade) PrintReceipt(out.VoucherCount, out.Receipt_id, H.Contract_id);
}

void TInvoiceScreen::AddService(int32_t Proc_id, bool UseOfferPrice) {
  ReadControls();
  std::optional<BillLine> line = PriceService(Proc_id, UseOfferPrice);
  if (!line) return;
  SaveOutcome out;
  InvoiceResult r = PostLine(*line, out);
  if (r) Stored = H.Bill_id;
  ShowBill();
  accounts::ShowUnlessDone(r, this);
  if (out.ReceiptMade) PrintReceipt(out.VoucherCount, out.Receipt_id, H.Contract_id);
}

InvoiceResult TInvoiceScreen::PostLine(BillLine& L, SaveOutcome& Out) {
  return PostBillLine(Conn(), H, Stored, L, Out);
}

InvoiceResult TInvoiceScreen::DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid) {
  return DeleteBillLine(Conn(), H, Row_id, Out, OverPaid);
}

void TInvoiceScreen::SetTechnician(int32_t Tech_id) {
  const int32_t row = CurrentRow();
  if (row < 1 || Stored < 1) return;
  for (BillLine l : LoadBillLines(Conn().Database(), H.Bill_type, Stored)) {
    if (l.Row_id != row) continue;
    l.Tech_id = Tech_id;
    SaveOutcome out;
    InvoiceResult r = PostLine(l, out);
    ShowBill();
    accounts::ShowUnlessDone(r, this);
  }
}

void TInvoiceScreen::DeleteCurrentLine() {
  const int32_t row = CurrentRow();
  if (row < 1 || Stored < 1) return;
  SaveOutcome out;
  bool overPaid = false;
  InvoiceResult r = DeleteLine(row, out, overPaid);
  ShowBill();
  accounts::ShowUnlessDone(r, this);
  if (overPaid)
    core::ShowMsg(this, core::LangText(texts::kCreditOverTotal.Arabic, texts::kCreditOverTotal.English));
}

void TInvoiceScreen::CollectAll() {
  if (H.Amount != db::Currency()) return;
  ReadControls();
  H.Amount = H.Net() > db::Currency() ? H.Net() : db::Currency();
  xAmount->setText(H.Amount.ToString());
  SaveHeader();
}

void TInvoiceScreen::Collect() {
  if (Stored < 1 || H.Deleted || H.Amount >= H.Net()) return;
  accounts::ShowVoucherCollect(H.Bill_type, Stored, 0);
}

void TInvoiceScreen::Outlay() {
  if (Stored < 1 || H.Deleted || H.Amount <= H.Net()) return;
  accounts::ShowVoucherOutlay(H.Bill_type, Stored, 0);
}

void TInvoiceScreen::Print() {
  if (Stored < 1) return;
  const int count = CountBillVouchers(Conn(), H.Bill_type, Stored);
  if (H.Bill_type == kCashBill) {
    if (H.Receipt_id >= 1)
      PrintReceipt(count, H.Receipt_id, 0);
    else
      PrintCashBill(count, Stored);
  } else {
    if (H.Receipt_id < 1)
      PrintInsuredBill(count, Stored, H.Contract_id);
    else
      PrintReceipt(count, H.Receipt_id, H.Contract_id);
  }
}

void TInvoiceScreen::Exit() {
  int32_t refund = 0;
  if (Stored > 0) {
    InvoiceResult r = CloseEmptyBill(Conn(), H.Bill_type, Stored, refund);
    accounts::ShowUnlessDone(r, this);  // a refusal keeps the screen open
    if (refund > 0) PrintRefund(refund);
  }
  closing_ = true;
  Close();
}

}  // namespace billing
