/*
 * Leads the user through pages that create, choose or migrate a database, and saves the result as
 * the program's connection. Open checks access and starts at the token or the engine page;
 * NextClick checks the current page, stores its values in Settings and moves on through ShowStep.
 * FinishClick runs FinishPostgres or FinishSqlite for the last page, and Saved stores Settings and
 * restarts the session. A failed check goes through Refuse, which does not return. Uploaded files
 * belong to the form, by the paths in ExistingFile, MigrateFile and SQLMigrateFile, until they are
 * discarded or moved.
 */
#include "administration/select_new_connection_form.h"

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "administration/administration_records.h"
#include "administration/connection_wizard_access.h"
#include "administration/database_file_upload.h"
#include "administration/database_name.h"
#include "administration/initial_admin_password.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/ascii_text.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/random_id.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/tab_sheet.h"

namespace admin {

namespace {
// The items of the screen's message holder, by what they say.
enum ConnectionWizardItem {
  // The values must equal the ids in kMessages, where they serve as keys. Items without a name
  // here are passed to Refuse by their number.
  kChooseServer = 1,
  kNoConnectionRight = 5,
  kNotSqliteFile = 24,
  kOnlyAdministratorConnects = 26,
  kDatabaseReady = 28
};
}  // namespace
namespace {

// One message in both languages. The id is what callers pass to Refuse, so changing one means
// changing its callers.
struct Item {
  int id;
  const char* english;
  const char* arabic;
};

// The wizard's messages; 1, 2, 7, 14, 15 and 22 are kept for their numbers though no path shows them.
constexpr Item kMessages[] = {
    {kChooseServer, "Please choose the PostgreSQL server :", "الرجاء اختيار خادم بوستجري إس كيو إل :"},
    {2, "There is no available local PostgreSQL server.", "لا يوجد خادم بوستجري إس كيو إل محلي متاح."},
    {3, "Please Select PostgreSQL Server.", "الرجاء اختيار خادم بوستجري إس كيو إل."},
    {4, "Invalid user name.", "اسم المستخدم غير صحيح."},
    {kNoConnectionRight, "No connection authority to the server.", "لا توجد صلاحية للاتصال بالخادم."},
    {6, "Invalid user name or password", "اسم المستخدم أو كلمة المرور غير صحيحة"},
    {7, "Specify database location", "حدد مكان قاعدة البيانات"},
    {8, "Please Fill The Database Description.", "الرجاء إدخال وصف قاعدة البيانات."},
    {9, "Please Fill The Database Name.", "الرجاء إدخال اسم قاعدة البيانات."},
    {10, "Please Fill The Database Path.", "الرجاء إدخال مسار قاعدة البيانات."},
    {11, "File Already Exists.", "الملف موجود مسبقاً."},
    {12, "Please Specify the Database.", "الرجاء تحديد قاعدة البيانات."},
    {13, "The Specified File doesn't Exist.", "الملف المحدد غير موجود."},
    {14, "MDF File Already Exists.", "ملف البيانات موجود مسبقاً."},
    {15, "LDF File Already Exists.", "ملف السجل موجود مسبقاً."},
    {16, "Please Fill The MDF File Name.", "الرجاء إدخال اسم ملف البيانات."},
    {17, "Please Fill The LDF File Name.", "الرجاء إدخال اسم ملف السجل."},
    {18, "The Specified Database doesn't Exist.", "قاعدة البيانات المحددة غير موجودة."},
    {19, "Error While Attaching Database.", "خطأ عند ربط قاعدة البيانات."},
    {20, "Please Fill The SQLite Database Name.", "الرجاء تحديد ملف قاعدة بيانات إس كيو لايت."},
    {21, "Invalid Admin Password.", "كلمة مرور المدير غير صحيحة."},
    {22, "Invalid administrator user name.", "اسم المستخدم المدير غير صحيح."},
    // Texts of this edition.
    {23, "The database name may hold only the letters A to Z, digits and _ - ( ).",
     "اسم قاعدة البيانات يقبل الحروف اللاتينية والأرقام و _ - ( ) فقط."},
    {kNotSqliteFile, "The file is not an SQLite database.", "الملف ليس قاعدة بيانات إس كيو لايت."},
    {25, "The setup token is not correct.", "رمز الإعداد غير صحيح."},
    {kOnlyAdministratorConnects, "Only an administrator can change the database connection.",
     "تغيير الاتصال بقاعدة البيانات متاح لمدير النظام فقط."},
    {27, "A database of that name already exists.", "توجد قاعدة بيانات بهذا الاسم."},
    {kDatabaseReady, "The database is ready. The program starts again to use it.",
     "قاعدة البيانات جاهزة. سيعاد تشغيل البرنامج لاستخدامها."},
};

std::string Trimmed(const web::Edit* e) {
  // Used for names, descriptions and the token. Passwords are read with Text() instead, because
  // blanks at their ends may belong to them.
  return std::string(db::detail::Trim(e->Text()));
}

}  // namespace

TSelectNewConnectionForm::TSelectNewConnectionForm(web::Session& session)
    : web::Form(session, "TSelectNewConnectionForm"), Tovin(session) {
  setCaption({.en = "New Connection", .ar = "اتصال جديد"});
  // The form outlives its closing, so Open can show it again and an accepted setup token stays
  // accepted.
  setFreeOnClose(false);
  // Must come before the pages are built, because BuildServerPage takes its heading from DBDQLFx.
  // Add receives the Arabic text before the English one, the reverse of the order in Item.
  for (const Item& m : kMessages) DBDQLFx.Add(m.id, m.arabic, m.english);
  DBDQLFx.ISintraweb = true;
  DBDQLFx.IsArabic = session.isArabic();

  PageControl1 = add<web::PageControl>("PageControl1");
  PageControl1->setAlign(web::Align::Client);
  BuildTokenPage();
  BuildEnginePage();
  BuildServerPage();
  BuildSqlDatabasePage();
  BuildSqlitePage();

  web::Panel* bar = core::AddToolbar(*this, "pnlButtons", web::Align::Bottom, core::ButtonKind::Push);
  btnCancel =
      core::AddAction(*bar, "btnCancel", {.en = "Cancel", .ar = "إهمال"}, [this] { Close(web::mrCancel); });
  btnCancel->setCancel(true);
  btnPrev = core::AddAction(*bar, "btnPrev", {.en = "Prev", .ar = "السابق"}, [this] { PrevClick(); });
  btnNext = core::AddAction(*bar, "btnNext", {.en = "Next", .ar = "التالى"}, [this] { NextClick(); });
  btnFinish = core::AddAction(*bar, "btnFinish", {.en = "Finish", .ar = "إنهاء"}, [this] { FinishClick(); });
  core::SetupForm(*this);
}

TSelectNewConnectionForm::~TSelectNewConnectionForm() {
  // Removes uploads left behind when the wizard was abandoned.
  DiscardUploads();
}

namespace {

void DiscardFile(std::string& file) {
  // The error code keeps remove from throwing, which matters because the destructor comes through
  // here. The path is forgotten even if the file could not be removed, and an empty path is simply
  // skipped.
  std::error_code ec;
  if (!file.empty()) std::filesystem::remove(file, ec);
  file.clear();
}

}  // namespace

void TSelectNewConnectionForm::DiscardUploads() {
  for (std::string* file : {&ExistingFile, &MigrateFile, &SQLMigrateFile}) DiscardFile(*file);
}

void TSelectNewConnectionForm::BuildTokenPage() {
  // Step 0. Open starts here when the access check asks for a token that this form has not yet
  // accepted; Prev does not lead back to it.
  tsToken = PageControl1->addPage("tsToken", {.en = "Setup", .ar = "الإعداد"});
  auto* note = tsToken->add<web::Label>(
      "lblToken",
      web::Text{.en = "No database is connected yet. Enter the setup token that the server printed when it "
                      "started.",
                .ar = "لا توجد قاعدة بيانات متصلة بعد. أدخل رمز الإعداد الذي طبعه الخادم عند بدء تشغيله."});
  note->setWordWrap(true);
  auto* g = tsToken->add<web::FieldGrid>("gToken", 1);
  edtSetupToken = g->addField<web::Edit>({.en = "Setup token", .ar = "رمز الإعداد"}, "edtSetupToken",
                                         web::EditKind::Password);
}

void TSelectNewConnectionForm::BuildEnginePage() {
  tsEngine = PageControl1->addPage("tsEngine", {.en = "Engine", .ar = "المحرك"});
  tsEngine
      ->add<web::Label>("lblEngine", web::Text{.en = "Please select the Database Engine:",
                                               .ar = "الرجاء اختيار محرك قاعدة البيانات:"})
      ->setStyle(web::Label::Style::Strong);
  rgEngine = tsEngine->add<web::RadioGroup>(
      "rgEngine", web::Text(),
      std::vector<web::Text>{{.en = "PostgreSQL server", .ar = "خادم بوستجري إس كيو إل"},
                             {.en = "SQLite database file", .ar = "ملف قاعدة بيانات إس كيو لايت"}});
  rgEngine->setItemIndex(0);
  // The first administrator of a created database; its password is the site's initial password setting.
  auto* g = tsEngine->add<web::FieldGrid>("gAdmin", 2);
  edtAdminGroup = g->addField<web::Edit>({.en = "Admin. group", .ar = "مجموعة المديرين"}, "edtAdminGroup");
  edtAdminUser = g->addField<web::Edit>({.en = "User name", .ar = "اسم المستخدم"}, "edtAdminUser");
  // The two fields stay hidden, yet NextClick reads them: what counts is the text Reset puts in,
  // "Admin" for the user.
  g->setVisible(false);
}

void TSelectNewConnectionForm::BuildServerPage() {
  tsServer = PageControl1->addPage("tsServer", {.en = "Server", .ar = "الخادم"});
  tsServer
      ->add<web::Label>("lblServer",
                        web::Text{.en = DBDQLFx.GetStrE(kChooseServer), .ar = DBDQLFx.GetStrA(kChooseServer)})
      ->setStyle(web::Label::Style::Strong);
  auto* g = tsServer->add<web::FieldGrid>("gServer", 1);
  edtServerName = g->addField<web::Edit>({.en = "Server Name", .ar = "اسم الخادم"}, "edtServerName");
  edtServerName->setPlaceholder({.en = "host or host:port", .ar = "الخادم أو الخادم:المنفذ"});
  rgAuthentication = tsServer->add<web::RadioGroup>(
      "rgAuthentication", web::Text(),
      std::vector<web::Text>{
          {.en = "Use this program's own account (trusted by the server)",
           .ar = "استخدام حساب البرنامج (موثوق لدى الخادم)"},
          {.en = "Use a specific user name and password", .ar = "استخدام اسم مستخدم وكلمة مرور محددين"}});
  // The change handler keeps the two login fields and Settings.Persist_Security_Info in step with
  // the choice. Item 1 is the one with a typed login.
  rgAuthentication->OnChange.connect([this](web::RadioGroup*) { AuthenticationChanged(); });
  auto* login = tsServer->add<web::FieldGrid>("gLogin", 1);
  edtUserName = login->addField<web::Edit>({.en = "User Name", .ar = "اسم المستخدم"}, "edtUserName");
  edtPassword = login->addField<web::Edit>({.en = "Password", .ar = "كلمة المرور"}, "edtPassword",
                                           web::EditKind::Password);
}

void TSelectNewConnectionForm::BuildSqlDatabasePage() {
  tsSQLDB = PageControl1->addPage("tsSQLDB", {.en = "Database", .ar = "قاعدة البيانات"});
  tsSQLDB
      ->add<web::Label>("lblSQLDB", web::Text{.en = "Please choose the PostgreSQL Database :",
                                              .ar = "الرجاء اختيار قاعدة بيانات بوستجري إس كيو إل :"})
      ->setStyle(web::Label::Style::Strong);
  auto* g = tsSQLDB->add<web::FieldGrid>("gSQLDescription", 1);
  edtSQLDescription =
      g->addField<web::Edit>({.en = "Database Description", .ar = "وصف قاعدة البيانات"}, "edtSQLDescription");
  // Attaching database files has no counterpart on this server, so that choice is not offered.
  rgSQLChoice = tsSQLDB->add<web::RadioGroup>(
      "rgSQLChoice", web::Text(),
      std::vector<web::Text>{{.en = "Create New Database", .ar = "إنشاء قاعدة بيانات جديدة"},
                             {.en = "Choose Existed Database", .ar = "اختيار قاعدة بيانات موجودة"},
                             {.en = "Migration existed SQLite DB to PostgreSQL DB",
                              .ar = "نقل قاعدة بيانات إس كيو لايت إلى بوستجري إس كيو إل"}});
  // The handler enables only the fields of the chosen item, so a new item here also needs its own
  // list in SqlChoiceChanged, at the same position.
  rgSQLChoice->OnChange.connect([this](web::RadioGroup*) { SqlChoiceChanged(); });
  // One grid per choice, in the order of the choices, each upload button beside the field it fills.
  auto* f = tsSQLDB->add<web::FieldGrid>("gSQLChoices", 2);
  edtSQLNewName =
      f->addField<web::Edit>({.en = "Database Name", .ar = "اسم قاعدة البيانات"}, "edtSQLNewName");
  cbSQLDatabases =
      f->addField<web::ComboBox>({.en = "Database Name", .ar = "اسم قاعدة البيانات"}, "cbSQLDatabases");
  f = tsSQLDB->add<web::FieldGrid>("gSQLMigrate", 2);
  edtSQLMigrateFile = f->addField<web::Edit>({.en = "SQLite Database", .ar = "قاعدة بيانات إس كيو لايت"},
                                             "edtSQLMigrateFile");
  // Shows the name the file had on the user's machine. The path on the server is kept apart in
  // SQLMigrateFile, so editing this text could not select another file.
  edtSQLMigrateFile->setReadOnly(true);
  upSQLMigrate = f->addField<TDatabaseFileUpload>({.en = "", .ar = ""}, "upSQLMigrate");
  edtSQLMigrateUser =
      f->addField<web::Edit>({.en = "Admin User name", .ar = "اسم المستخدم المدير"}, "edtSQLMigrateUser");
  edtSQLMigratePassword = f->addField<web::Edit>({.en = "Admin Password", .ar = "كلمة مرور المدير"},
                                                 "edtSQLMigratePassword", web::EditKind::Password);
  edtSQLMigrateName = f->addField<web::Edit>(
      {.en = "PostgreSQL Database Name", .ar = "اسم قاعدة البيانات الجديدة"}, "edtSQLMigrateName");
  for (web::Edit* e : {edtSQLNewName, edtSQLMigrateName}) {
    // Filters the text at each change. The finish methods still test the name with
    // IsValidDatabaseName, so this is a help while typing and not the deciding check.
    e->OnChange.connect([](web::Edit* edit) { edit->setText(FilterDatabaseName(edit->Text())); });
  }
  upSQLMigrate->OnFile.connect(
      [this](TDatabaseFileUpload*, const std::string& path, const std::string& name) {
        // The new file is taken over before the old one is dropped. A rejected upload returns an
        // empty path, so it also clears the earlier file and its displayed name, and the user has
        // to upload again.
        std::string taken = TakeUpload(path);
        DiscardFile(SQLMigrateFile);
        SQLMigrateFile = taken;
        edtSQLMigrateFile->setText(taken.empty() ? std::string() : name);
      });
}

void TSelectNewConnectionForm::BuildSqlitePage() {
  tsSQLite = PageControl1->addPage("tsSQLite", {.en = "Database", .ar = "قاعدة البيانات"});
  tsSQLite
      ->add<web::Label>("lblSQLite", web::Text{.en = "Please choose the SQLite Database :",
                                               .ar = "الرجاء اختيار قاعدة بيانات إس كيو لايت :"})
      ->setStyle(web::Label::Style::Strong);
  auto* g = tsSQLite->add<web::FieldGrid>("gDescription", 1);
  edtDescription =
      g->addField<web::Edit>({.en = "Database Description", .ar = "وصف قاعدة البيانات"}, "edtDescription");
  rgSQLiteChoice = tsSQLite->add<web::RadioGroup>(
      "rgSQLiteChoice", web::Text(),
      std::vector<web::Text>{
          {.en = "Create New Database", .ar = "إنشاء قاعدة بيانات جديدة"},
          {.en = "Choose Existed Database", .ar = "اختيار قاعدة بيانات موجودة"},
          {.en = "Migration existed Old SQLite DB", .ar = "نقل قاعدة بيانات إس كيو لايت قديمة"}});
  // As on the PostgreSQL page, the order of the items must match the order of the field lists,
  // here those in SqliteChoiceChanged.
  rgSQLiteChoice->OnChange.connect([this](web::RadioGroup*) { SqliteChoiceChanged(); });
  // One grid per choice, in the order of the choices, each upload button beside the field it fills.
  auto* f = tsSQLite->add<web::FieldGrid>("gChoices", 2);
  edtNewName = f->addField<web::Edit>({.en = "Database Name", .ar = "اسم قاعدة البيانات"}, "edtNewName");
  f = tsSQLite->add<web::FieldGrid>("gExisting", 2);
  edtExistingFile =
      f->addField<web::Edit>({.en = "Database Name", .ar = "اسم قاعدة البيانات"}, "edtExistingFile");
  // Read-only for the same reason as the PostgreSQL page's file field: the upload handler fills
  // it, and ExistingFile holds the real path.
  edtExistingFile->setReadOnly(true);
  upExisting = f->addField<TDatabaseFileUpload>({.en = "", .ar = ""}, "upExisting");
  f = tsSQLite->add<web::FieldGrid>("gMigrate", 2);
  edtMigrateFile =
      f->addField<web::Edit>({.en = "SQLite Database", .ar = "قاعدة بيانات إس كيو لايت"}, "edtMigrateFile");
  edtMigrateFile->setReadOnly(true);
  upMigrate = f->addField<TDatabaseFileUpload>({.en = "", .ar = ""}, "upMigrate");
  edtMigrateUser =
      f->addField<web::Edit>({.en = "Admin User name", .ar = "اسم المستخدم المدير"}, "edtMigrateUser");
  edtMigratePassword = f->addField<web::Edit>({.en = "Admin Password", .ar = "كلمة مرور المدير"},
                                              "edtMigratePassword", web::EditKind::Password);
  edtMigrateNewName =
      f->addField<web::Edit>({.en = "New Db Name", .ar = "اسم قاعدة البيانات الجديدة"}, "edtMigrateNewName");
  // The two names typed by hand are filtered; the existing file's name is not, since that database
  // is later named after its stored file.
  for (web::Edit* e : {edtNewName, edtMigrateNewName}) {
    e->OnChange.connect([](web::Edit* edit) { edit->setText(FilterDatabaseName(edit->Text())); });
  }
  upExisting->OnFile.connect([this](TDatabaseFileUpload*, const std::string& path, const std::string& name) {
    // Same order as for the PostgreSQL upload: take over, discard the former file, then remember
    // the new path, which is empty after a rejection.
    std::string taken = TakeUpload(path);
    DiscardFile(ExistingFile);
    ExistingFile = taken;
    edtExistingFile->setText(ExistingFile.empty() ? std::string() : name);
  });
  upMigrate->OnFile.connect([this](TDatabaseFileUpload*, const std::string& path, const std::string& name) {
    std::string taken = TakeUpload(path);
    DiscardFile(MigrateFile);
    MigrateFile = taken;
    edtMigrateFile->setText(MigrateFile.empty() ? std::string() : name);
  });
}

void TSelectNewConnectionForm::Reset() {
  // Replaces the whole settings object, so nothing from an earlier run of the wizard reaches the
  // new connection. The accepted token is deliberately untouched by this method and lasts as long
  // as the form.
  Settings = core::TMMConnectionSettings();
  Settings.InitConn();
  Settings.EngineType = core::etPostgreSQL;
  Settings.ConnectionType = core::dbctServer;
  rgEngine->setItemIndex(0);
  edtAdminGroup->setText("Administrators المديرين");
  edtAdminUser->setText("Admin");
  edtSetupToken->setText("");
  for (web::Edit* e : {edtServerName, edtUserName, edtPassword}) e->setText("");
  rgAuthentication->setItemIndex(1);
  // Called directly so that the login fields and the flag in Settings match item 1 whether or not
  // setting the index raises the change event.
  AuthenticationChanged();
  // Deletes the files of an earlier run. Their displayed names are cleared later, when NextClick
  // enters a database page and runs its choice handler.
  DiscardUploads();
}

bool TSelectNewConnectionForm::Reachable() {
  core::TUniMainModule* module = core::UniMainModule();
  bool connected = module != nullptr && module->Conn.Connected();
  // Asked again at each use instead of remembering the answer from Open, because the user or the
  // connection may have changed while the wizard stood open.
  WizardAccess access = CheckWizardAccess(owner(), connected);
  // A token accepted earlier helps only while the check still asks for one. Once it answers
  // Refused, tokenAccepted_ does not count.
  return access == WizardAccess::Granted || (access == WizardAccess::NeedsSetupToken && tokenAccepted_);
}

void TSelectNewConnectionForm::Open() {
  core::TUniMainModule* module = core::UniMainModule();
  bool connected = module != nullptr && module->Conn.Connected();
  WizardAccess access = CheckWizardAccess(owner(), connected);
  if (access == WizardAccess::Refused) {
    // Leaves before Reset, so a refused call does not disturb the form's fields or its uploads.
    owner().ShowError(web::Text{.en = DBDQLFx.GetStrE(kOnlyAdministratorConnects),
                                .ar = DBDQLFx.GetStrA(kOnlyAdministratorConnects)});
    return;
  }
  // Set from the session's language at each opening and again in FinishClick, since the language
  // may change in between.
  Tovin.BiDiMode = owner().isArabic() ? lib::BiDiMode::RightToLeft : lib::BiDiMode::LeftToRight;
  Reset();
  // Step 0 is used only for a token that is still owed; after it was accepted once, a reopened
  // wizard starts at the engine page.
  ShowStep(access == WizardAccess::NeedsSetupToken && !tokenAccepted_ ? 0 : 1);
  // A call while the wizard is already on screen starts it over in place instead of showing it a
  // second time.
  if (!Showing()) ShowModal();
}

void TSelectNewConnectionForm::ShowStep(int step) {
  Step = step;
  // The position in this array is the step number that NextClick, PrevClick and FinishClick work
  // with, so reordering it changes what those methods do.
  web::TabSheet* pages[] = {tsToken, tsEngine, tsServer, tsSQLDB, tsSQLite};
  for (int i = 0; i < 5; ++i) pages[i]->setVisible(i == step);
  PageControl1->setActivePage(pages[step]);
  // Steps 3 and 4 are alternatives, the PostgreSQL and the SQLite database page, and each ends the
  // wizard. At step 4, for example, Next is hidden, Finish is shown and Prev is enabled.
  const bool last = step == 3 || step == 4;
  // Step 1 has no way back, so the token page is not shown again once passed.
  btnPrev->setEnabled(step >= 2);
  btnNext->setVisible(!last);
  btnFinish->setVisible(last);
}

void TSelectNewConnectionForm::AuthenticationChanged() {
  const bool login = rgAuthentication->ItemIndex() == 1;
  // In this wizard the flag means the program's own account: true when no login is typed. The
  // connection calls receive it together with an empty user name and password.
  Settings.Persist_Security_Info = !login;
  for (web::Edit* e : {edtUserName, edtPassword}) {
    // Switching to the program's account empties the fields, so a password typed before does not
    // linger in a disabled field.
    if (!login) e->setText("");
    e->setEnabled(login);
  }
}

[[noreturn]] void TSelectNewConnectionForm::Refuse(int item, web::Control* focus) {
  // Callers rely on this not returning: the code after a Refuse assumes that its check has passed.
  RefuseText(DBDQLFx.GetStrE(item), DBDQLFx.GetStrA(item), focus);
}

[[noreturn]] void TSelectNewConnectionForm::RefuseText(const std::string& english, const std::string& arabic,
                                                       web::Control* focus) {
  // The focus is optional; without a control the message appears and the focus stays where it was.
  if (focus) focus->SetFocus();
  owner().ShowMessage(web::Text{.en = english, .ar = arabic});
  // Ends the whole click and not just this method, so no later step of NextClick or a finish
  // method runs.
  web::Abort();
}

void TSelectNewConnectionForm::NextClick() {
  // Step 0 is exempt because Reachable cannot be true there before the token has been accepted.
  // Later pages are checked at every press, not just when the wizard opens.
  if (!Reachable() && Step != 0) Refuse(26);
  switch (Step) {
    case 0:
      // A wrong token empties the field and the wizard stays on the page. A right one is
      // remembered in tokenAccepted_, which Reachable needs for all following clicks.
      if (!UseSetupToken(Trimmed(edtSetupToken))) {
        edtSetupToken->setText("");
        Refuse(25, edtSetupToken);
      }
      tokenAccepted_ = true;
      ShowStep(1);
      return;
    case 1:
      // Administrator group, user and initial password are stored for both engines here, before
      // the paths part, so the two finish methods need not set them.
      Settings.AdminGroupName = Trimmed(edtAdminGroup);
      Settings.AdminUserName = Trimmed(edtAdminUser);
      Settings.AdminUserPass = InitialAdminPassword();
      if (rgEngine->ItemIndex() == 1) {
        Settings.EngineType = core::etSQLite;
        // Choosing "create" and running its handler brings the page to a known state: fields of
        // the other choices are emptied and their uploads deleted. Going back and forward again
        // therefore loses an uploaded file.
        rgSQLiteChoice->setItemIndex(scCreate);
        SqliteChoiceChanged();
        ShowStep(4);
      } else {
        Settings.EngineType = core::etPostgreSQL;
        ShowStep(2);
      }
      return;
    case 2: {
      if (Trimmed(edtServerName).empty()) Refuse(3, edtServerName);
      const bool login = rgAuthentication->ItemIndex() == 1;
      if (login && Trimmed(edtUserName).empty()) Refuse(4, edtUserName);
      Settings.ServerName = Trimmed(edtServerName);
      // With the program's own account both values are stored empty, whatever the fields hold.
      Settings.SQLUsr = login ? Trimmed(edtUserName) : std::string();
      Settings.SQlpasswrd = login ? edtPassword->Text() : std::string();
      Settings.Persist_Security_Info = !login;
      // Tries the server through the maintenance database, because the database the user wants is
      // chosen on the next page and may not exist yet.
      auto test =
          Tovin.GetSQLADOConnection(Settings.ServerName, Settings.SQLUsr, Settings.SQlpasswrd,
                                    std::string(kMaintenanceDatabase), Settings.Persist_Security_Info);
      // The message follows the way of logging in: 6 blames the typed name or password, 5 the
      // rights of the program's own account.
      if (!test) Refuse(login ? 6 : 5);
      // The connection was only a test. Later steps open their own from the values now in
      // Settings.
      test->Close();
      // Same fresh start as on the SQLite page, with "create" as the choice.
      rgSQLChoice->setItemIndex(scCreate);
      SqlChoiceChanged();
      ShowStep(3);
      return;
    }
    default:
      return;
  }
}

void TSelectNewConnectionForm::PrevClick() {
  // The way back follows the engine: the PostgreSQL page returns to the server page, while the
  // SQLite page skips it and returns to the engine page.
  if (Step == 3)
    ShowStep(2);
  else if (Step == 2 || Step == 4)
    ShowStep(1);
}

namespace {

// Enables the fields of the chosen choice; the other choices' fields are disabled and their edits emptied.
void EnableChoice(int chosen, std::initializer_list<std::vector<web::Control*>> choices) {
  // i is the position of a list and is compared with the chosen item. With chosen = 1 the fields
  // of list 1 are enabled and keep their text, and those of lists 0 and 2 are disabled.
  int i = 0;
  for (const auto& fields : choices) {
    for (web::Control* c : fields) {
      // Only edits are emptied; upload controls and the combo box fail the cast and are just
      // switched on or off.
      if (auto* e = dynamic_cast<web::Edit*>(c); e && i != chosen) e->setText("");
      c->setEnabled(i == chosen);
    }
    ++i;
  }
}

}  // namespace

void TSelectNewConnectionForm::SqlChoiceChanged() {
  // Runs on a change of the choice and when NextClick enters the page. Leaving the migration
  // choice deletes its upload, and entering it proposes "Admin" unless a name is already there.
  const int c = rgSQLChoice->ItemIndex();
  EnableChoice(
      c, {{edtSQLNewName},
          {cbSQLDatabases},
          {upSQLMigrate, edtSQLMigrateUser, edtSQLMigratePassword, edtSQLMigrateName, edtSQLMigrateFile}});
  if (c != scMigrate)
    DiscardFile(SQLMigrateFile);
  else if (edtSQLMigrateUser->Text().empty())
    edtSQLMigrateUser->setText("Admin");
  // The server is asked for its databases only when the user wants an existing one, using the
  // login that the server page stored in Settings.
  if (c == scExisting) FillDatabaseList();
}

void TSelectNewConnectionForm::SqliteChoiceChanged() {
  const int c = rgSQLiteChoice->ItemIndex();
  EnableChoice(c, {{edtNewName},
                   {upExisting, edtExistingFile},
                   {upMigrate, edtMigrateUser, edtMigratePassword, edtMigrateNewName, edtMigrateFile}});
  // An upload is kept only while its own choice is selected, so at most one of the two files
  // remains after this method.
  if (c != scExisting) DiscardFile(ExistingFile);
  if (c != scMigrate)
    DiscardFile(MigrateFile);
  else if (edtMigrateUser->Text().empty())
    edtMigrateUser->setText("Admin");
}

void TSelectNewConnectionForm::FillDatabaseList() {
  std::vector<web::Text> names;
  // A connection is made for this list alone and closed again. If it fails, the user sees a
  // message and the box is left empty, so no names from another server remain.
  if (auto conn =
          Tovin.GetSQLADOConnection(Settings.ServerName, Settings.SQLUsr, Settings.SQlpasswrd,
                                    std::string(kMaintenanceDatabase), Settings.Persist_Security_Info)) {
    // An error while reading goes to the log and does not end the click, so the connection is
    // still closed and the page can still be used.
    try {
      for (const std::string& database : ServerDatabases(conn->Database())) {
        // The maintenance database serves for connecting to the server and is left out, so it
        // cannot be picked as the program's database.
        if (database != kMaintenanceDatabase) names.push_back(web::Text::Same(database));
      }
    } catch (const std::exception& e) {
      core::WriteLog(std::string("FillDatabaseList: ") + e.what());
    }
    conn->Close();
  } else {
    owner().ShowMessage(
        web::Text{.en = DBDQLFx.GetStrE(kNoConnectionRight), .ar = DBDQLFx.GetStrA(kNoConnectionRight)});
  }
  cbSQLDatabases->setItems(std::move(names));
  // Nothing is preselected: FinishPostgres refuses an index below 0, so the user has to choose a
  // database knowingly.
  cbSQLDatabases->setItemIndex(-1);
}

std::string TSelectNewConnectionForm::TakeUpload(const std::string& path) {
  std::error_code ec;
  // The content is checked before the file is moved. A file that fails is deleted at once, and the
  // empty result tells the caller that there is none.
  if (!IsSqliteDatabaseFile(path)) {
    std::filesystem::remove(path, ec);
    owner().ShowMessage(
        web::Text{.en = DBDQLFx.GetStrE(kNotSqliteFile), .ar = DBDQLFx.GetStrA(kNotSqliteFile)});
    return {};
  }
  core::TUniMainModule* module = core::UniMainModule();
  // Uses the session's data folder when there is a module. The folder text must end in a slash,
  // since "Temp/" is simply appended.
  const std::string folder = (module ? module->DataFolder : core::CurrentDataFolder()) + "Temp/";
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  // The random part keeps two uploads with the same date and time from sharing a file.
  const std::string target =
      folder + "Org___" + std::to_string(date) + "_" + std::to_string(time) + "_" + web::randomHex(4) + ".db";
  // Its error is not looked at here: the next call overwrites ec, and a missing folder makes the
  // rename and the copy fail as well.
  std::filesystem::create_directories(folder, ec);
  std::filesystem::rename(path, target, ec);
  if (ec) {
    // Another file system: copy, then remove the upload.
    ec.clear();
    std::filesystem::copy_file(path, target, ec);
    // The removal gets an error code of its own, so it cannot overwrite the result of the copy
    // tested below. The upload is removed even when the copy failed.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (ec) {
      owner().ShowMessage(web::Text::Same(ec.message()));
      return {};
    }
  }
  return target;
}

