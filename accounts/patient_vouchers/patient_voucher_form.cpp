/*
 * Shows, checks and saves one voucher against a patient's bill: a receipt, a payment or a balance
 * adjustment, as kind_ says. OpenNew builds a draft from the bill and OpenStored loads a saved
 * voucher; both end in Prepare, which fills the controls from draft_. An empty stored_ means the
 * voucher is not saved yet, and this decides the right asked for, insert or update, and whether
 * the number may be typed. Save reads the controls over draft_, checks the result, writes it and
 * makes it the new stored_ and draft_. A refusal leaves by an abort, so the code after it does not
 * run.
 */
#include "accounts/patient_vouchers/patient_voucher_form.h"

#include <exception>

#include "accounts/register_patient_vouchers.h"
#include "accounts/vouchers/voucher_refusal.h"
#include "core/calendar_form.h"
#include "core/cust_info_rec.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace accounts {

namespace {

lib::Tx11AdoConnection& Conn() {
  return core::UniMainModule()->Conn;
}

struct KindTexts {
  web::Text caption;
  const char* screenKey;
  // Left empty for an adjustment, which has a debit and a credit box instead of a single amount.
  web::Text amountCaption;
};

KindTexts TextsOf(VoucherKind kind) {
  switch (kind) {
    case VoucherKind::Payment:
      return {{.en = "  Bank outlay voucher", .ar = "  سند صرف"},
              core::rights::Voucher_Outlay,
              {.en = "Amount paid :", .ar = "المبلغ المصروف :"}};
    case VoucherKind::Adjustment:
      return {{.en = "Client Balance adjustment", .ar = "تسوية رصيد مريض"}, core::rights::Voucher_Adjust, {}};
    // Receipts come through here, as does any kind not named above.
    default:
      return {{.en = "  Collecting voucher", .ar = "  سند قبض"},
              core::rights::Voucher_Collect,
              {.en = "Amount received :", .ar = "المبلغ المقبوض :"}};
  }
}

// Fills a combo from a coded list; ids receives the code of each item.
void FillCodeList(web::ComboBox* combo, std::vector<int>& ids, const char* table) {
  // Codes and items are added in the same loop, so a position in the combo is also the position of
  // its code in ids. With codes 1, 2 and 5, choosing the third item gives index 2, and ids[2] is
  // 5. Sorting or filtering only one of the two would save wrong codes.
  std::vector<web::Text> items;
  ids.clear();
  for (const CodeListItem& item : ReadCodeList(Conn(), table)) {
    ids.push_back(item.Item_id);
    items.push_back({.en = item.Name_e, .ar = item.Name_a});
  }
  combo->setItems(std::move(items));
}

// A code the list does not hold gives -1, which leaves the combo without a selection.
int IndexOf(const std::vector<int>& ids, int id) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The kind is fixed for the life of the form and decides which controls exist: a money voucher
// gets one amount with its pay method, an adjustment gets debits and credits. Code that touches
// these controls must test IsMoney first.
TPatientVoucherForm::TPatientVoucherForm(web::Session& session, VoucherKind Kind, const char* ClassName,
                                         const char* ComponentName)
    : core::TDataForm(session, ClassName), Fx("Fx", ClassName), kind_(Kind), componentName_(ComponentName) {
  const KindTexts texts = TextsOf(Kind);
  screenKey_ = texts.screenKey;
  setCaption(texts.caption);
  // Not a message but a column name: the holder's choice by language makes ReadBillTypeName read
  // the Arabic or the English name of the bill type.
  Fx.Add(kItemBillTypeColumn, "Name_a", "Name_e");
  // One item number carries a different text for each group of kinds, so AmountTyped and
  // ReadControls can refuse an amount without asking which kind it is.
  if (IsMoney())
    Fx.Add(kItemBadAmount, "مبلغ غير صحيح.", "Incorrect amount of money.");
  else
    Fx.Add(kItemBadAmount, "من فضلك أدخل المدين أو الدائن بشكل صحيح وليس كليهما.",
           "Please enter debits or credits correctly but not both of them.");
  Fx.Add(kItemChequeIncomplete, "من فضلك أدخل جميع بيانات الشيك بشكل صحيح.",
         "Please enter all cheque information correctly.");
  Fx.Add(kItemCardIncomplete, "من فضلك أدخل بيانات بطاقة الائتمان بشكل صحيح.",
         "Please enter credit card information correctly.");
  Fx.Add(kItemDeleted, "هذا السجل تم حذفه.", "This record has been deleted.");
  if (IsMoney())
    Fx.Add(kItemAboveDue, "المبلغ المدفوع أكبر من المبلغ المطلوب.",
           "The amount paid is greater than required amount.");
  RegisterMsgHolder(Fx);

  web::Panel* bar = core::AddToolbar(*this, "pnlToolbar", web::Align::Top, core::ButtonKind::Push);
  btn_Save_db = core::AddAction(*bar, "btn_Save_db", {.en = "Save", .ar = "حفظ"}, [this] { Save(); });
  btn_Cancel_db =
      core::AddAction(*bar, "btn_Cancel_db", {.en = "Cancel", .ar = "تراجع"}, [this] { CancelEdit(); });
  btnRefresh = core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { Refresh(); });
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { Print(); });
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); });
  // Ctrl+Enter saves the voucher, as it saves the other dialogs.
  btn_Save_db->setDefault(true);

  auto* patient = add<web::FieldGrid>("gPatient", 2);
  patient->setAlign(web::Align::Top);
  lbCust_name = patient->addField<web::Label>({.en = "Patient :", .ar = "المريض :"}, "lbCust_name");
  lbFileType = patient->addField<web::Label>({.en = "File :", .ar = "الملف :"}, "lbFileType");
  lbClassName = patient->addField<web::Label>({.en = "Class :", .ar = "الفئة :"}, "lbClassName");
  lbCompanyName = patient->addField<web::Label>({.en = "Company :", .ar = "الشركة :"}, "lbCompanyName");
  lbBalance = patient->addField<web::Label>({.en = "Balance :", .ar = "الرصيد :"}, "lbBalance");

  auto* g = add<web::FieldGrid>("gVoucher", 2);
  g->setAlign(web::Align::Client);
  xTrans_id =
      g->addField<web::Edit>({.en = "Number :", .ar = "الرقم :"}, "xTrans_id", web::EditKind::Integer);
  xTrans_date =
      g->addField<web::Edit>({.en = "Date :", .ar = "التاريخ :"}, "xTrans_date", web::EditKind::Date);
  btnTrans_date =
      g->addField<web::Button>({.en = "", .ar = ""}, "btnTrans_date", web::Text{.en = "...", .ar = "..."});
  btnTrans_date->OnClick.connect([this](web::Button*) { PickDate(xTrans_date); });
  xTransTimeStr = g->addField<web::Edit>({.en = "Time :", .ar = "الوقت :"}, "xTransTimeStr");
  // The time is only shown; ReadControls does not read this box, and the saved time comes from
  // draft_.
  xTransTimeStr->setReadOnly(true);
  lbBillInfo = g->addField<web::Label>({.en = "Invoice :", .ar = "الفاتورة :"}, "lbBillInfo");
  if (IsMoney()) {
    xAmount = g->addField<web::Edit>(texts.amountCaption, "xAmount", web::EditKind::Amount);
    xAmount->OnChange.connect([this](web::Edit* e) { AmountTyped(e); });
    cmPay_method = g->addField<web::ComboBox>({.en = "Pay method :", .ar = "طريقة الدفع :"}, "cmPay_method");
    cmPay_method->OnChange.connect([this](web::ComboBox*) { PayMethodChanged(); });
    xCheck_id = g->addField<web::Edit>({.en = "Cheque No. :", .ar = "رقم الشيك :"}, "xCheck_id");
    xCheck_id->setMaxLength(20);
    xCheck_date = g->addField<web::Edit>({.en = "Cheque date :", .ar = "تاريخ الشيك :"}, "xCheck_date",
                                         web::EditKind::Date);
    btnCheck_date =
        g->addField<web::Button>({.en = "", .ar = ""}, "btnCheck_date", web::Text{.en = "...", .ar = "..."});
    btnCheck_date->OnClick.connect([this](web::Button*) { PickDate(xCheck_date); });
    xCheck_bank = g->addField<web::Edit>({.en = "Bank :", .ar = "البنك :"}, "xCheck_bank");
    xCheck_bank->setMaxLength(50);
    // Only a receipt has a card type, so cmCard_type is tested for null wherever it is used.
    if (kind_ == VoucherKind::Receipt)
      cmCard_type = g->addField<web::ComboBox>({.en = "Card type :", .ar = "نوع البطاقة :"}, "cmCard_type");
  } else {
    xDebits = g->addField<web::Edit>({.en = "Debits :", .ar = "مدين :"}, "xDebits", web::EditKind::Amount);
    xCredits = g->addField<web::Edit>({.en = "Credits :", .ar = "دائن :"}, "xCredits", web::EditKind::Amount);
    xDebits->OnChange.connect([this](web::Edit* e) { AmountTyped(e); });
    xCredits->OnChange.connect([this](web::Edit* e) { AmountTyped(e); });
  }
  xRemarks = g->addWide<web::Edit>({.en = "Remarks :", .ar = "ملاحظات :"}, "xRemarks");
  xRemarks->setMaxLength(100);
  lbDeletedStatus = g->addWide<web::Label>({}, "lbDeletedStatus");
  lbSaved = g->addWide<web::Label>({}, "lbSaved");
  lbSaved->setStyle(web::Label::Style::Strong);
  // The last accepted text of each amount box: slot 0 for the amount or the debits, slot 1 for the
  // credits. AmountTyped puts it back when a new text is refused.
  lastAmount_.assign(2, "0");
  // What the save refuses as missing: the amount (one of the two of an adjustment), and a cheque's date and
  // bank, open only while the cheque is the pay method (its number is open for a card as well).
  if (IsMoney()) {
    web::RequireBox(*xAmount, Fx.GetText(kItemBadAmount));
    web::RequireBox(*xCheck_date, Fx.GetText(kItemChequeIncomplete));
    web::RequireBox(*xCheck_bank, Fx.GetText(kItemChequeIncomplete));
  } else {
    web::RequireOneOf({xDebits, xCredits}, Fx.GetText(kItemBadAmount));
  }
  web::CheckRequiredBoxes(*btn_Save_db);
  core::SetupForm(*this);
}

