/*
 * Edits a three-level catalogue on one screen: laboratories, the tests of the current laboratory
 * and the items of the current test. The constructor describes each level to the list rules, whose
 * hooks here act around inserting, saving, cancelling and scrolling. Moving to another laboratory
 * reloads its tests, and moving to another test reloads its items. LoadTests and LoadItems save
 * pending rows before they reload, items first, because an item's save reads the test it stands
 * under. Refusals go through ShowMsgAndAbort, which the hooks count on not to return, so a refused
 * row is not stored.
 */
#include "masterdata/laboratory/labs_testsitems_details.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/data_access.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/laboratory/laboratory_records.h"
#include "masterdata/laboratory/rep_425.h"
#include "masterdata/laboratory/select_lab_test.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memo.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum LabTestItemsItem {
  // These numbers are the keys under which the constructor adds the kFx texts to Fx, so a new
  // message needs a number here and a row there. The numbering skips 13 and 14.
  kNeedLabName = 1,
  kLabIdTaken = 2,
  kRecordInUse = 3,
  kNoLabDeleteRight = 4,
  kNoLabEditRight = 5,
  kNoLabAddRight = 6,
  kNeedTestName = 7,
  kTestIdTaken = 8,
  kBadTestPrice = 9,
  kNeedItemName = 10,
  kItemIdTaken = 11,
  kBadTestId = 12,
  kRecordUsedByOthers = 15,
  kItemNameTaken = 16,
  kTestHasItems = 17,
  kTestIdUsedElsewhere = 18,
  kTestTypeFixedByItems = 19,
  kAskDeleteAllLabItems = 20,
};
}  // namespace
namespace {

struct FxItem {
  int id;
  const char* arabic;
  const char* english;
};
constexpr FxItem kFx[] = {
    {kNeedLabName, "يجب إدخال اسم المعمل.", "Laboratory name must be entered. "},
    {kLabIdTaken, "رقم المعمل موجود بالفعل.", "Laboratory number already exist."},
    {kRecordInUse, "هذا السجل مستخدم في بيانات أخرى.", "This record used in another data."},
    {kNoLabDeleteRight, "ليس لديك صلاحية الحذف.", "You don't have permition to delete."},
    {kNoLabEditRight, "ليس لديك صلاحية التعديل.", "You don't have permition to edit."},
    {kNoLabAddRight, "ليس لديك صلاحية الإضافة.", "You don't have the permition to add."},
    {kNeedTestName, "يجب إدخال اسم الاختبار.", "You should enter test name."},
    {kTestIdTaken, "رقم الاختبار موجود بالفعل.", "Test number already exist."},
    {kBadTestPrice, "سعر الاختبار غير صحيح.", "Test Price Invalid."},
    {kNeedItemName, "يجب إدخال اسم عنصر الاختبار.", "You must enter test item name."},
    {kItemIdTaken, "رقم عنصر الاختبار موجود بالفعل.", "Test item  id already exist."},
    {kBadTestId, "رقم الاختبار غير صحيح.", "Test Id is invalid."},
    {kRecordUsedByOthers, "هذا السجل مستخدم في سجلات أخرى.", "This record used by another records."},
    {kItemNameTaken, "اسم هذا العنصر موجود بالفعل في نفس الاختبار.",
     "This item name already exist in same test."},
    {kTestHasItems, "لا يمكن حذف اختبار له عناصر.", "You can't delete Test has test items."},
    {kTestIdUsedElsewhere, "لا يمكن تغيير رقم الاختبار لأنه مستخدم في بيانات أخرى.",
     "Test ID can't be changed because it is used in another data."},
    {kTestTypeFixedByItems, "لا يمكن تغيير نوع الاختبار بعد إضافة عناصر له.",
     "Can't change the test type after adding items to it."},
    {kAskDeleteAllLabItems, "سيتم حذف كل العناصر.", "All items will be deleted."},
};

bool Editing(const lib::Tx60ADODataSet& d) {
  // A closed dataset counts as not being edited, and Active is tested first so that its state is
  // not asked for. The callers use this as the guard before Post and Cancel.
  return d.Active() && (d.State() == lib::DataSetState::Edit || d.State() == lib::DataSetState::Insert);
}

int64_t OldInt(const lib::Tx60ADODataSet& d, const char* field) {
  // Gives the number a row is stored under while its field may already hold a newly typed one. If
  // laboratory 5 is retyped as 9, the rows that refer to it still carry 5, so the checks for such
  // rows must ask about 5.
  return core::FieldAsInt(&d.FieldByName(field), true);
}

// A Bit column reads Yes or No in the session's language and is chosen from those two in the cell; the
// dataset gives such a column's value as TRUE or FALSE.
std::vector<std::pair<std::string, web::Text>> YesNo() {
  return {{"TRUE", {.en = "Yes", .ar = "نعم"}}, {"FALSE", {.en = "No", .ar = "لا"}}};
}

// The catalogue's three button bars run across the top of their panels, so the grids below keep the
// window's height and width for their rows and columns.
web::Panel* AcrossTop(web::Panel* bar) {
  bar->setAlign(web::Align::Top);
  bar->setVertical(false);
  return bar;
}

}  // namespace

