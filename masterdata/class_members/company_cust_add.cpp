/*
 * Lets the user search for patients who can join a contract and enrols the chosen one in a class.
 * AddContractedPatients hands the class to SetClass and shows the dialog; Find builds the query
 * from the contract and the search boxes and fills db, whose events keep the detail labels in step
 * with the current row. AddClick passes that row and the typed card number to EnrolPatient, keeps
 * the patient in Result, and closes or waits for the next one. SetClass has to come before Find,
 * as the candidates depend on the contract.
 */
#include "masterdata/class_members/company_cust_add.h"

#include "core/field_values.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/class_members/class_member_texts.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/class_members/contract_membership.h"
#include "masterdata/class_members/patient_lists.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum CompanyCustAddItem { kContractCardDuplicated = 2, kAlreadyCompanyMember = 3 };
}  // namespace

namespace {

constexpr int kCardLength = 20;  // Customer_Contracts.Contract_Card_id

}  // namespace

TCompanyCustAdd::TCompanyCustAdd(web::Session& session)
    : core::TListForm(session, "CompanyCustAdd",
                      {.en = "Add Company Contracted Patients ", .ar = "إضافة مرضى الشركة المتعاقدة "}) {
  Fx.Add(kContractCardDuplicated, "رقم بطاقة العقد مكرر.", "Contract card id is duplicated.");
  Fx.Add(kAlreadyCompanyMember, "هذا المريض يتبع هذه الشركة بالفعل.",
         "This patient already following this company.");
  // The handlers set below use the card box and the labels, which are created further down, so db
  // must not be opened before the constructor has built them.
  AddLookupList(db, "db");
  // A card number typed for one patient must not be enrolled with another.
  db.AfterScroll = [this](lib::Tx60ADODataSet&) {
    xCard_id->setText("");
    ShowDetails();
  };
  // With no row found, ShowDetails empties the labels, so nothing of an earlier patient stays on
  // screen.
  db.AfterOpen = [this](lib::Tx60ADODataSet&) { ShowDetails(); };

  auto* search = add<web::Panel>("pnlSearch", web::Align::Top);
  auto* boxes = search->add<web::FieldGrid>("gSearch", 4);
  edtName = boxes->addField<web::Edit>({.en = "Patient name", .ar = "اسم المريض"}, "edtName");
  edtFamily = boxes->addField<web::Edit>({.en = "Family", .ar = "العائلة"}, "edtFamily");
  edtPhone = boxes->addField<web::Edit>({.en = "Phone number", .ar = "رقم الهاتف"}, "edtPhone");
  edtFile_id = boxes->addField<web::Edit>({.en = "File number", .ar = "رقم الملف"}, "edtFile_id");
  auto* searchBar = search->add<web::Panel>("pnlSearchButtons");
  searchBar->setStyle(web::Panel::Style::Toolbar);
  btnFind = core::AddAction(*searchBar, {.Name = "btnFind",
                                         .Caption = {.en = "Find", .ar = "بحث"},
                                         .Plain = true,
                                         .OnClick = [this] { Find(); }});
  btnClear = core::AddAction(*searchBar, {.Name = "btnClear",
                                          .Caption = {.en = "Clear", .ar = "مسح"},
                                          .Plain = true,
                                          .OnClick = [this] { ClearClick(); }});
  // Closes with Ok even when nobody was enrolled; the opener tells the cases apart by Result,
  // which is then 0.
  btnClose = core::AddAction(*searchBar, {.Name = "btnClose",
                                          .Caption = {.en = "Close", .ar = "خروج"},
                                          .Plain = true,
                                          .OnClick = [this] { Close(web::mrOk); }});

  auto* bottom = add<web::Panel>("pnlAdd", web::Align::Bottom);
  auto* details = bottom->add<web::FieldGrid>("pnlDetails", 3);
  xReg_date = details->addField<web::Label>({.en = "Registeration:", .ar = "التسجيل:"}, "xReg_date");
  xBirth_date = details->addField<web::Label>({.en = "Birth date:", .ar = "تاريخ الميلاد:"}, "xBirth_date");
  xNational = details->addField<web::Label>({.en = "Nationality:", .ar = "الجنسية:"}, "xNational");
  auto* card = bottom->add<web::FieldGrid>("pnlCard", 1);
  xCard_id =
      card->addField<web::Edit>({.en = "Medical card no. :", .ar = "رقم البطاقة الطبية :"}, "xCard_id");
  xCard_id->setMaxLength(kCardLength);
  btnAdd = bottom->add<web::Button>("btnAdd", web::Text{.en = "Add", .ar = "إضافة"});
  btnAdd->OnClick.connect([this](web::Button*) { AddClick(); });

  G = AddListGrid(*this, "G", db, false);
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 260);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 90);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 140);
  G->addColumn("Cust_id", {.en = "Pat. no.", .ar = "رقم المريض"}, 90);
  G->OnDblClick.connect([this](web::DbGrid*) { AddClick(); });
}