// Prepares a voucher in memory only; nothing is written before Save. A zero bill number, a missing
// right or a bill that cannot be loaded aborts the opening, and the result is false when no user
// is logged in.
bool TPatientVoucherForm::OpenNew(int32_t Bill_type, int32_t Bill_id, std::optional<db::Currency> Preset) {
  if (Bill_id == 0) core::ShowMsgAndAbort(componentName_ + ": Source must be specified.");
  core::RequireRight({screenKey_, "Add"});
  std::optional<VoucherBill> bill = LoadVoucherBill(Conn(), Bill_type, Bill_id);
  if (!bill)
    core::ShowMsgAndAbort(
        core::LangText("الفاتورة غير موجودة أو ملغاة.", "The invoice does not exist or is cancelled."));
  core::TUniMainModule* m = core::UniMainModule();
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  Voucher v = Voucher::New(kind_, date);
  v.Trans_time = time;
  v.iAdjust = m->SetupData.iHijriAdjust;
  v.Bill_type = bill->Bill_type;
  v.Bill_id = bill->Bill_id;
  v.Cust_id = bill->Cust_id;
  v.Doctor_id = bill->Doctor_id;
  v.Clinic_id = bill->Clinic_id;
  v.Duty_type = bill->Duty_type;
  v.User_id = m->UserInfo.User_id;
  // A preset amount wins over the bill's due. With a due of 200 and a preset of 50 the receipt
  // starts at 50; without a preset it starts at 200.
  if (kind_ == VoucherKind::Receipt) v.Credits = Preset ? *Preset : bill->Due;
  // The sign is turned because a payment returns money: a due of -50 gives debits of 50. An
  // adjustment gets no amount here, so the user enters it.
  if (kind_ == VoucherKind::Payment) v.Debits = -bill->Due;
  // Emptying stored_ marks the voucher as new, even if this form showed a saved one before.
  stored_.reset();
  // The preset is kept apart from the draft because Save hands it to the amount check; the other
  // kinds have none.
  preset_ = kind_ == VoucherKind::Receipt ? Preset : std::nullopt;
  draft_ = v;
  return Prepare(*bill);
}