TLabsTestsitemsDetails::TLabsTestsitemsDetails(web::Session& session)
    : core::TListForm(session, "LabsTestsitemsDetails",
                      {.en = "Clinic analysis details", .ar = "بيانات التحاليل"}) {
  // The texts are added before the rest of the setup because the required box at the end of this
  // constructor takes one of them.
  for (const auto& f : kFx) Fx.Add(f.id, f.arabic, f.english);
  // InUse names the table one level down whose rows keep a record from being deleted: tests hold a
  // laboratory, items hold a test and analysis results hold an item. A laboratory can therefore be
  // emptied only from the bottom up. KeyScope is null on the three levels because their numbers
  // are not counted per parent.
  AddList(dblAB, "dblAB",
          {.ScreenKey = core::rights::Labs_Tests_items_Details,
           .Table = "Labs",
           .KeyField = "Lab_Id",
           .NameA = "NameA",
           .NameE = "NameE",
           .NamesItem = kNeedLabName,
           .InUse = {{"Lab_Tests", "Lab_ID"}},
           .InUseItem = kRecordInUse,
           .KeyScope = nullptr});
  AddList(dbTest, "dbTest",
          {.ScreenKey = core::rights::Labs_Tests_items_Details,
           .Table = "Lab_Tests",
           .KeyField = "Test_ID",
           .NameA = "NameA",
           .NameE = "NameE",
           .NamesItem = kNeedTestName,
           .InUse = {{"Test_Items", "Test_ID"}},
           .InUseItem = kTestHasItems,
           .KeyScope = nullptr});
  AddList(dbTestItems, "dbTestItems",
          {.ScreenKey = core::rights::Labs_Tests_items_Details,
           .Table = "Test_Items",
           .KeyField = "Item_ID",
           .NameA = "NameA",
           .NameE = "NameE",
           .NamesItem = kNeedItemName,
           .InUse = {{"Analysis_Test_Items", "Item_ID"}},
           .InUseItem = kRecordUsedByOthers,
           .KeyScope = nullptr});
  AddLookupList(dbItemTypes, "dbItemTypes");

  // This screen refuses with its own texts; the list rules' own check then finds the right in place.
  for (auto* ds : {&dblAB, &dbTest, &dbTestItems}) {
    // Puts a right check in front of the handler that AddList left on the event. That handler is
    // captured by value, since the event variable is overwritten by the new one, and it may be
    // empty, so it is tested before the call.
    auto wrap = [this](lib::Tx60ADODataSet::Event& event, const char* operation, int item) {
      event = [this, previous = event, operation, item](lib::Tx60ADODataSet& d) {
        if (!core::CheckPermission(core::rights::Labs_Tests_items_Details, operation))
          core::ShowMsgAndAbort(FxText(item), this);
        if (previous) previous(d);
      };
    };
    wrap(ds->BeforeInsert, "Add", kNoLabAddRight);
    wrap(ds->BeforeEdit, "Edit", kNoLabEditRight);
    wrap(ds->BeforeDelete, "Delete", kNoLabDeleteRight);
  }

  // A laboratory being edited whose tests would be reloaded: the tests and items typed so far are saved
  // first, so moving never throws away a pending row.
  auto keepPending = [this](lib::Tx60ADODataSet& master, std::vector<lib::Tx60ADODataSet*> details) {
    // The detail list is copied into the handler, which outlives this constructor. An item is
    // saved before its test and before the master moves: PostItem reads from dbTest's current row
    // whether the test is a culture test, and after the move it would read another test's flag.
    auto previous = master.BeforeScroll;
    master.BeforeScroll = [this, previous, details](lib::Tx60ADODataSet& d) {
      for (auto* detail : details)
        if (Editing(*detail)) detail->Post();
      if (previous) previous(d);
    };
  };
  // Two levels hang below a laboratory but only one below a test, so a move between tests has just
  // the pending item to save.
  keepPending(dblAB, {&dbTestItems, &dbTest});
  keepPending(dbTest, {&dbTestItems});

  BuildLabPanel();
  // pnlBody has to exist before the next two calls, which look it up by name and put their panels
  // in it. The tests take its left side and the items fill what remains.
  add<web::Panel>("pnlBody", web::Align::Client);
  BuildTestsPanel();
  BuildItemsPanel();
  // The boxes are created by BuildLabPanel, so binding has to follow it; before that the pointers
  // are null.
  labFields_ = std::make_unique<core::FieldControls>(dblAB);
  labFields_->Bind(*edtLabId, "Lab_Id");
  labFields_->Bind(*edtNameE, "NameE");
  labFields_->Bind(*edtNameA, "NameA");
  labFields_->Bind(*edtRemarks, "Remarks");
  // The laboratory's save writes its English name under both.
  web::RequireBox(*edtNameE, Fx.GetText(kNeedLabName), SaveButtonName(dblAB));
}

