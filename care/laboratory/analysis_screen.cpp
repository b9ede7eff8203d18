#include "care/laboratory/analysis_screen.h"

#include <exception>
#include <utility>
#include <vector>

#include "care/laboratory/grid_settings.h"
#include "care/laboratory/select_test_item.h"
#include "care/pickers/patient_pickers.h"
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
#include "masterdata/laboratory/select_lab_test.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memo.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace care {
namespace {

constexpr const char* kHeaderSQL = "Select * From Analysis_a Where Trans_ID = ? Order By Trans_ID";

struct FxItem {
  int id;
  const char* arabic;
  const char* english;
};
constexpr FxItem kFx[] = {
    {4, "ليس لديك صلاحية الحذف.", "You don't have permition to delete."},
    {13, "هذا السجل تم إلغاؤه، لا يمكنك تعديله.", "This record has been deleted, you can't change record."},
    {15, "يجب اختيار المعمل.", "You must choose laboratory id."},
    {16, "اسم الطبيب المحول غير صحيح.", "reference Doctor name not correct."},
    {17, "اسم أخصائي المختبر غير صحيح.", "Invalid pathologist name."},
    {18, "رقم الاختبار غير صحيح.", "Invalid test id."},
    {19, "عنصر الاختبار غير صحيح.", "Invalid test item."},
    {21, "هذا العنصر موجود بالفعل.", "This item alread exist."},
    {22, "لا يمكن تغيير المعمل لأن التحليل به بيانات.", "You can't change Laboratory as analysis has data."},
    {23, "هذا السجل ملغى.", "This record is deleted."},
    {24, "رقم الاختبار غير صحيح", "Invalid Test ID"},
    {25, "رقم العنصر غير صحيح", "Invalid Item ID"},
    {26, "سيتم حذف كل العناصر.", "All items will be deleted."},
};

// The question before an analysis is cancelled: it cannot be undone.
const web::Text kCancelQuestion{
    "This analysis will be cancelled and can not be changed afterwards. Continue ?",
    "سيتم إلغاء هذا التحليل ولا يمكن تعديله بعد ذلك. هل تريد المتابعة ؟"};
const web::Text kNoPrinting{"Printing the analysis is not available.", "طباعة التحليل غير متاحة."};

bool Editing(const lib::Tx60ADODataSet& d) {
  return d.Active() && (d.State() == lib::DataSetState::Edit || d.State() == lib::DataSetState::Insert);
}

int64_t Int(const lib::Tx60ADODataSet& d, const char* field) {
  return core::FieldAsInt(d, field);
}
int64_t OldInt(const lib::Tx60ADODataSet& d, const char* field) {
  return core::FieldAsInt(&d.FieldByName(field), true);
}

void ShowConnectionError(web::Form* form) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  core::ShowMsg(form, conn ? conn->ErrorMessage : std::string());
}

// The Lab_Tests condition of the screen's kind of test.
std::string TestKindCondition(bool cultureSensitivity) {
  return cultureSensitivity ? "CultureSenstivityTest <> 0" : "CultureSenstivityTest = 0";
}

}  // namespace

// ---- the lines query ----

AnalysisLinesQuery::AnalysisLinesQuery(bool CultureSensitivity)
    : testOfLine_("t.Lab_ID = Analysis_Test_Items.Lab_ID And t.Test_ID = Analysis_Test_Items.Test_ID And t." +
                  TestKindCondition(CultureSensitivity)),
      itemOfLine_(
          testOfLine_ +
          " And i.Lab_ID = t.Lab_ID And i.Test_ID = t.Test_ID And i.Item_ID = Analysis_Test_Items.Item_ID") {}

std::string AnalysisLinesQuery::Test(const char* Column, const char* As) const {
  return std::string("(Select t.") + Column + " From Lab_Tests t Where " + testOfLine_ + ") As " + As;
}

std::string AnalysisLinesQuery::Item(const char* Column, const char* As) const {
  return std::string("(Select i.") + Column + " From Test_Items i, Lab_Tests t Where " + itemOfLine_ +
         ") As " + As;
}

