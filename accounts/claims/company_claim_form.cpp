/*
 * Shows one company claim in boxes above a grid of all claims, and lets the user add, change,
 * delete and print them. Reload fills claims_ and the grid's rows_ in the same order, so the
 * grid's current row is also the index Current() uses in claims_. inserting_ switches the screen
 * between browsing that row and typing a new claim, and the buttons, the count and Typed follow
 * it. Saving and deleting leave the checks and transactions to the claims' records, then reload
 * the list. The constructor only builds controls, so Reload must run before there is anything to
 * show.
 */
#include "accounts/claims/company_claim_form.h"

#include <string>

#include "accounts/claims/claim_printer.h"
#include "accounts/claims/gregorian_day_picker.h"
#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

// A day as the screen's date boxes show it ("dd/mm/yyyy"); nothing for no day.
std::string DayText(int32_t d) {
  return d > 0 ? core::IntDateToStr(d) : std::string();
}

}  // namespace

TCompanyClaimForm::TCompanyClaimForm(web::Session& session)
    : web::Form(session, "CompanyClaimForm"), Fx("Fx", "TCompanyClaimForm") {
  setCaption({.en = "Company Claims", .ar = "مطالبة الشركات"});
  // The texts are kept under the ClaimItem numbers, so the Item of a refused save finds its
  // message directly.
  Fx.Add(kClaimRecordCount, "عدد الفواتير في المطالبة =", "Record count inside claim=");
  Fx.Add(kClaimBadContract, "رقم العقد غير صحيح.", "Incorrect contract id.");
  Fx.Add(kClaimReversed, "تاريخ بداية المطالبة أكبر من تاريخ نهايتها.",
         "Claim date start greater than date end.");
  Fx.Add(kClaimAskUnstamp, "سيتم إلغاء مطالبة الفواتير من تاريخ (@1) إلى تاريخ (@2).",
         "Claims bills from date (@1) To date (@2) will deleted.");
  Fx.Add(kClaimOutOfContract, "المطالبة خارج فترة العقد.", "claim is out of contract period.");
  Fx.Add(kClaimOverlap, "يوجد تداخل مع فترة مطالبة أخرى.", "there is overlap with other claim period.");
  Fx.Add(kClaimFuture, "يجب أن تكون فترة المطالبة لتواريخ سابقة.", "Claim Period must be for old dates.");
  Fx.Add(kClaimNoDate, "تاريخ المطالبة غير صحيح.", "Incorrect claim date.");
  Fx.Add(kClaimBadPeriod, "تاريخ فترة المطالبة غير صحيح.", "Incorrect period date of claim.");

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnFirst_db = core::AddAction(*bar, "btnFirst_db", {.en = "First", .ar = "الأول"}, [this] { MoveTo(0); });
  btnPrior_db = core::AddAction(*bar, "btnPrior_db", {.en = "Prior", .ar = "السابق"},
                                [this] { MoveTo(rows_->currentRow() - 1); });
  btnNext_db = core::AddAction(*bar, "btnNext_db", {.en = "Next", .ar = "التالي"},
                               [this] { MoveTo(rows_->currentRow() + 1); });
  btnLast_db = core::AddAction(*bar, "btnLast_db", {.en = "Last", .ar = "الأخير"},
                               [this] { MoveTo(static_cast<int>(claims_.size()) - 1); });
  btn_add_db =
      core::AddAction(*bar, "btn_add_db", {.en = "Add", .ar = "إضافة"},
                      {core::rights::Company_Claim, "Add", core::Refusal::NotPermitted}, [this] { Add(); });
  // Saving and deleting check their rights in the middle: which right depends on what is being saved,
  // and nothing is refused while there is no claim to delete.
  btn_del_db =
      core::AddAction(*bar, "btn_del_db", {.en = "Delete", .ar = "حذف"}, [this] { DeleteCurrent(); });
  btn_Save_db = core::AddAction(*bar, "btn_Save_db", {.en = "Save", .ar = "حفظ"}, [this] { Save(); });
  btn_cancel_db =
      core::AddAction(*bar, "btn_cancel_db", {.en = "Cancel", .ar = "تراجع"}, [this] { CancelEdit(); });
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { Print(); });
  // Kept for the toolbar's look; refreshing has no action of its own on this screen.
  btnRefresh = core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, nullptr);
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); });

  auto* fields = add<web::FieldGrid>("pnlFields", 2);
  fields->setAlign(web::Align::Top);
  xClaim_id_ = fields->addField<web::Edit>({.en = "Claim No.", .ar = "رقم المطالبة"}, "xClaim_id_",
                                           web::EditKind::Integer);
  xClaim_id_->setReadOnly(true);
  Contractid = fields->addField<web::ComboBox>({.en = "Contract", .ar = "العقد"}, "Contractid");
  lblCompany = fields->addField<web::Label>({.en = "Company", .ar = "الشركة"}, "lblCompany");
  auto dateField = [&](web::Text caption, const char* edit, const char* pick, web::Button*& picker) {
    web::Edit* e = fields->addField<web::Edit>(std::move(caption), edit, web::EditKind::Date);
    picker = fields->add<web::Button>(pick, web::Text{.en = "...", .ar = "..."});
    // The edit's pointer is captured by value, because the click comes long after this helper and
    // its locals are gone.
    picker->OnClick.connect([this, e](web::Button*) { PickGregorianDay(*this, *e); });
    return e;
  };
  xClaim_Date_ =
      dateField({.en = "Claim date", .ar = "تاريخ المطالبة"}, "xClaim_Date_", "xClaim_Date", xClaim_Date);
  xDate_From_ = dateField({.en = "From date", .ar = "من تاريخ"}, "xDate_From_", "xDate_From", xDate_From);
  xDate_To_ = dateField({.en = "To date", .ar = "إلى تاريخ"}, "xDate_To_", "xDate_To", xDate_To);
  LCount = add<web::Label>("LCount");
  LCount->setAlign(web::Align::Top);

  rows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Claim_id", "Contract_id", "Date_From", "Date_To", "Claim_Date"});
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Claim_id", {.en = "Claim No.", .ar = "رقم المطالبة"}, 80);
  G->addColumn("Contract_id", {.en = "Contract", .ar = "العقد"}, 80);
  G->addColumn("Date_From", {.en = "From date", .ar = "من تاريخ"}, 100);
  G->addColumn("Date_To", {.en = "To date", .ar = "إلى تاريخ"}, 100);
  G->addColumn("Claim_Date", {.en = "Claim date", .ar = "تاريخ المطالبة"}, 100);
  // Choosing a row ends adding: what was typed for a new claim is replaced by the chosen claim.
  G->OnSelect.connect([this](web::DbGrid*) {
    inserting_ = false;
    ShowCurrent();
  });
  core::SetupForm(*this);
}

