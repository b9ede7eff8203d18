/*
 * Edits one analysis: a header record in dba and its result lines in dbTestItems, for the kind of
 * analysis kind_ describes. OpenAnalysisScreen checks the right and obtains a patient, then
 * Prepare opens the header and its lines. The rules sit in the data set events and not in the
 * buttons, so lines typed, picked or copied pass the same checks before they are written. A line
 * needs a numbered header, so a pending header is posted before a line is inserted. trans_id_
 * names the analysis whose lines are listed. Closing the screen removes an empty analysis if it is
 * the newest.
 */
#include "care/laboratory/analysis_screen.h"

#include <exception>
#include <utility>
#include <vector>

#include "care/laboratory/grid_settings.h"
#include "care/laboratory/select_test_item.h"
#include "care/pickers/patient_pickers.h"
#include "care/screen_message.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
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
// The items of the screen's message holder, by what they say.
enum AnalysisScreenItem { kAskDeleteAllAnalysisItems = 26 };
}  // namespace
namespace {

// The base has its own refusals; these are the screen's.
constexpr ScreenMessage kAnalysisScreenMessages[] = {
    {15, "يجب اختيار المعمل.", "You must choose laboratory id."},
    {16, "اسم الطبيب المحول غير صحيح.", "reference Doctor name not correct."},
    {17, "اسم أخصائي المختبر غير صحيح.", "Invalid pathologist name."},
    {18, "رقم الاختبار غير صحيح.", "Invalid test id."},
    {19, "عنصر الاختبار غير صحيح.", "Invalid test item."},
    {21, "هذا العنصر موجود بالفعل.", "This item alread exist."},
    {22, "لا يمكن تغيير المعمل لأن التحليل به بيانات.", "You can't change Laboratory as analysis has data."},
    {24, "رقم الاختبار غير صحيح", "Invalid Test ID"},
    {25, "رقم العنصر غير صحيح", "Invalid Item ID"},
    {kAskDeleteAllAnalysisItems, "سيتم حذف كل العناصر.", "All items will be deleted."},
};

// The table and key are the same for each kind; the screen key, names and caption vary. Rows of
// different kinds are told apart by AnalysisType, which OnNewRecord sets.
core::TClinicalRecordKind RecordKind(const AnalysisScreenKind& kind) {
  return {.ScreenKey = kind.screenKey,
          .FormName = kind.formName,
          .Caption = kind.caption,
          .Table = "Analysis_a",
          .KeyField = "Trans_ID",
          .DataSetName = kind.headerName,
          .DateField = "Analysis_Date",
          .TimeField = "Analysis_time",
          // The question before an analysis is cancelled: it cannot be undone.
          .CancelQuestion = {
              .en = "This analysis will be cancelled and can not be changed afterwards. Continue ?",
              .ar = "سيتم إلغاء هذا التحليل ولا يمكن تعديله بعد ذلك. هل تريد المتابعة ؟"}};
}

bool InEdit(const lib::Tx60ADODataSet& d) {
  return d.Active() && (d.State() == lib::DataSetState::Edit || d.State() == lib::DataSetState::Insert);
}

// Reads the value the field had before the current edit, which the before-post checks compare with
// the new one.
int64_t OldInt(const lib::Tx60ADODataSet& d, const char* field) {
  return core::FieldAsInt(&d.FieldByName(field), true);
}

void ShowConnectionError(web::Form* form) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  // Without a session connection there is no last error to read, so an Unreachable error is made
  // for the message.
  core::ShowFailure(form, conn ? conn->LastError() : db::Error(failure::Kind::Unreachable, "not connected"),
                    form ? form->name() : std::string());
}

}  // namespace

// ---- the form ----

