#include "care/radiology/radiology_report_form.h"

#include <exception>
#include <utility>

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memo.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace care {
namespace {

struct FxItem {
  int id;
  const char* arabic;
  const char* english;
};
constexpr FxItem kFx[] = {
    {4, "ليس لديك صلاحية الحذف.", "You don't have permition to delete."},
    {5, "ليس لديك صلاحية التعديل.", "You don't have permition to edit."},
    {13, "هذا السجل تم إلغاؤه، لا يمكنك تعديله.", "This record has been deleted, you can't change record."},
    {14, "Cust_name", "Cust_name"},
    {16, "اسم الطبيب المحول غير صحيح.", "Reference Doctor name not correct."},
    {17, "اسم أخصائي الأشعة غير صحيح.", "Invalid Radiologist name."},
    {23, "هذا السجل ملغى.", "This record is deleted."},
};

// The question before an examination is cancelled: it cannot be undone.
const web::Text kCancelQuestion{"This report will be cancelled and can not be changed afterwards. Continue ?",
                                "سيتم إلغاء هذا التقرير ولا يمكن تعديله بعد ذلك. هل تريد المتابعة ؟"};
const web::Text kNoPrinting{"Printing the report is not available.", "طباعة التقرير غير متاحة."};

RadiologyPrinter& Printer() {
  static RadiologyPrinter printer;
  return printer;
}

bool Editing(const lib::Tx60ADODataSet& d) {
  return d.Active() && (d.State() == lib::DataSetState::Edit || d.State() == lib::DataSetState::Insert);
}

int64_t Int(const lib::Tx60ADODataSet& d, const char* field) {
  return core::FieldAsInt(d, field);
}

void ShowConnectionError(web::Form* form) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  core::ShowMsg(form, conn ? conn->ErrorMessage : std::string());
}

}  // namespace

void SetRadiologyPrinter(RadiologyPrinter P) {
  Printer() = std::move(P);
}

TRadiologyReportForm::TRadiologyReportForm(web::Session& session, RadiologyScreen Screen)
    : core::TDataForm(session, Screen.formName), Fx("Fx", Screen.formName), screen_(std::move(Screen)) {
  setCaption(screen_.caption);
  for (auto [ds, dsName] : {std::pair{&db, screen_.dataSetName}, {&dbDoctors, "dbDoctors"}}) {
    ds->Name = dsName;
    ds->OwnerName = name();
    if (core::TUniMainModule* module = core::UniMainModule()) ds->SetConnection(&module->Conn);
    RegisterDataSet(*ds);
  }
  dbDoctors.ReadOnly = true;
  for (const auto& f : kFx) Fx.Add(f.id, f.arabic, f.english);
  RegisterMsgHolder(Fx);
  WireEvents();
  BuildControls();
  core::SetupForm(*this);
  OnClose.connect([this] {
    // Closing gives up what was not saved; the form is freed with its data.
    closing_ = true;
    try {
      if (Editing(db)) db.Cancel();
    } catch (...) {
    }
  });
  core::UpdateNavButtons(*this);
  // Without a logged-in user the screen closes as it opens.
  const core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) closing_ = true;
}

TRadiologyReportForm::~TRadiologyReportForm() {
  for (web::LookupCombo* combo : {Ref_ld_doctor, Path_ID})
    if (combo) combo->setListSource(nullptr, "", "");
}

