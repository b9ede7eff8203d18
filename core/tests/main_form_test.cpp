/*
 * Drives the main form through simulated browser sessions over one SQLite database and one
 * application folder per test. The fixture stands in for the services the form calls: it connects
 * the database, logs in the prepared user and, on request, replaces the screens with recorders
 * that append to opened. A test sets user and rights before it clicks btnLogin, because the login
 * provider copies them into the session's main module at that moment. From there a click on a
 * section button shows its panel, and a click on a panel button passes the rights checks and
 * reaches an opener. Openers and providers are registered outside the fixture and point back into
 * it, so each test ends by removing them.
 */
#include "core/main_form.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/screen_rights.h"
#include "core/service_openers.h"
#include "core/start_form.h"
#include "core/uni_main_module.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/panel.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

// Every screen button of the five panels and the opener it must reach.
struct Route {
  // The section button to click first: the panel that holds the screen button stays hidden until
  // then, and the driver refuses clicks on hidden controls.
  const char* section;
  const char* button;
  // The text expected in opened. For a service with an argument it is the name plus the value
  // passed, so ShowCashDeposit called with 0 is recorded as ShowCashDeposit:0.
  const char* opener;
};
const Route kRoutes[] = {
    {"btnc_Setupdata", "btncOptions", "OpenGeneralSettings"},
    {"btnc_Setupdata", "btncUsers", "OpenGroupsUsersSec"},
    {"btnc_Setupdata", "btncLists", "OpenSetupList"},
    {"btnc_Setupdata", "btn_clinics", "OpenListClinic"},
    {"btnc_Setupdata", "btn__doctors", "OpenListDoctors"},
    {"btnc_Setupdata", "btn_Master_Medical", "OpenListProc_a"},
    {"btnc_Setupdata", "btn_Detail_Medical", "OpenListProc_b"},
    {"btnc_Setupdata", "btn_Files_Categories", "OpenListFileTypes"},
    {"btnc_Setupdata", "btn_Creditscards", "OpenListCreditCard"},
    {"btnc_Setupdata", "btn_ListNational", "OpenListNational"},
    {"btnc_Setupdata", "btn_ContractedCompanies", "OpenListCompany"},
    {"btnc_Setupdata", "btn_InsuranceCompanies", "OpenListIC"},
    {"btnc_Setupdata", "btn_PatientsFiles", "ShowCustList"},
    {"btnc_Setupdata", "btn_TestItemType", "OpenTestItemType"},
    {"btnc_Setupdata", "btn_CinicalanalysisDetails", "OpenLabsTestsitemsDetails"},
    {"btnc_Setupdata", "btn_Normalclasses", "ListNormalClasses"},
    {"btnc_Setupdata", "btn_Technicallist", "OpenListTechnical"},
    {"btnc_Setupdata", "x60ColorButton2", "ListDetalTechnical"},
    {"btnc_Setupdata", "x60ColorButton5", "TeethList"},
    {"btnc_Setupdata", "x60ColorButton6", "ListDetalLab"},
    {"btnc_Setupdata", "x60ColorButton1", "ListDiagnosisCode"},
    {"btnc_Transactions", "btn_FrontDesk", "ShowFrontDesk"},
    {"btnc_Transactions", "btn_AnalysisFrontDesk", "ShowAnalysisFrontDesk"},
    {"btnc_Transactions", "btn_Reservations", "ShowReservationsDay"},
    {"btnc_Transactions", "btn_Followup_Today", "ShowFollowupToday"},
    {"btnc_Transactions", "btn_Remainingreceivables", "ShowRemainingReceivables"},
    {"btnc_Transactions", "btnPatHistory", "ShowPatHistory"},
    {"btnc_Transactions", "btnc_DoctorsFrontDesk", "ShowDoctorWaitingList"},
    {"btnc_Transactions", "btnc_AnalysisFrontDesk", "ShowAnalysisWaitingList"},
    {"btnc_Transactions", "x60ColorButton4", "LoadTeethTransactions"},
    {"btnc_Transactions", "btnc_Sender", "OpenMailSender"},
    {"btn_Financials", "btn_PatientCollecting", "ShowNewVoucherCollect"},
    {"btn_Financials", "btn_PatientOutlay", "ShowNewVoucherOutlay"},
    {"btn_Financials", "btn_PatientAdjust", "ShowNewVoucherAdjust"},
    {"btn_Financials", "btn_Cashdeposit", "ShowCashDeposit:0"},
    {"btn_Financials", "btn_CashdRAW", "ShowCashDraw:0"},
    {"btn_Financials", "btn_Dailytransactions", "ShowDailyTrans"},
    {"btn_Financials", "btn_CompanyClaimForm", "SelectClaimType"},
    {"btnc_Systemcontrol", "btncAbout", "ShowAboutBox"},
    {"btnc_Systemcontrol", "btn_Recalculatecustomeledger", "RecalculateCustLedger:-1"},
    {"btnc_Utils", "BtnFixAranic", "ResetFixedLists"},
};