void TSelectNewConnectionForm::FinishClick() {
  // Access is checked again because this click creates files or databases and changes the saved
  // connection.
  if (!Reachable()) Refuse(26);
  Tovin.BiDiMode = owner().isArabic() ? lib::BiDiMode::RightToLeft : lib::BiDiMode::LeftToRight;
  // The finish method follows from the page shown. It either does not return, through Refuse, or
  // returns false to keep the wizard open, or returns true with Settings describing the database
  // to save.
  const bool done = Step == 3 ? FinishPostgres() : Step == 4 ? FinishSqlite() : false;
  if (done) {
    DiscardUploads();  // a migrated file is no longer needed; a chosen one has left the upload folder
    Saved();
  }
}

bool TSelectNewConnectionForm::FinishSqlite() {
  if (Trimmed(edtDescription).empty()) Refuse(8, edtDescription);
  // Taken with its closing slash: the existing-file choice below appends a file name straight to
  // it.
  const std::string dataFolder = core::CurrentDataFolder();
  switch (rgSQLiteChoice->ItemIndex()) {
    case scCreate: {
      const std::string name = Trimmed(edtNewName);
      if (name.empty()) Refuse(9, edtNewName);
      if (!IsValidDatabaseName(name)) Refuse(23, edtNewName);
      Settings.Description = Trimmed(edtDescription);
      Settings.DatabaseName = name;
      Settings.DataPath = dataFolder;
      // SqliteFileOf works from Settings, so name and folder have to be stored before this test.
      // It keeps the new database from landing on an existing file.
      if (std::filesystem::exists(TTovinAdoConnection::SqliteFileOf(Settings))) Refuse(11, edtNewName);
      Settings.InitUSerData = true;
      return Tovin.CreateNewAccessDatabase(Settings);
    }
    case scExisting: {
      if (ExistingFile.empty()) Refuse(12);
      // The path can be set while the file is gone, for instance if the Temp folder was cleaned,
      // so both are tested.
      if (!std::filesystem::exists(ExistingFile)) Refuse(13);
      auto conn = Tovin.GetAccessADOConnection(ExistingFile);
      if (!conn) Refuse(19);
      const bool valid = Tovin.ValidateApplicationDatabase(*conn);
      // Closed before the result is examined, so the connection does not stay open on either path
      // and the file is free to be moved.
      conn->Close();
      if (!valid) return false;
      // The file leaves the Temp folder for the data folder, where the program keeps its databases.
      const std::filesystem::path from(ExistingFile);
      const std::string to = dataFolder + from.filename().string();
      std::error_code ec;
      // On failure the click ends with the system's message and ExistingFile still holds the path,
      // so the user can press Finish again without a new upload.
      std::filesystem::rename(from, to, ec);
      if (ec) RefuseText(ec.message(), ec.message());
      // From here the file belongs to the data folder and no longer to the form, so DiscardUploads
      // has nothing to delete for it.
      ExistingFile.clear();
      Settings.Description = Trimmed(edtDescription);
      // The stored name is the one TakeUpload gave, without its extension, and not the name on the
      // user's machine: a file "Org___1_2_ab.db" becomes the database "Org___1_2_ab".
      Settings.DatabaseName = from.stem().string();
      Settings.DataPath = dataFolder;
      return true;
    }
    case scMigrate: {
      const std::string name = Trimmed(edtMigrateNewName);
      if (name.empty()) Refuse(9, edtMigrateNewName);
      if (!IsValidDatabaseName(name)) Refuse(23, edtMigrateNewName);
      Settings.DatabaseName = name;
      Settings.DataPath = dataFolder;
      if (std::filesystem::exists(TTovinAdoConnection::SqliteFileOf(Settings))) Refuse(11, edtMigrateNewName);
      if (MigrateFile.empty()) Refuse(20);
      // The old database's administrator must be confirmed before anything is created, so a wrong
      // password leaves no half-made database behind.
      if (!Tovin.CheckAppAdminPasswordForAccessDB(MigrateFile, Trimmed(edtMigrateUser),
                                                  edtMigratePassword->Text())) {
        Refuse(21, edtMigratePassword);
      }
      Settings.Description = Trimmed(edtDescription);
      return Tovin.MigrateAccessToNewAccess(MigrateFile, Settings, edtMigratePassword->Text());
    }
    default:
      return true;
  }
}