TAnalysisScreen::TAnalysisScreen(web::Session& session, AnalysisScreenKind Kind)
    : core::TClinicalRecordForm(session, RecordKind(Kind)), kind_(std::move(Kind)) {
  AddRecord(dba);
  dbTestItems.Name = "dbTestItems";
  dbTestItems.OwnerName = name();
  if (core::TUniMainModule* module = core::UniMainModule()) dbTestItems.SetConnection(&module->Conn);
  RegisterDataSet(dbTestItems);
  AddLookup(dbDoctors, "dbDoctors");
  AddLookup(dbLabs, "dbLabs");
  for (const auto& f : kAnalysisScreenMessages) Fx.Add(f.id, f.arabic, f.english);
  WireHeaderEvents();
  WireLineEvents();
}

void TAnalysisScreen::Build() {
  BuildControls();
  core::SetupForm(*this);
  // The clean-up swallows its own exceptions, so the grid settings are saved whatever becomes of
  // it.
  OnClose.connect([this] {
    RemoveEmptyNewestAnalysis();
    SaveGridSettings(*this);
  });
  NavButtons();
}

// The combos hold pointers to doctors_ and labs_, which go before the base form does, so they are
// detached here. A combo is null if the controls were not built.
TAnalysisScreen::~TAnalysisScreen() {
  for (web::LookupCombo* combo : {Ref_ld_doctor, Path_ID, Laboratory_ID})
    if (combo) combo->setListSource(nullptr, "", "");
}

void TAnalysisScreen::BuildControls() {
  const std::string header = kind_.headerName;
  // The button names end in the header's data set name: a headerName of "X" gives "btn_save_X",
  // "btn_cancel_X" and "btnDel_X".
  AddRecordToolbar(
      {.Save = "btn_save_" + header, .Cancel = "btn_cancel_" + header, .Delete = "btnDel_" + header});

  web::FieldGrid* g = AddRecordHeader(4, {.Number = "xTrans_ID",
                                          .NumberCaption = {.en = "Analysis No. :", .ar = "رقم التحليل :"},
                                          .Date = "xAnalysis_Date"});
  Ref_ld_doctor =
      g->addField<web::LookupCombo>({.en = "Referring doctor :", .ar = "الطبيب المحول :"}, "Ref_ld_doctor");
  Path_ID = g->addField<web::LookupCombo>({.en = "Pathologist :", .ar = "أخصائي المختبر :"}, "Path_ID");
  Laboratory_ID = g->addField<web::LookupCombo>({.en = "Laboratory :", .ar = "المعمل :"}, "Laboratory_ID");
  AddCancelledStatus(*g);
  xReport = g->addWide<web::Memo>({.en = "Comment :", .ar = "التعليق :"}, "xReport", 4);
  AddHeaderExtras(*g);
  Ref_ld_doctor->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");
  Path_ID->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");
  Laboratory_ID->setListSource(&labs_, "Lab_Id", "NameE", "NameA");

  headerFields_ = std::make_unique<core::FieldControls>(dba);
  headerFields_->Bind(*xTrans_ID, "Trans_ID");
  headerFields_->Bind(*Ref_ld_doctor, "Ref_Doctor_ID");
  headerFields_->Bind(*Path_ID, "Pathologist_ID");
  headerFields_->Bind(*Laboratory_ID, "Lab_ID");
  // The three required boxes and their message numbers match the zero checks in
  // CheckHeaderBeforePost; a change to one belongs in the other.
  RequireRecordBox(*Ref_ld_doctor, 16);
  RequireRecordBox(*Path_ID, 17);
  RequireRecordBox(*Laboratory_ID, 15);
  headerFields_->Bind(*xReport, "Rep_Comment");

  auto* lines =
      add<web::Panel>("pnlLines", web::Align::Client, web::Text{.en = "Test items", .ar = "عناصر الاختبار"});
  web::Panel* lineBar = core::AddToolbar(*lines, "pnlLineTools");
  core::AddNavigatorAction(*this, *lineBar, "btnAdd_dbTestItems", {.en = "Add", .ar = "إضافة"});
  core::AddNavigatorAction(*this, *lineBar, "btnSave_dbTestItems", {.en = "Save", .ar = "تخزين"});
  core::AddNavigatorAction(*this, *lineBar, "btnCancel_dbTestItems", {.en = "Cancel", .ar = "إهمال"});
  core::AddNavigatorAction(*this, *lineBar, kind_.lineDeleteButton, {.en = "Delete", .ar = "حذف"});
  core::AddAction(*lineBar, {.Name = "btnDeleteAll",
                             .Caption = {.en = "Delete All", .ar = "حذف الكل"},
                             .OnClick = [this] { DeleteAllLines(); }});
  core::AddAction(*lineBar, {.Name = "btnCopyTestItems",
                             .Caption = {.en = "Test Copy", .ar = "نسخ اختبار"},
                             .OnClick = [this] { CopyTest(); }});
  core::AddAction(*lineBar, {.Name = "btnSelectItem",
                             .Caption = {.en = "Select Item", .ar = "اختيار عنصر"},
                             .OnClick = [this] { SelectItem(); }});
  AddLineExtras(*lines);

  GItems = lines->add<web::DbGrid>("GItems");
  GItems->setAlign(web::Align::Client);
  GItems->setSource(&lines_);
  GItems->setReadOnly(false);
  // Lines belong to a numbered analysis: coming into the grid saves a header being typed, with its checks.
  GItems->OnEnter.connect([this](web::DbGrid*) {
    if (Editing()) dba.Post();
  });
  // Space in the test and item columns (or on the empty list, whose first column is the test's) opens the
  // item picker; F2 and the "Select Item" button do too.
  GItems->OnSpace.connect([this](web::DbGrid*, const std::string& field) {
    for (const char* picks : {"", "Test_ID", "TestNameE", "Item_ID", "ItemNameE"})
      if (field == picks) return SelectItem();
  });
  GItems->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "F2") SelectItem();
  });
  GItems->addColumn("Test_ID", {.en = "Test ID", .ar = "رقم الاختبار"}, 70);
  GItems->addNameColumn("TestNameE", "TestNameA", {.en = "Test", .ar = "الاختبار"}, 160);
  GItems->addColumn("Item_ID", {.en = "Item Id", .ar = "رقم العنصر"}, 70);
  GItems->addNameColumn("ItemNameE", "ItemNameA", {.en = "Item", .ar = "العنصر"}, 160);
  AddResultColumns(*GItems);
}