// The routes reached through services that take arguments, recorded by their providers.
const std::set<std::string> kServiceRoutes = {"ShowCashDeposit:0", "ShowCashDraw:0", "SelectClaimType",
                                              "RecalculateCustLedger:-1", "ResetFixedLists"};

// The database, the folder and the recorders are shared by all sessions of a test, so what one
// TestDriver stores, such as a setting or the language, is there for the next one.
class MainFormTest : public testing::Test {
 protected:
  void SetUp() override {
    // The table must exist before the first session starts, because the first show of the form
    // reads the settings and inserts their rows. The key allows one value per setting, department
    // and user.
    database.conn().Execute(
        "CREATE TABLE Settings (Setting_id INTEGER NOT NULL, Setting_name VARCHAR(50), Setting_value "
        "VARCHAR(128), Dept_ID INTEGER DEFAULT 0 NOT NULL, User_ID INTEGER DEFAULT 0 NOT NULL, "
        "PRIMARY KEY (Setting_id, Dept_ID, User_ID))");
    // Each session opens its own connection to the same test database. The counter shows whether
    // the form asks for a connection again on a later show.
    Provide(ConnectDatabase, [this] {
      auto* module = UniMainModule();
      module->Conn.ConnectionParams = database.params();
      module->Conn.Open();
      ++connects;
    });
    // The login form of the administration: here it logs the prepared user in at once.
    Provide(ShowLogin, [this](std::function<void(int)> done) {
      auto* module = UniMainModule();
      // User id 0 stands for nobody: the module is left untouched and the callback gets mrCancel,
      // which is how a test plays a cancelled login.
      if (user.User_id != 0) {
        module->UserInfo = user;
        module->ScreenRights = rights;
      }
      // The callback comes last, so that the form finds the user and the rights already in the
      // module when it reacts to mrOk.
      done(user.User_id != 0 ? web::mrOk : web::mrCancel);
    });
  }
  void TearDown() override {
    // The recorders hold a pointer to this fixture and must not stay registered after it is gone.
    // The loop runs for all tests, so it also passes names that were not registered, such as
    // ShowCashDeposit:0, which is only recorded text.
    for (const auto& r : kRoutes) UnregisterOpener(r.opener);
    for (const char* name : {"ShowReportCatalogue", "CompanyClaimForm", "SendWaseelRequest"})
      UnregisterOpener(name);
    Withdraw(ConnectDatabase);
    Withdraw(ShowLogin);
    Withdraw(ShowCashDeposit);
    Withdraw(ShowCashDraw);
    Withdraw(SelectClaimType);
    Withdraw(RecalculateCustLedger);
    Withdraw(ResetFixedLists);
    // Provided by the daily mail test with a reference to a local counter, so it must not remain
    // for the tests that follow.
    Withdraw(RunAutomaticMail);
  }