std::string AnalysisLinesQuery::Select(const std::string& ExtraColumns) const {
  return "Select Analysis_Test_Items.*, " + Test("NameA", "TestNameA") + ", " + Test("NameE", "TestNameE") +
         ", " + Item("NameA", "ItemNameA") + ", " + Item("NameE", "ItemNameE") + ", " + ExtraColumns +
         " From Analysis_Test_Items Where Trans_Id = ? Order By Item_ID";
}

// ---- the form ----

TAnalysisScreen::TAnalysisScreen(web::Session& session, AnalysisScreenKind Kind)
    : core::TDataForm(session, Kind.formName), Fx("Fx", Kind.formName), kind_(std::move(Kind)) {
  setCaption(kind_.caption);
  for (auto [ds, dsName] : {std::pair{&dba, kind_.headerName},
                            {&dbTestItems, "dbTestItems"},
                            {&dbDoctors, "dbDoctors"},
                            {&dbLabs, "dbLabs"}}) {
    ds->Name = dsName;
    ds->OwnerName = name();
    if (core::TUniMainModule* module = core::UniMainModule()) ds->SetConnection(&module->Conn);
    RegisterDataSet(*ds);
  }
  dbDoctors.ReadOnly = dbLabs.ReadOnly = true;
  for (const auto& f : kFx) Fx.Add(f.id, f.arabic, f.english);
  RegisterMsgHolder(Fx);
  WireHeaderEvents();
  WireLineEvents();
}

void TAnalysisScreen::Build() {
  BuildControls();
  core::SetupForm(*this);
  OnClose.connect([this] {
    RemoveEmptyNewestAnalysis();
    SaveGridSettings(*this);
  });
  NavButtons();
}

TAnalysisScreen::~TAnalysisScreen() {
  for (web::LookupCombo* combo : {Ref_ld_doctor, Path_ID, Laboratory_ID})
    if (combo) combo->setListSource(nullptr, "", "");
}

