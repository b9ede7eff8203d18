/*
 * Runs the bill screen shared by cash and insured bills: it builds the controls, loads a bill,
 * takes typed header boxes and line cells, and passes saves, posts and deletions to the billing
 * routines. H is the working header, Shown the header as last loaded or saved, Stored the number
 * the bill is stored under (0 for a new one), and draft_ the line being entered below the stored
 * Lines. A typed cell goes through CellTyped either into draft_, posted when its row is left, or
 * straight to the database for a stored line. Saves and line posts read the boxes into H first and
 * put H back when refused; after a success Stored and Shown follow H and ShowBill redraws.
 * OpenBill has to succeed before the other actions are used, and actions that need a saved bill
 * run through AfterPendingChanges.
 */
#include "billing/invoices/invoice_screen.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "billing/invoices/invoice_printouts.h"
#include "billing/invoices/invoice_records.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/main_connection.h"
#include "billing/pickers/select_service_item.h"
#include "billing/pickers/select_technical.h"
#include "billing/pricing/cash_pricing.h"
#include "core/app_settings.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/doctor_duty.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/clinics/clinic_records.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace billing {
namespace {

// The buttons that change lines: off, with the lines grid, on a bill the user may not edit.
constexpr const char* kLineButtons[] = {"btnAddService", "btnNewLine", "btnTechnician", "btnDeleteLine"};

// The grid's fields; each screen shows the columns it needs.
const std::vector<std::string> kLineFields = {"Row_id",  "Proc_id", "Name", "Qty", "Unit_price", "Pat_disc",
                                              "PatDicP", "Co_disc", "VAT",  "Net", "Tech"};

// LangText takes the Arabic text first, the reverse of the English-first order of the captions.
std::string Lang(const texts::Pair& p) {
  return core::LangText(p.Arabic, p.English);
}

// Bill_date + the doctor's return days (Gregorian days); the date unchanged when either is unreadable.
int32_t FollowupDate(int32_t Bill_date, int32_t Doctor_id) {
  // The result is a date of the form yyyymmdd, like Bill_date.
  const int64_t days = DoctorReturnDays(MainConn().Database(), Doctor_id);
  using namespace std::chrono;
  // Splits the packed date by division: 20240229 gives year 2024, month 2 and day 29.
  const year_month_day d{year{Bill_date / 10000}, month{static_cast<unsigned>(Bill_date / 100 % 100)},
                         day{static_cast<unsigned>(Bill_date % 100)}};
  // A date such as 0 or 20230230 is no calendar day; adding days to it would give a wrong date
  // instead of none.
  if (!d.ok()) return Bill_date;
  // Adding on the day count carries over month and year ends: 20241225 plus 10 days becomes
  // 20250104.
  const year_month_day f{sys_days{d} + std::chrono::days{days}};
  return static_cast<int32_t>(int(f.year()) * 10000 + unsigned(f.month()) * 100 + unsigned(f.day()));
}

std::string Money(db::Currency c) {
  return c.ToFixed(2);
}

// Compares what the user can change in the header. Totals, duty type and follow-up date are left
// out, so a difference in those alone does not make the bill count as changed.
bool SameHeader(const BillHeader& a, const BillHeader& b) {
  return a.Bill_id == b.Bill_id && a.Doctor_id == b.Doctor_id && a.Clinic_id == b.Clinic_id &&
         a.Amount == b.Amount && a.Pat_disc == b.Pat_disc;
}

// A technician chosen before any service already makes the line pending: the row stays on screen,
// and PostDraft refuses it until it has a service.
bool Pending(const BillLine& l) {
  return l.Proc_id != 0 || l.Tech_id != 0;
}

// A typed whole number of at least 1 and at most Digits digits (a quantity, a service code).
std::optional<int32_t> TypedNumber(const std::string& text, size_t Digits) {
  // Signs, blanks and decimal points are refused, and the length is checked before stoi runs, so
  // with the 3 or 5 digits used here the number cannot overflow. "007" passes as 7.
  if (text.empty() || text.size() > Digits || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int32_t n = std::stoi(text);
  // Catches "0" and "000", which consist of digits but are below the smallest number allowed.
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace

// Builds the controls and connects their events once, for one bill type; no bill is read here,
// OpenBill does that. Cash and insured bills share the layout and differ in a few captions,
// refusal texts and grid columns.
TInvoiceScreen::TInvoiceScreen(web::Session& session, std::string formName, web::Text caption,
                               int32_t Bill_type)
    : core::TListForm(session, std::move(formName), std::move(caption)), Rows(kLineFields) {
  // OpenBill finds the type in H and carries it over when it blanks the header for a new bill.
  H.Bill_type = Bill_type;
  const bool cash = Bill_type == kCashBill;

  // The toolbar across the top: its buttons wrap into a second row rather than run off the window.
  web::Panel* bar = Toolbar = add<web::Panel>("Toolbar", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);

  // Three pairs a row: four would push the clinic box past the window's edge.
  auto* header = HeaderBoxes = add<web::FieldGrid>("pnlHeader", 3);
  header->setAlign(web::Align::Top);
  xBill_id = header->addField<web::Edit>({.en = "Invoice no.", .ar = "رقم الفاتورة"}, "xBill_id",
                                         web::EditKind::Integer);
  lblDate = header->addField<web::Label>({.en = "Date", .ar = "التاريخ"}, "lblDate");
  cmbDoctor = header->addField<web::ComboBox>({.en = "Doctor", .ar = "الطبيب"}, "cmbDoctor");
  cmbClinic = header->addField<web::ComboBox>({.en = "Clinic", .ar = "العيادة"}, "cmbClinic");
  lblPatient = header->addWide<web::Label>({.en = "Patient", .ar = "المريض"}, "lblPatient");
  lblFile = header->addField<web::Label>({.en = "File", .ar = "الملف"}, "lblFile");
  lblBalance = header->addField<web::Label>({.en = "Balance", .ar = "الرصيد"}, "lblBalance");
  // Empty until ShowBill gives it the text of a Deleted bill and makes it visible.
  lblDeleted = header->addWide<web::Label>({.en = "", .ar = ""}, "lblDeleted");

  auto* totals = Totals = add<web::FieldGrid>("pnlTotals", 3);
  totals->setAlign(web::Align::Bottom);
  lblTotal = totals->addField<web::Label>({.en = "Total", .ar = "الإجمالي"}, "lblTotal");
  lblVat = totals->addField<web::Label>({.en = "VAT", .ar = "الضريبة"}, "lblVat");
  // One label for two values: ShowBill fills it with Pat_disc on a cash bill and with Co_disc on
  // an insured one.
  lblShare = totals->addField<web::Label>(cash ? web::Text{.en = "Discount", .ar = "الخصم"}
                                               : web::Text{.en = "Company share", .ar = "حصة الشركة"},
                                          "lblShare");
  lblNet = totals->addField<web::Label>({.en = "Net", .ar = "الصافي"}, "lblNet");
  xAmount = totals->addField<web::Edit>({.en = "Paid", .ar = "المدفوع"}, "xAmount", web::EditKind::Amount);
  lblDue = totals->addField<web::Label>({.en = "Due", .ar = "المستحق"}, "lblDue");

  // The keys the captions advertise are bound on the form: pressed anywhere in it, each is its button's
  // click.
  core::AddAction(*bar, "btnAddService", {.en = "Add service", .ar = "إضافة خدمة"},
                  [this] { PickService(); });
  // Shown, and given its key, by the screens that add no empty line after a post (NewLineAfterPost).
  core::AddAction(*bar, "btnNewLine", {.en = "New line [Insert]", .ar = "بند جديد [Insert]"}, [this] {
    NewLine();
  })->setVisible(false);
  core::AddAction(*bar, "btnTechnician", {.en = "Technician", .ar = "الفني"}, [this] { PickTechnician(); });
  core::AddAction(
      *bar, "btnDeleteLine", {.en = "Delete [Ctrl+Delete]", .ar = "حذف [Ctrl+Delete]"},
      [this] { DeleteCurrentLine(); }, "Ctrl+Delete");
  // Kept in a variable because the required boxes below are tied to this button.
  web::Button* save = core::AddAction(
      *bar, "btnSaveBill", {.en = "Save (F12)", .ar = "حفظ (F12)"}, [this] { SaveHeader(); }, "F12");
  core::AddAction(
      *bar, "btnCancelBill", {.en = "Cancel [Ctrl+F12]", .ar = "تراجع [Ctrl+F12]"},
      [this] { CancelChanges(); }, "Ctrl+F12");
  core::AddAction(*bar, "btnCollectAll", {.en = "Collect All", .ar = "تحصيل الكل"}, [this] { CollectAll(); });
  core::AddAction(
      *bar, "btnCollect", {.en = "Collect [F8]", .ar = "تحصيل [F8]"}, [this] { Collect(); }, "F8");
  core::AddAction(
      *bar, "btnOutlay", {.en = "Outlay [F11]", .ar = "صرف [F11]"}, [this] { Outlay(); }, "F11");
  core::AddAction(
      *bar, "btnPrint", {.en = "Print (F10)", .ar = "طباعة (F10)"}, [this] { Print(); }, "F10");
  core::AddAction(*bar, "btnVisitCard", {.en = "Visit card", .ar = "بطاقة الزيارة"}, [this] { VisitCard(); });
  core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { OpenListData(); });
  // Escape presses Exit: pending changes are asked about before the screen closes.
  core::AddAction(
      *bar, "btnClose", {.en = "Exit [Esc]", .ar = "خروج [Esc]"}, [this] { Exit(); }, "Escape")
      ->setCancel(true);

  G = add<web::DbGrid>("G", &Rows);
  G->setAlign(web::Align::Client);
  // The grid as a whole takes typing; which cells of the current row are open is decided by
  // ApplyEditableColumns each time the row changes. The columns marked readOnly below are never
  // opened by it.
  G->setReadOnly(false);
  G->addColumn("Row_id", {.en = "#", .ar = "#"}, 40).readOnly = true;
  G->addColumn("Proc_id", {.en = "Code", .ar = "الرمز"}, 60).digitsOnly = true;
  G->addColumn("Name", {.en = "Consult\\Procedure", .ar = "الكشف\\الإجراء"}, 200).readOnly = true;
  G->addColumn("Qty", {.en = "Qty", .ar = "الكمية"}, 50);
  G->addColumn("Unit_price", {.en = "Price", .ar = "السعر"}, 80);
  // An insured bill has no Pat_disc column, so code that looks a column up by name has to allow
  // for none.
  if (cash) {
    G->addColumn("Pat_disc", {.en = "Discount", .ar = "الخصم"}, 70);
    G->addColumn("PatDicP", {.en = "%", .ar = "%"}, 40).readOnly = true;
  } else {
    G->addColumn("Co_disc", {.en = "Company", .ar = "الشركة"}, 80).readOnly = true;
  }
  G->addColumn("VAT", {.en = "VAT", .ar = "الضريبة"}, 70).readOnly = true;
  G->addColumn("Net",
               cash ? web::Text{.en = "Net", .ar = "الصافي"} : web::Text{.en = "Patient", .ar = "المريض"}, 80)
      .readOnly = true;
  G->addColumn("Tech", {.en = "Technical", .ar = "الفني"}, 120).readOnly = true;
  // The row source reports typing, leaving a row and arriving on one. LeaveRow's answer tells it
  // whether the line being left is settled.
  Rows.OnEdit = [this](int row, const std::string& field, const std::string& text) {
    CellTyped(row, field, text);
  };
  Rows.OnLeave = [this](int from, int to) { return LeaveRow(from, to); };
  Rows.OnMoved = [this] { ApplyEditableColumns(); };
  G->OnSpace.connect([this](web::DbGrid*, const std::string& field) { SpaceInLines(field); });

  cmbDoctor->OnChange.connect([this](web::ComboBox*) { DoctorChanged(); });
  cmbClinic->OnChange.connect([this](web::ComboBox*) { ClinicChanged(); });
  // The bill's save refuses a bill without its doctor, then without its clinic.
  for (const auto& [box, refusal] :
       {std::pair{cmbDoctor, cash ? texts::kCashBadDoctor : texts::kInsuredBadDoctor},
        std::pair{cmbClinic, cash ? texts::kCashBadClinic : texts::kInsuredBadClinic}})
    web::RequireBox(*box, {.en = refusal.English, .ar = refusal.Arabic}, save->name());
  web::CheckRequiredBoxes(*save);
  // A screen closed otherwise than by Exit (its session ending) still ends an emptied bill.
  OnClose.connect([this] {
    // With closing_ set, FinishExit has already ended the bill; with Stored at 0 nothing was ever
    // saved, so there is nothing to end.
    if (closing_ || Stored < 1) return;
    int32_t refund = 0;
    // A refused or failed close shows no message here, unlike in FinishExit, and leaves the bill
    // as it was.
    if (CloseEmptyBill(MainConn(), H.Bill_type, Stored, refund) && refund > 0) PrintRefund(refund);
  });
}

// Returns false when LoadPatient fails, before any bill is read. The combos are filled before a
// header is shown or given defaults, because both select codes in them. A Bill_id with no stored
// bill opens a new bill, just as 0 does.
bool TInvoiceScreen::OpenBill(int32_t Bill_id) {
  // Clears what an earlier bill opened on this same screen left behind; an old draft line would
  // otherwise show up under the new bill.
  closing_ = false;
  draft_ = BillLine{};
  lineAsked_ = false;
  core::TUniMainModule* m = core::UniMainModule();
  // The consultations' group number is 1 at least; a database that lost it gets it back.
  if (m->SetupData.ConsultID < 1) {
    m->SetupData.ConsultID = 1;
    core::SaveSettings(MainConn().Database(), m->SetupData);
  }
  if (!LoadPatient()) return false;
  core::FillCodeComboLang(*cmbDoctor, masterdata::kDoctorNamesSql, "Doctor_id", "Name_a", "Name_e");
  core::FillCodeComboLang(*cmbClinic, masterdata::kClinicsSql, "Item_id", "Name_a", "Name_e");
  // The number can be typed only where the setup allows it for this bill type; otherwise
  // ReadControls leaves a stored bill's number alone.
  xBill_id->setReadOnly(!(H.Bill_type == kCashBill ? m->SetupData.ConsultVoucherID_allowed
                                                   : m->SetupData.InvoiceVoucherID_allowed));
  std::optional<BillHeader> stored;
  if (Bill_id > 0) stored = LoadBillHeader(MainConn().Database(), H.Bill_type, Bill_id);
  // A stored bill is changed under the screen's Edit right; without it the bill is only looked at.
  mayEdit_ = !stored || core::CheckPermission(InvoiceScreenKey(*stored), "Edit");
  // A new bill is left open here whatever the user's rights; its "Add" right is asked for by
  // SaveBillIn.
  G->setEnabled(mayEdit_);
  for (const char* name : kLineButtons)
    if (web::Control* c = find(name)) c->setEnabled(mayEdit_);
  if (stored) {
    H = *stored;
    // Kept apart from H.Bill_id, which may take a newly typed number; the save recognises a
    // renumbering by the difference between the two.
    Stored = H.Bill_id;
  } else {
    // Set aside because the blank header assigned next would lose the screen's bill type.
    const int32_t type = H.Bill_type;
    H = BillHeader{};
    H.Bill_type = type;
    // Date and time come before the defaults and the doctor, since DoctorChanged looks up the duty
    // at exactly this moment.
    H.Bill_date = core::TodayInt();
    H.Bill_time = NowHhmm();
    H.Cust_id = Cust_id;
    H.User_id = m->UserInfo.User_id;
    // A new bill takes the adjustment from the setup; once stored it keeps its own, which
    // SaveBillIn puts back into the header.
    H.iAdjust = m->SetupData.iHijriAdjust;
    Stored = 0;
    NewBillDefaults(H);
    if (H.Doctor_id > 0) {
      const int32_t doctor = H.Doctor_id;
      H.Doctor_id = 0;
      // DoctorChanged reads the combo, not H, so the box has to hold the default doctor before it
      // is called. It then fills in the duty type, the clinic and the follow-up date as if the
      // user had chosen the doctor.
      core::SelectComboCode(*cmbDoctor, std::to_string(doctor));
      H.Doctor_id = doctor;
      DoctorChanged();
    }
  }
  // Taken after the defaults, so Cancel on a new bill returns to the defaults and not to an empty
  // header.
  Shown = H;
  ShowBill();
  return true;
}

// Reads the header again only for a stored bill; if its row is no longer found, the header already
// held is shown. The lines are read again by ShowBill in either case.
void TInvoiceScreen::OpenListData() {
  AfterPendingChanges([this] {
    if (Stored > 0) {
      std::optional<BillHeader> stored = LoadBillHeader(MainConn().Database(), H.Bill_type, Stored);
      if (stored) H = Shown = *stored;
    }
    ShowBill();
  });
}

// Copies the boxes into H, the only place where the save and post paths pick up what was typed.
// False means the paid amount could not be read; the user has been told, and the caller must not
// save.
bool TInvoiceScreen::ReadControls() {
  if (!xBill_id->ReadOnly() || Stored == 0) {
    const int64_t typed = xBill_id->AsInteger();
    // On a stored bill a number below 1 is ignored and the old one kept; on a new bill it goes
    // into H, and the save then draws the next number of the type.
    if (typed > 0 || Stored == 0) H.Bill_id = static_cast<int32_t>(typed);
  }
  // stoi needs a number from ComboCode even when nothing is chosen. Codes below 1 pass here and
  // are refused by the save, with the message for the bill type.
  H.Doctor_id = std::stoi(core::ComboCode(*cmbDoctor));
  H.Clinic_id = std::stoi(core::ComboCode(*cmbClinic));
  // An emptied box counts as 0, not as unreadable text.
  std::optional<db::Currency> paid = db::Currency::Parse(xAmount->Text().empty() ? "0" : xAmount->Text());
  if (!paid) {
    core::ShowMsg(this, Lang(texts::kBadAmount));
    return false;
  }
  // A disabled box only displays the amount the vouchers made, so H keeps its own value.
  if (xAmount->Enabled()) H.Amount = *paid;
  ReadExtras(H);
  return true;
}

// A pending line counts even on a new bill; header boxes count only once the bill is stored and
// not Deleted. The comparison works on a copy, so asking the question leaves H untouched.
bool TInvoiceScreen::PendingChanges() {
  if (Pending(draft_)) return true;
  if (Stored < 1 || H.Deleted) return false;
  std::optional<db::Currency> paid = db::Currency::Parse(xAmount->Text().empty() ? "0" : xAmount->Text());
  BillHeader typed = H;
  if (!xBill_id->ReadOnly()) typed.Bill_id = static_cast<int32_t>(xBill_id->AsInteger());
  typed.Doctor_id = std::stoi(core::ComboCode(*cmbDoctor));
  typed.Clinic_id = std::stoi(core::ComboCode(*cmbClinic));
  // An unreadable amount becomes a negative one, which no save accepts, so it differs from the
  // stored amount and counts as a change. The save that follows then tells the user about it.
  if (xAmount->Enabled()) typed.Amount = paid.value_or(db::Currency::FromUnits(-1));
  ReadExtras(typed);
  // Compared with Shown and not with H, because DoctorChanged and ClinicChanged have already
  // written a new choice into H.
  return !SameHeader(typed, Shown);
}

// Derives from the chosen doctor what else the header stores: the duty type, the clinic and the
// follow-up date. The duty is looked up for the bill's own date and time, so changing the doctor
// on an old bill does not use today's duty.
void TInvoiceScreen::DoctorChanged() {
  H.Doctor_id = std::stoi(core::ComboCode(*cmbDoctor));
  if (H.Doctor_id < 1) {
    // Without a doctor no duty or follow-up can be derived; the values of the previous doctor must
    // not stay. The clinic is left as chosen.
    H.Duty_type = -1;
    H.Followup_date = 0;
    return;
  }
  H.Duty_type = core::GetDutyType(H.Doctor_id, H.Bill_date, 0, H.Bill_time);
  const int clinic = core::GetDutyClinic(H.Doctor_id, H.Bill_date, 0, H.Bill_time);
  // The clinic follows the doctor only in this case; otherwise the user's choice stands. H and the
  // box are both set, so they agree whichever is read next.
  if (H.Duty_type == 0 && clinic > 0) {
    H.Clinic_id = clinic;
    core::SelectComboCode(*cmbClinic, std::to_string(clinic));
  }
  H.Followup_date = FollowupDate(H.Bill_date, H.Doctor_id);
}

// The follow-up date is left alone, since it depends on the bill date and the doctor, not on the
// clinic.
void TInvoiceScreen::ClinicChanged() {
  H.Clinic_id = std::stoi(core::ComboCode(*cmbClinic));
  if (H.Doctor_id > 0) H.Duty_type = core::GetDutyType(H.Doctor_id, H.Bill_date, 0, H.Bill_time);
}

int32_t TInvoiceScreen::GroupOf(int32_t Proc_id) const {
  // No service (0) and a generated line (below 0) have no group, so no query is made for them.
  if (Proc_id < 1) return 0;
  return ServiceGroupOf(MainConn().Database(), Proc_id);
}

std::string TInvoiceScreen::CellName(int32_t Proc_id) const {
  if (Proc_id < 1) return {};
  return core::DLookupName("Proc_b", "Name_e", "Name_a", "Proc_id = ?", db::Row{Proc_id})
      .pick(session()->isArabic());
}

// Rebuilds the grid from the database: the stored lines in order, then the line being entered if
// it is to be shown. The row asked for becomes the current one; a number below 0 or past the end
// selects the last row.
void TInvoiceScreen::RefreshRows(int current) {
  Lines = Stored > 0 ? LoadBillLines(MainConn().Database(), H.Bill_type, Stored) : std::vector<BillLine>{};
  const bool arabic = session()->isArabic();
  db::Result names;
  // The names are matched to the lines by position, so this query must return its rows in the
  // order of LoadBillLines. A line with no matching row gets blank names.
  if (Stored > 0) names = MainConn().Database().Query(kLineNamesSql, db::Row{H.Bill_type, Stored});
  std::vector<TInvoiceLinesSource::Row> rows;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const BillLine& l = Lines[i];
    std::string name, tech;
    if (i < names.rows.size()) {
      const db::Row& n = names.rows[i];
      // Turns NULL into an empty text before PickName chooses between the two languages.
      const auto text = [&](size_t c) { return n[c].IsEmptyOrNull() ? std::string() : n[c].AsText(); };
      name = web::PickName(text(3), text(2), arabic);
      tech = web::PickName(text(5), text(4), arabic);
    }
    // A generated line makes up the patient's daily payment; it has no service code.
    const bool generated = l.Proc_id < 0;
    if (generated) name = core::LangText("مكمل تحمل اليوم", "Day's bear make-up");
    // The cells go by position and must follow the order of kLineFields, from Row_id to Tech.
    // VAT_B is per unit: 1.50 with a quantity of 3 shows 4.50.
    rows.push_back({std::to_string(l.Row_id), generated ? "" : std::to_string(l.Proc_id), name,
                    std::to_string(l.Qty), Money(l.Unit_price), Money(l.Pat_disc),
                    std::to_string(pricing::LineDiscountPercent(l.Pat_disc, l.Qty, l.Unit_price)),
                    Money(l.Co_disc), Money(l.VAT_B * l.Qty), Money(l.PatientPart()), tech});
  }
  // The line being entered, last; a Deleted bill takes none.
  draftShown_ = !H.Deleted && (NewLineAfterPost() || Lines.empty() || lineAsked_ || Pending(draft_));
  // The draft always takes the row right after the stored lines, index Lines.size(); OnDraftRow,
  // CellTyped and LeaveRow recognise it by that index.
  if (draftShown_) {
    const BillLine& d = draft_;
    const bool priced = d.Proc_id != 0;
    std::string tech;
    if (d.Tech_id > 0) {
      tech = core::DLookupName("technical_b", "TechName_e", "TechName_a", "Tech_id = ?", db::Row{d.Tech_id})
                 .pick(arabic);
    }
    // A cash line's VAT and net are known as it is typed; an insured line's shares wait for its post,
    // where the caps of the patient's day apply.
    const bool known = priced && H.Bill_type == kCashBill;
    // Before a service is chosen the cells are blank, not zero. The line number stays blank as
    // well, because the line is not stored yet.
    rows.push_back({"", priced ? std::to_string(d.Proc_id) : "", CellName(d.Proc_id),
                    priced ? std::to_string(d.Qty) : "", priced ? Money(d.Unit_price) : "",
                    priced ? Money(d.Pat_disc) : "", "", "", known ? Money(d.VAT_B * d.Qty) : "",
                    known ? Money(d.PatientPart()) : "", tech});
  }
  // Three stored lines and a draft give last = 3. With no rows at all it is -1, and so is the
  // current row.
  const int last = static_cast<int>(rows.size()) - 1;
  Rows.setRows(std::move(rows), current < 0 || current > last ? last : current);
  LinesShown();
}

// Selects a stored line by its number. Stored lines fill the grid from row 0 in the order of
// Lines, so the index in Lines is also the grid row. Nothing happens when the line is gone or
// already selected.
void TInvoiceScreen::SelectLine(int32_t Row_id) {
  const auto at =
      std::find_if(Lines.begin(), Lines.end(), [&](const BillLine& l) { return l.Row_id == Row_id; });
  const int row = static_cast<int>(at - Lines.begin());
  if (at == Lines.end() || row == Rows.currentRow()) return;
  Rows.setCurrentRow(row);
  LinesShown();
}

// With 3 stored lines the draft is row 3. The flag is needed too, because the row after the lines
// exists only while a draft is shown.
bool TInvoiceScreen::OnDraftRow() const {
  return draftShown_ && Rows.currentRow() == static_cast<int>(Lines.size());
}

// Null on the draft row or with no row selected. The pointer goes into Lines and holds only until
// the next RefreshRows, which replaces that list.
const BillLine* TInvoiceScreen::CurrentLine() const {
  const int row = Rows.currentRow();
  return row >= 0 && row < static_cast<int>(Lines.size()) ? &Lines[static_cast<size_t>(row)] : nullptr;
}

// Opens or closes the four typed columns for the current row. Column flags apply to the whole
// grid, so this has to run after each move to another row.
void TInvoiceScreen::ApplyEditableColumns() {
  LineEditable e;
  if (!H.Deleted) {
    if (OnDraftRow()) {
      e = draft_.Proc_id == 0 ? LineEditable{.Code = true} : Editable(draft_, GroupOf(draft_.Proc_id), false);
      // A priced line takes its code back only by Cancel: the first open cell is then its quantity.
      if (draft_.Proc_id != 0) e.Code = false;
    } else if (const BillLine* l = CurrentLine(); l && l->Proc_id > 0) {
      // The code of a stored line stays closed whatever Editable answers: another service means
      // another line.
      e = Editable(*l, GroupOf(l->Proc_id), true);
      e.Code = false;
    }
  }
  // The column is looked up by name because an insured bill has no Pat_disc column to set.
  const std::pair<const char*, bool> columns[] = {
      {"Proc_id", e.Code}, {"Qty", e.Qty}, {"Unit_price", e.Price}, {"Pat_disc", e.Discount}};
  for (const auto& [field, open] : columns)
    if (web::GridColumn* c = G->column(field)) c->readOnly = !open;
  G->columnsChanged();
}

// Handles one typed cell. The code cell of the draft chooses and prices a service; the other cells
// change a copy of the line, which then replaces the draft or is posted at once. A refused value
// is followed by RefreshRows, which puts the old text back in the cell.
void TInvoiceScreen::CellTyped(int row, const std::string& field, const std::string& text) {
  if (H.Deleted) return;
  const bool onDraft = row == static_cast<int>(Lines.size());
  if (onDraft && field == "Proc_id") {
    if (text.empty() || text == "0") {
      // Clearing the code empties the line but keeps the technician already chosen for it.
      const int32_t tech = draft_.Tech_id;
      draft_ = BillLine{};
      draft_.Tech_id = tech;
      RefreshRows(row);
      return;
    }
    // At most five digits, so codes run from 1 to 99999.
    const std::optional<int32_t> code = TypedNumber(text, 5);
    if (!code) {
      core::ShowMsg(this,
                    Lang(H.Bill_type == kCashBill ? texts::kCashBadService : texts::kInsuredBadService));
      RefreshRows(row);
      return;
    }
    ChooseService(*code, false);
    return;
  }
  // A row beyond the known lines gives an empty line, which the next test drops.
  BillLine l = onDraft
                   ? draft_
                   : (row < static_cast<int>(Lines.size()) ? Lines[static_cast<size_t>(row)] : BillLine{});
  if (l.Proc_id == 0) return;
  // Asked again for the row that was typed in, because the column flags describe the current row,
  // which may be another one.
  const LineEditable e = Editable(l, GroupOf(l.Proc_id), !onDraft);
  const texts::Pair* refusal = nullptr;
  if (field == "Qty" && e.Qty) {
    // Accepts 1 to 999.
    if (std::optional<int32_t> q = TypedNumber(text, 3))
      l.Qty = *q;
    else
      refusal = &texts::kInsuredBadQty;
  } else if (field == "Unit_price" && e.Price) {
    // A price of 0 is accepted; a negative or unreadable one is refused.
    std::optional<db::Currency> p = db::Currency::Parse(text);
    if (p && *p >= db::Currency())
      l.Unit_price = *p;
    else
      refusal = &texts::kInsuredBadCost;
  } else if (field == "Pat_disc" && e.Discount) {
    std::optional<db::Currency> d = db::Currency::Parse(text.empty() ? "0" : text);
    if (d && *d >= db::Currency())
      l.Pat_disc = *d;
    else
      refusal = &texts::kCashBadDiscount;
  } else {
    return;
  }
  if (refusal) {
    core::ShowMsg(this, Lang(*refusal));
    RefreshRows(row);
    return;
  }
  // LineTyped gets the line with the new value already in it, before the draft or the post takes
  // it over.
  LineTyped(l);
  // A draft only changes in memory and waits for its row to be left or for a save; a change to a
  // stored line is saved at once.
  if (onDraft) {
    draft_ = l;
    RefreshRows(row);
  } else {
    PostStoredLine(l);
  }
}

// Only the draft needs work when its row is left, as changes to stored lines were posted when
// typed. False means the draft is still not posted.
bool TInvoiceScreen::LeaveRow(int from, int) {
  if (from != static_cast<int>(Lines.size()) || !Pending(draft_)) return true;
  return PostDraft();
}

// Answers true when there is nothing to post, so a caller can go on in either case. A draft
// holding only a technician is refused for lack of a service.
bool TInvoiceScreen::PostDraft() {
  if (!Pending(draft_)) return true;
  if (draft_.Proc_id == 0) {
    core::ShowMsg(this, Lang(H.Bill_type == kCashBill ? texts::kCashBadService : texts::kInsuredBadService));
    return false;
  }
  // LinesMayChange receives the post as a callback, so false means the line is not posted by now,
  // not that it never will be.
  if (!LinesMayChange([this] { PostDraftNow(); })) return false;
  return PostDraftNow();
}

bool TInvoiceScreen::PostDraftNow() {
  // Copied before the boxes are read, so a refused post can put the header back as it was.
  const BillHeader typed = H;
  if (!ReadControls()) return false;
  // The post works on a copy: if it is refused, the draft is still there for the user to correct.
  BillLine l = draft_;
  SaveOutcome out;
  InvoiceResult r = PostLineWithPaid(l, out);
  if (!r) {
    H = typed;
    if (!r.English.empty()) core::ShowMsg(this, r.Text(core::CurrentIsArabic()));
    RefreshRows(static_cast<int>(Lines.size()));
    return false;
  }
  // Cleared only after success and before ShowBill; otherwise the posted line would appear a
  // second time as a draft.
  draft_ = BillLine{};
  lineAsked_ = false;
  // The post may have given a new bill its number, so Stored must follow before the lines are read
  // under it.
  Stored = H.Bill_id;
  Shown = H;
  ShowBill();
  // Where no empty line follows, the posted line stays selected (the day's generated line may follow it).
  if (!NewLineAfterPost()) SelectLine(l.Row_id);
  if (out.ReceiptMade) PrintReceipt(out.VoucherCount, out.Receipt_id, H.Contract_id);
  return true;
}

// Both kinds of line post pass through here. Shown.Amount is the paid amount as stored, against
// which a newly typed one in H can be told apart.
InvoiceResult TInvoiceScreen::PostLineWithPaid(BillLine& L, SaveOutcome& Out) {
  // A paid amount typed with the line is checked against the bill with the line in it.
  return PostLineThenPaid(
      MainConn(), H, Shown.Amount, [&] { return PostLine(L, Out); }, Out);
}

void TInvoiceScreen::PostStoredLine(BillLine L) {
  const int row = Rows.currentRow();
  // Line and row are captured by value because LinesMayChange may keep the callback beyond this
  // call; it is mutable because the post takes its line by reference.
  auto post = [this, L, row]() mutable {
    const BillHeader typed = H;
    if (!ReadControls()) return;
    SaveOutcome out;
    InvoiceResult r = PostLineWithPaid(L, out);
    if (r) {
      Shown = H;
    } else {
      H = typed;
      if (!r.English.empty()) core::ShowMsg(this, r.Text(core::CurrentIsArabic()));
    }
    // Redraws after a refusal too, so the cell goes back to the stored value. The second refresh
    // returns to the row the user was on.
    ShowBill();
    RefreshRows(row);
    if (out.ReceiptMade) PrintReceipt(out.VoucherCount, out.Receipt_id, H.Contract_id);
  };
  if (LinesMayChange(post)) post();
}

// Change works on a copy and can answer false to leave the line as it is. A draft is only updated
// on screen, a stored line is posted; an empty draft and a generated line are passed over.
void TInvoiceScreen::ChangeCurrentLine(const std::function<bool(BillLine&)>& Change) {
  if (H.Deleted) return;
  if (OnDraftRow()) {
    if (draft_.Proc_id == 0) return;
    BillLine l = draft_;
    if (!Change(l)) return;
    draft_ = l;
    RefreshRows(static_cast<int>(Lines.size()));
    return;
  }
  const BillLine* current = CurrentLine();
  if (!current || current->Proc_id < 1) return;
  BillLine l = *current;
  if (Change(l)) PostStoredLine(l);
}

// Fills the controls from H and overwrites what was typed in them, so H must be up to date before
// the call. It also reads the balance, the vouchers and the lines again, so it shows changes made
// outside this screen.
void TInvoiceScreen::ShowBill() {
  xBill_id->setText(H.Bill_id > 0 ? std::to_string(H.Bill_id) : "");
  lblDate->setCaption(web::Text::Same(core::DayDateText(H.Bill_date, H.iAdjust, false) + "  " +
                                      core::IntTimeToStr(H.Bill_time)));
  core::SelectComboCode(*cmbDoctor, std::to_string(H.Doctor_id));
  core::SelectComboCode(*cmbClinic, std::to_string(H.Clinic_id));
  ShowPatientInfo();
  // The patient's balance as the books hold it now, after this bill's last save or a voucher.
  lblBalance->setCaption(web::Text::Same(core::BalanceLabel(H.Cust_id)));
  lblTotal->setCaption(web::Text::Same(Money(H.Total_Cost)));
  lblVat->setCaption(web::Text::Same(Money(H.VAT_B)));
  lblShare->setCaption(web::Text::Same(Money(H.Bill_type == kCashBill ? H.Pat_disc : H.Co_disc)));
  lblNet->setCaption(web::Text::Same(Money(H.Net())));
  xAmount->setText(H.Amount.ToString());
  lblDue->setCaption(web::Text::Same(Money(H.Due())));
  lblDeleted->setCaption(H.Deleted ? web::Text{.en = texts::kDeleted.English, .ar = texts::kDeleted.Arabic}
                                   : web::Text{.en = "", .ar = ""});
  lblDeleted->setVisible(H.Deleted);
  // The paid amount is typed only while the bill has no voucher; later payments go through vouchers.
  const bool hasVouchers = Stored > 0 && CountBillVouchers(MainConn(), H.Bill_type, Stored) > 0;
  xAmount->setEnabled(!H.Deleted && !hasVouchers);
  HeaderBoxes->setEnabled(!H.Deleted && mayEdit_);
  RefreshRows();
  ShowBillExtras();
}

// A pending line is posted, which carries the header boxes with it; without one the header alone
// is saved. True means it is all stored.
bool TInvoiceScreen::SaveEverything() {
  if (Pending(draft_)) return PostDraft();
  const BillHeader typed = H;
  if (!ReadControls()) return false;
  SaveOutcome out;
  // Stored names the bill to change, while H may already carry a new number for it.
  InvoiceResult r = SaveBill(MainConn(), H, Stored, out);
  if (!r) {
    // H goes back, but the boxes are not redrawn, so the user can correct what was typed and save
    // again.
    H = typed;
    if (!r.English.empty()) core::ShowMsg(this, r.Text(core::CurrentIsArabic()));
    return false;
  }
  Stored = H.Bill_id;
  Shown = H;
  ShowBill();
  if (out.ReceiptMade) PrintReceipt(out.VoucherCount, out.Receipt_id, H.Contract_id);
  return true;
}

void TInvoiceScreen::SaveHeader() {
  SaveEverything();
}

// Goes back to Shown: the header as last stored, or the defaults of a new bill. Nothing is
// written.
void TInvoiceScreen::CancelChanges() {
  draft_ = BillLine{};
  lineAsked_ = false;
  H = Shown;
  ShowBill();
}

// Drops just the line being entered; header boxes that were changed stay as typed.
void TInvoiceScreen::CancelLine() {
  draft_ = BillLine{};
  lineAsked_ = false;
  RefreshRows();
}

void TInvoiceScreen::NewLine() {
  if (H.Deleted) return;
  // Makes RefreshRows show an empty draft even where no line follows a post by itself. A draft
  // already begun is kept.
  lineAsked_ = true;
  RefreshRows(static_cast<int>(Lines.size()));
}

// Runs act at once when nothing is pending. Otherwise the user is asked: yes saves first and runs
// act only if the save succeeds, no runs AnswerNo if one was given and drops act. The answer comes
// through callbacks, so callers put what must follow into act and not after the call.
void TInvoiceScreen::AfterPendingChanges(std::function<void()> act, std::function<void()> AnswerNo) {
  if (!PendingChanges()) {
    act();
    return;
  }
  session()->Confirm(
      web::Text{.en = texts::kChangesSaved.English, .ar = texts::kChangesSaved.Arabic},
      [this, act] {
        if (SaveEverything()) act();
      },
      [AnswerNo] {
        if (AnswerNo) AnswerNo();
      });
}

void TInvoiceScreen::ChooseService(int32_t Proc_id, bool UseOfferPrice) {
  if (H.Deleted) return;
  // Without a price the draft stays as it was, and the redraw removes a refused code from the
  // cell.
  std::optional<BillLine> priced = PriceService(Proc_id, UseOfferPrice);
  const int draftRow = static_cast<int>(Lines.size());
  if (!priced) {
    RefreshRows(draftRow);
    return;
  }
  // The priced line replaces the whole draft, so a technician chosen earlier has to be carried
  // over.
  priced->Tech_id = draft_.Tech_id;
  draft_ = *priced;
  RefreshRows(draftRow);
}

void TInvoiceScreen::AddService(int32_t Proc_id, bool UseOfferPrice) {
  ChooseService(Proc_id, UseOfferPrice);
  // ChooseService returns nothing; the code in the draft shows whether the service was taken, and
  // only then is the line posted.
  if (draft_.Proc_id == Proc_id) PostDraft();
}

// On the draft the technician is just noted, even before a service is chosen; on a stored line the
// change is posted at once.
void TInvoiceScreen::SetTechnician(int32_t Tech_id) {
  if (H.Deleted) return;
  if (OnDraftRow()) {
    draft_.Tech_id = Tech_id;
    RefreshRows(static_cast<int>(Lines.size()));
    return;
  }
  const BillLine* l = CurrentLine();
  if (!l) return;
  BillLine changed = *l;
  changed.Tech_id = Tech_id;
  PostStoredLine(changed);
}

void TInvoiceScreen::PickService() {
  SelectService(
      [this](TUniFormSelectService& picker, int result) {
        // Leaving the picker other than with OK, or without a service, changes nothing. A chosen
        // service becomes the draft and is not posted yet.
        if (result == web::mrOk && picker.Proc_id > 0) ChooseService(picker.Proc_id, picker.UseOfferPrice);
      },
      H.Clinic_id, false, H.Bill_type == kCashBill);
}

void TInvoiceScreen::PickTechnician() {
  SelectTechnical(
      [this](TUniFormSelectTechnical& picker, int result) {
        if (result == web::mrOk && picker.Tech_id > 0) SetTechnician(picker.Tech_id);
      },
      H.Clinic_id);
}

// The name column picks the service (on a cash bill the code column too), the technician column the
// technician.
void TInvoiceScreen::SpaceInLines(const std::string& field) {
  if (H.Deleted) return;
  if (field == "Name" || (field == "Proc_id" && H.Bill_type == kCashBill))
    PickService();
  else if (field == "Tech")
    PickTechnician();
}

InvoiceResult TInvoiceScreen::DeleteLine(int32_t Row_id, SaveOutcome& Out, bool& OverPaid) {
  return DeleteBillLine(MainConn(), H, Row_id, Out, OverPaid);
}

web::Text TInvoiceScreen::DeleteLineQuestion() const {
  return web::Text{.en = "This record will be deleted ", .ar = "سيتم حذف هذا السجل "};
}

void TInvoiceScreen::DeleteCurrentLine() {
  const BillLine* l = CurrentLine();
  // Refused silently: no stored line under the cursor, a line being entered, a generated line, or a
  // bill whose lines may not be deleted now.
  if (!l || Stored < 1 || Pending(draft_) || l->Proc_id < 0 || !MayDeleteLines()) return;
  if (H.Deleted) {
    core::ShowMsg(this, Lang(texts::kDeleted));
    return;
  }
  // On an insured periodic bill RightToChange asks for "Edit" in place of "Delete".
  if (!core::CheckPermission(InvoiceScreenKey(H), RightToChange(H, "Delete"))) {
    core::ShowMsg(this, Lang(texts::kNoPermission));
    return;
  }
  // A header box changed meanwhile is saved first, so the delete's save does not drop it.
  if (PendingChanges() && !SaveEverything()) return;
  const int32_t row = l->Row_id;
  session()->Confirm(DeleteLineQuestion(), [this, row] {
    auto remove = [this, row] {
      SaveOutcome out;
      bool overPaid = false;
      InvoiceResult r = DeleteLine(row, out, overPaid);
      // Only a successful deletion becomes the new Shown. The redraw comes before the messages, so
      // they appear over the current lines.
      if (r) Shown = H;
      ShowBill();
      if (!r && !r.English.empty()) core::ShowMsg(this, r.Text(core::CurrentIsArabic()));
      if (overPaid) core::ShowMsg(this, Lang(texts::kCreditOverTotal));
    };
    if (LinesMayChange(remove)) remove();
  });
}

// Pays the whole net in one step. A pending line is posted first, so that the net includes it; a
// bill with an amount already paid is left alone without a message.
void TInvoiceScreen::CollectAll() {
  if (Pending(draft_) && !PostDraft()) return;
  if (H.Amount != db::Currency()) return;
  if (!ReadControls()) return;
  // A net of 115.00 makes the paid amount 115.00; a net of 0 or less gives 0, for which the save
  // makes no receipt.
  H.Amount = H.Net() > db::Currency() ? H.Net() : db::Currency();
  // SaveEverything reads the box again, so the amount must be in it; set in H alone it would be
  // replaced by the old text.
  xAmount->setText(H.Amount.ToString());
  SaveEverything();
}

void TInvoiceScreen::Collect() {
  AfterPendingChanges([this] {
    if (Stored < 1 || H.Deleted) return;
    // With a net of 200 and 150 paid there is still 50 to collect; from 200 paid upward the
    // message is shown instead.
    if (H.Amount >= H.Net()) {
      core::ShowMsg(this, Lang(texts::kNoLinesToCollect));
      return;
    }
    accounts::ShowVoucherCollect(H.Bill_type, Stored, 0);
    // Looked up after the call above, which opens the form; the bill's paid amount is read again
    // when that form closes.
    ShowPaidWhenClosed(owner().find<accounts::TVoucherCollect>());
  });
}

void TInvoiceScreen::Outlay() {
  AfterPendingChanges([this] {
    if (Stored < 1 || H.Deleted) return;
    // The reverse of Collect: money goes back only when more was paid than the net, for instance
    // 100 paid on a net of 80. When both are equal, neither action opens a voucher.
    if (H.Amount <= H.Net()) {
      core::ShowMsg(this, Lang(texts::kNoLinesToCollect));
      return;
    }
    accounts::ShowVoucherOutlay(H.Bill_type, Stored, 0);
    ShowPaidWhenClosed(owner().find<accounts::TVoucherOutlay>());
  });
}

void TInvoiceScreen::ShowPaidWhenClosed(web::Form* Voucher) {
  // The cast holds because the form handed to the callback is the screen registered here.
  core::RefreshWhenClosed(Voucher, *this,
                          [](web::Form& bill) { static_cast<TInvoiceScreen&>(bill).ShowPaid(); });
}

void TInvoiceScreen::ShowPaid() {
  if (Stored < 1) return;
  std::optional<BillHeader> stored = LoadBillHeader(MainConn().Database(), H.Bill_type, Stored);
  if (!stored) return;
  // The vouchers' part of the bill; what is typed on the screen stays as typed.
  H.Amount = Shown.Amount = stored->Amount;
  // Set in both headers, so a voucher made in the other form is not mistaken for a change typed
  // here.
  H.Receipt_id = Shown.Receipt_id = stored->Receipt_id;
  ShowBill();
}

void TInvoiceScreen::VisitCard() {
  AfterPendingChanges([this] { PrintVisitCard(H.Doctor_id, H.Clinic_id, H.Cust_id); });
}

void TInvoiceScreen::Print() {
  // What is printed is what the screen shows: pending changes are saved first.
  if (PendingChanges() && !SaveEverything()) return;
  // A new bill that was never saved has no number to print under.
  if (Stored < 1) return;
  const int count = CountBillVouchers(MainConn(), H.Bill_type, Stored);
  if (H.Bill_type == kCashBill) {
    // A bill with a receipt prints the receipt, one without prints the bill itself; insured bills
    // do the same below and pass their contract along.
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

// Answering no still closes the screen, but first drops the draft and the header changes.
// Answering yes closes it only if the save succeeds.
void TInvoiceScreen::Exit() {
  AfterPendingChanges([this] { FinishExit(); },
                      [this] {
                        draft_ = BillLine{};
                        H = Shown;
                        FinishExit();
                      });
}

std::string TInvoiceScreen::handleEvent(const std::string& event, const web::Json& args) {
  // The window's own close event takes the same way as the Exit button; handled by the base form,
  // it would skip the question about pending changes.
  if (event == "close") {
    Exit();
    return {};
  }
  return core::TListForm::handleEvent(event, args);
}

// Ends the bill before closing. CloseEmptyBill leaves a bill with lines alone; an empty one is
// deleted or cancelled, and a refund it made is printed.
void TInvoiceScreen::FinishExit() {
  int32_t refund = 0;
  if (Stored > 0) {
    InvoiceResult r = CloseEmptyBill(MainConn(), H.Bill_type, Stored, refund);
    if (!r) {
      core::ShowMsg(this, r.Text(core::CurrentIsArabic()));  // a refusal keeps the screen open
      return;
    }
    if (refund > 0) PrintRefund(refund);
  }
  // Set before Close, because the OnClose handler checks it and would otherwise try to end the
  // bill a second time.
  closing_ = true;
  Close();
}

}  // namespace billing
