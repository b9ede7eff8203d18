/*
 * Lists the patients of one contract class, with a few details of the current row, and lets the
 * user add patients to the class or end a membership. SetClass stores the contract and class ids
 * that every load and every write reads, so it has to run before the list is opened. New and Add
 * open another dialog and pick up again in its callback, which records the patient in Result and
 * reloads the list on that row. Delete checks for invoices, asks, and then leaves the final
 * decision to RemoveMembership. ShowDetails keeps the labels and the Delete button in step with
 * the current row.
 */
#include "masterdata/class_members/contract_class_cust.h"

#include <stdexcept>
#include <string>

#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/class_members/class_member_texts.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/class_members/company_cust_add.h"
#include "masterdata/class_members/company_cust_new.h"
#include "masterdata/class_members/contract_membership.h"
#include "masterdata/class_members/patient_lists.h"
#include "platform/web/db_grid.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum ContractClassCustItem { kClassMemberInUse = 8, kAskCancelClassMember = 9 };
}  // namespace

namespace {

// Zero stands for "no current patient", whether the dataset is closed or has no row, so
// DeleteClick needs only one test before it acts.
int64_t CurrentCustId(const lib::Tx60ADODataSet& ds) {
  if (!ds.Active() || ds.RecNo() == 0) return 0;
  return core::FieldAsInt(ds, "Cust_id");
}

}  // namespace

// The form is wired here but no rows are loaded. The event handlers use the labels and btnDelete
// without a null test, so db must stay closed until the constructor has created them.
TContractClassCusTUniForm::TContractClassCusTUniForm(web::Session& session)
    : core::TListForm(session, "ContractClassCusTUniForm", {.en = "Class patients", .ar = "مرضى الفئة"}) {
  Fx.Add(kClassMemberInUse, "لا يمكن إلغاء السجل لأنه مستخدم في بيانات أخرى مرتبطة به.",
         "Can't delete record because it appears in another related data.");
  // The "@" is the place where DeleteClick puts the patient's name; a reworded text has to keep it
  // in both languages.
  Fx.Add(kAskCancelClassMember, "محاولة إلغاء سجل المريض (@).", "Attempt to delete patient record (@).");
  AddLookupList(db, "db");
  db.AfterScroll = [this](lib::Tx60ADODataSet&) { ShowDetails(); };
  db.AfterOpen = [this](lib::Tx60ADODataSet&) { ShowDetails(); };

  web::Panel* bar = AddToolbar(*this);
  btnNew = core::AddAction(*bar, "btnNew", {.en = "New", .ar = "جديد"}, [this] { NewClick(); });
  btnAdd = core::AddAction(*bar, "btnAdd", {.en = "Add", .ar = "إضافة"}, [this] { AddClick(); });
  btnDelete = core::AddAction(*bar, "btnDelete", {.en = "Delete", .ar = "إلغاء"}, [this] { DeleteClick(); });
  btnRefresh = AddRefreshButton(*bar);
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { CloseClick(); });

  auto* details = add<web::FieldGrid>("pnlDetails", 4);
  details->setAlign(web::Align::Bottom);
  xReg_date = details->addField<web::Label>({.en = "Registeration:", .ar = "التسجيل:"}, "xReg_date");
  xBirth_date = details->addField<web::Label>({.en = "Birth date:", .ar = "تاريخ الميلاد:"}, "xBirth_date");
  xNational = details->addField<web::Label>({.en = "Nationality:", .ar = "الجنسية:"}, "xNational");
  xCard_id = details->addField<web::Label>({.en = "Contract card ID:", .ar = "رقم بطاقة العقد:"}, "xCard_id");

  G = AddListGrid(*this, "G", db, false);
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 260);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 90);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 140);
  G->addColumn("Cust_id", {.en = "Pat. no.", .ar = "رقم المريض"}, 90);
}

// Only stores the ids. Rows already on screen stay those of the earlier class until OpenListData
// runs again.
void TContractClassCusTUniForm::SetClass(int32_t ContractId, int32_t ClassId) {
  contractId_ = ContractId;
  classId_ = ClassId;
}

// The SQL and its bound values come from ClassMembersQuery as a pair and have to be passed on
// together.
void TContractClassCusTUniForm::OpenListData() {
  const TPatientQuery q = ClassMembersQuery(contractId_, classId_);
  OpenListRows(db, q.Sql, q.Params);
  ShowDetails();
}

void TContractClassCusTUniForm::ShowMember(int64_t CustId) {
  OpenListData();
  // The reload comes first because a patient just enrolled is not among the rows loaded before. An
  // id of 0 skips the search and leaves the list where the load put it.
  if (db.Active() && CustId > 0) db.Locate("Cust_id", db::Variant(CustId));
  ShowDetails();
}