TCompanyClaimForm::~TCompanyClaimForm() {
  // rows_ is a member and is destroyed before the base form that the grid was added to, so the
  // grid must let go of it first.
  G->setSource(nullptr);
}

// Reads the contracts and claims again and makes the claim KeepId current. With claims 4, 7 and 9,
// a KeepId of 7 selects row 1; a number that is not in the list selects row 0.
void TCompanyClaimForm::Reload(int32_t KeepId) {
  core::TUniMainModule* m = core::UniMainModule();
  core::FillCodeComboLang(*Contractid, kContractNamesSql, "Contract_id", "NameA", "NameE");
  try {
    claims_ = LoadClaims(m->Conn.Database());
  } catch (const std::exception& e) {
    // After a failed read the list is emptied, so the grid and claims_ still match and no old
    // claim can be acted on.
    claims_.clear();
    core::ShowFailure(this, e, name());
  }
  std::vector<web::MemoryGridSource::Row> rows;
  int keep = claims_.empty() ? -1 : 0;
  for (size_t i = 0; i < claims_.size(); ++i) {
    const CompanyClaim& c = claims_[i];
    if (c.Claim_id == KeepId) keep = static_cast<int>(i);
    rows.push_back({std::to_string(c.Claim_id), std::to_string(c.Contract_id), DayText(c.Date_From),
                    DayText(c.Date_To), DayText(c.Claim_Date)});
  }
  // The rows go in before the current row is set, since keep is an index into the new rows.
  rows_->setRows(std::move(rows));
  if (keep >= 0) rows_->setCurrentRow(keep);
  inserting_ = false;
  ShowCurrent();
}

// Gives null when the grid's row lies outside claims_, as with an empty list. The pointer leads
// into claims_, so it must not be used after a Reload; copy the claim if it has to last longer.
const CompanyClaim* TCompanyClaimForm::Current() const {
  const int row = rows_->currentRow();
  return row >= 0 && row < static_cast<int>(claims_.size()) ? &claims_[static_cast<size_t>(row)] : nullptr;
}