bool TPatientVoucherForm::OpenStored(int32_t Trans_id) {
  std::optional<Voucher> v = LoadVoucher(Conn(), kind_, Trans_id);
  if (!v)
    core::ShowMsgAndAbort(core::LangText("السجل المطلوب غير موجود.", "The required record doesnt exists."));
  std::optional<VoucherBill> bill = LoadVoucherBill(Conn(), v->Bill_type, v->Bill_id);
  if (!bill) {
    // The invoice was cancelled since: the voucher is still shown, with nothing left to pay against.
    bill = VoucherBill{v->Bill_type, v->Bill_id, v->Duty_type, v->Doctor_id, v->Clinic_id, v->Cust_id, {}};
  }
  stored_ = v;
  draft_ = *v;
  // A preset left from an earlier OpenNew on this form would otherwise take part in the check of
  // this voucher.
  preset_.reset();
  return Prepare(*bill);
}

// Expects draft_ and stored_ to be set by the caller. Returns false, with the controls untouched,
// when no user is logged in.
bool TPatientVoucherForm::Prepare(const VoucherBill& Bill) {
  core::TUniMainModule* m = core::UniMainModule();
  if (m->UserInfo.User_id == 0) return false;
  bill_ = Bill;
  try {
    if (IsMoney()) {
      // The lists must be filled before ShowVoucher, which finds the items to select through
      // payMethodIds_ and cardTypeIds_.
      FillCodeList(cmPay_method, payMethodIds_, "PayMethods");
      if (cmCard_type) FillCodeList(cmCard_type, cardTypeIds_, "LCreditCard");
    }
    // ReadControls tests the same setting, so a date is read back only when the user was allowed
    // to change it.
    xTrans_date->setEnabled(m->SetupData.DateTime_allowed);
    btnTrans_date->setEnabled(m->SetupData.DateTime_allowed);
    // A stored voucher keeps its number: the number is the key the edit is saved under.
    xTrans_id->setReadOnly(!m->SetupData.VoucherID_allowed || stored_.has_value());
    ShowVoucher(draft_);
    ShowPatient();
  } catch (const web::SilentAbort&) {
    // An abort is passed on to end the opening; the handler below would otherwise take it for a
    // failure and report it.
    throw;
  } catch (const std::exception& e) {
    // Other failures are shown and the result is still true, so the form opens with whatever was
    // filled up to then.
    core::ShowFailure(nullptr, e, name());
  }
  return true;
}