void TRadiologyReportForm::BuildControls() {
  auto button = [this](web::Panel* bar, const char* name, web::Text caption, auto handler) {
    auto* b = bar->add<web::SpeedButton>(name, std::move(caption));
    b->OnClick.connect([handler](web::Button*) { handler(); });
    return b;
  };
  auto* bar = add<web::Panel>("pnlTools", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  button(bar, screen_.saveButton, {"Save", "تخزين"}, [this] { SaveReport(); });
  button(bar, screen_.cancelButton, {"Cancel", "إهمال"}, [this] { CancelEdit(); });
  button(bar, screen_.deleteButton, {"Delete", "إلغاء"}, [this] { CancelExamination(); });
  button(bar, "btnprint", {"Print", "طباعة"}, [this] { Print(); });
  button(bar, "btnRefresh", {"Refresh", "تحديث"}, [this] { RefreshReport(); });
  button(bar, "btnClose", {"Close", "إغلاق"}, [this] { Exit(); });

  auto* g = add<web::FieldGrid>("pnlHeader", 4);
  g->setAlign(web::Align::Top);
  xTrans_Id = g->addField<web::Edit>({"No. :", "الرقم :"}, "xTrans_Id");
  xTrans_Id->setReadOnly(true);  // numbers are given at the first save
  xCustName = g->addField<web::Label>({"Patient :", "المريض :"}, "xCustName", web::Text{});
  xTrans_date = g->addField<web::Label>({"Date :", "التاريخ :"}, "xTrans_date", web::Text{});
  xTimeStr = g->addField<web::Label>({"Time :", "الوقت :"}, "xTimeStr", web::Text{});
  Ref_ld_doctor = g->addField<web::LookupCombo>({"Referring doctor :", "الطبيب المحول :"}, "Ref_ld_doctor");
  Path_ID = g->addField<web::LookupCombo>({"Radiologist :", "أخصائي الأشعة :"}, "Path_ID");
  xDeletedStatus = g->addWide<web::Label>(web::Text{}, "xDeletedStatus", web::Text{});
  Ref_ld_doctor->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");
  Path_ID->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");

  fields_ = std::make_unique<core::FieldControls>(db);
  fields_->Bind(*xTrans_Id, "Trans_Id");
  fields_->Bind(*Ref_ld_doctor, screen_.refDoctorColumn);
  fields_->Bind(*Path_ID, "Rad_Doctor_Id");

  auto* texts = add<web::FieldGrid>("pnlReport", 2);
  texts->setAlign(web::Align::Client);
  for (const auto& t : screen_.texts) {
    // The single X-ray memo keeps its own name; the organ memos are named after their columns.
    const std::string memoName = screen_.texts.size() == 1 ? "xReport" : std::string("x") + t.column;
    auto* memo = texts->addWide<web::Memo>(t.caption, memoName, screen_.memoLines);
    fields_->Bind(*memo, t.column);
    reportMemos.push_back(memo);
  }
}

void TRadiologyReportForm::WireEvents() {
  db.OnNewRecord = [this](lib::Tx60ADODataSet& d) {
    int today = 0, now = 0;
    core::GetNowDateTime(today, now);
    for (const char* f : {"Trans_Id", "Cust_ID", "Rad_Doctor_Id"}) d.FieldByName(f).SetAsInteger(0);
    d.FieldByName(screen_.refDoctorColumn).SetAsInteger(0);
    d.FieldByName("Cust_ID").SetAsVariant(db::Variant(cust_id_));
    d.FieldByName("Trans_date").SetAsInteger(today);
    d.FieldByName(screen_.timeColumn).SetAsInteger(now);
    d.FieldByName("Deleted").SetAsInteger(0);
    const core::TUniMainModule* module = core::UniMainModule();
    d.FieldByName("User_ID").SetAsInteger(module ? module->UserInfo.User_id : 0);
  };
  db.BeforeInsert = [this](lib::Tx60ADODataSet&) { core::RequirePermission(screen_.screenKey, "Add", this); };
  db.BeforeEdit = [this](lib::Tx60ADODataSet&) { CheckBeforeEdit(); };
  // This screen never removes a row; a delete reaching the dataset is refused as a missing right.
  db.BeforeDelete = [this](lib::Tx60ADODataSet&) { core::ShowMsgAndAbort(Item(4), this); };
  db.BeforePost = [this](lib::Tx60ADODataSet&) { CheckBeforePost(); };
  db.AfterPost = [this](lib::Tx60ADODataSet&) {
    trans_id_ = static_cast<int32_t>(Int(db, "Trans_Id"));
    ShowTexts();
    core::UpdateNavButtons(*this);
  };
  db.AfterCancel = [this](lib::Tx60ADODataSet&) {
    ShowTexts();
    core::UpdateNavButtons(*this);
    if (!closing_ && !core::HasCurrentRecord(db)) Exit();  // a new examination given up closes the screen
  };
  for (lib::Tx60ADODataSet::Event* after :
       {&db.AfterOpen, &db.AfterInsert, &db.AfterEdit, &db.AfterDelete, &db.AfterScroll})
    *after = [this](lib::Tx60ADODataSet&) {
      ShowTexts();
      core::UpdateNavButtons(*this);
    };
}

bool TRadiologyReportForm::Cancelled() const {
  // As stored: a Deleted flag set in the pending edit is the cancel being saved.
  return core::HasCurrentRecord(db) && db.State() != lib::DataSetState::Insert &&
         core::VarAsBool(db.FieldByName("Deleted").OldValue());
}

void TRadiologyReportForm::CheckBeforeEdit() {
  if (screen_.editRightFirst) {
    core::RequirePermission(screen_.screenKey, "Edit", this);
    if (Cancelled()) core::ShowMsgAndAbort(Item(13), this);
    return;
  }
  if (Cancelled()) core::ShowMsgAndAbort(Item(13), this);
  if (!core::CheckPermission(screen_.screenKey, "Edit")) core::ShowMsgAndAbort(Item(5), this);
}

void TRadiologyReportForm::CheckBeforePost() {
  if (Int(db, screen_.refDoctorColumn) == 0) core::ShowMsgAndAbort(Item(16), this);
  if (Int(db, "Rad_Doctor_Id") == 0) core::ShowMsgAndAbort(Item(17), this);
  if (Int(db, "Trans_Id") == 0) {
    // Largest of this kind plus one, under the key lock held until the row is in.
    core::TakeNextID(db.FieldByName("Trans_Id"), screen_.table, {}, {}, this);
  }
}

void TRadiologyReportForm::ShowTexts() {
  const bool has = core::HasCurrentRecord(db);
  std::string name;
  const int64_t cust = has ? Int(db, "Cust_ID") : 0;
  if (cust != 0) name = lib::VarToText(core::DLookup("Customers", "Cust_name", "Cust_id = ?", db::Row{cust}));
  if (name == "0") name.clear();  // no such patient
  xCustName->setCaption(web::Text(name));
  const int date = has ? static_cast<int>(Int(db, "Trans_date")) : 0;
  xTrans_date->setCaption(web::Text(date > 0 ? core::IntDateToStr(date) : ""));
  xTimeStr->setCaption(
      web::Text(has ? core::IntTimeToStr(static_cast<int>(Int(db, screen_.timeColumn))) : ""));
  const bool cancelled = has && core::FieldAsBool(&db.FieldByName("Deleted"));
  xDeletedStatus->setCaption(web::Text(cancelled ? Fx.GetStrE(23) : "", cancelled ? Fx.GetStrA(23) : ""));
  xDeletedStatus->setVisible(cancelled);
}

void TRadiologyReportForm::Prepare(int32_t TransId, int64_t CustId) {
  if (closing_) {
    Close();
    return;
  }
  if (Editing(db)) db.Post();  // a pending report is saved, not lost, when the screen is re-targeted
  trans_id_ = TransId;
  cust_id_ = CustId;
  const std::string sql = std::string("Select * From ") + screen_.table + " Where Trans_Id = ?";
  try {
    core::OpenDataSet(dbDoctors, "Select Doctor_id, Name_a, Name_e From Doctors Order By Doctor_id", true);
    core::OpenDataSet(db, sql, false, db::Row{trans_id_});
    if (trans_id_ == 0 && db.Active()) db.Append();
  } catch (const web::SilentAbort&) {
    // the refusal has been shown; the screen shows without a record
  } catch (const std::exception& e) {
    core::ShowMsg(this, name() + ": " + e.what());
  }
  if (trans_id_ > 0 && db.Active() && db.IsEmpty()) {
    // A number that no examination has: said, rather than an empty screen.
    core::ShowMsg(this, core::LangText("السجل المطلوب غير موجود.", "The required record doesnt exists."));
    if (!Showing()) {
      owner().release(this);
      return;
    }
  }
  ShowTexts();
  core::UpdateNavButtons(*this);
  Show();
  Ref_ld_doctor->SetFocus();
}

void TRadiologyReportForm::SaveReport() {
  if (Editing(db)) db.Post();
}

void TRadiologyReportForm::CancelEdit() {
  if (Editing(db)) db.Cancel();
}

void TRadiologyReportForm::CancelExamination() {
  if (!core::CheckPermission(screen_.screenKey, "Delete")) core::ShowMsgAndAbort(Item(4), this);
  if (!core::HasCurrentRecord(db) || Cancelled()) return;
  const int32_t target = static_cast<int32_t>(Int(db, "Trans_Id"));
  if (target <= 0) return;  // nothing saved yet: Cancel gives a new examination up
  // The examination asked about is the one cancelled, whatever the screen shows when the answer comes.
  owner().Confirm(
      kCancelQuestion,
      [this, target] {
        if (!core::CheckPermission(screen_.screenKey, "Delete")) core::ShowMsgAndAbort(Item(4), this);
        if (core::HasCurrentRecord(db) && Int(db, "Trans_Id") == target) {
          if (Cancelled()) return;
          if (!Editing(db)) db.Edit();  // the Edit right and the cancelled check hold here too
          db.FieldByName("Deleted").SetAsInteger(1);
          db.Post();
          return;
        }
        // The screen has moved to another examination: the one asked about is cancelled where it is stored.
        if (screen_.editRightFirst)
          core::RequirePermission(screen_.screenKey, "Edit", this);
        else if (!core::CheckPermission(screen_.screenKey, "Edit"))
          core::ShowMsgAndAbort(Item(5), this);
        // One cancelled meanwhile stays as it is.
        if (!core::ExecSQL(std::string("Update ") + screen_.table +
                               " Set Deleted = 1 Where Trans_Id = ? And (Deleted Is Null Or Deleted = 0)",
                           db::Row{target}))
          ShowConnectionError(this);
      },
      {}, false);
}

void TRadiologyReportForm::Print() {
  if (!core::HasCurrentRecord(db)) return;
  const int32_t target = static_cast<int32_t>(Int(db, "Trans_Id"));
  if (target <= 0) return;  // a report is printed once it is saved
  if (!Printer()) {
    core::ShowMsg(this, core::LangText(kNoPrinting.ar, kNoPrinting.en));
    return;
  }
  Printer()(screen_.kind, target);
}

void TRadiologyReportForm::RefreshReport() {
  if (core::HasCurrentRecord(db)) trans_id_ = static_cast<int32_t>(Int(db, "Trans_Id"));
  if (Editing(db)) {
    closing_ = true;  // the Cancel must not close the screen here
    db.Cancel();
    closing_ = false;
  }
  core::OpenDataSet(db, std::string("Select * From ") + screen_.table + " Where Trans_Id = ?", false,
                    db::Row{trans_id_});
}

void TRadiologyReportForm::Exit() {
  Close();
}

}  // namespace care