void TAnalysisScreen::BuildControls() {
  auto button = [](web::Panel* bar, const std::string& name, web::Text caption, auto handler) {
    auto* b = bar->add<web::SpeedButton>(name, std::move(caption));
    b->OnClick.connect([handler](web::Button*) { handler(); });
    return b;
  };
  auto navigator = [this](web::Panel* bar, const char* name, web::Text caption) {
    auto* b = bar->add<web::SpeedButton>(name, std::move(caption));
    b->OnClick.connect([this](web::Button* sender) { core::Button_BDClick(*this, sender); });
  };

  const std::string header = kind_.headerName;
  auto* bar = add<web::Panel>("pnlHeaderTools", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  button(bar, "btn_save_" + header, {"Save", "تخزين"}, [this] { SaveHeader(); });
  button(bar, "btn_cancel_" + header, {"Cancel", "إهمال"}, [this] { CancelHeader(); });
  button(bar, "btnDel_" + header, {"Delete", "إلغاء"}, [this] { CancelAnalysis(); });
  button(bar, "btnprint", {"Print", "طباعة"}, [this] { Print(); });
  button(bar, "btnRefresh", {"Refresh", "تحديث"}, [this] { RefreshAnalysis(); });
  button(bar, "btnExit", {"Exit", "خروج"}, [this] { Exit(); });

  auto* g = add<web::FieldGrid>("pnlHeader", 4);
  g->setAlign(web::Align::Top);
  xTrans_ID = g->addField<web::Edit>({"Analysis No. :", "رقم التحليل :"}, "xTrans_ID");
  xTrans_ID->setReadOnly(true);  // numbers are given at the first save
  xCustName = g->addField<web::Label>({"Patient :", "المريض :"}, "xCustName", web::Text{});
  xAnalysis_Date = g->addField<web::Label>({"Date :", "التاريخ :"}, "xAnalysis_Date", web::Text{});
  xTimeStr = g->addField<web::Label>({"Time :", "الوقت :"}, "xTimeStr", web::Text{});
  Ref_ld_doctor = g->addField<web::LookupCombo>({"Referring doctor :", "الطبيب المحول :"}, "Ref_ld_doctor");
  Path_ID = g->addField<web::LookupCombo>({"Pathologist :", "أخصائي المختبر :"}, "Path_ID");
  Laboratory_ID = g->addField<web::LookupCombo>({"Laboratory :", "المعمل :"}, "Laboratory_ID");
  xDeletedStatus = g->addField<web::Label>(web::Text{}, "xDeletedStatus", web::Text{});
  xReport = g->addWide<web::Memo>({"Comment :", "التعليق :"}, "xReport", 4);
  AddHeaderExtras(*g);
  Ref_ld_doctor->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");
  Path_ID->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");
  Laboratory_ID->setListSource(&labs_, "Lab_Id", "NameE", "NameA");

  headerFields_ = std::make_unique<core::FieldControls>(dba);
  headerFields_->Bind(*xTrans_ID, "Trans_ID");
  headerFields_->Bind(*Ref_ld_doctor, "Ref_Doctor_ID");
  headerFields_->Bind(*Path_ID, "Pathologist_ID");
  headerFields_->Bind(*Laboratory_ID, "Lab_ID");
  headerFields_->Bind(*xReport, "Rep_Comment");

  auto* lines = add<web::Panel>("pnlLines", web::Align::Client, web::Text{"Test items", "عناصر الاختبار"});
  auto* lineBar = lines->add<web::Panel>("pnlLineTools", web::Align::Top);
  lineBar->setStyle(web::Panel::Style::Toolbar);
  navigator(lineBar, "btnAdd_dbTestItems", {"Add", "إضافة"});
  navigator(lineBar, "btnSave_dbTestItems", {"Save", "تخزين"});
  navigator(lineBar, "btnCancel_dbTestItems", {"Cancel", "إهمال"});
  navigator(lineBar, kind_.lineDeleteButton, {"Delete", "حذف"});
  button(lineBar, "btnDeleteAll", {"Delete All", "حذف الكل"}, [this] { DeleteAllLines(); });
  button(lineBar, "btnCopyTestItems", {"Test Copy", "نسخ اختبار"}, [this] { CopyTest(); });
  button(lineBar, "btnSelectItem", {"Select Item", "اختيار عنصر"}, [this] { SelectItem(); });
  AddLineExtras(*lines);

  GItems = lines->add<web::DbGrid>("GItems");
  GItems->setAlign(web::Align::Client);
  GItems->setSource(&lines_);
  GItems->setReadOnly(false);
  // The browser grid types a space into the cell, so the item picker answers F2 (and its button) instead.
  GItems->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "F2") SelectItem();
  });
  GItems->addColumn("Test_ID", {"Test ID", "رقم الاختبار"}, 70);
  GItems->addColumn("TestNameE", {"Test", "الاختبار"}, 160).readOnly = true;
  GItems->addColumn("Item_ID", {"Item Id", "رقم العنصر"}, 70);
  GItems->addColumn("ItemNameE", {"Item", "العنصر"}, 160).readOnly = true;
  AddResultColumns(*GItems);
}

// ---- header ----