// ---- header ----

void TAnalysisScreen::WireHeaderEvents() {
  WireRecordEvents();
  // Zero stands for "not chosen yet": CheckHeaderBeforePost refuses it in the doctor, pathologist
  // and laboratory, and Prepare uses it to recognise an untouched new header. Trans_ID stays 0
  // until the header is posted, so an abandoned header uses up no number.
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
  dba.BeforeDelete = [this](lib::Tx60ADODataSet&) { core::RequireRight({kind_.screenKey, "Delete"}, this); };
  dba.BeforePost = [this](lib::Tx60ADODataSet&) { CheckHeaderBeforePost(); };
  dba.AfterPost = [this](lib::Tx60ADODataSet&) {
    // A new analysis is known by its number from its first save on: its lines are listed under it.
    const int32_t saved = static_cast<int32_t>(RecordInt("Trans_ID"));
    // If trans_id_ is 0 and the header is saved as 57, the lines are opened for 57. Saving 57
    // again finds the numbers equal and leaves the grid and its current line alone.
    if (saved != trans_id_) {
      trans_id_ = saved;
      OpenLines();
    }
    RecordShown();
  };
  dba.AfterScroll = [this](lib::Tx60ADODataSet&) {
    // With linesFollowHeader set, moving to another header row lists the lines again; otherwise
    // Prepare opens them itself.
    if (kind_.linesFollowHeader) OpenLines();
    RecordShown();
  };
}