void TPatientVoucherForm::ShowVoucher(const Voucher& V) {
  xTrans_id->setText(std::to_string(V.Trans_id));
  xTrans_date->setDateValue(V.Trans_date);
  xTransTimeStr->setText(core::IntTimeToStr(V.Trans_time));
  std::string billInfo;
  if (V.Bill_type != 0) {
    billInfo = ReadBillTypeName(Conn(), Item(kItemBillTypeColumn), V.Bill_type) + " (" +
               std::to_string(V.Bill_id) + ")";
  }
  lbBillInfo->setCaption({.en = billInfo, .ar = billInfo});
  const std::string deleted = V.Deleted ? Item(kItemDeleted) : std::string();
  lbDeletedStatus->setCaption({.en = deleted, .ar = deleted});
  // Removes the note of an earlier save. Save therefore writes its note only after it has called
  // ShowVoucher.
  lbSaved->setCaption({});
  // A deleted voucher can be looked at but not saved; Save tests for it again.
  btn_Save_db->setEnabled(!V.Deleted);
  if (IsMoney()) {
    // A payment keeps its money in Debits and a receipt in Credits; ReadControls writes the amount
    // back by the same rule.
    xAmount->setText((kind_ == VoucherKind::Payment ? V.Debits : V.Credits).ToString());
    lastAmount_[0] = xAmount->Text();
    cmPay_method->setItemIndex(IndexOf(payMethodIds_, static_cast<int>(V.Pay_method)));
    xCheck_id->setText(V.Check_id);
    xCheck_date->setDateValue(V.Check_date);
    xCheck_bank->setText(V.Check_bank);
    if (cmCard_type) cmCard_type->setItemIndex(IndexOf(cardTypeIds_, V.Card_type));
    // Called directly so that the boxes open or close to suit the method just shown, whether or
    // not setting the index raises OnChange.
    PayMethodChanged();
  } else {
    xDebits->setText(V.Debits.ToString());
    xCredits->setText(V.Credits.ToString());
    lastAmount_ = {xDebits->Text(), xCredits->Text()};
  }
  xRemarks->setText(V.Remarks);
}

