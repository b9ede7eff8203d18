/*
 * Lets the user pick an insured patient by contract, class and member. A change of contract
 * refills the classes and goes on to the class handler, which stores both numbers for New and Add
 * and reads the members again. Each way to a patient ends in SelectClick, which copies the current
 * row into the public result fields and closes with Ok; a patient just enrolled is first located
 * in the re-read list. The session's form is fetched again for each call, so an earlier result is
 * emptied before it is shown.
 */
#include "care/pickers/company_cust_select.h"

#include <string>

#include "care/pickers/patient_pickers.h"
#include "care/pickers/picker_texts.h"
#include "care/pickers/pickers_records.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/class_members/class_member_texts.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/class_members/company_cust_add.h"
#include "masterdata/class_members/company_cust_new.h"
#include "masterdata/class_members/contract_membership.h"
#include "masterdata/contracts/select_contract.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

namespace {
// The items of the screen's message holder, by what they say.
enum CompanyCustSelectItem { kSelectedMemberInUse = 8, kAskCancelSelectedMember = 9 };
}  // namespace

namespace {

// Turns the chosen code into a number; the handlers take 0 and below as nothing chosen.
int32_t ComboNumber(const web::ComboBox& combo) {
  return lib::TextToInt(core::ComboCode(combo));
}

}  // namespace

TCompanyCustSelecTUniForm::TCompanyCustSelecTUniForm(web::Session& session)
    : core::TListForm(session, "CompanyCustSelecTUniForm",
                      {.en = "Select Contracted Patient", .ar = "اختيار مريض متعاقد"}) {
  Fx.Add(kSelectedMemberInUse, "لا يمكن إلغاء السجل لأنه مستخدم في بيانات أخرى مرتبطة به.",
         "Can't delete record because it appears in another related data.");
  // DeleteClick puts the patient's name in place of the "@", so a reworded text must keep it in
  // both languages.
  Fx.Add(kAskCancelSelectedMember, "محاولة إلغاء سجل المريض (@).", "Attempt to delete patient record (@).");
  AddLookupList(db, "db");
  // The details follow the current row, both when it moves and when a new list opens, so the card
  // number shown belongs to the row that Select would take.
  db.AfterScroll = [this](lib::Tx60ADODataSet&) { ShowDetails(); };
  db.AfterOpen = [this](lib::Tx60ADODataSet&) { ShowDetails(); };

  auto* top = add<web::Panel>("pnlTop", web::Align::Top);
  auto* contract = top->add<web::FieldGrid>("gContract", 2);
  xContract_ID = contract->addField<web::ComboBox>({.en = "Contract", .ar = "العقد"}, "xContract_ID");
  xContract_ID->OnChange.connect([this](web::ComboBox*) { ContractChanged(); });
  xClass_id = contract->addField<web::ComboBox>({.en = "Class", .ar = "الفئة"}, "xClass_id");
  xClass_id->OnChange.connect([this](web::ComboBox*) { ClassChanged(); });
  // The contract's "..." list sits beside the contract and class boxes rather than on a line of its own.
  btnPickContract = core::AddAction(*contract, {.Name = "btnPickContract",
                                                .Caption = {.en = "...", .ar = "..."},
                                                .Plain = true,
                                                .OnClick = [this] { PickContractClick(); }});
  lblNoContract = contract->addWide<web::Label>(
      {}, "lblNoContract",
      web::Text{
          .en = "No contract is in force today: contracts are kept under Setup data, Contracted Companies.",
          .ar = "لا يوجد عقد ساري اليوم: العقود تُحفظ في التجهيز، الشركات المتعاقد معها."});
  lblNoContract->setStyle(web::Label::Style::Strong);
  lblNoContract->setVisible(false);
  auto* boxes = top->add<web::FieldGrid>("gSearch", 4);
  Search = AddPatientSearchBoxes(*boxes);
  auto* bar = top->add<web::Panel>("pnlButtons");
  bar->setStyle(web::Panel::Style::Toolbar);
  btnFind = core::AddAction(
      *bar, {.Name = "btnFind", .Caption = {.en = "Find", .ar = "بحث"}, .Plain = true, .OnClick = [this] {
               Find();
             }});
  // The button itself is passed, so this must come after btnFind is created.
  Search.FindOnEnter(*btnFind);
  btnClear = core::AddAction(
      *bar, {.Name = "btnClear", .Caption = {.en = "Clear", .ar = "مسح"}, .Plain = true, .OnClick = [this] {
               ClearClick();
             }});
  btnNew = core::AddAction(
      *bar, {.Name = "btnNew", .Caption = {.en = "New", .ar = "جديد"}, .Plain = true, .OnClick = [this] {
               NewClick();
             }});
  btnAdd = core::AddAction(
      *bar, {.Name = "btnAdd", .Caption = {.en = "Add", .ar = "إضافة"}, .Plain = true, .OnClick = [this] {
               AddClick();
             }});
  btnSelect = core::AddAction(*bar, {.Name = "btnSelect",
                                     .Caption = {.en = "Select", .ar = "اختيار"},
                                     .Plain = true,
                                     .OnClick = [this] { SelectClick(); }});
  btnDelete = core::AddAction(*bar, {.Name = "btnDelete",
                                     .Caption = {.en = "Delete", .ar = "إلغاء"},
                                     .Plain = true,
                                     .OnClick = [this] { DeleteClick(); }});
  btnClose = core::AddAction(
      *bar, {.Name = "btnClose", .Caption = {.en = "Close", .ar = "خروج"}, .Plain = true, .OnClick = [this] {
               ClearResult();
               Close(web::mrCancel);
             }});

  Details = AddPatientDetails(*this, "xCard", {.en = "Contract card ID:", .ar = "رقم بطاقة العقد:"});
  G = AddListGrid(*this, "G", db, false);
  AddPatientColumns(*G, session.isArabic());
  // A double click on an empty list does nothing, since SelectClick checks for a row itself.
  G->OnDblClick.connect([this](web::DbGrid*) { SelectClick(); });
}