void TAnalysisScreen::WireHeaderEvents() {
  dba.OnNewRecord = [this](lib::Tx60ADODataSet& d) {
    int today = 0, now = 0;
    core::GetNowDateTime(today, now);
    for (const char* f : {"Trans_ID", "Cust_ID", "Ref_Doctor_ID", "Pathologist_ID", "Lab_ID"})
      d.FieldByName(f).SetAsInteger(0);
    d.FieldByName("AnalysisType").SetAsInteger(kind_.analysisType);
    d.FieldByName("Cust_ID").SetAsVariant(db::Variant(cust_id_));
    d.FieldByName("Analysis_Date").SetAsInteger(today);
    d.FieldByName("Analysis_time").SetAsInteger(now);
    const core::TUniMainModule* module = core::UniMainModule();
    d.FieldByName("User_Id").SetAsInteger(module ? module->UserInfo.User_id : 0);
  };
  dba.BeforeInsert = [this](lib::Tx60ADODataSet&) { core::RequirePermission(kind_.screenKey, "Add", this); };
  dba.BeforeEdit = [this](lib::Tx60ADODataSet&) {
    core::RequirePermission(kind_.screenKey, "Edit", this);
    if (Cancelled()) core::ShowMsgAndAbort(Item(13), this);
  };
  dba.BeforeDelete = [this](lib::Tx60ADODataSet&) {
    core::RequirePermission(kind_.screenKey, "Delete", this);
  };
  dba.BeforePost = [this](lib::Tx60ADODataSet&) { CheckHeaderBeforePost(); };
  dba.AfterPost = [this](lib::Tx60ADODataSet&) {
    // A new analysis is known by its number from its first save on: its lines are listed under it.
    const int32_t saved = static_cast<int32_t>(Int(dba, "Trans_ID"));
    if (saved != trans_id_) {
      trans_id_ = saved;
      OpenLines();
    }
    ShowHeaderTexts();
    NavButtons();
  };
  dba.AfterCancel = [this](lib::Tx60ADODataSet&) {
    ShowHeaderTexts();
    NavButtons();
    if (!closing_ && !core::HasCurrentRecord(dba)) Exit();  // a new analysis given up closes the screen
  };
  dba.AfterScroll = [this](lib::Tx60ADODataSet&) {
    if (kind_.linesFollowHeader) OpenLines();
    ShowHeaderTexts();
    NavButtons();
  };
  for (lib::Tx60ADODataSet::Event* after :
       {&dba.AfterOpen, &dba.AfterInsert, &dba.AfterEdit, &dba.AfterDelete})
    *after = [this](lib::Tx60ADODataSet&) {
      ShowHeaderTexts();
      NavButtons();
    };
}

bool TAnalysisScreen::Cancelled() const {
  // As stored: a Deleted flag set in the pending edit is the cancel being saved.
  return core::HasCurrentRecord(dba) && dba.State() != lib::DataSetState::Insert &&
         core::VarAsBool(dba.FieldByName("Deleted").OldValue());
}

void TAnalysisScreen::CheckHeaderBeforePost() {
  if (Int(dba, "Ref_Doctor_ID") == 0) core::ShowMsgAndAbort(Item(16), this);
  if (Int(dba, "Pathologist_ID") == 0) core::ShowMsgAndAbort(Item(17), this);
  if (Int(dba, "Lab_ID") == 0) core::ShowMsgAndAbort(Item(15), this);
  if (dba.State() == lib::DataSetState::Edit && Int(dba, "Lab_ID") != OldInt(dba, "Lab_ID") &&
      core::DCount("Analysis_Test_Items", "Trans_Id = ?", db::Row{OldInt(dba, "Trans_ID")}) > 0)
    core::ShowMsgAndAbort(Item(22), this);
  if (Int(dba, "Trans_ID") == 0) {
    // Largest of either kind of analysis plus one, under the key lock held until the row is in.
    core::TakeNextID(dba.FieldByName("Trans_ID"), "Analysis_a", {}, {}, this);
  }
}

void TAnalysisScreen::ShowHeaderTexts() {
  const bool has = core::HasCurrentRecord(dba);
  std::string name;
  const int64_t cust = has ? Int(dba, "Cust_ID") : 0;
  if (cust != 0) name = lib::VarToText(core::DLookup("Customers", "Cust_name", "Cust_id = ?", db::Row{cust}));
  if (name == "0") name.clear();  // no such patient
  xCustName->setCaption(web::Text(name));
  const int date = has ? static_cast<int>(Int(dba, "Analysis_Date")) : 0;
  xAnalysis_Date->setCaption(web::Text(date > 0 ? core::IntDateToStr(date) : ""));
  xTimeStr->setCaption(web::Text(has ? core::IntTimeToStr(static_cast<int>(Int(dba, "Analysis_time"))) : ""));
  const bool cancelled = has && core::FieldAsBool(&dba.FieldByName("Deleted"));
  xDeletedStatus->setCaption(web::Text(cancelled ? Fx.GetStrE(23) : "", cancelled ? Fx.GetStrA(23) : ""));
  xDeletedStatus->setVisible(cancelled);
}