// Each failed check aborts the post, so the user sees one message at a time. The number is taken
// last, so a refused header takes none.
void TAnalysisScreen::CheckHeaderBeforePost() {
  if (RecordInt("Ref_Doctor_ID") == 0) core::ShowMsgAndAbort(Item(16), this);
  if (RecordInt("Pathologist_ID") == 0) core::ShowMsgAndAbort(Item(17), this);
  if (RecordInt("Lab_ID") == 0) core::ShowMsgAndAbort(Item(15), this);
  // Each line stores the laboratory copied from its header, and its test and item are checked
  // against that laboratory. Moving a header from laboratory 2 to 3 would leave its lines under 2,
  // so the change is refused once lines exist. A header being inserted needs no such test.
  if (dba.State() == lib::DataSetState::Edit && RecordInt("Lab_ID") != OldInt(dba, "Lab_ID") &&
      AnalysisHasLines(OldInt(dba, "Trans_ID")))
    core::ShowMsgAndAbort(Item(22), this);
  TakeRecordNumber();  // largest of either kind of analysis plus one
}

void TAnalysisScreen::NavButtons() {
  core::UpdateNavButtons(*this);
}

// ---- lines ----

void TAnalysisScreen::WireLineEvents() {
  // Number and laboratory come from the header, so the code that picks or copies items sets just
  // the test and the item. The two zeros make CheckLineBeforePost refuse a line left unfinished.
  dbTestItems.OnNewRecord = [this](lib::Tx60ADODataSet& d) {
    d.FieldByName("Trans_Id").SetAsInteger(static_cast<int>(RecordInt("Trans_ID")));
    d.FieldByName("Lab_ID").SetAsInteger(static_cast<int>(RecordInt("Lab_ID")));
    d.FieldByName("Test_ID").SetAsInteger(0);
    d.FieldByName("Item_ID").SetAsInteger(0);
  };
  // RequireNumberedHeader may save the header, so it comes after the right and the cancelled
  // state: a refused insert must not write anything.
  dbTestItems.BeforeInsert = [this](lib::Tx60ADODataSet&) {
    core::RequireRight({kind_.screenKey, "Add"}, this);
    RefuseWhenCancelled();
    RequireNumberedHeader();
  };
  dbTestItems.BeforeEdit = [this](lib::Tx60ADODataSet&) {
    core::RequireRight({kind_.screenKey, "Edit"}, this);
    RefuseWhenCancelled();
  };
  dbTestItems.BeforeDelete = [this](lib::Tx60ADODataSet&) {
    core::RequireRight({kind_.screenKey, "Delete"}, this);
    RefuseWhenCancelled();
  };
  dbTestItems.BeforePost = [this](lib::Tx60ADODataSet&) { CheckLineBeforePost(); };
  dbTestItems.AfterPost = [this](lib::Tx60ADODataSet& d) {
    // Read again so the item's names and what the screen lists beside it show beside the saved line.
    const db::Row key{d.FieldByName("Lab_ID").Value(), d.FieldByName("Test_ID").Value(),
                      d.FieldByName("Item_ID").Value()};
    // Reading again loses the place in the list, so the key was taken before it. LineSaved must
    // come after Locate, when the saved line is current again.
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

// Judges by the header row as loaded. DeleteAllLines, which waits for an answer, also asks
// AnalysisIsCancelled.
void TAnalysisScreen::RefuseWhenCancelled() {
  if (core::HasCurrentRecord(dba) && core::FieldAsBool(&dba.FieldByName("Deleted"))) RefuseCancelled();
}

// Returns only when the header has a number above zero. A header being edited is posted, which
// numbers a new one; if its checks refuse it, that abort ends the caller's action too. No current
// record, or a number still at zero, aborts silently.
void TAnalysisScreen::RequireNumberedHeader() {
  if (!core::HasCurrentRecord(dba)) web::Abort();
  if (Editing()) dba.Post();
  if (RecordInt("Trans_ID") <= 0) web::Abort();
}

void TAnalysisScreen::CheckLineBeforePost() {
  lib::Tx60ADODataSet& d = dbTestItems;
  const int64_t test = core::FieldAsInt(d, "Test_ID"), item = core::FieldAsInt(d, "Item_ID"),
                lab = core::FieldAsInt(d, "Lab_ID");
  // The zero checks come first, so an empty field gets its own message and not the one for a test
  // or item that does not belong.
  if (test == 0) core::ShowMsgAndAbort(Item(18), this);
  if (item == 0) core::ShowMsgAndAbort(Item(19), this);
  // Only tests of the screen's kind.
  if (!IsTestOfKind(test, lab, kind_.cultureSensitivity)) core::ShowMsgAndAbort(Item(24), this);
  if (!IsItemOfTest(item, test, lab)) core::ShowMsgAndAbort(Item(25), this);
  // A line whose test and item are unchanged would find itself in the duplicate search, so it
  // skips it. Editing just the result of test 5, item 12 passes; changing the item to 13 is looked
  // up.
  const bool itemChanged =
      d.State() == lib::DataSetState::Insert || item != OldInt(d, "Item_ID") || test != OldInt(d, "Test_ID");
  if (itemChanged && AnalysisHasItem(core::FieldAsInt(d, "Trans_Id"), RecordInt("Lab_ID"), test, item))
    core::ShowMsgAndAbort(Item(21), this);
}

// Binds trans_id_ and not the header's field, so trans_id_ must be up to date before the call, as
// AfterPost sees to.
void TAnalysisScreen::OpenLines() {
  core::OpenDataSet(dbTestItems, kind_.linesSQL, false, db::Row{trans_id_});
}

// ---- opening ----

void TAnalysisScreen::Prepare(int32_t TransId, int64_t CustId) {
  // Without a logged-in user the screen closes as it opens.
  if (!RequireLogin()) return;
  // The line is saved while its own header is still the current one. If a check refuses it, the
  // abort leaves Prepare before the screen is re-targeted.
  if (InEdit(dbTestItems)) dbTestItems.Post();
  // A pending header is saved, not lost, when the screen is re-targeted; a new one nothing was chosen in yet
  // is given up.
  if (dba.Active() && dba.State() == lib::DataSetState::Insert && RecordInt("Ref_Doctor_ID") == 0 &&
      RecordInt("Pathologist_ID") == 0 && RecordInt("Lab_ID") == 0 &&
      core::FieldAsTrimmedText(dba, "Rep_Comment").empty())
    CancelQuietly();  // giving it up must not close the screen
  if (Editing()) dba.Post();
  copying_ = false;
  // A doctor or laboratory list that cannot be read does not keep the analysis from opening: the
  // failure is shown and the work goes on.
  try {
    core::OpenDataSet(dbDoctors, kAnalysisDoctorsSql, true);
    core::OpenDataSet(dbLabs, kLabNamesSql, true);
  } catch (const web::SilentAbort&) {
    // the refusal has been shown
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
  }
  if (!OpenRecord(TransId, CustId)) return;
  if (!kind_.linesFollowHeader) OpenLines();
  // Stored settings are applied at the first opening only, so later openings keep the columns as
  // the user has since arranged them.
  if (!gridsRestored_) RestoreGridSettings(*this);
  gridsRestored_ = true;
  RecordShown();
  Show();
  Ref_ld_doctor->SetFocus();
}

// Cust_id picks the path: below zero does nothing, zero asks for a patient, above zero opens the
// screen. Screen is called only in the last case, so giving up the patient picker requests no
// form.
void OpenAnalysisScreen(const char* ScreenKey, int32_t Trans_ID, int64_t Cust_id,
                        const std::function<TAnalysisScreen&()>& Screen) {
  core::RequireRight({ScreenKey, "Open"});
  if (Cust_id < 0) return;
  if (Cust_id == 0) {
    // The picked patient leads to a second call, which checks the right again. It cannot ask a
    // second time, because only an id above zero is passed on. ScreenKey is kept as a pointer, so
    // its text must outlive the picker.
    SelectPatient([ScreenKey, Trans_ID, Screen](TCustSelecTUniForm& picker, int result) {
      if (result == web::mrOk && picker.Cust_id > 0)
        OpenAnalysisScreen(ScreenKey, Trans_ID, picker.Cust_id, Screen);
    });
    return;
  }
  Screen().Prepare(Trans_ID, Cust_id);
}

// ---- toolbar actions ----

void TAnalysisScreen::DeleteAllLines() {
  const char* key = kind_.screenKey;
  if (!core::CheckPermission(key, "Delete")) RefuseDelete();
  if (!core::HasCurrentRecord(dba) || Cancelled()) return;
  // The number is fixed before the question, because the screen may show another analysis by the
  // time of the answer. If 57 was asked about and 58 is now shown, the lines of 57 are deleted and
  // the list of 58 is not reloaded.
  const int32_t target = static_cast<int32_t>(RecordInt("Trans_ID"));
  if (target <= 0) return;
  owner().Confirm(
      {.en = Fx.GetStrE(kAskDeleteAllAnalysisItems), .ar = Fx.GetStrA(kAskDeleteAllAnalysisItems)},
      [this, key, target] {
        if (!core::CheckPermission(key, "Delete")) RefuseDelete();
        // Cancelled meanwhile (here or in another session): its results stay.
        if (AnalysisIsCancelled(target)) RefuseCancelled();
        // A line still being typed is given up first; posted later, it would put a line back into
        // the emptied analysis.
        if (InEdit(dbTestItems)) dbTestItems.Cancel();
        if (!DeleteAnalysisLines(target)) ShowConnectionError(this);
        if (trans_id_ == target) OpenLines();
      },
      {}, false);
}

void TAnalysisScreen::CopyTest() {
  if (!core::HasCurrentRecord(dba)) return;
  RefuseWhenCancelled();
  RequireNumberedHeader();  // the copied lines belong to a numbered analysis
  // A pending line is saved before the copy, so AnalysisHasItem finds its item and the copy does
  // not add it again.
  if (InEdit(dbTestItems)) dbTestItems.Post();
  masterdata::SelectLabTest(
      [this](masterdata::TSelectLabTesTUniForm& picker, int result) {
        if (result == web::mrOk && picker.Test_ID != 0) CopyTestItems(picker.Test_ID);
      },
      static_cast<int32_t>(RecordInt("Lab_ID")),
      kind_.cultureSensitivity ? masterdata::ltmCultureSensitivity : masterdata::ltmOrdinary);
}

void TAnalysisScreen::CopyTestItems(int32_t TestId) {
  if (!core::HasCurrentRecord(dba)) return;
  const int64_t lab = RecordInt("Lab_ID"), trans = RecordInt("Trans_ID");
  std::vector<int64_t> items;
  {
    // The item numbers are collected first and the source data set is gone at the end of this
    // block, before the transaction starts on the same connection.
    lib::Tx60ADODataSet source(&core::UniMainModule()->Conn);
    if (!core::OpenDataSet(source, TestItemNumbersSql(kind_.copyOrder), true, db::Row{lab, TestId})) return;
    source.ForEachRow([&](const lib::DataSetRow& r) { items.push_back(r.Value("Item_ID").AsInt()); });
  }
  // Items already in the analysis are skipped, so copying a test twice adds nothing. The copy is one action:
  // a refused line (its message says why) takes the lines copied before it back with it.
  std::exception_ptr failure;
  copying_ = true;
  {
    // Leaving this block without Commit rolls the lines back. That has to happen before OpenLines
    // reads the list again below.
    db::Transaction tx(core::UniMainModule()->Conn.Database());
    try {
      for (int64_t item : items) {
        // If the test has items 1, 2 and 3 and the analysis already holds 2, lines for 1 and 3 are
        // added.
        if (AnalysisHasItem(trans, lab, TestId, item)) continue;
        // Append and Post run the line events, so a copied line gets its number and laboratory
        // from OnNewRecord and meets the same checks as a typed one.
        dbTestItems.Append();
        dbTestItems.FieldByName("Test_ID").SetAsInteger(TestId);
        dbTestItems.FieldByName("Item_ID").SetAsVariant(db::Variant(item));
        dbTestItems.Post();
      }
      tx.Commit();
    } catch (...) {
      // The exception is held and thrown again at the end, so that the unfinished line is
      // cancelled, the transaction rolled back, copying_ lowered and the grid reloaded first.
      failure = std::current_exception();
      if (InEdit(dbTestItems)) dbTestItems.Cancel();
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
  // With no analysis, or a cancelled one, the picker does not open and no message is shown;
  // CopyTest refuses a cancelled one aloud.
  if (!core::HasCurrentRecord(dba) || core::FieldAsBool(&dba.FieldByName("Deleted"))) return;
  SelectTestItem(
      [this](TSelectTestItemForm& picker, int result) {
        if (result == web::mrOk && picker.Item_ID != 0 && picker.Test_ID != 0)
          AddPickedItem(picker.Test_ID, picker.Item_ID);
      },
      static_cast<int32_t>(RecordInt("Lab_ID")), kind_.cultureSensitivity ? 1 : 0);
}

// Append goes through BeforeInsert, so a header still being typed is saved here, and one that
// fails its checks stops the pick before a line is added.
void TAnalysisScreen::AddPickedItem(int32_t TestId, int32_t ItemId) {
  // The line being typed takes the pick; otherwise a new line does. It is saved with the line's Save.
  if (!InEdit(dbTestItems)) dbTestItems.Append();
  dbTestItems.FieldByName("Test_ID").SetAsInteger(TestId);
  dbTestItems.FieldByName("Item_ID").SetAsInteger(ItemId);
  ShowCurrentLine(true);
}

// The lines are given up before their header, as they always were.
void TAnalysisScreen::GiveUpEdits() {
  if (InEdit(dbTestItems)) dbTestItems.Cancel();
  TClinicalRecordForm::GiveUpEdits();
}

void TAnalysisScreen::RefreshRecord() {
  // When the lines follow the header, refreshing it can open them again under a line being typed,
  // so that line is given up first.
  if (kind_.linesFollowHeader && InEdit(dbTestItems)) dbTestItems.Cancel();
  TClinicalRecordForm::RefreshRecord();
}

// A saved analysis left without lines while it is the newest one is removed, so its number is used again;
// a cancelled one stays on record. A refused delete says so; other failures leave the row.
void TAnalysisScreen::RemoveEmptyNewestAnalysis() {
  try {
    if (!core::HasCurrentRecord(dba)) return;
    const int64_t trans = RecordInt("Trans_ID");
    // A header that was never saved still has number 0, and there is nothing to remove for it.
    if (trans <= 0 || core::FieldAsBool(&dba.FieldByName("Deleted"))) return;
    // A new number is the largest plus one, so only the newest can be used again. With 57 empty
    // and newest, removing it lets the next analysis be 57; if 58 exists, removing 57 would just
    // leave a gap.
    if (AnalysisHasLines(trans) || LaterAnalysisExists(trans)) return;
    // BeforeDelete requires this right too, but its abort would be swallowed by the catch below.
    // Testing here lets the user be told, with no form given to the message as this one is
    // closing.
    if (!core::CheckPermission(kind_.screenKey, "Delete")) {
      core::ShowMsg(nullptr, core::NoPermissionText());
      return;
    }
    dba.Delete();
  } catch (...) {
  }
}

}  // namespace care