void TCompanyCustSelecTUniForm::OpenListData() {
  ClearResult();
  const core::TSqlQuery contracts = ContractsRunningQuery(core::TodayInt());
  core::FillCodeComboLang(*xContract_ID, contracts.SQL, "Contract_id", "Contract_Name_a", "Contract_Name_e",
                          contracts.Params);
  lblNoContract->setVisible(xContract_ID->items().empty());
  xClass_id->setItems({});
  // New and Add read these two numbers, not the combos. They are reset along with the class list,
  // or a class from earlier use could still be enrolled into.
  contractId_ = classId_ = 0;
  // The search stays off until ClassChanged runs, which a change of either combo brings about.
  // Close and the "..." button are not among these controls and stay usable.
  EnableSearch(false);
  Find();  // no contract chosen yet: no rows
}

void TCompanyCustSelecTUniForm::EnableSearch(bool On) {
  web::Control* controls[] = {Search.Name, Search.Family, Search.Phone, Search.File_id, btnFind, btnClear,
                              btnNew,      btnAdd,        btnSelect,    btnDelete,      G};
  for (web::Control* c : controls) c->setEnabled(On);
}

void TCompanyCustSelecTUniForm::Find() {
  // The day is taken once, so the expiry and the member query agree on it. The expiry runs first:
  // a contract it marks inactive is already inactive when the members are read.
  const int today = core::TodayInt();
  // Contracts past their end are marked inactive whenever the list is read, as the contracts screen expects.
  const core::TSqlQuery expire = ExpireContractsStatement(today);
  core::ExecSQL(expire.SQL, expire.Params);
  const core::TSqlQuery q =
      ContractMembersQuery(ComboNumber(*xContract_ID), ComboNumber(*xClass_id), today, Search.Typed());
  OpenListRows(db, q.SQL, q.Params);
  ShowDetails();
}

void TCompanyCustSelecTUniForm::ClearResult() {
  Cust_id = 0;
  Contract_id = 0;
  Contract_class_ID = 0;
  Contract_Card_ID.clear();
}

void TCompanyCustSelecTUniForm::ClearClick() {
  Search.Clear();
  Find();
}

void TCompanyCustSelecTUniForm::ContractChanged() {
  const int32_t contract = ComboNumber(*xContract_ID);
  // The old class belongs to the old contract, so it is dropped before the refill; otherwise its
  // number could be combined with the new contract.
  xClass_id->setItemIndex(-1);
  if (contract > 0) {
    const db::Variant params[] = {contract};
    core::FillCodeComboLang(*xClass_id, kContractClassNamesSql, "Class_id", "Name_a", "Name_e", params);
  } else {
    xClass_id->setItems({});
  }
  // Going from contract 3, class 12 to contract 5 therefore takes the members of 3 off the list at
  // once, and New and Add do nothing until a class of 5 is chosen.
  ClassChanged();
}

void TCompanyCustSelecTUniForm::ClassChanged() {
  EnableSearch(true);
  contractId_ = ComboNumber(*xContract_ID);
  classId_ = ComboNumber(*xClass_id);
  Find();
}

void TCompanyCustSelecTUniForm::PickContractClick() {
  // Bound to both ends of the date filter below, which are inclusive: a contract running from day
  // 100 to day 200 is offered on day 200 but not on day 201.
  const int today = core::TodayInt();
  // Only the contracts the combo offers can be chosen there.
  masterdata::SelectContract(
      [this](masterdata::TSelectContracTUniForm& dialog, int result) {
        // The answer comes after this handler has returned, so the picker may have closed
        // meanwhile; then, or without a picked contract, nothing changes here.
        if (result != web::mrOk || dialog.PickedContractId <= 0 || !Showing()) return;
        const std::string code = std::to_string(dialog.PickedContractId);
        core::SelectComboCode(*xContract_ID, code);
        // The codes are compared as text: for contract 12 the combo must now hold "12". A number
        // the combo does not offer starts no refill of the classes.
        if (core::ComboCode(*xContract_ID) == code) ContractChanged();
      },
      {"(Date_Start <= ?) AND (Date_Stop >= ?)", {today, today}});
  // The contract list's choice of copying patient files belongs to the contracts screen.
  if (auto* dialog = owner().find<masterdata::TSelectContracTUniForm>(); dialog && dialog->Showing())
    dialog->pnlCopyPatient->setVisible(false);
}