  // The server's own session hooks: the main form is the first page.
  web::WebConfig Config() const {
    // A new configuration is built for each driver over the same application folder. That is how a
    // language stored by one session becomes the language in which the next one starts.
    web::WebConfig c;
    c.programFolder = app.dir();
    c.sessionFilesRoot = app.dir() / "temp";
    ConfigureSessions(c);
    return c;
  }
  // Call this only in tests that look at opened. Without it the program's own openers stay in
  // place, and a click leads to their messages instead. The recorders are registered with no check
  // of their own, so a refusal seen with them comes from elsewhere in the path.
  void RecordEveryOpener() {
    for (const auto& r : kRoutes) {
      // Routes to services with arguments are skipped here, because the form calls those through
      // their providers. The providers below record them under the same texts.
      if (!kServiceRoutes.count(r.opener))
        RegisterOpener(r.opener, ServiceCheck::None, "",
                       [this, name = std::string(r.opener)] { opened.push_back(name); });
    }
    // These screens have no row in kRoutes: the first is opened by the reports section button
    // itself, the other two by the claim type chosen. The captured pointer stays valid because it
    // points to a string literal.
    for (const char* name : {"ShowReportCatalogue", "CompanyClaimForm", "SendWaseelRequest"}) {
      RegisterOpener(name, ServiceCheck::None, "", [this, name] { opened.push_back(name); });
    }
    // The argument is part of the recorded text, so a route with the wrong value fails just as one
    // with the wrong screen would.
    Provide(ShowCashDeposit,
            [this](int32_t id) { opened.push_back("ShowCashDeposit:" + std::to_string(id)); });
    Provide(ShowCashDraw, [this](int32_t id) { opened.push_back("ShowCashDraw:" + std::to_string(id)); });
    // Answers at once with the values the test has set. It records itself before calling done, so
    // in opened the selection comes first and the claim screen it leads to second.
    Provide(SelectClaimType, [this](std::function<void(int, int)> done) {
      opened.push_back("SelectClaimType");
      done(claimResult, claimType);
    });
    // The result true reports success, after which the form shows its closing message.
    Provide(RecalculateCustLedger, [this](int64_t id) {
      opened.push_back("RecalculateCustLedger:" + std::to_string(id));
      return true;
    });
    Provide(ResetFixedLists, [this](db::Connection&) { opened.push_back("ResetFixedLists"); });
  }
  // The group goes into Parent_ID. The tests use group 3 for an ordinary user and
  // kAdministratorsGroupId for an administrator.
  static TzSecUserInfo User(int32_t id, const char* name, int32_t group) {
    TzSecUserInfo u;
    u.User_id = id;
    u.User_name = name;
    u.Parent_ID = group;
    return u;
  }
  // Takes effect at the next click on btnLogin, not in a session already logged in. The rights
  // list stays empty: an administrator reaches the screens without entries in it.
  void Administrator() { user = User(2, "Admin", kAdministratorsGroupId); }
  // Needs a started session, because the form that was found is dereferenced without a check for
  // null.
  TMainForm& Form(web::TestDriver& d) { return *d.session().find<TMainForm>(); }

  coretest::AppFolder app;
  testdb::TestDatabase database{db::Engine::SQLite};
  TzSecUserInfo user;
  // Each entry is a screen key, two texts and four flags. The first flag is the Open right and the
  // third the Edit right.
  std::vector<TzSecUsersFormPreviliges> rights;
  // What was opened, in order. Tests with several steps clear it before each step, so that an
  // earlier screen cannot satisfy a later check.
  std::vector<std::string> opened;
  int connects = 0;
  // By default the claim selection is confirmed with type 0, so the claim button goes on to
  // CompanyClaimForm unless a test changes these.
  int claimResult = web::mrOk, claimType = 0;
};