void TAnalysisScreen::NavButtons() {
  core::UpdateNavButtons(*this);
}

void TAnalysisScreen::SaveHeader() {
  if (Editing(dba)) dba.Post();
}

void TAnalysisScreen::CancelHeader() {
  if (Editing(dba)) dba.Cancel();
}

// ---- lines ----

void TAnalysisScreen::WireLineEvents() {
  dbTestItems.OnNewRecord = [this](lib::Tx60ADODataSet& d) {
    d.FieldByName("Trans_Id").SetAsInteger(static_cast<int>(Int(dba, "Trans_ID")));
    d.FieldByName("Lab_ID").SetAsInteger(static_cast<int>(Int(dba, "Lab_ID")));
    d.FieldByName("Test_ID").SetAsInteger(0);
    d.FieldByName("Item_ID").SetAsInteger(0);
  };
  dbTestItems.BeforeInsert = [this](lib::Tx60ADODataSet&) {
    core::RequirePermission(kind_.screenKey, "Add", this);
    RefuseWhenCancelled();
    RequireNumberedHeader();
  };
  dbTestItems.BeforeEdit = [this](lib::Tx60ADODataSet&) {
    core::RequirePermission(kind_.screenKey, "Edit", this);
    RefuseWhenCancelled();
  };
  dbTestItems.BeforeDelete = [this](lib::Tx60ADODataSet&) {
    core::RequirePermission(kind_.screenKey, "Delete", this);
    RefuseWhenCancelled();
  };
  dbTestItems.BeforePost = [this](lib::Tx60ADODataSet&) { CheckLineBeforePost(); };
  dbTestItems.AfterPost = [this](lib::Tx60ADODataSet& d) {
    // Read again so the item's names and what the screen lists beside it show beside the saved line.
    const db::Row key{d.FieldByName("Lab_ID").Value(), d.FieldByName("Test_ID").Value(),
                      d.FieldByName("Item_ID").Value()};
    d.Requery();
    d.Locate("Lab_ID;Test_ID;Item_ID", key);
    NavButtons();
    LineSaved(d);
  };
  for (lib::Tx60ADODataSet::Event* after :
       {&dbTestItems.AfterOpen, &dbTestItems.AfterCancel, &dbTestItems.AfterScroll, &dbTestItems.AfterDelete})
    *after = [this](lib::Tx60ADODataSet&) {
      NavButtons();
      ShowCurrentLine(false);
    };
  for (lib::Tx60ADODataSet::Event* after : {&dbTestItems.AfterInsert, &dbTestItems.AfterEdit})
    *after = [this](lib::Tx60ADODataSet&) { NavButtons(); };
}

void TAnalysisScreen::RefuseWhenCancelled() {
  if (core::HasCurrentRecord(dba) && core::FieldAsBool(&dba.FieldByName("Deleted")))
    core::ShowMsgAndAbort(Item(13), this);
}

void TAnalysisScreen::RequireNumberedHeader() {
  if (!core::HasCurrentRecord(dba)) web::Abort();
  if (Editing(dba)) dba.Post();
  if (Int(dba, "Trans_ID") <= 0) web::Abort();
}

void TAnalysisScreen::CheckLineBeforePost() {
  lib::Tx60ADODataSet& d = dbTestItems;
  const int64_t test = Int(d, "Test_ID"), item = Int(d, "Item_ID"), lab = Int(d, "Lab_ID");
  if (test == 0) core::ShowMsgAndAbort(Item(18), this);
  if (item == 0) core::ShowMsgAndAbort(Item(19), this);
  // Only tests of the screen's kind.
  if (core::DCount("Lab_Tests",
                   "(Test_ID = ?) And (Lab_Id = ?) And (" + TestKindCondition(kind_.cultureSensitivity) + ")",
                   db::Row{test, lab}) == 0)
    core::ShowMsgAndAbort(Item(24), this);
  if (core::DCount("Test_Items", "(Item_ID = ?) And (Test_ID = ?) And (Lab_Id = ?)",
                   db::Row{item, test, lab}) == 0)
    core::ShowMsgAndAbort(Item(25), this);
  const bool itemChanged =
      d.State() == lib::DataSetState::Insert || item != OldInt(d, "Item_ID") || test != OldInt(d, "Test_ID");
  if (itemChanged && core::DCount("Analysis_Test_Items",
                                  "(Trans_Id = ?) And (Lab_Id = ?) And (Test_ID = ?) And (Item_Id = ?)",
                                  db::Row{Int(d, "Trans_Id"), Int(dba, "Lab_ID"), test, item}) > 0)
    core::ShowMsgAndAbort(Item(21), this);
}