void TCompanyCustSelecTUniForm::NewClick() {
  if (contractId_ <= 0 || classId_ <= 0) return;
  // ReturnEnrolled looks the new patient up through Find, where leftover search text, such as
  // another patient's name, would filter the new one out.
  Search.Clear();
  ClearResult();
  masterdata::NewContractedPatient(
      [this](masterdata::TCompanyCustNewForm& dialog, int result) {
        if (result == web::mrOk && dialog.CustId > 0) ReturnEnrolled(dialog.CustId);
      },
      contractId_, classId_);
}

void TCompanyCustSelecTUniForm::AddClick() {
  if (contractId_ <= 0 || classId_ <= 0) return;
  masterdata::AddContractedPatients(
      [this](masterdata::TCompanyCustAdd& dialog, int result) {
        if (result == web::mrOk && dialog.Result > 0) ReturnEnrolled(dialog.Result);
      },
      contractId_, classId_, true);
}

void TCompanyCustSelecTUniForm::ReturnEnrolled(int64_t CustId) {
  if (!Showing()) return;
  Find();
  // When the patient is not in the list just read, the picker stays open and sets no result.
  // Otherwise Locate has moved to the patient's row, which SelectClick then reads.
  if (!db.Active() || !db.Locate("Cust_id", db::Variant(CustId))) return;
  SelectClick();
}

void TCompanyCustSelecTUniForm::SelectClick() {
  if (!HasRow(db)) return;
  // Contract and class come from the member's own row, not from the combos, and all four fields
  // are filled before Close so that the result is complete when the form closes.
  Cust_id = RowCustId(db);
  Contract_id = static_cast<int32_t>(core::FieldAsInt(db, "Contract_id"));
  Contract_class_ID = static_cast<int32_t>(core::FieldAsInt(db, "Contract_class_ID"));
  Contract_Card_ID = core::FieldAsTrimmedText(db, "Contract_Card_ID");
  Close(web::mrOk);
}

void TCompanyCustSelecTUniForm::DeleteClick() {
  const int64_t custId = RowCustId(db);
  const int32_t contractId = ComboNumber(*xContract_ID);
  if (custId <= 0 || contractId <= 0) return;
  // Taking a patient out of a contract changes a class of the contract: the contract classes screen's right.
  core::RequireRight({core::rights::List_Company_Classes, "Edit", core::Refusal::NotPermitted});
  // Checked before the question, so that a patient with invoices under this contract is refused
  // without being asked about.
  if (masterdata::HasContractInvoices(core::UniMainModule()->Conn.Database(), custId, contractId))
    core::ShowMsgAndAbort(Fx.GetItem(kSelectedMemberInUse), this);
  const std::string question =
      core::ReplaceText(Fx.GetItem(kAskCancelSelectedMember), "@", masterdata::PatientNameText(db));
  // The patient and the contract are taken now: the answer arrives in a later request.
  owner().Confirm(web::Text::Same(question), [this, custId, contractId] {
    try {
      // The removal reports invoices too, which matters for one entered between the first check
      // and the answer.
      if (masterdata::RemoveMembership(core::UniMainModule()->Conn.Database(), custId, contractId) ==
          masterdata::TRemoveResult::HasInvoices)
        core::ShowMsg(this, Fx.GetItem(kSelectedMemberInUse));
    } catch (const std::exception& e) {
      core::ShowFailure(this, e, name());
    }
    // Reached after a removal, a refusal and a reported failure alike, so the list shows what the
    // database now holds.
    if (Showing()) Find();
  });
}

void TCompanyCustSelecTUniForm::ShowDetails() {
  // Without a current row an empty card number is passed, so no field is read from an empty list.
  Details.Show(db, HasRow(db) ? core::FieldAsTrimmedText(db, "Contract_Card_ID") : "");
}

void SelectContractedPatient(SelectContractedPatientCallback Callback) {
  auto& dialog = web::CurrentSession().get<TCompanyCustSelecTUniForm>();
  // Leaving before ClearResult keeps the open picker's result as it is; the Callback of this
  // second call is not kept and does not run.
  if (dialog.Showing()) return;  // already open: the user picks there
  dialog.ClearResult();
  // Nobody logged in: the form closes as it opens (Cancel, no patient).
  core::ShowDialog(dialog, std::move(Callback));
}

}  // namespace care