void TCompanyClaimForm::ShowCurrent() {
  const CompanyClaim* c = Current();
  const CompanyClaim shown = c ? *c : CompanyClaim{};
  xClaim_id_->setText(c ? std::to_string(shown.Claim_id) : std::string());
  // Cleared first, so no earlier contract stays selected when there is no current claim.
  Contractid->setItemIndex(-1);
  if (c) core::SelectComboCode(*Contractid, std::to_string(shown.Contract_id));
  const ContractCompany names =
      c ? ContractCompanyNames(core::UniMainModule()->Conn.Database(), shown.Contract_id) : ContractCompany{};
  lblCompany->setCaption(web::Text{.en = names.Name_e, .ar = names.Name_a});
  xClaim_Date_->setDateValue(shown.Claim_Date);
  xDate_From_->setDateValue(shown.Date_From);
  xDate_To_->setDateValue(shown.Date_To);
  UpdateCount();
  UpdateButtons();
}

// Counts the bills in the database each time instead of using Bills_Count, which is only as fresh
// as the claim's last save. A claim being added shows 0, and an empty list shows no count at all.
void TCompanyClaimForm::UpdateCount() {
  const CompanyClaim* c = Current();
  if (claims_.empty() && !inserting_) {
    LCount->setCaption(web::Text::Same(" "));
    return;
  }
  int64_t count = 0;
  if (c && !inserting_) {
    try {
      count = ClaimBillTotals(core::UniMainModule()->Conn.Database(), c->Claim_id).Bills;
    } catch (const std::exception& e) {
      core::ShowFailure(this, e, name());
    }
  }
  const std::string n = std::to_string(count);
  LCount->setCaption(web::Text{.en = " " + Fx.GetStrE(kClaimRecordCount) + " " + n,
                               .ar = " " + Fx.GetStrA(kClaimRecordCount) + " " + n});
}

// While a claim is being added only Save and Cancel are left of the buttons set here; with no
// claims at all, only Add.
void TCompanyClaimForm::UpdateButtons() {
  const bool any = Current() != nullptr;
  const bool browse = !inserting_;
  // The contract is chosen only while a new claim is being put in.
  Contractid->setEnabled(inserting_);
  for (web::Button* b : {btnFirst_db, btnPrior_db, btnNext_db, btnLast_db, btn_del_db, btnPrint}) {
    b->setEnabled(browse && any);
  }
  btn_add_db->setEnabled(browse);
  btn_Save_db->setEnabled(inserting_ || any);
  btn_cancel_db->setEnabled(inserting_ || any);
}

// Keeps Row within the list, so the buttons need no limits of their own: with five claims, Prior
// on row 0 asks for -1 and stays on 0, and Next on row 4 asks for 5 and stays on 4. The empty list
// must return first, as its last row would come out as -1.
void TCompanyClaimForm::MoveTo(int Row) {
  if (claims_.empty()) return;
  if (Row < 0) Row = 0;
  if (Row >= static_cast<int>(claims_.size())) Row = static_cast<int>(claims_.size()) - 1;
  rows_->setCurrentRow(Row);
  inserting_ = false;
  ShowCurrent();
}

// Nothing is written here. The number stays blank because SaveClaim picks it under its lock, and
// the grid keeps its row, which is the claim CancelEdit goes back to.
void TCompanyClaimForm::Add() {
  inserting_ = true;
  xClaim_id_->setText(std::string());
  Contractid->setItemIndex(-1);
  lblCompany->setCaption(web::Text::Same(""));
  xClaim_Date_->setDateValue(core::TodayInt());
  xDate_From_->setDateValue(0);
  xDate_To_->setDateValue(0);
  // Both updates read inserting_, so it has to be set before they run.
  UpdateCount();
  UpdateButtons();
}

// Puts back the claim as held in claims_, without reading the database again.
void TCompanyClaimForm::CancelEdit() {
  inserting_ = false;
  ShowCurrent();
}

// A change starts from the current claim, so its number, contract and type are carried over
// although the screen has no box for the type. A new claim starts from the defaults: number 0 and
// kPaperClaim.
CompanyClaim TCompanyClaimForm::Typed() const {
  CompanyClaim c;
  if (const CompanyClaim* cur = Current(); cur && !inserting_) c = *cur;
  // The contract box is read only for a new claim; a stored claim keeps its own contract.
  if (inserting_) c.Contract_id = static_cast<int32_t>(lib::TextToInt(core::ComboCode(*Contractid)));
  c.Claim_Date = xClaim_Date_->dateValue();
  c.Date_From = xDate_From_->dateValue();
  c.Date_To = xDate_To_->dateValue();
  return c;
}