// Defined here because the header only forward-declares core::FieldControls, and the unique_ptr
// needs the complete type to destroy it.
TLabsTestsitemsDetails::~TLabsTestsitemsDetails() = default;

void TLabsTestsitemsDetails::BuildLabPanel() {
  auto* panel = add<web::Panel>("pnlLab", web::Align::Top);
  auto* bar = AcrossTop(AddToolbar(*panel, "ToolbarLab"));
  AddNavigatorButtons(*bar, dblAB);
  // Laboratories have no grid in which a row can be picked, so this bar alone gets buttons for
  // moving between records.
  AddNavigatorButton(*bar, "btnFirst_dblAB", {.en = "First", .ar = "الأول"});
  AddNavigatorButton(*bar, "btnPrior_dblAB", {.en = "Prior", .ar = "السابق"});
  AddNavigatorButton(*bar, "btnNext_dblAB", {.en = "Next", .ar = "التالي"});
  AddNavigatorButton(*bar, "btnLast_dblAB", {.en = "Last", .ar = "الأخير"});
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [] { PrintRep425(); });
  AddRefreshButton(*bar);
  AddCloseButton(*bar);

  auto* g = panel->add<web::FieldGrid>("gLab", 2);
  g->setAlign(web::Align::Client);
  edtLabId = g->addField<web::Edit>({.en = "Lab Id :", .ar = "رقم المعمل :"}, "edtLabId");
  edtLabId->setKeyFilter(web::KeyFilter::Digits);
  edtNameE = g->addField<web::Edit>({.en = "English Name :", .ar = "الاسم انجليزى :"}, "edtNameE");
  edtNameE->setMaxLength(60);
  edtNameA = g->addField<web::Edit>({.en = "Arabic Name :", .ar = "الاسم عربى :"}, "edtNameA");
  // The Arabic name is not typed: PostLab fills it from the English one. The box stays bound but
  // hidden, and its caption is a separate control that has to be hidden as well.
  edtNameA->setVisible(false);
  if (auto* caption = findAs<web::Label>("lbl_edtNameA")) caption->setVisible(false);
  edtRemarks = g->addWide<web::Memo>({.en = "Remarks :", .ar = "ملاحظات :"}, "edtRemarks", 2);
}