// Follows the captions from an untouched database to one with firm data in both languages. The
// steps build on each other: the first session creates the settings rows that the later updates
// change.
TEST_F(MainFormTest, BeforeLoginInBothLanguages) {
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_NE(d.session().find<TMainForm>(), nullptr);
  EXPECT_EQ(d.dir(), "ltr");
  EXPECT_EQ(d.caption("xappName"), "Sorvaldi  Management System");
  EXPECT_EQ(d.caption("btnLogin"), "Log  in ");
  EXPECT_EQ(d.caption("UniSpeedButton1"), "عربى");
  // The firm's names have no English yet: the Arabic ones, marked, as every other name.
  EXPECT_EQ(d.caption("xFirmName"), "\u200Eإسم المنشأة (Arabic)");
  // A caption is the label followed by the value. In an English session an Arabic value is
  // preceded by the left-to-right mark U+200E, which keeps the surrounding text in its order, and
  // followed by the note in brackets.
  EXPECT_EQ(d.caption("Adress"), "Adress :\u200Eالعنوان (Arabic)");
  EXPECT_EQ(d.caption("xFirmName2"), "Firm name :\u200Eإسم المنشأة (Arabic)");
  EXPECT_FALSE(d.visible("PF1"));
  for (const char* panel : {"scr2", "scr3", "scr4", "scr5", "Scf5"}) EXPECT_FALSE(d.visible(panel)) << panel;
  EXPECT_FALSE(d.click("btnc_Setupdata"));  // the browser cannot reach a hidden section
  EXPECT_EQ(connects, 1);
  // The first show connected and loaded the settings of user 0 (creating their rows).
  EXPECT_GT(database.conn().Query("SELECT COUNT(*) FROM Settings").rows[0][0].AsInt(), 100);

  // A second show of the form does not connect again.
  d.run([&] { Form(d).Show(); });
  EXPECT_EQ(connects, 1);

  // An update is enough here because the first session has already inserted the row. On an empty
  // table it would change nothing and the Arabic caption below would fail.
  database.conn().Execute("UPDATE Settings SET Setting_value = 'Dar Al Shifa' WHERE Setting_id = 100");
  app.setLanguage(true);
  // The language is taken up when a session starts, so the change needs a new driver; the first
  // one would stay English.
  web::TestDriver ar(Config());
  ar.startSession();
  EXPECT_EQ(ar.dir(), "rtl");
  EXPECT_EQ(ar.caption("xappName"), "نظام حسابات المرضى والعيادات");
  EXPECT_EQ(ar.caption("btnLogin"), "دخول ");
  EXPECT_EQ(ar.caption("UniSpeedButton1"), "English");
  EXPECT_EQ(ar.caption("xFirmName2"), "اسم الشركة :Dar Al Shifa");
  // This setting was not changed, so the value shown after the label is the one the first session
  // created. An Arabic session shows it without mark or note.
  EXPECT_EQ(ar.caption("Phone"), "الهاتف :الهاتف");
  EXPECT_FALSE(ar.visible("PF1"));

  // Given in English, the firm's name and address are what an English session shows; the Arabic session
  // keeps the Arabic ones.
  for (auto [id, value] : {std::pair{100, "دار الشفاء"}, {300, "Dar Al Shifa"}, {101, "Riyadh الرياض"}})
    database.conn().Execute("UPDATE Settings SET Setting_value = ? WHERE Setting_id = ?", db::Row{value, id});
  // The firm's name has one setting per language, 100 for Arabic and 300 for English. The address
  // has both in setting 101, and each session shows its own part: from "Riyadh الرياض" the English
  // caption takes Riyadh and the Arabic one الرياض.
  for (bool arabic : {false, true}) {
    app.setLanguage(arabic);
    web::TestDriver s(Config());
    s.startSession();
    EXPECT_EQ(s.caption("xFirmName"), arabic ? "دار الشفاء" : "Dar Al Shifa");
    EXPECT_EQ(s.caption("Adress"), arabic ? "العنوان :الرياض" : "Adress :Riyadh");
  }
}

TEST_F(MainFormTest, LoginShowsTheUserAndTheSectionBar) {
  for (bool arabic : {false, true}) {
    app.setLanguage(arabic);
    web::TestDriver d(Config());
    d.startSession();
    // Clears the user left by the previous pass. Otherwise the second pass would log Layla in
    // where a cancelled login is expected.
    user = {};
    ASSERT_TRUE(d.click("btnLogin"));  // cancelled
    EXPECT_EQ(d.caption("xLogedin"), "");
    EXPECT_FALSE(d.visible("PF1"));

    user = User(7, "Layla", 3);
    ASSERT_TRUE(d.click("btnLogin"));
    EXPECT_EQ(d.caption("xLogedin"), arabic ? "تم دخول المستخدم :Layla" : "User logged in :Layla");
    EXPECT_TRUE(d.visible("PF1"));
    EXPECT_EQ(d.caption("btnc_Setupdata"), arabic ? "التجهيز" : "Setup data");
    EXPECT_FALSE(d.visible("btnc_Utils"));  // the database utilities are the administrators'
    EXPECT_FALSE(d.visible("btnLogin"));
  }

  // The employee login names the employee by number.
  Provide(ShowLogin, [](std::function<void(int)> done) {
    auto* module = UniMainModule();
    module->EmployeeLogin = true;
    // FromUnits takes whole units, so 1042 appears in the caption as 1042 and not as a fraction of
    // it.
    module->SecEmp.Emp_ID = db::Currency::FromUnits(1042);
    done(web::mrOk);
  });
  // The last pass of the loop left the application folder set to Arabic, which is why this
  // session's caption is expected in Arabic.
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_TRUE(d.click("btnLogin"));
  EXPECT_EQ(d.caption("xLogedin"), "تم دخول الموظف :1042");
}