// Starts from draft_, so what has no box of its own, such as the bill, the patient, the doctor and
// the user, carries over. The form's own state is not changed; Save takes the result over only
// after the checks.
Voucher TPatientVoucherForm::ReadControls() const {
  Voucher v = draft_;
  auto amount = [this](web::Edit* e) {
    std::optional<db::Currency> c = ParseVoucherAmount(e->Text());
    if (!c) core::ShowMsgAndAbort(Item(kItemBadAmount), const_cast<TPatientVoucherForm*>(this));
    return *c;
  };
  // A typed number counts only for a new voucher, when the setup allows it and it is at least 1.
  // Otherwise the draft's number stays, which for a stored voucher is the key it is updated under.
  if (!stored_ && core::UniMainModule()->SetupData.VoucherID_allowed && xTrans_id->AsInteger() >= 1)
    v.Trans_id = static_cast<int32_t>(xTrans_id->AsInteger());
  if (core::UniMainModule()->SetupData.DateTime_allowed) v.Trans_date = xTrans_date->dateValue();
  v.Remarks = xRemarks->Text();
  if (!IsMoney()) {
    v.Debits = amount(xDebits);
    v.Credits = amount(xCredits);
    return v;
  }
  (kind_ == VoucherKind::Payment ? v.Debits : v.Credits) = amount(xAmount);
  const int index = cmPay_method->ItemIndex();
  // No selection gives method 0. The checked access throws if the combo and its codes ever differ
  // in length, rather than reading past the end.
  v.Pay_method = static_cast<PayMethod>(index < 0 ? 0 : payMethodIds_.at(index));
  const bool cheque = v.Pay_method == PayMethod::Cheque;
  // Paying out by card keeps neither a card number nor a card type; only a receipt has them.
  const bool card = v.Pay_method == PayMethod::CreditCard && kind_ == VoucherKind::Receipt;
  // Fields of another pay method are not kept: a cash voucher carries no stale cheque number.
  v.Check_id = cheque || card ? xCheck_id->Text() : std::string();
  v.Check_date = cheque ? xCheck_date->dateValue() : 0;
  v.Check_bank = cheque ? xCheck_bank->Text() : std::string();
  const int card_index = cmCard_type ? cmCard_type->ItemIndex() : -1;
  v.Card_type = card && card_index >= 0 ? cardTypeIds_.at(card_index) : 0;
  return v;
}

void TPatientVoucherForm::AmountTyped(web::Edit* Edit) {
  // The amount and the debits share slot 0, since one form never has both; only the credits use
  // slot 1.
  const size_t slot = Edit == xCredits ? 1 : 0;
  if (ParseVoucherAmount(Edit->Text())) {
    lastAmount_[slot] = Edit->Text();
    return;
  }
  // The old text is put back before the message, because the abort ends the method. If "12" was
  // accepted and the next text is refused, the box shows "12" again.
  Edit->setText(lastAmount_[slot]);
  core::ShowMsgAndAbort(Item(kItemBadAmount), this);
}

// Method 1, the cheque, opens the number, date and bank; method 2, the card, opens the card type
// and, on a receipt, the number. ReadControls keeps fields by the same rule, so change the two
// together. Closed boxes keep their text on screen, but it is not saved.
void TPatientVoucherForm::PayMethodChanged() {
  const int index = cmPay_method->ItemIndex();
  const int method = index < 0 ? 0 : payMethodIds_.at(index);
  xCheck_id->setEnabled(method == 1 || (method == 2 && kind_ == VoucherKind::Receipt));
  xCheck_date->setEnabled(method == 1);
  btnCheck_date->setEnabled(method == 1);
  xCheck_bank->setEnabled(method == 1);
  if (cmCard_type) cmCard_type->setEnabled(method == 2);
}

void TPatientVoucherForm::ShowPatient() {
  const int64_t cust = draft_.Cust_id;
  core::CustInfoRec info;
  std::string name, file, klass, company, balance;
  // Without a patient, or when the patient is not found, the texts stay empty and the labels are
  // blanked, so no details of a patient shown earlier remain.
  if (cust > 0 && core::GetCustomerInfo(info, cust)) {
    name = info.Cust_name;
    file = info.FileTypeName + " (" + std::to_string(info.File_id) + ")";
    klass = info.ClassName;
    company = info.CompanyName;
    balance = core::BalanceLabel(cust);
  }
  lbCust_name->setCaption({.en = name, .ar = name});
  lbFileType->setCaption({.en = file, .ar = file});
  lbClassName->setCaption({.en = klass, .ar = klass});
  lbCompanyName->setCaption({.en = company, .ar = company});
  lbBalance->setCaption({.en = balance, .ar = balance});
}