void TLabsTestsitemsDetails::BuildTestsPanel() {
  auto* panel = find("pnlBody")->add<web::Panel>("pnlTests", web::Align::Left,
                                                 web::Text{.en = "Tests", .ar = "الاختبارات"});
  auto* bar = AcrossTop(AddToolbar(*panel, "ToolbarTests"));
  AddNavigatorButtons(*bar, dbTest);
  btnCopyItem = core::AddAction(*bar, "btnCopyItem", {.en = "Copy", .ar = "نسخ"}, [this] { CopyItems(); });
  GTest = AddListGrid(*panel, "GTest", dbTest);
  GTest->addColumn("Test_ID", {.en = "Test Id", .ar = "رقم الاختبار"}, 70);
  GTest->addColumn("NameE", {.en = "Test name", .ar = "اسم الاختبار"}, 200);
  GTest->addColumn("Price", {.en = "Price", .ar = "السعر"}, 80);
  GTest->addColumn("CultureSenstivityTest", {.en = "Senstivity", .ar = "حساسية"}, 70).lookup = YesNo();
  GTest->addColumn("NameA", {.en = "Arabic Test name", .ar = "اسم الاختبار عربى"}, 200).visible = false;
}

void TLabsTestsitemsDetails::BuildItemsPanel() {
  auto* panel = find("pnlBody")->add<web::Panel>("pnlItems", web::Align::Client,
                                                 web::Text{.en = "Test Items", .ar = "عناصر الاختبار"});
  lblTestName = panel->add<web::Label>("lblTestName", web::Text{});
  lblTestName->setAlign(web::Align::Top);
  auto* bar = AcrossTop(AddToolbar(*panel, "ToolbarItems"));
  AddNavigatorButtons(*bar, dbTestItems);
  btnDeleteAll = core::AddAction(*bar, "btnDeleteAll", {.en = "Delete All", .ar = "حذف الكل"},
                                 [this] { DeleteAllItems(); });
  GTestItems = AddListGrid(*panel, "GTestItems", dbTestItems);
  GTestItems->addColumn("Item_ID", {.en = "#", .ar = "#"}, 50);
  GTestItems->addColumn("NameE", {.en = "Item Name", .ar = "اسم العنصر"}, 170);
  GTestItems->addColumn("Normal", {.en = "Normal", .ar = "الطبيعي"}, 149);
  // This column gets its choices in LoadItems, because the item types are rows of a table and not
  // a fixed pair like YesNo.
  GTestItems->addColumn("Item_Type", {.en = "Test Type", .ar = "نوع الاختبار"}, 150);
  GTestItems->addColumn("Item_Order", {.en = "Display order", .ar = "ترتيب العرض"}, 115);
  GTestItems->addColumn("SenstivityItem", {.en = "Senstivity", .ar = "حساسية"}, 80).lookup = YesNo();
}

std::string TLabsTestsitemsDetails::FxText(int item) const {
  return Fx.GetItem(item);
}

int TLabsTestsitemsDetails::CurrentLabId() const {
  // The 0 for no current row is a value the callers rely on: BeforeInsertRow refuses a new test
  // when the number is not above 0, and LoadTests passes it on as the query's laboratory.
  return core::HasCurrentRecord(dblAB) ? static_cast<int>(core::FieldAsInt(dblAB, "Lab_Id")) : 0;
}

int TLabsTestsitemsDetails::CurrentTestId() const {
  return core::HasCurrentRecord(dbTest) ? static_cast<int>(core::FieldAsInt(dbTest, "Test_ID")) : 0;
}

bool TLabsTestsitemsDetails::CurrentTestIsCulture() const {
  // Without a current test this is false, so the items grid falls back to the columns of an
  // ordinary test.
  return core::HasCurrentRecord(dbTest) && core::FieldAsBool(dbTest, "CultureSenstivityTest");
}

// ---- loading ----

void TLabsTestsitemsDetails::OpenListData() {
  OpenListRows(dblAB, kLabsSql);
}

void TLabsTestsitemsDetails::LoadTests() {
  // The pending item goes first, while the test it belongs to is still the current row of dbTest.
  // Once the query below is reopened for another laboratory, that row is gone.
  if (Editing(dbTestItems)) dbTestItems.Post();
  if (Editing(dbTest)) dbTest.Post();
  OpenListRows(dbTest, kLabTestsSql, db::Row{CurrentLabId()});
  // Items are normally loaded from dbTest's scroll hook. When the tests could not be opened there
  // is no such scroll, and the items of the former test would stay in the grid.
  if (!dbTest.Active()) LoadItems();
}