TEST_F(MainFormTest, EachSectionShowsItsPanelAndButtons) {
  // Panel buttons are hidden from users without the right to their screen. Only as an
  // administrator can the test expect all of them to be visible.
  Administrator();
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_TRUE(d.click("btnLogin"));
  // Maps a section button to its panel and the number of buttons on it. The number counts all
  // buttons of the panel, not just those in kRoutes: scr2 has 21 in both, while Scf5 has 10 and
  // only 7 routes.
  const std::map<std::string, std::pair<std::string, size_t>> sections = {{"btnc_Setupdata", {"scr2", 21}},
                                                                          {"btnc_Transactions", {"scr3", 10}},
                                                                          {"btn_Financials", {"Scf5", 10}},
                                                                          {"btnc_Systemcontrol", {"scr4", 3}},
                                                                          {"btnc_Utils", {"scr5", 3}}};
  for (const auto& [button, panel] : sections) {
    ASSERT_TRUE(d.click(button)) << button;
    // Checks the whole set after each click, so that a panel left open by the previous section is
    // noticed as well as one that fails to open.
    for (const auto& [other, otherPanel] : sections) {
      EXPECT_EQ(d.visible(otherPanel.first), other == button) << button << " " << otherPanel.first;
    }
    auto buttons = Form(d).PanelButtons(Form(d).findAs<web::Panel>(panel.first));
    EXPECT_EQ(buttons.size(), panel.second) << panel.first;
    for (auto* b : buttons) EXPECT_TRUE(d.visible(b->name())) << b->name();
  }
  // Needed only from here on: the section buttons above show panels and open no screen, while the
  // reports button opens its catalogue directly.
  RecordEveryOpener();
  ASSERT_TRUE(d.click("btnc_Reports"));
  for (const char* p : {"scr2", "scr3", "scr4", "scr5", "Scf5"}) EXPECT_FALSE(d.visible(p));
  EXPECT_EQ(opened, std::vector<std::string>{"ShowReportCatalogue"});
}

TEST_F(MainFormTest, EveryScreenButtonReachesItsOpener) {
  Administrator();
  RecordEveryOpener();
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_TRUE(d.click("btnLogin"));
  for (const auto& r : kRoutes) {
    opened.clear();
    // The section is opened again for each route, because choosing a screen hides the panel.
    // Without this the next click would be refused as one on a hidden button.
    ASSERT_TRUE(d.click(r.section)) << r.section;
    ASSERT_TRUE(d.click(r.button)) << r.button << ": " << d.lastRejection();
    while (!d.boxes().empty()) d.answer(d.boxes()[0].buttons.at(0));  // Yes to confirmations, OK
    // Comes after the message boxes are answered, since a route that asks for confirmation, such
    // as the ledger recalculation, records nothing before the Yes.
    ASSERT_FALSE(opened.empty()) << r.button;
    // Only the first entry is compared because a route may go further: the claim button records
    // SelectClaimType and then CompanyClaimForm.
    EXPECT_EQ(opened.front(), r.opener) << r.button;
    EXPECT_FALSE(d.visible(Form(d).findAs<web::Button>(r.button)->parent()->name())) << r.button;
  }
}