void TCompanyClaimForm::Save() {
  if (!inserting_ && !Current()) return;
  if (inserting_ ? !core::RequireRight({core::rights::Company_Claim, "Add", core::Refusal::NotPermitted})
                 : !core::RequireRight({core::rights::Company_Claim, "Edit", core::Refusal::NotPermitted}))
    return;
  // Caught here so that the message names the contract. CheckClaim gives that message only for a
  // negative number, and reports a contract it cannot find as out of the contract period.
  if (inserting_ && lib::IsBlank(core::ComboCode(*Contractid))) {
    owner().ShowError(web::Text{.en = Fx.GetStrE(kClaimBadContract), .ar = Fx.GetStrA(kClaimBadContract)});
    return;
  }
  CompanyClaim claim = Typed();
  ClaimResult r = SaveClaim(core::UniMainModule()->Conn, claim, inserting_, core::TodayInt());
  // Tested before Done, because a refused check also leaves Done false but has no text in Told;
  // its text is in Fx. Any other failure brings its own text in Told.
  if (r.Item != kClaimSaved) {
    // The claim stays as typed, so the user can put it right.
    owner().ShowError(web::Text{.en = Fx.GetStrE(r.Item), .ar = Fx.GetStrA(r.Item)});
    return;
  }
  if (!r.Done) {
    owner().ShowError(r.Told);
    return;
  }
  // SaveClaim has put the stored number into claim, so a newly added claim is the one selected
  // after the reload.
  Reload(claim.Claim_id);
}

// Asks two questions in turn: the first removes the claim's row, the second clears its number from
// the bills. Bills left stamped after the first are not taken by a later claim, since SaveClaim
// stamps only bills without a number.
void TCompanyClaimForm::DeleteCurrent() {
  const CompanyClaim* c = Current();
  if (!c || inserting_) return;
  if (!core::RequireRight({core::rights::Company_Claim, "Delete", core::Refusal::NotPermitted})) return;
  // The claim asked about, held for both answers: another claim may be current by then.
  const CompanyClaim asked = *c;
  const std::vector<std::string> at{"@1", "@2"};
  // The days go in as plain numbers, so a claim for January 2026 asks about dates (20260101) to
  // (20260131).
  const std::vector<std::string> days{std::to_string(asked.Date_From), std::to_string(asked.Date_To)};
  const web::Text unstamp{.en = lib::Replace(Fx.GetStrE(kClaimAskUnstamp), at, days, lib::rfNone),
                          .ar = lib::Replace(Fx.GetStrA(kClaimAskUnstamp), at, days, lib::rfNone)};
  web::Session& session = owner();
  // The answers come later, when the form may be closed, so they hold its id and look it up again
  // instead of keeping a pointer to it.
  const std::string formId = id();
  session.Confirm(web::Text{.en = "This record will be deleted ", .ar = "سيتم حذف هذا السجل "},
                  [&session, formId, asked, unstamp] {
                    // Null when the form is gone; the claim is still deleted, and only the
                    // redrawing is skipped.
                    auto* form = dynamic_cast<TCompanyClaimForm*>(session.formById(formId));
                    ClaimResult deleted = DeleteClaim(core::UniMainModule()->Conn, asked.Claim_id);
                    // Done even when the delete did not happen, so a claim another user has
                    // removed also leaves the list.
                    if (form) form->Reload();
                    if (!deleted) {
                      session.ShowError(deleted.Told);
                      return;
                    }
                    // Reached only once the row is deleted; the contract and number come from the
                    // copy, as the claim is no longer in claims_.
                    session.Confirm(unstamp, [&session, formId, asked] {
                      ClaimResult r =
                          UnstampClaim(core::UniMainModule()->Conn, asked.Contract_id, asked.Claim_id);
                      if (auto* f = dynamic_cast<TCompanyClaimForm*>(session.formById(formId))) {
                        f->UpdateCount();
                      }
                      if (!r) session.ShowError(r.Told);
                    });
                  });
}

// Prints the claim as last loaded from the database; changes typed in the boxes but not saved are
// not passed on.
void TCompanyClaimForm::Print() {
  const CompanyClaim* c = Current();
  if (!c || inserting_) return;
  const ContractCompany names = ContractCompanyNames(core::UniMainModule()->Conn.Database(), c->Contract_id);
  PrintClaim(c->Date_From, c->Date_To, c->Claim_id, c->Contract_id, names.Name_a, names.Name_e);
}

// The list is loaded through Prepare, with no claim asked for, so the screen starts on the first
// one.
void ShowCompanyClaimForm() {
  core::OpenScreen<TCompanyClaimForm>({core::ServiceCheck::OpenRight, core::rights::Company_Claim},
                                      {.Prepare = [](TCompanyClaimForm& claim) { claim.Reload(); }});
}

}  // namespace accounts