void TContractClassCusTUniForm::ShowDetails() {
  xReg_date->setCaption(web::Text::Same(DateColumnText(db, "Reg_date")));
  xBirth_date->setCaption(web::Text::Same(DateColumnText(db, "Birth_date")));
  xNational->setCaption(web::Text::Same(LanguageColumnText(db, "National")));
  // The card number is read straight from the field, so it needs this test for a current row; the
  // same test keeps Delete disabled on an empty list.
  const bool row = db.Active() && db.RecNo() > 0;
  xCard_id->setCaption(web::Text::Same(row ? db.FieldByName("Contract_Card_id").AsString() : ""));
  btnDelete->setEnabled(row);
}

void TContractClassCusTUniForm::NewClick() {
  NewContractedPatient(
      [this](TCompanyCustNewForm& dialog, int result) {
        // CustId stays 0 until the dialog has saved a patient, so both tests must pass. After a
        // cancel, Result and the list stay as they were.
        if (result != web::mrOk || dialog.CustId <= 0) return;
        Result = dialog.CustId;
        ShowMember(dialog.CustId);
      },
      contractId_, classId_);
}

void TContractClassCusTUniForm::AddClick() {
  // Enrolling and ending memberships change a class of the contract.
  core::RequireRight({core::rights::List_Company_Classes, "Edit", core::Refusal::NotPermitted});
  AddContractedPatients(
      [this](TCompanyCustAdd& dialog, int result) {
        // Add reports its patient in Result, where New uses CustId; the rule is otherwise the
        // same, and a cancelled dialog changes nothing here.
        if (result != web::mrOk || dialog.Result <= 0) return;
        Result = dialog.Result;
        ShowMember(dialog.Result);
      },
      contractId_, classId_, false);
}

// The steps run from cheapest to final: a current row, the right, the invoices, then the question.
// The early invoice check spares the user a question whose answer could not be carried out.
void TContractClassCusTUniForm::DeleteClick() {
  const int64_t custId = CurrentCustId(db);
  if (custId <= 0) return;
  core::RequireRight({core::rights::List_Company_Classes, "Edit", core::Refusal::NotPermitted});
  lib::Tx11AdoConnection& conn = core::UniMainModule()->Conn;
  if (HasContractInvoices(conn.Database(), custId, contractId_))
    core::ShowMsgAndAbort(Fx.GetItem(kClassMemberInUse), this);
  const std::string question = core::ReplaceText(Fx.GetItem(kAskCancelClassMember), "@", PatientNameText(db));
  // The patient is captured now: the answer comes in a later request.
  owner().Confirm(web::Text::Same(question), [this, custId, contractId = contractId_] {
    // Failures are handled inside the callback, so the reload below runs after a removal, a
    // refusal and an error alike, and the list shows what is really stored.
    try {
      if (RemoveMembership(core::UniMainModule()->Conn.Database(), custId, contractId) ==
          TRemoveResult::HasInvoices)
        core::ShowMsg(this, Fx.GetItem(kClassMemberInUse));
    } catch (const std::exception& e) {
      core::ShowFailure(this, e, name());
    }
    OpenListData();
  });
}

// Clears a patient left in Result by an earlier New or Add. After adding patient 120 and pressing
// Close, the opener's callback reads 0, not 120.
void TContractClassCusTUniForm::CloseClick() {
  Result = 0;
  Close(web::mrCancel);
}

// --- openers ---

void ShowContractClassPatients(core::DialogCallback<TContractClassCusTUniForm> Callback, int32_t ContractId,
                               int32_t ClassId) {
  // The session hands out its own instance of the dialog, which may still hold the class and
  // Result of an earlier use; both are set again before it is shown.
  auto& dialog = web::CurrentSession().get<TContractClassCusTUniForm>();
  dialog.SetClass(ContractId, ClassId);
  dialog.Result = 0;
  // An instance already shown (asked twice) loads the class again; a new one loads it when first shown.
  const bool shown = dialog.Showing();
  // Showing() has to be read before this call, since afterwards it could no longer tell a dialog
  // that was already open from one just opened.
  core::ShowDialog(dialog, std::move(Callback));
  // The empty braces give a patient id of 0, so the list is reloaded without searching for a row.
  if (shown) dialog.ShowMember({});
}

// For callers that need no answer: an empty callback is passed on.
void ShowContractClassPatients(int32_t ContractId, int32_t ClassId) {
  ShowContractClassPatients({}, ContractId, ClassId);
}

}  // namespace masterdata