// RecordEveryOpener is left out here so that the program's own openers answer, with their rights
// checks and messages.
TEST_F(MainFormTest, UnbuiltScreensCheckRightsThenSayTheyAreNotAvailable) {
  user = User(7, "Layla", 3);
  rights = {{"Front_Desk", "", "", true, false, false, false}};
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_TRUE(d.click("btnLogin"));
  ASSERT_TRUE(d.click("btnc_Transactions"));
  ASSERT_TRUE(d.click("btn_FrontDesk"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The screen \"Front desk operations\" is not available yet in this version.");
  d.answer(web::mrOk);
  // Buttons not granted are hidden, yet a click that still arrives (a stale page) meets the opener's check.
  const std::pair<const char*, const char*> refused[] = {
      {"btn_Reservations", "You do not have permission to do this task"},
      {"btn_Cashdeposit", "You have no premission to do this task"}};
  for (const auto& [button, message] : refused) {
    // Visible is the button's own flag, whatever the state of the panel around it.
    EXPECT_FALSE(Form(d).findAs<web::Button>(button)->Visible()) << button;
    // Calls Click on the server's object directly. A click through the driver would be refused
    // because the button is hidden, and the opener's check would not be reached.
    d.run([&] { Form(d).findAs<web::Button>(button)->Click(); });
    ASSERT_EQ(d.boxes().size(), 1u) << button;
    // The two openers word their refusal differently, so each text is compared exactly as it is
    // shown.
    EXPECT_EQ(d.boxes()[0].text, message);
    d.answer(web::mrOk);
  }
}

TEST_F(MainFormTest, AUserSeesOnlyTheScreenButtonsTheyMayOpen) {
  user = User(7, "Layla", 3);
  // Open rights on a few screens; an entry with every right but Open does not show its button.
  rights = {{"Group_Sec", "", "", true, false, false, false},
            {"Front_Desk", "", "", true, false, false, false},
            {"Teeth_List", "", "", true, false, false, false},
            {"List_Company", "", "", true, false, false, false},
            {"Cash_Deposit", "", "", true, false, false, false},
            {"Options_Edit", "", "", true, false, false, false},
            {"Voucher_Collect", "", "", false, true, true, true}};
  // The buttons whose screens check an Open right this user lacks.
  const std::set<std::string> hidden = {"btncLists",
                                        "btn_PatientsFiles",
                                        "btn_Creditscards",
                                        "btn_InsuranceCompanies",
                                        "btn_TestItemType",
                                        "btn_Normalclasses",
                                        "btn_AnalysisFrontDesk",
                                        "btn_Reservations",
                                        "btn_Remainingreceivables",
                                        "btnPatHistory",
                                        "btnc_DoctorsFrontDesk",
                                        "btnc_AnalysisFrontDesk",
                                        "x60ColorButton4",
                                        "btnc_Sender",
                                        "btn_PatientCollecting",
                                        "btn_PatientOutlay",
                                        "btn_PatientAdjust",
                                        "btn_Dailytransactions"};
  web::TestDriver d(Config());
  d.startSession();
  // Rights are applied to the buttons at login, so before it each button's own flag is still on,
  // although the panels that hold them are hidden.
  for (const auto& r : kRoutes)
    EXPECT_TRUE(Form(d).findAs<web::Button>(r.button)->Visible()) << "before login";
  ASSERT_TRUE(d.click("btnLogin"));
  for (const auto& r : kRoutes) {
    // This section is closed to the user as a whole, which is checked below through its section
    // button.
    if (std::string(r.section) == "btnc_Utils") continue;
    // The count is 1 for a name in the set and 0 otherwise: btncLists is in it and must be hidden,
    // btncUsers is not and must be visible.
    EXPECT_EQ(Form(d).findAs<web::Button>(r.button)->Visible(), !hidden.count(r.button)) << r.button;
  }
  for (const char* section : {"btnc_Setupdata", "btnc_Transactions", "btn_Financials", "btnc_Reports",
                              "btnc_Systemcontrol", "UniImage1"}) {
    EXPECT_TRUE(d.visible(section)) << section;
  }
  EXPECT_FALSE(d.visible("btnc_Utils"));
  // A granted button opens its screen.
  RecordEveryOpener();
  ASSERT_TRUE(d.click("btnc_Setupdata"));
  ASSERT_TRUE(d.click("btn_ContractedCompanies"));
  // The List_Company entry carries the Open right, so both the button and the check behind it let
  // this screen through.
  EXPECT_EQ(opened, std::vector<std::string>{"OpenListCompany"});
  // The screens whose own openers name no right keep their buttons, and the registry still refuses them
  // before the screen's opener runs.
  for (const char* button : {"btn_clinics", "btn__doctors", "btn_Master_Medical", "btn_Detail_Medical",
                             "btn_Files_Categories", "btn_ListNational", "btn_CinicalanalysisDetails",
                             "btn_Technicallist", "x60ColorButton2", "x60ColorButton6", "x60ColorButton1"}) {
    // Emptied first, because the granted screen above has left its name in it and the check at the
    // end expects that nothing was opened.
    opened.clear();
    ASSERT_TRUE(d.click("btnc_Setupdata"));
    ASSERT_TRUE(d.click(button)) << button;
    ASSERT_EQ(d.boxes().size(), 1u) << button;
    EXPECT_EQ(d.boxes()[0].text, "You do not have permission to do this task") << button;
    d.answer(web::mrOk);
    // The recorders carry no check, so an empty list together with the message shows that the
    // refusal came before the opener was called.
    EXPECT_TRUE(opened.empty()) << button;
  }
}

TEST_F(MainFormTest, ConditionsOfSomeButtons) {
  user = User(7, "Layla", 3);
  // The ledger key has each flag but Edit, so the refusal further down can only come from that
  // one. It must stay the first entry, because the test later changes it by index.
  rights = {{"Recalculatecustomerledger", "", "", true, true, false, true},
            {"Pat_History", "", "", true, false, false, false},
            {"Company_Claim", "", "", true, false, false, false},
            {"Waseel_Navigator", "", "", true, false, false, false}};
  RecordEveryOpener();
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_TRUE(d.click("btnLogin"));

  // Patient history only when the setting is on.
  d.run([] { UniMainModule()->SetupData.ShowPatientHistory = false; });
  ASSERT_TRUE(d.click("btnc_Transactions"));
  ASSERT_TRUE(d.click("btnPatHistory"));
  // The user holds the Open right for the patient history, so here only the setting keeps it
  // closed.
  EXPECT_TRUE(opened.empty());

  // The claim type decides what opens.
  const std::pair<int, const char*> claims[] = {
      {0, "CompanyClaimForm"}, {1, nullptr}, {-1, nullptr}, {2, "SendWaseelRequest"}};
  // Type 0 opens the claim form and type 2 the request; 1 and -1 open nothing. A null name
  // therefore means that only the selection itself is recorded.
  for (const auto& [type, expected] : claims) {
    opened.clear();
    claimType = type;
    ASSERT_TRUE(d.click("btn_Financials"));
    ASSERT_TRUE(d.click("btn_CompanyClaimForm"));
    std::vector<std::string> want = {"SelectClaimType"};
    if (expected) want.push_back(expected);
    EXPECT_EQ(opened, want) << type;
  }
  opened.clear();
  // Type 0 would open the claim form if it were confirmed, so this shows that the cancelled result
  // alone stops it.
  claimResult = web::mrCancel;
  claimType = 0;
  ASSERT_TRUE(d.click("btn_Financials"));
  ASSERT_TRUE(d.click("btn_CompanyClaimForm"));
  EXPECT_EQ(opened, std::vector<std::string>{"SelectClaimType"});

  // The ledger recalculation needs the Edit right of its key: silently nothing without it.
  opened.clear();
  ASSERT_TRUE(d.click("btnc_Systemcontrol"));
  ASSERT_TRUE(d.click("btn_Recalculatecustomeledger"));
  EXPECT_TRUE(d.boxes().empty());
  EXPECT_TRUE(opened.empty());
  // Changes the rights of the running session. The next click sees the change without a new login,
  // because the check reads the module's list each time.
  d.run([] { UniMainModule()->ScreenRights[0].CanEdit = true; });
  ASSERT_TRUE(d.click("btnc_Systemcontrol"));
  ASSERT_TRUE(d.click("btn_Recalculatecustomeledger"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Customer(s) ledger will be recalculated.");
  d.answer(web::mrNo);
  // The confirmation is asked before the service is called, so after No the recorder has seen
  // nothing.
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(d.click("btnc_Systemcontrol"));
  ASSERT_TRUE(d.click("btn_Recalculatecustomeledger"));
  d.answer(web::mrYes);
  // After Yes the service runs first, and the success message follows because the recorder
  // returned true.
  EXPECT_EQ(opened, std::vector<std::string>{"RecalculateCustLedger:-1"});
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The customers' ledgers have been recalculated.");
}

TEST_F(MainFormTest, DatabaseRepairHonoursBothAnswers) {
  Administrator();
  web::TestDriver d(Config());
  d.startSession();
  ASSERT_TRUE(d.click("btnLogin"));
  // The second question has two valid answers, and both carry the repair through to its closing
  // message. Only No to the first question ends it.
  for (int second : {web::mrYes, web::mrNo}) {
    // The handler is called on the form directly, inside the session, so this test covers its
    // questions and not the way to its button.
    d.run([&] { Form(d).RepairDatabaseClick(); });
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "Database will be repaired");
    d.answer(web::mrYes);
    // Still one box: answering the first question closes it and opens the next. The same holds for
    // the closing message.
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "All post will be canceled ");
    d.answer(second);
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "Process done") << second;
    d.answer(web::mrOk);
  }
  // No: nothing at all.
  d.run([&] { Form(d).RepairDatabaseClick(); });
  d.answer(web::mrNo);
  EXPECT_TRUE(d.boxes().empty());
}