void TLabsTestsitemsDetails::LoadItems() {
  if (Editing(dbTestItems)) dbTestItems.Post();
  // The types are read again with each load, so a type added meanwhile can be chosen. If they
  // cannot be read, the column keeps its former choices and the items are still loaded.
  if (core::OpenDataSet(dbItemTypes, kItemTypesByNumberSql, true)) {
    std::vector<std::pair<std::string, web::Text>> types;
    dbItemTypes.ForEachRow([&](const lib::DataSetRow& r) {
      types.emplace_back(r.Value("Type_Id").AsText(),
                         web::Text{.en = r.Value("NameE").AsText(), .ar = r.Value("NameA").AsText()});
    });
    if (auto* c = GTestItems->column("Item_Type")) c->lookup = std::move(types);
  }
  // The order of the two values matters beyond this query: AfterPostRow reads parameter 1 back to
  // learn which test the grid was loaded for.
  OpenListRows(dbTestItems, kTestItemsSql, db::Row{CurrentLabId(), CurrentTestId()});
  lblTestName->setCaption(
      web::Text::Same(core::HasCurrentRecord(dbTest) ? core::FieldAsTrimmedText(dbTest, "NameE") : ""));
  SetItemColumns();
}

void TLabsTestsitemsDetails::SetItemColumns() {
  // The two sets of columns exclude each other, so this must run whenever the current test or its
  // culture flag may have changed: after a load, a save and a cancel.
  const bool culture = CurrentTestIsCulture();
  GTestItems->setColumnVisible("Normal", !culture);
  GTestItems->setColumnVisible("Item_Type", !culture);
  GTestItems->setColumnVisible("SenstivityItem", culture);
}

void TLabsTestsitemsDetails::UpdateLabIdBox() {
  // A laboratory's number can be typed over only while no test refers to it.
  bool hasTests = false;
  // A row being inserted has no stored number that tests could refer to, so the query is skipped
  // and the box stays open for typing.
  if (core::HasCurrentRecord(dblAB) && dblAB.State() != lib::DataSetState::Insert)
    hasTests = LabHasTests(OldInt(dblAB, "Lab_Id"));
  edtLabId->setReadOnly(hasTests);
}

// ---- the list hooks ----

void TLabsTestsitemsDetails::PostOtherLevels(const lib::Tx60ADODataSet& ds) {
  // Datasets are told apart by address. Outer levels are saved before inner ones, so that a new
  // laboratory or test has its number before the rows below it are stored.
  if (&ds != &dblAB && Editing(dblAB)) dblAB.Post();
  if (&ds != &dbTest && Editing(dbTest)) dbTest.Post();
  if (&ds != &dbTestItems && Editing(dbTestItems)) dbTestItems.Post();
}

void TLabsTestsitemsDetails::BeforeInsertRow(lib::Tx60ADODataSet& ds) {
  // Saving comes before the two checks because a new laboratory has number 0 until PostLab gives
  // it one. Checked first, a test added right after typing the laboratory's name would be refused.
  PostOtherLevels(ds);
  if (&ds == &dbTest && CurrentLabId() <= 0)
    core::ShowMsgAndAbort(core::LangText("اختر معملا أولا.", "Choose a laboratory first."), this);
  if (&ds == &dbTestItems && CurrentTestId() <= 0) core::ShowMsgAndAbort(FxText(kBadTestId), this);
}

void TLabsTestsitemsDetails::NewRow(lib::Tx60ADODataSet& ds) {
  core::TListForm::NewRow(ds);  // the key starts at 0
  if (&ds == &dblAB) {
    edtNameE->SetFocus();  // a new laboratory is named first; its number comes by itself
  } else if (&ds == &dbTest) {
    // The parent numbers are copied in at insertion, and the saves later read them from the row
    // itself, not from the current parent.
    ds.FieldByName("Lab_ID").SetAsInteger(CurrentLabId());
    ds.FieldByName("Price").SetAsInteger(0);
    ds.FieldByName("CultureSenstivityTest").SetAsInteger(0);
  } else if (&ds == &dbTestItems) {
    ds.FieldByName("Lab_ID").SetAsInteger(CurrentLabId());
    ds.FieldByName("Test_ID").SetAsInteger(CurrentTestId());
    ds.FieldByName("Item_Type").SetAsInteger(0);
    // An order of 0 means not chosen yet; PostItem replaces it with the next number of the right
    // series.
    ds.FieldByName("Item_Order").SetAsInteger(0);
    ds.FieldByName("SenstivityItem").SetAsInteger(0);
  }
}