// The search boxes are left as they are, so texts still in them narrow the list for the new class
// as well.
void TCompanyCustAdd::SetClass(int32_t ContractId, int32_t ClassId, bool CloseAfterAdd) {
  contractId_ = ContractId;
  classId_ = ClassId;
  closeAfterAdd_ = CloseAfterAdd;
  Result = 0;
  xCard_id->setText("");
}

void TCompanyCustAdd::OpenListData() {
  Find();
}

void TCompanyCustAdd::Find() {
  const TPatientSearch search{edtName->Text(), edtFamily->Text(), edtPhone->Text(), edtFile_id->Text()};
  // Only the contract goes into the query; the class matters first when a patient is enrolled.
  const TPatientQuery q = CandidatesQuery(contractId_, search);
  OpenListRows(db, q.Sql, q.Params);
  ShowDetails();
}

void TCompanyCustAdd::ClearClick() {
  for (web::Edit* edit : {edtName, edtFamily, edtPhone, edtFile_id}) edit->setText("");
  Find();
}

void TCompanyCustAdd::ShowDetails() {
  xReg_date->setCaption(web::Text::Same(DateColumnText(db, "Reg_date")));
  xBirth_date->setCaption(web::Text::Same(DateColumnText(db, "Birth_date")));
  // The stem "National" stands for the columns NationalE and NationalA.
  xNational->setCaption(web::Text::Same(LanguageColumnText(db, "National")));
}

void TCompanyCustAdd::AddClick() {
  // A double click or "Add" without a current row does nothing.
  if (!db.Active() || db.RecNo() == 0) return;
  // Has to come before EnrolPatient, which writes the membership.
  core::RequireRight({core::rights::List_Company_Classes, "Edit", core::Refusal::NotPermitted});
  const int64_t custId = core::FieldAsInt(db, "Cust_id");
  switch (
      EnrolPatient(core::UniMainModule()->Conn.Database(), custId, contractId_, classId_, xCard_id->Text())) {
    // Both refusals rely on ShowMsgAndAbort not returning: otherwise control would run on through
    // the cases and the refused patient would end up in Result.
    case TEnrolResult::CardTaken:
      core::ShowMsgAndAbort(Fx.GetItem(kContractCardDuplicated), this);
    case TEnrolResult::AlreadyMember:
      core::ShowMsgAndAbort(Fx.GetItem(kAlreadyCompanyMember), this);
    case TEnrolResult::Enrolled:
      break;
  }
  // Set before Close, so that the callback finds the patient when the dialog has closed.
  Result = custId;
  if (closeAfterAdd_) {
    Close(web::mrOk);
    return;
  }
  // The dialog stays open for more, and the next patient must not get the card number just used.
  xCard_id->setText("");
}

void AddContractedPatients(AddContractedPatientsCallback Callback, int32_t ContractId, int32_t ClassId,
                           bool CloseAfterAdd) {
  // Without a contract or class nothing is shown, and the callback is not run either.
  if (ContractId == 0 || ClassId == 0) return;
  auto& dialog = web::CurrentSession().get<TCompanyCustAdd>();
  // Read before ShowDialog, which puts the dialog on screen. One that was open already still lists
  // the candidates of its former contract, so it gets a Find of its own below.
  const bool shown = dialog.Showing();
  dialog.SetClass(ContractId, ClassId, CloseAfterAdd);
  core::ShowDialog(dialog, std::move(Callback));
  if (shown) dialog.Find();
}

}  // namespace masterdata