TEST_F(MainFormTest, LanguageSwitchRestartsTheSessionInTheOtherLanguage) {
  web::TestDriver d(Config());
  d.startSession();
  // Nobody is logged in, so there is nothing to lose and the session restarts without a question.
  ASSERT_TRUE(d.click("UniSpeedButton1"));
  EXPECT_TRUE(d.restarted());
  // The restarted session has ended. A new driver plays the page that the browser loads next and
  // shows that the choice of language was stored outside the session.
  web::TestDriver again(Config());
  again.startSession();
  EXPECT_EQ(again.dir(), "rtl");
  EXPECT_EQ(again.caption("UniSpeedButton1"), "English");
  ASSERT_TRUE(again.click("UniSpeedButton1"));
  EXPECT_TRUE(again.restarted());
  web::TestDriver third(Config());
  third.startSession();
  EXPECT_EQ(third.dir(), "ltr");

  // Log off restarts too.
  web::TestDriver fourth(Config());
  // Setting the user after the driver is built is early enough, because the login provider reads
  // it only when btnLogin is clicked. The sessions below use the same user.
  Administrator();
  fourth.startSession();
  ASSERT_TRUE(fourth.click("btnLogin"));
  ASSERT_TRUE(fourth.click("UniImage1"));
  EXPECT_TRUE(fourth.restarted());

  // Logged in, the switch asks first, in the session's language: No keeps the user and the screens.
  web::TestDriver fifth(Config());
  fifth.startSession();
  ASSERT_TRUE(fifth.click("btnLogin"));
  ASSERT_TRUE(fifth.click("UniSpeedButton1"));
  ASSERT_EQ(fifth.boxes().size(), 1u);
  EXPECT_EQ(fifth.boxes()[0].text,
            "Changing the language logs you off and closes every open screen; what is not saved is lost. "
            "Change the language?");
  // No is the default, so accepting the box as it stands keeps the session and its open screens.
  EXPECT_EQ(fifth.boxes()[0].defaultButton, web::mrNo);
  ASSERT_TRUE(fifth.answer(web::mrNo));
  EXPECT_FALSE(fifth.restarted());
  EXPECT_EQ(fifth.dir(), "ltr");
  EXPECT_TRUE(fifth.visible("PF1"));
  // The same question is asked again after a No, and this time Yes restarts the session just as
  // the switch without a login does.
  ASSERT_TRUE(fifth.click("UniSpeedButton1"));
  ASSERT_TRUE(fifth.answer(web::mrYes));
  EXPECT_TRUE(fifth.restarted());
  web::TestDriver sixth(Config());
  sixth.startSession();
  EXPECT_EQ(sixth.dir(), "rtl");
}