void TLabsTestsitemsDetails::BeforePostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &dblAB) PostLab();
  if (&ds == &dbTest) PostTest();
  if (&ds == &dbTestItems) PostItem();
}

void TLabsTestsitemsDetails::PostLab() {
  // The Arabic name follows the English one on each save, so a renamed laboratory does not keep
  // its former Arabic name.
  dblAB.FieldByName("NameA").SetAsString(dblAB.FieldByName("NameE").AsString());
  if (core::FieldAsTrimmedText(dblAB, "NameE").empty()) core::ShowMsgAndAbort(FxText(kNeedLabName), this);
  if (KeyChanged(dblAB)) {
    // Only an existing row can have tests under its former number. A new row with a typed number
    // skips this and is only checked against the numbers already taken.
    if (dblAB.State() == lib::DataSetState::Edit && LabHasTests(OldInt(dblAB, "Lab_Id")))
      core::ShowMsgAndAbort(FxText(kRecordInUse), this);
    RefuseTakenKey(dblAB, kLabIdTaken);
  }
  // This comes last, so a laboratory that was refused above does not get a number.
  AssignNewKey(dblAB);
}

void TLabsTestsitemsDetails::PostTest() {
  dbTest.FieldByName("NameA").SetAsString(dbTest.FieldByName("NameE").AsString());
  if (core::FieldAsTrimmedText(dbTest, "NameE").empty()) core::ShowMsgAndAbort(FxText(kNeedTestName), this);
  const bool existing = dbTest.State() == lib::DataSetState::Edit;
  const int64_t lab = core::FieldAsInt(dbTest, "Lab_ID");
  // Asked with the stored test number, since the items still carry it: for test 12 retyped as 20
  // the question is about 12. The answer serves both the number check and the culture check, and a
  // new test needs no query.
  const bool hasItems = existing && TestHasItems(lab, OldInt(dbTest, "Test_ID"));
  if (KeyChanged(dbTest)) {
    if (hasItems) core::ShowMsgAndAbort(FxText(kRecordInUse), this);
    RefuseTakenKey(dbTest, kTestIdTaken);  // test numbers are unique across all laboratories
  }
  // A price of 0 passes, which NewRow's starting value depends on; only amounts below zero are
  // refused.
  if (core::FieldAsCurr(dbTest, "Price") < db::Currency()) core::ShowMsgAndAbort(FxText(kBadTestPrice), this);
  AssignNewKey(dbTest);
  // The culture flag decides how PostItem numbers the items and which columns show them, so it may
  // not flip once items exist. Both values are compared as booleans.
  const lib::TField& culture = dbTest.FieldByName("CultureSenstivityTest");
  if (existing && hasItems && core::FieldAsBool(&culture) != core::VarAsBool(culture.OldValue()))
    core::ShowMsgAndAbort(FxText(kTestTypeFixedByItems), this);
}