void TAnalysisScreen::OpenLines() {
  core::OpenDataSet(dbTestItems, kind_.linesSQL, false, db::Row{trans_id_});
}

// ---- opening ----

void TAnalysisScreen::Prepare(int32_t TransId, int64_t CustId) {
  // Without a logged-in user the screen closes as it opens.
  const core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) {
    if (Showing())
      Close();
    else
      owner().release(this);
    return;
  }
  if (Editing(dbTestItems)) dbTestItems.Post();
  // A pending header is saved, not lost, when the screen is re-targeted; a new one nothing was chosen in yet
  // is given up.
  if (dba.Active() && dba.State() == lib::DataSetState::Insert && Int(dba, "Ref_Doctor_ID") == 0 &&
      Int(dba, "Pathologist_ID") == 0 && Int(dba, "Lab_ID") == 0 &&
      core::FieldAsTrimmedText(dba, "Rep_Comment").empty()) {
    closing_ = true;  // giving it up must not close the screen
    dba.Cancel();
    closing_ = false;
  }
  if (Editing(dba)) dba.Post();
  trans_id_ = TransId;
  cust_id_ = CustId;
  copying_ = false;
  try {
    core::OpenDataSet(dbDoctors, "Select Doctor_id, Name_a, Name_E From Doctors Order By Doctor_id", true);
    core::OpenDataSet(dbLabs, "Select Lab_Id, NameA, NameE From Labs Order By Lab_Id", true);
    core::OpenDataSet(dba, kHeaderSQL, false, db::Row{trans_id_});
    if (!kind_.linesFollowHeader) OpenLines();
    if (trans_id_ == 0 && dba.Active()) dba.Append();
  } catch (const web::SilentAbort&) {
    // the refusal has been shown; the screen shows without a header
  } catch (const std::exception& e) {
    core::ShowMsg(this, name() + ": " + e.what());
  }
  if (trans_id_ > 0 && dba.Active() && dba.IsEmpty()) {
    // A number that no analysis has (removed while a list still showed it): said, rather than an empty
    // screen.
    core::ShowMsg(this, core::LangText("السجل المطلوب غير موجود.", "The required record doesnt exists."));
    if (!Showing()) {
      owner().release(this);
      return;
    }
  }
  if (!gridsRestored_) RestoreGridSettings(*this);
  gridsRestored_ = true;
  ShowHeaderTexts();
  NavButtons();
  Show();
  Ref_ld_doctor->SetFocus();
}

void OpenAnalysisScreen(const char* ScreenKey, int32_t Trans_ID, int64_t Cust_id,
                        const std::function<TAnalysisScreen&()>& Screen) {
  core::RequirePermission(ScreenKey, "Open");
  if (Cust_id < 0) return;
  if (Cust_id == 0) {
    SelectPatient([ScreenKey, Trans_ID, Screen](int result, TCustSelecTUniForm& picker) {
      if (result == web::mrOk && picker.Cust_id > 0)
        OpenAnalysisScreen(ScreenKey, Trans_ID, picker.Cust_id, Screen);
    });
    return;
  }
  Screen().Prepare(Trans_ID, Cust_id);
}

// ---- toolbar actions ----

