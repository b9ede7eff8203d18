/*
 * Builds a main page with four tabs and the two dialogs it opens, one to choose a clinic and one
 * to ask for a number. The constructors create the controls, fill the in-memory sources behind
 * them and connect the handlers; events then run those handlers, which mostly report in lblStatus.
 * A dialog leaves its result in its own members and closes with a code, and the callback given to
 * ShowModal reads both. A handler that finds bad input shows a message and leaves through
 * web::Abort(). The data is fixed, so tests can rely on row numbers and captions.
 */
#include "platform/web/tests/demo_forms.h"

#include <fstream>

#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace demo {

using web::Align;
using web::Text;

// Lets the user choose one row of a fixed list. The choice is handed over in SelectedKey and
// SelectedText, which mean something only after the dialog has closed with mrOk.
TPickDialog::TPickDialog(web::Session& s) : web::Form(s, "TPickDialog") {
  setCaption({.en = "Choose a clinic", .ar = "اختر العيادة"});
  setWidth(420);
  list_.setFields({"Clinic_id", "Name_e", "Name_a"});
  list_.setRows({{"1", "Dental", "الأسنان"},
                 {"2", "Pediatrics", "الأطفال"},
                 {"3", "Radiology", "الأشعة"},
                 {"4", "Laboratory", "المختبر"}});
  // No row is chosen at first, the state btnOkClick tests for, so OK without a choice gives a
  // message instead of silently taking the first clinic.
  list_.setCurrentRow(-1);
  auto* bottom = add<web::Panel>("pnlButtons", Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  // The grid gets a pointer to list_ and shows its rows; the source is a member of the form so
  // that it lives as long as the grid does.
  GValueList = add<web::DbGrid>("GValueList", &list_);
  GValueList->setAlign(Align::Client);
  GValueList->addColumn("Clinic_id", {.en = "No.", .ar = "الرقم"}, 60);
  // The field is fixed by the language at construction, unlike the title, which carries both
  // languages.
  GValueList->addColumn(s.isArabic() ? "Name_a" : "Name_e", {.en = "Name", .ar = "الاسم"}, 260);
  // A double click does the same as OK, including the check that a row is chosen.
  GValueList->OnDblClick.connect(this, &TPickDialog::btnOkClick);
  btnOk = bottom->add<web::Button>("btnOk", Text{.en = "OK", .ar = "موافق"});
  btnOk->setDefault(true);
  btnOk->OnClick.connect(this, &TPickDialog::btnOkClick);
  btnCancel = bottom->add<web::Button>("btnCancel", Text{.en = "Cancel", .ar = "إلغاء"});
  btnCancel->setCancel(true);
  // The button closes the dialog by its result code alone, so it needs no OnClick handler and
  // leaves SelectedKey untouched.
  btnCancel->setModalResult(web::mrCancel);
}

void TPickDialog::btnOkClick() {
  int row = list_.currentRow();
  if (row < 0) {
    owner().ShowError({.en = "Please choose a clinic first.", .ar = "من فضلك اختر العيادة أولا."});
    // Showing the error does not end the handler. Without the abort the code below would read row
    // -1 and close the dialog as if a clinic had been chosen.
    web::Abort();
  }
  SelectedKey = list_.cellText(row, 0);
  // Fields 1 and 2 of list_ are the English and the Arabic name. Both members are set before
  // Close, since the opener reads them once it gets mrOk.
  SelectedText = list_.cellText(row, owner().isArabic() ? 2 : 1);
  Close(web::mrOk);
}

// Asks for one whole number and keeps it in F1, where the opener reads it after mrOk. The bounds
// are the members MinValue and MaxValue, so btnOkClick checks against those and not against the
// wording of the prompt, which is fixed text.
TAskValue::TAskValue(web::Session& s) : web::Form(s, "TAskValue") {
  setCaption({.en = "Discount", .ar = "الخصم"});
  setWidth(380);
  auto* bottom = add<web::Panel>("pnlButtons", Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  auto* body = add<web::Panel>("pnlBody", Align::Client);
  body->setVertical(true);
  Prompt_1 = body->add<web::Label>(
      "Prompt_1", Text{.en = "Discount percent (1 to 100):", .ar = "نسبة الخصم (من 1 إلى 100):"});
  F1 = body->add<web::Edit>("F1", web::EditKind::Integer);
  btnOk = bottom->add<web::Button>("btnOk", Text{.en = "OK", .ar = "موافق"});
  btnOk->setDefault(true);
  btnOk->OnClick.connect(this, &TAskValue::btnOkClick);
  btnCancel = bottom->add<web::Button>("btnCancel", Text{.en = "Cancel", .ar = "إلغاء"});
  btnCancel->setCancel(true);
  btnCancel->setModalResult(web::mrCancel);
}

void TAskValue::btnOkClick() {
  // Focus is set before any check, so whichever message appears, the user comes back to the edit.
  F1->SetFocus();
  // Tested apart from the range, because an empty integer edit reads as 0 and would otherwise be
  // reported as a wrong number.
  if (F1->IsEmpty()) {
    owner().ShowError({.en = "Please enter specified data or press [Cancel] button.",
                       .ar = "من فضلك أدخل القيمة أو اضغط [إلغاء]."});
    web::Abort();
  }
  auto n = F1->AsInteger();
  // Both bounds are allowed: with 1 and 100, the values 1 and 100 pass while 0 and 101 are
  // refused.
  if (n < MinValue || n > MaxValue) {
    owner().ShowError({.en = "Incorrect number. Please enter number between " + std::to_string(MinValue) +
                             " and " + std::to_string(MaxValue) + ".",
                       .ar = "الرقم غير صحيح. من فضلك أدخل رقما بين " + std::to_string(MinValue) + " و " +
                             std::to_string(MaxValue) + "."});
    web::Abort();
  }
  Close(web::mrOk);
}

// Creates the whole page in one pass. The order matters in places: sources are filled before
// controls are attached to them, and a control must exist before bindKey or setPopupMenu can refer
// to it.
TDemoMain::TDemoMain(web::Session& s) : web::Form(s, "TDemoMain") {
  setPlacement(Placement::Page);
  setCaption({.en = "Reception desk", .ar = "الاستقبال"});
  setFreeOnClose(false);

  FormCap = add<web::Panel>("FormCap", Align::Top, Text{.en = "Patient file", .ar = "ملف المريض"});
  FormCap->setStyle(web::Panel::Style::Title);

  auto* toolbar = add<web::Panel>("pnlToolbar", Align::Top);
  toolbar->setStyle(web::Panel::Style::Toolbar);
  btnAdd = toolbar->add<web::SpeedButton>("btn_Add_db", Text{.en = "New", .ar = "جديد"});
  btnAdd->setGlyph("add.svg");
  btnAdd->OnClick.connect(this, &TDemoMain::btnAddClick);
  btnSave = toolbar->add<web::SpeedButton>("btn_Save_db", Text{.en = "Save", .ar = "حفظ"});
  btnSave->setGlyph("save.svg");
  btnSave->OnClick.connect(this, &TDemoMain::btnSaveClick);
  btnDelete = toolbar->add<web::SpeedButton>("btn_Del_db", Text{.en = "Delete", .ar = "حذف"});
  btnDelete->setGlyph("delete.svg");
  btnDelete->OnClick.connect(this, &TDemoMain::btnDeleteClick);
  // Names the other language, in that language: languages swapped on purpose.
  btnLanguage = toolbar->add<web::SpeedButton>("btnLanguage", Text{.en = "العربية", .ar = "English"});
  btnLanguage->setGlyph("language.svg");
  btnLanguage->OnClick.connect(this, &TDemoMain::btnLanguageClick);
  btnRestart = toolbar->add<web::SpeedButton>("btnRestart", Text{.en = "Log off", .ar = "خروج"});
  btnRestart->setGlyph("exit.svg");
  btnRestart->OnClick.connect([this] { owner().RestartSession(); });
  btnDiscount = toolbar->add<web::SpeedButton>("btnDiscount", Text{.en = "Discount…", .ar = "الخصم…"});
  btnDiscount->OnClick.connect([this] {
    auto& ask = owner().get<TAskValue>();
    // The answer comes through the callback, not as a return value, so the percent is read from
    // the dialog only there. On Cancel the status line stays as it was.
    ask.ShowModal([this, &ask](int result) {
      if (result == web::mrOk)
        lblStatus->setCaption(
            {.en = "Discount " + ask.F1->Text() + "%", .ar = "الخصم " + ask.F1->Text() + "%"});
    });
  });
  // Keys anywhere in the form: Save, Delete and the discount dialog.
  bindKey("F12", *btnSave);
  bindKey("Ctrl+Delete", *btnDelete);
  bindKey("F8", *btnDiscount);
  auto* btnNotice = toolbar->add<web::SpeedButton>("btnNotice", Text{.en = "Notice", .ar = "تنبيه"});
  btnNotice->OnClick.connect([this] {
    // A panel added to the shown form itself, at run time.
    if (find("pnlNotice")) return;
    // The test above keeps a second click from adding the panel again; names are unique in a form,
    // and add throws std::logic_error for one already taken.
    auto* notice = add<web::Panel>("pnlNotice", Align::Top);
    notice->setStyle(web::Panel::Style::Card);
    notice->add<web::Label>("lblNotice",
                            Text{.en = "The clinic closes early today.", .ar = "تغلق العيادة مبكرا اليوم."});
  });

  auto* status = add<web::Panel>("pnlStatus", Align::Bottom);
  status->setStyle(web::Panel::Style::Status);
  lblStatus = status->add<web::Label>("lblStatus", Text{.en = "Ready", .ar = "جاهز"});
  tmrRefresh = add<web::Timer>("tmrRefresh", 50000);
  tmrRefresh->OnTimer.connect(this, &TDemoMain::tmrRefreshTimer);

  Pages = add<web::PageControl>("Pages");
  Pages->setAlign(Align::Client);

  // Page 1: the field grid with every kind of edit.
  auto* tabFields = Pages->addPage("tabFields", {.en = "Patient", .ar = "المريض"});
  auto* grid = tabFields->add<web::FieldGrid>("gFields", 2);
  // addField makes the label and the edit together; the label is then known as lbl_edtName.
  edtName = grid->addField<web::Edit>({.en = "Name", .ar = "الاسم"}, "edtName");
  edtName->setMaxLength(60);
  // Follows the language at construction only, so btnLanguageClick has to set it again when the
  // language changes.
  edtName->setRightToLeft(s.isArabic());
  edtPhone = grid->addField<web::Edit>({.en = "Phone", .ar = "الهاتف"}, "edtPhone");
  edtPhone->setKeyFilter(web::KeyFilter::Digits);
  edtAge = grid->addField<web::Edit>({.en = "Age", .ar = "العمر"}, "edtAge", web::EditKind::Integer);
  edtAmount = grid->addField<web::Edit>({.en = "Amount", .ar = "المبلغ"}, "edtAmount", web::EditKind::Amount);
  edtDate =
      grid->addField<web::Edit>({.en = "Visit date", .ar = "تاريخ الزيارة"}, "edtDate", web::EditKind::Date);
  edtTime =
      grid->addField<web::Edit>({.en = "Visit time", .ar = "وقت الزيارة"}, "edtTime", web::EditKind::Time);
  // The group's own caption stays empty because the field grid already puts a label beside it.
  rgGender = grid->addField<web::RadioGroup>(
      {.en = "Gender", .ar = "الجنس"}, "rgGender", Text{},
      std::vector<Text>{{.en = "Male", .ar = "ذكر"}, {.en = "Female", .ar = "أنثى"}});
  rgGender->setColumns(2);
  cbCity = grid->addField<web::ComboBox>(
      {.en = "City", .ar = "المدينة"}, "cbCity",
      std::vector<Text>{
          {.en = "Riyadh", .ar = "الرياض"}, {.en = "Jeddah", .ar = "جدة"}, {.en = "Dammam", .ar = "الدمام"}});
  clinics.setFields({"Clinic_id", "Name_e", "Name_a"});
  clinics.setRows({{"1", "Dental", "الأسنان"},
                   {"2", "Pediatrics", "الأطفال"},
                   {"3", "Radiology", "الأشعة"},
                   {"4", "Laboratory", "المختبر"}});
  lkClinic = grid->addField<web::LookupCombo>({.en = "Clinic", .ar = "العيادة"}, "lkClinic");
  // The key comes from Clinic_id and the shown text from one of the two name fields, by language.
  // Choosing key "3" therefore shows "Radiology" in English.
  lkClinic->setListSource(&clinics, "Clinic_id", "Name_e", "Name_a");
  btnPickClinic = grid->addField<web::Button>({.en = "Choose from list", .ar = "اختر من القائمة"},
                                              "btnPickClinic", Text{.en = "Choose…", .ar = "اختيار…"});
  btnPickClinic->OnClick.connect(this, &TDemoMain::btnPickClinicClick);
  // Starts checked, which agrees with edtName being enabled at the start; chkActiveChange keeps
  // the two in step from then on.
  chkActive = grid->addField<web::CheckBox>({.en = "Status", .ar = "الحالة"}, "chkActive",
                                            Text{.en = "Active file", .ar = "ملف نشط"}, true);
  chkActive->OnChange.connect(this, &TDemoMain::chkActiveChange);
  memRemarks = grid->addWide<web::Memo>({.en = "Remarks", .ar = "ملاحظات"}, "memRemarks", 3);
  // Empty until btnAddClick puts check boxes into it.
  pnlOptions = grid->addWide<web::Panel>({.en = "Options", .ar = "خيارات"}, "pnlOptions");

  // Page 2: a long list with paging, a data-bound label and a context menu built from data.
  auto* tabList = Pages->addPage("tabList", {.en = "Patients", .ar = "المرضى"});
  // The order here gives the field indexes that cellText uses: 0 is Cust_id, 1 the English name, 2
  // the Arabic one. They differ from the grid's column indexes, since the grid shows only one of
  // the names.
  patients.setFields({"Cust_id", "Cust_name_e", "Cust_name", "Balance", "Class_id"});
  static const char* en[] = {"Ahmad Saleh", "Layla Hassan", "Omar Faris", "Sara Nabil", "Khalid Amin"};
  static const char* ar[] = {"أحمد صالح", "ليلى حسن", "عمر فارس", "سارة نبيل", "خالد أمين"};
  // Each value follows from the row index, so a test can work it out. For i = 7: file 1008, "Omar
  // Faris 8", balance 7 * 37 % 500 = 259.00 and class 1 + 7 % 3 = 2.
  for (int i = 0; i < 120; ++i)
    patients.addRow({std::to_string(1001 + i), std::string(en[i % 5]) + " " + std::to_string(i + 1),
                     std::string(ar[i % 5]) + " " + std::to_string(i + 1),
                     std::to_string((i * 37) % 500) + ".00", std::to_string(1 + i % 3)});
  // The file number identifies a record, and btnDeleteClick finds its row by it, so it is closed
  // to edits in the source as well as in its grid column.
  patients.setReadOnlyFields({"Cust_id"});
  auto* top = tabList->add<web::Panel>("pnlPatient", Align::Top);
  top->add<web::Label>("lblPatientCaption", Text{.en = "Current patient:", .ar = "المريض الحالي:"});
  // Shows the name from the current row of patients, so it changes whenever the cursor moves,
  // without a handler here.
  lblPatientName = top->add<web::DbLabel>("lblPatientName", &patients, "Cust_name_e", "Cust_name");
  GPatients = tabList->add<web::DbGrid>("GPatients", &patients);
  GPatients->setAlign(Align::Client);
  GPatients->setPageSize(25);
  GPatients->setReadOnly(false);
  GPatients->addColumn("Cust_id", {.en = "File", .ar = "الملف"}, 80).readOnly = true;
  // Must stay the second column: btnLanguageClick reaches it as columns()[1] to change its field.
  GPatients->addColumn(s.isArabic() ? "Cust_name" : "Cust_name_e", {.en = "Name", .ar = "الاسم"}, 220);
  GPatients->addColumn("Balance", {.en = "Balance", .ar = "الرصيد"}, 110).alignment =
      web::GridColumn::Alignment::End;
  auto& cls = GPatients->addColumn("Class_id", {.en = "Class", .ar = "الفئة"}, 120);
  // The row keeps the key and the grid shows the caption. The keys are also the only values an
  // edit of this cell may store, so "9" is refused.
  cls.lookup = {{"1", {.en = "Cash", .ar = "نقدي"}},
                {"2", {.en = "Insured", .ar = "مؤمن"}},
                {"3", {.en = "Staff", .ar = "موظف"}}};
  GPatients->OnKeyDown.connect(this, &TDemoMain::GPatientsKey);
  pmGrid = tabList->add<web::PopupMenu>("pmGrid");
  for (auto& [id, caption] :
       std::vector<std::pair<std::string, Text>>{{"visit", {.en = "New visit", .ar = "زيارة جديدة"}},
                                                 {"history", {.en = "History", .ar = "السجل"}},
                                                 {"card", {.en = "Print card", .ar = "طباعة البطاقة"}}})
    pmGrid->addItem(id, caption);
  pmGrid->OnItemClick.connect(this, &TDemoMain::pmGridClick);
  // Ties the menu to the grid; its handler takes the record from the grid's current row, as the
  // event names only the item.
  GPatients->setPopupMenu(pmGrid);

  // Page 3: a tree.
  auto* tabTree = Pages->addPage("tabTree", {.en = "Groups", .ar = "المجموعات"});
  tvGroups = tabTree->add<web::TreeView>("tvGroups");
  tvGroups->addNode("g1", {.en = "Administrators", .ar = "المدراء"});
  // The last argument is the id of the parent node; g1 and g2 have none and stand at the top
  // level.
  tvGroups->addNode("u1", {.en = "admin", .ar = "admin"}, "g1");
  tvGroups->addNode("g2", {.en = "Reception", .ar = "الاستقبال"});
  tvGroups->addNode("u2", {.en = "layla", .ar = "ليلى"}, "g2");
  tvGroups->addNode("u3", {.en = "omar", .ar = "عمر"}, "g2");
  tvGroups->OnChange.connect(this, &TDemoMain::tvGroupsChange);
  lblTreeChoice = tabTree->add<web::Label>("lblTreeChoice");

  // Page 4: a picture with upload and a document frame.
  auto* tabMedia = Pages->addPage("tabMedia", {.en = "Documents", .ar = "المستندات"});
  imgPhoto = tabMedia->add<web::Image>("imgPhoto");
  imgPhoto->setPicture("logo.svg");
  imgPhoto->setUploadEnabled(true);
  imgPhoto->setWidth(160);
  imgPhoto->setHeight(160);
  btnShowDoc = tabMedia->add<web::Button>("btnShowDoc", Text{.en = "Show document", .ar = "عرض المستند"});
  btnShowDoc->OnClick.connect(this, &TDemoMain::btnShowDocClick);
  fuDatabase =
      tabMedia->add<web::FileUpload>("fuDatabase", Text{.en = "Database file", .ar = "ملف قاعدة البيانات"});
  // This is the kind of content wanted, which the browser sees as ".sqlite". A file called
  // clinic.db still passes if its bytes are those of a SQLite database.
  fuDatabase->setAccept({"sqlite"});
  fuDatabase->OnUpload.connect([this](web::FileUpload*, const std::string&, const std::string& name) {
    lblStatus->setCaption({.en = "Received " + name, .ar = "تم استلام " + name});
  });
  frmDoc = tabMedia->add<web::UrlFrame>("frmDoc");
  frmDoc->setHeight(240);
}

void TDemoMain::btnAddClick() {
  // A check box made at run time.
  auto* box = pnlOptions->add<web::CheckBox>(uniqueName("chkOption"), Text{.en = "Option", .ar = "خيار"});
  // Counted after the new box was added, so the first one is called "Option 1" and not "Option 0".
  box->setCaption(Text{.en = "Option " + std::to_string(pnlOptions->children().size()),
                       .ar = "خيار " + std::to_string(pnlOptions->children().size())});
  lblStatus->setCaption({.en = "Option added", .ar = "تمت إضافة خيار"});
}

// Asks first and deletes in the callback, which runs only once the user has answered. Without a
// current row it does nothing, not even ask.
void TDemoMain::btnDeleteClick() {
  int row = patients.currentRow();
  if (row < 0) return;
  // The record to delete is the one chosen when the question was asked.
  std::string key = patients.cellText(row, 0);
  owner().Confirm(
      {.en = "This record will be deleted ", .ar = "سيتم حذف هذا السجل "},
      [this, key] {
        // Rows are matched by key, not by the row number seen earlier, because the cursor or the
        // rows may have changed while the question was open. The source is then given the
        // remaining rows as a whole.
        std::vector<web::MemoryGridSource::Row> rows;
        for (int r = 0; r < patients.rowCount(); ++r)
          if (patients.cellText(r, 0) != key) rows.push_back(patients.row(r));
        patients.setRows(std::move(rows));
        lblStatus->setCaption({.en = "Deleted " + key, .ar = "تم حذف " + key});
      },
      {}, false);
}

// Saving only counts and reports. An empty name stops it before the question about large amounts,
// which is asked above 1000, so exactly 1000 is saved without asking.
void TDemoMain::btnSaveClick() {
  if (edtName->IsEmpty()) {
    owner().ShowError({.en = "Please enter the name.", .ar = "من فضلك أدخل الاسم."});
    edtName->SetFocus();
    web::Abort();
  }
  // Asked in the middle of the save: on Yes the save runs again from the start and passes here.
  if (edtAmount->AsFloat() > 1000)
    owner().ConfirmOrAbort({.en = "The amount is large. Save anyway?", .ar = "المبلغ كبير. هل تريد الحفظ؟"});
  // Has to stay below the question: the handler runs again from the start after Yes, and a count
  // taken earlier would go up twice for one save.
  ++saves;
  lblStatus->setCaption({.en = "Saved " + edtName->Text(), .ar = "تم حفظ " + edtName->Text()});
}

void TDemoMain::btnLanguageClick() {
  owner().setArabic(!owner().isArabic());
  edtName->setRightToLeft(owner().isArabic());
  // Titles carry both languages, but the field a column shows does not, so it is swapped by hand.
  // Being a plain member, it needs the columnsChanged() call after it to reach the browser.
  GPatients->columns()[1].field = owner().isArabic() ? "Cust_name" : "Cust_name_e";
  GPatients->columnsChanged();
}

void TDemoMain::btnPickClinicClick() {
  auto& dlg = owner().get<TPickDialog>();
  dlg.ShowModal([this, &dlg](int result) {
    if (result != web::mrOk) return;
    // Sets the key and lets the lookup find its text, which works because the dialog's list and
    // clinics use the same keys.
    lkClinic->setKeyValue(dlg.SelectedKey);
    lblStatus->setCaption({.en = "Clinic: " + dlg.SelectedText, .ar = "العيادة: " + dlg.SelectedText});
  });
}

void TDemoMain::btnShowDocClick() {
  auto path = owner().newFile("R", "pdf");
  // The stream is a temporary, closed at the end of this statement, so the file is completely
  // written before the frame is pointed at it.
  std::ofstream(path) << "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                         "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                         "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]>>endobj\n"
                         "trailer<</Root 1 0 R>>\n%%EOF\n";
  frmDoc->setSessionFile(path.string());
}

// The grid has already moved its cursor to the row of the key, so both branches work on that
// record. Delete goes through the button's handler and therefore asks first as well.
void TDemoMain::GPatientsKey(web::DbGrid*, const std::string& key) {
  if (key == "Delete") btnDeleteClick();
  if (key == "Enter")
    lblStatus->setCaption(
        {.en = "Opened " + patients.value("Cust_id"), .ar = "فتح " + patients.value("Cust_id")});
}

void TDemoMain::pmGridClick(web::PopupMenu*, const std::string& item) {
  lblStatus->setCaption(
      {.en = "Menu: " + item + " for " + patients.value("Cust_id"), .ar = "القائمة: " + item});
}

void TDemoMain::tvGroupsChange() {
  const auto* node = tvGroups->node(tvGroups->Selected());
  // node() gives null when the selected id matches no node; the label is then emptied instead of
  // keeping the previous choice.
  lblTreeChoice->setCaption(node ? node->caption : Text{});
}

void TDemoMain::chkActiveChange() {
  edtName->setEnabled(chkActive->Checked());
}

void TDemoMain::tmrRefreshTimer() {
  ++ticks;
}

void startDemoSession(web::Session& s) {
  s.get<TDemoMain>().Show();
}

}  // namespace demo