// Tests run from the cheapest to the one that needs the database: deleted, right, controls, then
// amounts. The voucher read is a local copy, so a refusal leaves draft_ and stored_ as they were
// and the user's entries on screen.
void TPatientVoucherForm::Save() {
  if (stored_ && stored_->Deleted) core::ShowMsgAndAbort(Item(kItemDeleted), this);
  core::RequireRight({screenKey_, stored_ ? "Edit" : "Add"}, this);
  Voucher v = ReadControls();
  int item = 0;
  if (IsMoney()) {
    // The due as it stands now, so that money another session received meanwhile counts.
    if (std::optional<VoucherBill> now = LoadVoucherBill(Conn(), bill_.Bill_type, bill_.Bill_id))
      bill_ = *now;
    else
      bill_.Due = db::Currency();
    // A bill that can no longer be loaded is checked with a due of zero. The stored voucher goes
    // into the limit as well, so an edit can be judged differently from a new voucher.
    item = CheckMoneyVoucher(v, VoucherLimit(kind_, bill_, stored_), preset_);
  } else {
    item = CheckAdjustment(v);
  }
  // Zero means the voucher passed; any other number is the holder item whose text tells the user
  // why it was refused.
  if (item != 0) core::ShowMsgAndAbort(Item(item), this);
  ShowUnlessDone(stored_ ? UpdateVoucher(Conn(), v) : InsertVoucher(Conn(), v), this);
  // From here the voucher counts as saved, so pressing Save again updates it instead of inserting
  // a second one.
  stored_ = v;
  draft_ = v;
  // The bill is read again because the write may have changed its due. If it cannot be loaded, the
  // last known bill is kept.
  if (std::optional<VoucherBill> now = LoadVoucherBill(Conn(), bill_.Bill_type, bill_.Bill_id)) bill_ = *now;
  xTrans_id->setReadOnly(true);
  ShowVoucher(v);
  ShowPatient();
  // What was saved, said where the cashier looks: the voucher's number and its amount.
  const std::string amount = (v.Credits != db::Currency() ? v.Credits : v.Debits).ToFixed(2);
  const std::string id = std::to_string(v.Trans_id);
  // The amount is the credits unless they are zero, then the debits: an adjustment with debits of
  // 75 and no credits is reported as 75.00.
  lbSaved->setCaption({.en = "Saved: voucher No. " + id + ", " + amount + ".",
                       .ar = "تم الحفظ: السند رقم " + id + "، " + amount + "."});
}

// A new voucher has nothing to go back to, so the form closes. A stored one returns to the values
// last loaded or saved, without reading the database.
void TPatientVoucherForm::CancelEdit() {
  if (!stored_) {
    Close();
    return;
  }
  draft_ = *stored_;
  ShowVoucher(draft_);
}

// A number typed in the box wins over the voucher's own, so on a new voucher this can open a saved
// one. Loading replaces the draft, and unsaved entries are lost. Without a number above zero
// nothing happens.
void TPatientVoucherForm::Refresh() {
  const int64_t typed = xTrans_id->AsInteger();
  const int32_t id = typed > 0 ? static_cast<int32_t>(typed) : TransId();
  if (id > 0) OpenStored(id);
}

void TPatientVoucherForm::PickDate(web::Edit* Target) {
  // Stored dates are Gregorian: the ledgers are keyed by the date's month.
  core::PickStoredDate([Target](int date) { Target->setDateValue(date); }, Target);
}

void TPatientVoucherForm::Print() {
  if (!stored_)
    core::ShowMsgAndAbort(core::LangText("احفظ السند قبل طباعته.", "Save the voucher before printing it."),
                          this);
  // The voucher is printed by its stored number, so changes typed since the last save are not
  // passed on to the print.
  PrintVoucher(static_cast<int>(kind_), stored_->Trans_id);
}

}  // namespace accounts