void TAnalysisScreen::CancelAnalysis() {
  const char* key = kind_.screenKey;
  if (!core::CheckPermission(key, "Delete")) core::ShowMsgAndAbort(Item(4), this);
  if (!core::HasCurrentRecord(dba) || Cancelled()) return;
  const int32_t target = static_cast<int32_t>(Int(dba, "Trans_ID"));
  if (target <= 0) return;  // nothing saved yet: Cancel gives a new analysis up
  // The analysis asked about is the one cancelled, whatever the screen shows when the answer comes.
  owner().Confirm(
      kCancelQuestion,
      [this, key, target] {
        if (!core::CheckPermission(key, "Delete")) core::ShowMsgAndAbort(Item(4), this);
        if (core::HasCurrentRecord(dba) && Int(dba, "Trans_ID") == target) {
          if (core::FieldAsBool(&dba.FieldByName("Deleted"))) return;
          if (!Editing(dba)) dba.Edit();
          dba.FieldByName("Deleted").SetAsInteger(1);
          dba.Post();
          return;
        }
        core::RequirePermission(key, "Edit", this);
        if (!core::ExecSQL("Update Analysis_a Set Deleted = 1 Where Trans_ID = ?", db::Row{target}))
          ShowConnectionError(this);
      },
      {}, false);
}

void TAnalysisScreen::DeleteAllLines() {
  const char* key = kind_.screenKey;
  if (!core::CheckPermission(key, "Delete")) core::ShowMsgAndAbort(Item(4), this);
  if (!core::HasCurrentRecord(dba) || Cancelled()) return;
  const int32_t target = static_cast<int32_t>(Int(dba, "Trans_ID"));
  if (target <= 0) return;
  owner().Confirm(
      {Fx.GetStrE(26), Fx.GetStrA(26)},
      [this, key, target] {
        if (!core::CheckPermission(key, "Delete")) core::ShowMsgAndAbort(Item(4), this);
        // Cancelled meanwhile (here or in another session): its results stay.
        if (core::DCount("Analysis_a", "Trans_ID = ? And Deleted <> 0", db::Row{target}) > 0)
          core::ShowMsgAndAbort(Item(13), this);
        if (Editing(dbTestItems)) dbTestItems.Cancel();
        if (!core::ExecSQL("Delete From Analysis_Test_Items Where Trans_Id = ?", db::Row{target}))
          ShowConnectionError(this);
        if (trans_id_ == target) OpenLines();
      },
      {}, false);
}

void TAnalysisScreen::CopyTest() {
  if (!core::HasCurrentRecord(dba)) return;
  RefuseWhenCancelled();
  RequireNumberedHeader();  // the copied lines belong to a numbered analysis
  if (Editing(dbTestItems)) dbTestItems.Post();
  masterdata::SelectLabTest(
      [this](masterdata::TSelectLabTesTUniForm& picker, int result) {
        if (result == web::mrOk && picker.Test_ID != 0) CopyTestItems(picker.Test_ID);
      },
      static_cast<int32_t>(Int(dba, "Lab_ID")),
      kind_.cultureSensitivity ? masterdata::ltmCultureSensitivity : masterdata::ltmOrdinary);
}

void TAnalysisScreen::CopyTestItems(int32_t TestId) {
  if (!core::HasCurrentRecord(dba)) return;
  const int64_t lab = Int(dba, "Lab_ID"), trans = Int(dba, "Trans_ID");
  std::vector<int64_t> items;
  {
    lib::Tx60ADODataSet source(&core::UniMainModule()->Conn);
    if (!core::OpenDataSet(source,
                           std::string("Select Item_ID From Test_Items Where Lab_Id = ? And Test_Id = ? "
                                       "Order By ") +
                               kind_.copyOrder,
                           true, db::Row{lab, TestId}))
      return;
    source.ForEachRow([&](const lib::DataSetRow& r) { items.push_back(r.Value("Item_ID").AsInt()); });
  }
  // Items already in the analysis are skipped, so copying a test twice adds nothing. The copy is one action:
  // a refused line (its message says why) takes the lines copied before it back with it.
  std::exception_ptr failure;
  copying_ = true;
  {
    db::Transaction tx(core::UniMainModule()->Conn.Database());
    try {
      for (int64_t item : items) {
        if (core::DCount("Analysis_Test_Items",
                         "(Trans_Id = ?) And (Lab_Id = ?) And (Test_ID = ?) And (Item_Id = ?)",
                         db::Row{trans, lab, TestId, item}) > 0)
          continue;
        dbTestItems.Append();
        dbTestItems.FieldByName("Test_ID").SetAsInteger(TestId);
        dbTestItems.FieldByName("Item_ID").SetAsVariant(db::Variant(item));
        dbTestItems.Post();
      }
      tx.Commit();
    } catch (...) {
      failure = std::current_exception();
      if (Editing(dbTestItems)) dbTestItems.Cancel();
    }
  }
  copying_ = false;
  if (failure) {
    OpenLines();  // the rolled-back lines leave the grid too
    std::rethrow_exception(failure);
  }
  dbTestItems.First();
  ShowCurrentLine(true);
}