void TLabsTestsitemsDetails::PostItem() {
  lib::Tx60ADODataSet& d = dbTestItems;
  d.FieldByName("NameA").SetAsString(d.FieldByName("NameE").AsString());
  const std::string name = core::FieldAsTrimmedText(d, "NameE");
  if (name.empty()) core::ShowMsgAndAbort(FxText(kNeedItemName), this);
  const bool existing = d.State() == lib::DataSetState::Edit;
  const int64_t lab = core::FieldAsInt(d, "Lab_ID");
  const int64_t test = core::FieldAsInt(d, "Test_ID");
  // The number under which results know the item. It stays 0 for a new item, which no result can
  // refer to yet.
  const int64_t storedItem = existing ? OldInt(d, "Item_ID") : 0;
  if (KeyChanged(d)) {
    // Results hold the item's number, so changing it would cut them off from the item. The stored
    // number is the one to look for, not the typed one.
    if (existing && ItemInAnalyses(lab, test, storedItem))
      core::ShowMsgAndAbort(FxText(kTestIdUsedElsewhere), this);
    RefuseTakenKey(d, kItemIdTaken);
  }
  const lib::TField& nameField = d.FieldByName("NameE");
  if (existing && nameField.AsString() != lib::VarToText(nameField.OldValue()) &&
      ItemNameTaken(lab, test, nameField.AsString(), storedItem))
    core::ShowMsgAndAbort(FxText(kItemNameTaken), this);
  AssignNewKey(d);

  // Display order: culture tests number their sensitivity items and their other items separately,
  // ordinary tests number the items of each type separately.
  lib::TField& order = d.FieldByName("Item_Order");
  const lib::TField& sensitivity = d.FieldByName("SenstivityItem");
  const bool sensitive = core::FieldAsBool(&sensitivity);
  if (CurrentTestIsCulture()) {
    // A flipped flag moves the item to the other series, where its former order means nothing. An
    // item with order 4 that becomes a sensitivity item is numbered anew, even though 4 is not 0.
    // Without a flip, a typed order other than 0 is kept.
    const bool sensitivityChanged = existing && sensitive != core::VarAsBool(sensitivity.OldValue());
    if (core::FieldAsInt(&order) == 0 || sensitivityChanged)
      order.SetAsVariant(core::GetNextID("Test_Items", "Item_Order",
                                         "(Lab_Id=?) And (Test_Id=?) and (SenstivityItem = ?)",
                                         db::Row{lab, test, sensitive ? 1 : 0}));
  } else if (core::FieldAsInt(&order) == 0) {
    // Coalesce counts items stored without a type together with those of type 0, which is what
    // NewRow gives a fresh item.
    order.SetAsVariant(core::GetNextID("Test_Items", "Item_Order",
                                       "(Lab_Id=?) And (Test_Id=?) and (Coalesce(Item_Type, 0) = ?)",
                                       db::Row{lab, test, core::FieldAsInt(d, "Item_Type")}));
  }
}

void TLabsTestsitemsDetails::AfterPostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &dblAB) {
    UpdateLabIdBox();
    // A new laboratory, or one whose number changed, shows its own tests.
    if (!dbTest.Active() || dbTest.Parameters.empty() || dbTest.Parameters[0].AsInt() != CurrentLabId())
      LoadTests();
  } else if (&ds == &dbTest) {
    // Parameter 1 is the test the items were loaded for, and the size is tested before it is read.
    // A new test saved as 31 differs from the 0 loaded for it, so its items are loaded. Renaming
    // test 31 only refreshes the columns and the caption, which spares a query and keeps the place
    // in the grid.
    if (!dbTestItems.Active() || dbTestItems.Parameters.size() < 2 ||
        dbTestItems.Parameters[1].AsInt() != CurrentTestId()) {
      LoadItems();
    } else {
      SetItemColumns();
      lblTestName->setCaption(web::Text::Same(core::FieldAsTrimmedText(dbTest, "NameE")));
    }
  }
}

void TLabsTestsitemsDetails::AfterCancelRow(lib::Tx60ADODataSet& ds) {
  // Cancelling brings back the stored culture flag, and the columns may have to follow it.
  if (&ds == &dbTest) SetItemColumns();
  if (&ds == &dblAB) labFields_->Refresh();
}

void TLabsTestsitemsDetails::AfterScrollRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &dblAB) {
    // Reloading the tests reaches the items as well, through dbTest's own scroll or directly from
    // LoadTests.
    LoadTests();
    UpdateLabIdBox();
  } else if (&ds == &dbTest) {
    LoadItems();
  }
}

// ---- Delete All and Copy ----