bool TSelectNewConnectionForm::FinishPostgres() {
  // The description is required for all choices and is checked first, before any choice touches
  // the server.
  if (Trimmed(edtSQLDescription).empty()) Refuse(8, edtSQLDescription);
  switch (rgSQLChoice->ItemIndex()) {
    case scCreate: {
      const std::string name = Trimmed(edtSQLNewName);
      if (name.empty()) Refuse(9, edtSQLNewName);
      if (!IsValidDatabaseName(name)) Refuse(23, edtSQLNewName);
      Settings.Description = Trimmed(edtSQLDescription);
      Settings.DatabaseName = name;
      Settings.InitUSerData = true;
      // Server and login come from Settings as the server page stored and tested them, not from
      // the fields again.
      return Tovin.CreateNewSQLServerDatabase(name, Settings.Persist_Security_Info, Settings.ServerName,
                                              Settings.SQLUsr, Settings.SQlpasswrd, Settings, true);
    }
    case scExisting: {
      // Without a selection the name is taken as empty, whatever text the box shows, and refused
      // in the next line.
      const std::string name = cbSQLDatabases->ItemIndex() < 0 ? std::string() : cbSQLDatabases->Text();
      if (name.empty()) Refuse(12, cbSQLDatabases);
      Settings.Description = Trimmed(edtSQLDescription);
      Settings.DatabaseName = name;
      auto conn = Tovin.GetSQLADOConnection(Settings.ServerName, Settings.SQLUsr, Settings.SQlpasswrd, name,
                                            Settings.Persist_Security_Info);
      if (!conn) Refuse(19);
      // A successful connection is not enough: the database must also pass as one of this
      // program's before it is saved, and otherwise the wizard stays open.
      const bool valid = Tovin.ValidateApplicationDatabase(*conn);
      conn->Close();
      return valid;
    }
    case scMigrate: {
      if (SQLMigrateFile.empty()) Refuse(20);
      if (Trimmed(edtSQLMigrateUser).empty()) Refuse(22, edtSQLMigrateUser);
      // The source file and its administrator are checked before the new name, and all checks come
      // before the migration call, which does the work on the server.
      if (!Tovin.CheckAppAdminPasswordForAccessDB(SQLMigrateFile, Trimmed(edtSQLMigrateUser),
                                                  edtSQLMigratePassword->Text())) {
        Refuse(21, edtSQLMigratePassword);
      }
      const std::string name = Trimmed(edtSQLMigrateName);
      if (name.empty()) Refuse(9, edtSQLMigrateName);
      if (!IsValidDatabaseName(name)) Refuse(23, edtSQLMigrateName);
      Settings.Description = Trimmed(edtSQLDescription);
      Settings.DatabaseName = name;
      return Tovin.MigrateAccessToSQL(name, Settings.Persist_Security_Info, Settings.ServerName,
                                      Settings.SQLUsr, Settings.SQlpasswrd, SQLMigrateFile, Settings,
                                      edtSQLMigratePassword->Text());
    }
    default:
      return true;
  }
}

void TSelectNewConnectionForm::Saved() {
  // Saving comes first: if it fails, the click ends here, the ini file keeps its value and the
  // wizard stays open with its settings.
  if (!Settings.SaveDBSettings()) {
    RefuseText("The connection could not be saved.", "تعذر حفظ الاتصال.");
  }
  // Skipped for an empty name, so an existing entry is not overwritten with nothing.
  if (!Settings.DatabaseName.empty()) lib::WriteIni("Connection", "DataSource", Settings.DatabaseName);
  core::WriteLog("Connection " + Settings.DatabaseName + " saved by the connection wizard");
  Close(web::mrOk);
  // The session connects at its next start; the user reads the result first.
  web::Session& session = owner();
  // The callback captures the session and not the form, which is already closed at this point. The
  // restart waits until the message has been answered.
  session.ShowMessage(web::Text{.en = DBDQLFx.GetStrE(kDatabaseReady), .ar = DBDQLFx.GetStrA(kDatabaseReady)},
                      [&session] { session.RestartSession(); });
}

}  // namespace admin