void TAnalysisScreen::SelectItem() {
  if (!core::HasCurrentRecord(dba) || core::FieldAsBool(&dba.FieldByName("Deleted"))) return;
  SelectTestItem(
      [this](TSelectTestItemForm& picker, int result) {
        if (result == web::mrOk && picker.Item_ID != 0 && picker.Test_ID != 0)
          AddPickedItem(picker.Test_ID, picker.Item_ID);
      },
      static_cast<int32_t>(Int(dba, "Lab_ID")), kind_.cultureSensitivity ? 1 : 0);
}

void TAnalysisScreen::AddPickedItem(int32_t TestId, int32_t ItemId) {
  // The line being typed takes the pick; otherwise a new line does. It is saved with the line's Save.
  if (!Editing(dbTestItems)) dbTestItems.Append();
  dbTestItems.FieldByName("Test_ID").SetAsInteger(TestId);
  dbTestItems.FieldByName("Item_ID").SetAsInteger(ItemId);
  ShowCurrentLine(true);
}

void TAnalysisScreen::Print() {
  if (!core::HasCurrentRecord(dba)) return;
  const int32_t target = static_cast<int32_t>(Int(dba, "Trans_ID"));
  if (target <= 0) return;
  if (!PrintSheet(target)) core::ShowMsg(this, core::LangText(kNoPrinting.ar, kNoPrinting.en));
}

void TAnalysisScreen::RefreshAnalysis() {
  // Reloads the header; lines that follow the header are listed again with it, others stay as listed.
  if (core::HasCurrentRecord(dba)) trans_id_ = static_cast<int32_t>(Int(dba, "Trans_ID"));
  if (kind_.linesFollowHeader && Editing(dbTestItems)) dbTestItems.Cancel();
  if (Editing(dba)) {
    closing_ = true;  // the header's Cancel must not close the screen here
    dba.Cancel();
    closing_ = false;
  }
  core::OpenDataSet(dba, kHeaderSQL, false, db::Row{trans_id_});
}

void TAnalysisScreen::Exit() {
  Close();
}

// A saved analysis left without lines while it is the newest one is removed, so its number is used again;
// a cancelled one stays on record. A refused delete says so; other failures leave the row.
void TAnalysisScreen::RemoveEmptyNewestAnalysis() {
  closing_ = true;
  try {
    if (Editing(dbTestItems)) dbTestItems.Cancel();
    if (Editing(dba)) dba.Cancel();
    if (!core::HasCurrentRecord(dba)) return;
    const int64_t trans = Int(dba, "Trans_ID");
    if (trans <= 0 || core::FieldAsBool(&dba.FieldByName("Deleted"))) return;
    if (core::DCount("Analysis_Test_Items", "Trans_Id = ?", db::Row{trans}) > 0) return;
    if (core::DCount("Analysis_a", "Trans_ID > ?", db::Row{trans}) > 0) return;
    if (!core::CheckPermission(kind_.screenKey, "Delete")) {
      core::ShowMsg(nullptr, core::LangText("ليس لديك الصلاحية لعمل هذه الوظيفة",
                                            "You do not have permission to do this task"));
      return;
    }
    dba.Delete();
  } catch (...) {
  }
}

}  // namespace care