void TLabsTestsitemsDetails::DeleteAllItems() {
  // The items are deleted by laboratory and test number, not row by row through dbTestItems, so
  // its BeforeDelete check does not run and the right is tested here.
  if (!core::CheckPermission(core::rights::Labs_Tests_items_Details, "Delete"))
    core::ShowMsgAndAbort(FxText(kNoLabDeleteRight), this);
  const int lab = CurrentLabId();
  const int test = CurrentTestId();
  if (test <= 0) return;
  // The test is captured now: the answer comes later.
  owner().Confirm({.en = Fx.GetStrE(kAskDeleteAllLabItems), .ar = Fx.GetStrA(kAskDeleteAllLabItems)},
                  [this, lab, test] {
                    // A pending item is dropped, not saved. Left in editing, it would be posted by
                    // LoadItems below and come back after the deletion.
                    if (Editing(dbTestItems)) dbTestItems.Cancel();
                    // Tested after the answer and not before the question, so that results entered
                    // while the question stood open still block the deletion.
                    if (TestInAnalyses(lab, test)) {
                      core::ShowMsg(this, FxText(kRecordUsedByOthers));
                      return;
                    }
                    if (!DeleteTestItems(lab, test)) {
                      core::ShowFailure(this, core::UniMainModule()->Conn.LastError(), name());
                      return;
                    }
                    // The grid is reloaded only if it still shows the test whose items were
                    // deleted; another test's items are not affected.
                    if (CurrentLabId() == lab && CurrentTestId() == test) LoadItems();
                    SetToolbarState();
                  });
}

void TLabsTestsitemsDetails::CopyItems() {
  if (CurrentTestId() <= 0) core::ShowMsgAndAbort(FxText(kBadTestId), this);
  // PostOtherLevels leaves out the dataset it is given, so the pending item needs its own Post on
  // the next line. With that, no half-typed row is open when the copies are appended.
  PostOtherLevels(dbTestItems);
  if (Editing(dbTestItems)) dbTestItems.Post();
  SelectLabTest(
      [this](TSelectLabTesTUniForm& picker, int result) {
        // Closing with OK is not enough, since the picker's Test_ID is 0 when no test was chosen.
        if (result == web::mrOk && picker.Test_ID > 0) CopyItemsFrom(picker.Test_ID);
      },
      CurrentLabId(), ltmAll);
}

void TLabsTestsitemsDetails::CopyItemsFrom(int testId) {
  struct Source {
    std::string nameA, nameE, normal;
    db::Variant type;
  };
  // The source rows are all read before the first copy is added. When a test is copied onto
  // itself, its new items therefore cannot join the list, and 4 items give exactly 4 copies.
  std::vector<Source> items;
  {
    lib::Tx60ADODataSet source(&core::UniMainModule()->Conn);
    if (!core::OpenDataSet(source, kTestItemsToCopySql, true, db::Row{CurrentLabId(), testId})) return;
    source.ForEachRow([&](const lib::DataSetRow& r) {
      items.push_back({lib::VarToText(r.Value("NameA")), lib::VarToText(r.Value("NameE")),
                       lib::VarToText(r.Value("Normal")), r.Value("Item_Type")});
    });
  }
  // All the copies or none: a refused item (its message says why) takes the ones before it back.
  std::exception_ptr failure;
  {
    db::Transaction tx(core::UniMainModule()->Conn.Database());
    try {
      for (const auto& item : items) {
        // Append and Post go through the hooks, so each copy gets the current laboratory and test
        // from NewRow and a new number and display order from PostItem. The source's own numbers
        // are not carried over.
        dbTestItems.Append();
        if (!item.nameA.empty()) dbTestItems.FieldByName("NameA").SetAsString(item.nameA);
        if (!item.nameE.empty()) dbTestItems.FieldByName("NameE").SetAsString(item.nameE);
        // Empty source values are skipped so that the field keeps what NewRow put there: an item
        // without a type stays at type 0.
        if (!item.type.IsEmptyOrNull()) dbTestItems.FieldByName("Item_Type").SetAsVariant(item.type);
        if (!item.normal.empty()) dbTestItems.FieldByName("Normal").SetAsString(item.normal);
        dbTestItems.Post();
      }
      tx.Commit();
    } catch (...) {
      // The exception is held instead of passed on, because tx must first leave its scope and roll
      // back. Only then does the Requery below read the table without the copies. If the third
      // item is refused, the two before it disappear too.
      failure = std::current_exception();
      // The refused row is still open for editing and would otherwise be posted by the next load.
      if (Editing(dbTestItems)) dbTestItems.Cancel();
    }
  }
  if (failure) {
    dbTestItems.Requery();  // the rolled-back copies leave the grid too
    SetToolbarState();
    std::rethrow_exception(failure);
  }
  SetToolbarState();
}

void OpenLabsTestsitemsDetails() {
  web::CurrentSession().get<TLabsTestsitemsDetails>().Show();
}

}  // namespace masterdata