TEST_F(MainFormTest, TheDailyMailRunsOncePerServer) {
  // Inserted before the first session, so that its first show loads these values instead of
  // creating the rows itself.
  database.conn().Execute(
      "INSERT INTO Settings (Setting_id, Dept_ID, User_ID, Setting_value) VALUES (252, 0, 0, 'True'), "
      "(261, 0, 0, '00:00')");
  int runs = 0;
  Provide(RunAutomaticMail, [&] { ++runs; });
  web::TestDriver first(Config());
  first.startSession();
  // Built from the first driver and not from a new configuration, so that both sessions belong to
  // one server. The limit of one run is only tested if they do.
  web::TestDriver second(first);
  second.startSession("10.0.0.2");
  ASSERT_TRUE(first.tick("Timer1"));  // before login: the day stays free
  EXPECT_EQ(runs, 0);
  // Setting 251 keeps the day of the last automatic mail. It is still 0, so the tick before login
  // has not used up the day, and a later tick can send.
  EXPECT_EQ(
      database.conn().Query("SELECT Setting_value FROM Settings WHERE Setting_id = 251").rows[0][0].AsText(),
      "0");

  Administrator();
  ASSERT_TRUE(first.click("btnLogin"));
  ASSERT_TRUE(second.click("btnLogin"));
  // The second session sends and the first follows with two more ticks: three ticks, one run. The
  // first session loaded its settings before the mail went out, so its own old copy of the date
  // must not be enough to make it send again.
  ASSERT_TRUE(second.tick("Timer1"));
  ASSERT_TRUE(first.tick("Timer1"));
  ASSERT_TRUE(first.tick("Timer1"));
  EXPECT_EQ(runs, 1);
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  EXPECT_EQ(
      database.conn().Query("SELECT Setting_value FROM Settings WHERE Setting_id = 251").rows[0][0].AsText(),
      std::to_string(today));
  // The session that did not send must also hold today's date afterwards, in step with the stored
  // row.
  first.run([&] { EXPECT_EQ(UniMainModule()->SetupData.AutoMailSendLastDate, today); });
}

}  // namespace
}  // namespace core
