/*
 * Drives the general options screen through a simulated browser against a clinic database and
 * checks what the page shows, what Ok stores and what is refused. A typical test fills the
 * settings rows with StoreSample, logs in with StartSession, shows the screen with Open, and types
 * and clicks through the driver. It then reads the rows back with Stored or RawValue over the
 * fixture's own connection, so the result does not rest on what the session remembers. The secret
 * store and the screen are registered in SetUp, before a session can open the form.
 */
#include "administration/general_options_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "administration/register_general_options.h"
#include "administration/secret_store.h"
#include "core/app_settings.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database_test.h"

namespace {

// All four differ, so a failed search or comparison tells which password was mixed up or shown.
const std::string kMailSecret = "Mail-Secret-4711";
const std::string kSmsSecret = "Sms-Secret-0815";
const std::string kWaseelSecret = "Waseel-Secret-2002";
const std::string kSharePointSecret = "Sp-Secret-3131";

// A browser session on a fresh clinic database of each engine, its user logged in as chosen by the test.
class GeneralOptionsTest : public admintest::ClinicDatabaseTest {
 protected:
  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    if (IsSkipped()) return;
    // The key file is put in this test's own folder before the store is registered and before the
    // first password is written.
    admin::SetSecretKeyFile(app.path() + "Sorvaldinet.key");
    admin::RegisterSecretStore();
    admin::RegisterGeneralOptionsScreen();
  }
  void TearDown() override {
    // The main module belongs to the session, so its connection can only be reached inside run().
    // It is closed before the driver goes, and both are finished before the base class clears up
    // the database. The driver is null when the test was skipped or started no session.
    if (driver) driver->run([] { core::UniMainModule()->Conn.Close(); });
    driver.reset();
    // Takes back the opener that SetUp registered, so it does not outlive the test.
    core::Withdraw(core::OpenGeneralSettings);
    ClinicDatabaseTest::TearDown();
  }

  // userId 0: nobody logged in; group 1 is the administrators' group.
  void StartSession(bool arabic, int userId = 2, int groupId = 1,
                    std::vector<core::TzSecUsersFormPreviliges> rights = {}) {
    // A second call within a test replaces the running session, which lets one test go through
    // both languages or several users on the same stored rows.
    if (driver) TearDownSession();
    app.setLanguage(arabic);
    driver = std::make_unique<web::TestDriver>(app.config());
    driver->startSession();
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      // The login is written straight into the main module instead of going through a login
      // screen. The defaults, user 2 in group 1, make an administrator, so a test that is not
      // about rights is not stopped by them.
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = userId;
      m->UserInfo.Parent_ID = groupId;
      m->UserInfo.User_name = "tester";
      m->ScreenRights = rights;
    });
  }
  void TearDownSession() {
    driver->run([] { core::UniMainModule()->Conn.Close(); });
    driver.reset();
  }
  void Open() {
    driver->run([] { core::OpenGeneralSettings(); });
  }
  // The form is known by its caption, in either language, so a changed caption must be changed
  // here too, or every check for an open form fails.
  bool FormShown() {
    for (const auto& id : driver->formIds()) {
      std::string caption = driver->formCaption(id);
      if (caption == "Setup options" || caption == "خيارات الإعداد") return true;
    }
    return false;
  }
  // An index of -1 means that nothing is chosen and gives an empty string instead of reaching
  // outside the list.
  std::string ChosenItem(const std::string& combo) {
    int index = static_cast<int>(driver->prop(combo, "index").asInt());
    const web::Json items = driver->prop(combo, "items");
    return index < 0 ? "" : items.at(index).asString();
  }
  // What the server holds in a box: the typed text once an event carried it.
  std::string ServerText(const std::string& edit) {
    std::string text;
    driver->run(
        [&] { text = driver->session().get<admin::TSetupOptionGeneral>().findAs<web::Edit>(edit)->Text(); });
    return text;
  }
  // Returns the text of the last message box and answers all open boxes, each with its last
  // button, so the form can be used again afterwards. An empty result means that no box was open.
  // As the call clears the boxes, a second one in a row gives an empty string.
  std::string LastBox() {
    auto boxes = driver->boxes();
    std::string text = boxes.empty() ? "" : boxes.back().text;
    for (const auto& b : boxes) driver->answer(b.buttons.empty() ? web::mrOk : b.buttons.back());
    return text;
  }

  // Loads the rows afresh through the fixture's connection at each call, so it shows what was
  // really saved and not the session's SetupData.
  core::TAppSetupDataRec Stored() {
    core::TAppSetupDataRec data;
    core::LoadSettings(&conn(), 0, app.path(), data);
    return data;
  }
  template <class Change>
  void Store(Change change) {
    // Loads, changes and saves the full record, so fields that the change does not touch are
    // written back as they were.
    core::TAppSetupDataRec data = Stored();
    change(data);
    ASSERT_TRUE(core::SaveSettings(conn(), data));
  }
  // Reads the column as it stands, without LoadSettings in between; this is how a test tells a
  // sealed password from a clear one. A missing row and a null value both give an empty string.
  std::string RawValue(int id) {
    auto rows =
        conn()
            .Query("SELECT Setting_value FROM Settings WHERE Setting_id = ? AND User_ID = 0", db::Row{id})
            .rows;
    return rows.empty() || rows[0][0].IsNull() ? "" : rows[0][0].AsText();
  }
  // The tests repeat these values as their expectations, so a change here has to be followed
  // there. Fields that a test does not type into, such as Phone, serve to show that saving keeps
  // them.
  void StoreSample() {
    Store([](core::TAppSetupDataRec& d) {
      d.FirmInfo.FirmName = "عيادة الشفاء";
      d.FirmInfo.Phone = "0112345678";
      d.WarnDayInc = 7;
      d.RoundingNormalInvoice = 3;
      d.RoundingInsuranceInvoice = 8;
      d.SMSLang = 2;
      d.SMSAllow = true;
      d.SMSUserName = "clinic";
      d.Mail.Port = 2525;
      d.Mail.sendTime = "07:30";
      d.AllowMailSender = true;
      d.UseTax = true;
      d.Calculate_the_tax_on_the_price_after_deduction = true;
      d.One_ratio_for_all_services = true;
      d.Tax_Ratio = db::Currency::FromUnits(15);
      d.WaseelInfo.CRExpDate = 20270315;
      d.Mail.SenderPassword = kMailSecret;
      d.SMSPassword = kSmsSecret;
      d.WaseelInfo.Password = kWaseelSecret;
      d.SP_PASSWORD = kSharePointSecret;
    });
  }

  // Declared before the driver so that it is destroyed after it; the driver is built from this
  // folder's configuration.
  coretest::AppFolder app;
  std::unique_ptr<web::TestDriver> driver;
};

TEST_P(GeneralOptionsTest, ShowsTheStoredValuesInEitherLanguage) {
  StoreSample();
  for (bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    StartSession(arabic);
    Open();
    ASSERT_TRUE(FormShown()) << LastBox();
    EXPECT_EQ(driver->dir(), arabic ? "rtl" : "ltr");
    EXPECT_EQ(driver->caption("lbl_FirmName"), arabic ? "اسم المنشأة :" : "Firm name :");
    EXPECT_EQ(driver->text("FirmName"), "عيادة الشفاء");
    EXPECT_EQ(driver->text("Phone"), "0112345678");
    EXPECT_EQ(driver->text("WarnDayInc"), "7");
    EXPECT_EQ(driver->text("edtPort"), "2525");
    EXPECT_EQ(driver->text("FSendTime"), "07:30");
    EXPECT_EQ(driver->text("txtUserName"), "clinic");
    EXPECT_EQ(driver->text("CRExpDate"), "15/03/2027");
    // StoreSample does not set this folder, so the box shows the value that applies when the test
    // has stored none.
    EXPECT_EQ(driver->text("txtUpload_File_FolderName"), "Shared Documents");
    // The consultation group is always stored as the first group.
    EXPECT_EQ(ChosenItem("ConsultID"), arabic ? "1: الكشوفات" : "1: Consultation");
    // Rounding 3 and 8 are the fourth choice of each group; SMS language 2 is Arabic.
    EXPECT_EQ(driver->prop("rgNormalFractions", "index").asInt(), 3);
    EXPECT_EQ(driver->prop("rgInsuranceFractions", "index").asInt(), 3);
    EXPECT_EQ(driver->prop("rgSMSLang", "index").asInt(), 0);
    // Choice 1 is the tax after deduction, the flag set by StoreSample; choice 0 is the tax before
    // it, as the saving test shows.
    EXPECT_EQ(driver->prop("rgCalculateTax", "index").asInt(), 1);
    EXPECT_EQ(driver->prop("rgAffectTax", "index").asInt(), 2);
    // Compared as amounts, so it does not matter whether the box writes 15 or 15.00.
    EXPECT_EQ(*db::Currency::Parse(driver->text("txtTax_Ratio")), db::Currency::FromUnits(15));
    // The switches enable what follows them.
    EXPECT_TRUE(driver->enabled("pnlTax"));
    EXPECT_TRUE(driver->enabled("pnl1"));
    // The sample leaves SharePoint switched off, so this panel shows the other side of the rule.
    EXPECT_FALSE(driver->enabled("pnlSharePoint"));
    EXPECT_FALSE(driver->enabled("gbWaseel")) << "the provider data is shown, not edited";
  }
}

TEST_P(GeneralOptionsTest, TheCalendarIsFixedOnceVouchersExist) {
  StartSession(false);
  Open();
  // Both start with the opposite of what is expected, so a reading that never took place fails the
  // test.
  bool before = false, after = true;
  driver->run(
      [&] { before = driver->session().get<admin::TSetupOptionGeneral>().UseHijriCalender->Enabled(); });
  conn().Execute("INSERT INTO Vouchers (Trans_type, Trans_id, Trans_date) VALUES (1, 1, 20260101)");
  // The voucher was added while the form was open. Opening it again makes the second reading that
  // of a form which started with a voucher in the table.
  driver->closeTopForm();
  Open();
  driver->run(
      [&] { after = driver->session().get<admin::TSetupOptionGeneral>().UseHijriCalender->Enabled(); });
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
}

TEST_P(GeneralOptionsTest, OkStoresWhatWasChangedAndKeepsTheRest) {
  StoreSample();
  StartSession(false);
  Open();
  ASSERT_TRUE(FormShown());
  ASSERT_TRUE(driver->type("FirmName", "Clinic of Hope"));
  ASSERT_TRUE(driver->type("FirmNameE", "Hope Clinic"));
  ASSERT_TRUE(driver->type("AddressE", "King Fahd Road"));
  ASSERT_TRUE(driver->type("WarnDayInc", "-3"));  // a negative warning period counts as none
  ASSERT_TRUE(driver->type("edtPort", "465"));
  ASSERT_TRUE(driver->type("edtPassword", "New mail pw"));  // the SMS password box is left empty
  ASSERT_TRUE(driver->type("xInv_width", "210"));
  ASSERT_TRUE(driver->check("cAllowAutomaticMail", true));
  ASSERT_TRUE(driver->type("FSendTime", "22:05"));
  ASSERT_TRUE(driver->type("txtTax_Ratio", "5"));
  ASSERT_TRUE(driver->choose("rgInsuranceFractions", 3));  // "Round to top integer"
  // The place in the group is not the stored number everywhere: here choice 1 is stored as 1, but
  // choice 3 of the insurance group is stored as 8. The form has to translate in both directions.
  ASSERT_TRUE(driver->choose("rgNormalFractions", 1));
  ASSERT_TRUE(driver->choose("rgSMSLang", 1));  // English
  ASSERT_TRUE(driver->choose("rgCalculateTax", 0));
  ASSERT_TRUE(driver->check("ShowingPeriodics", true));
  // Meanwhile the daily mail run claims today: saving the options must not undo that.
  ASSERT_TRUE(core::ClaimAutoMailDay(conn(), 20261217));
  ASSERT_TRUE(driver->click("btnOk")) << driver->lastRejection();
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  EXPECT_FALSE(FormShown());

  core::TAppSetupDataRec s = Stored();
  EXPECT_EQ(s.FirmInfo.FirmName, "Clinic of Hope");
  EXPECT_EQ(s.FirmInfo.FirmNameE, "Hope Clinic");
  EXPECT_EQ(s.FirmInfo.AddressE, "King Fahd Road");
  // Never typed in this test, so it must come through the save exactly as StoreSample left it.
  EXPECT_EQ(s.FirmInfo.Phone, "0112345678");
  EXPECT_EQ(s.WarnDayInc, 0);
  EXPECT_EQ(s.Mail.Port, 465);
  EXPECT_EQ(s.Normal_Inv_width, 210);
  EXPECT_EQ(s.Mail.sendTime, "22:05");
  EXPECT_EQ(s.Tax_Ratio, db::Currency::FromUnits(5));
  EXPECT_EQ(s.RoundingInsuranceInvoice, 8);
  EXPECT_EQ(s.RoundingNormalInvoice, 1);
  EXPECT_EQ(s.SMSLang, 1);
  // The sample had set the other flag. Choosing the first item must set this one and also clear
  // that one, since the two are stored apart.
  EXPECT_TRUE(s.Calculate_the_tax_on_the_price_before_deduction);
  EXPECT_FALSE(s.Calculate_the_tax_on_the_price_after_deduction);
  EXPECT_TRUE(s.One_ratio_for_all_services);
  EXPECT_TRUE(s.ShowingPeriodics);
  EXPECT_TRUE(s.Mail.Automatic);
  // Shown as 15/03/2027 in a group that cannot be edited, the date must still be saved as the same
  // number.
  EXPECT_EQ(s.WaseelInfo.CRExpDate, 20270315);
  EXPECT_EQ(s.AutoMailSendLastDate, 20261217);
  EXPECT_EQ(s.Mail.SenderPassword, "New mail pw");
  EXPECT_EQ(s.SMSPassword, kSmsSecret) << "an empty password box keeps the stored password";
  EXPECT_EQ(s.WaseelInfo.Password, kWaseelSecret);
  EXPECT_EQ(s.SP_PASSWORD, kSharePointSecret);
  // Stored sealed, never in the clear.
  EXPECT_EQ(RawValue(254).rfind("sealed:v1:", 0), 0u);
  EXPECT_EQ(RawValue(254).find("New mail pw"), std::string::npos);
  // The session works with the new values at once.
  driver->run([] {
    const auto& d = core::UniMainModule()->SetupData;
    EXPECT_EQ(d.FirmInfo.FirmName, "Clinic of Hope");
    EXPECT_EQ(d.RoundingInsuranceInvoice, 8);
    EXPECT_EQ(d.Mail.SenderPassword, "New mail pw");
  });

  // A stored SMS language of 0 shows neither choice, and Ok stores English (1).
  Store([](core::TAppSetupDataRec& d) { d.SMSLang = 0; });
  Open();
  EXPECT_EQ(driver->prop("rgSMSLang", "index").asInt(), -1);
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Stored().SMSLang, 1);

  // Cancel stores nothing.
  Open();
  ASSERT_TRUE(driver->type("FirmName", "Not kept"));
  ASSERT_TRUE(driver->click("x11BitBtn1"));
  EXPECT_FALSE(FormShown());
  EXPECT_EQ(Stored().FirmInfo.FirmName, "Clinic of Hope");
}

TEST_P(GeneralOptionsTest, ABadValueIsRefusedAndNothingIsLost) {
  StoreSample();
  StartSession(false);
  // Each case spoils one box and expects the exact message naming it. An empty box is asked for a
  // whole number, while 99999999999, above the largest 32-bit value of 2147483647, is told the
  // range and must not wrap round to a number that passes.
  struct Case {
    const char* control;
    const char* text;
    std::string message;
  } cases[] = {
      {"edtPort", "70000", "\"Port\" must be between 0 - 65535."},
      {"xInv_width", "", "Please enter a whole number in \"Normal invoice custom size - width (mm)\"."},
      {"xCompInvHieght", "99999999999",
       "\"Company invoice custom size - height (mm)\" must be between 0 - 2147483647."},
      {"edtExpireDay", "-1", "\"Expire Memebership  day\" must be between 0 - 2147483647."},
      {"txtTax_Ratio", "150", "\"Tax rate\" must be a percentage between 0 and 100."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    Open();
    ASSERT_TRUE(driver->type("FirmName", "Typed name"));
    // Goes along with the bad value to show that a refused save may tidy the page but stores
    // nothing: the box then reads 0, while the stored period is still 7.
    ASSERT_TRUE(driver->type("WarnDayInc", "-3"));
    ASSERT_TRUE(driver->type(c.control, c.text)) << driver->lastRejection();
    ASSERT_TRUE(driver->click("btnOk"));
    EXPECT_EQ(LastBox(), c.message);
    EXPECT_TRUE(FormShown()) << "the form stays open";
    EXPECT_EQ(ServerText("FirmName"), "Typed name");
    EXPECT_EQ(ServerText(c.control), c.text);
    EXPECT_EQ(driver->text("WarnDayInc"), "0");
    core::TAppSetupDataRec s = Stored();
    EXPECT_EQ(s.FirmInfo.FirmName, "عيادة الشفاء");
    EXPECT_EQ(s.WarnDayInc, 7);
    EXPECT_EQ(s.Mail.Port, 2525);
    // Closing drops the typed values, so the next case starts from the stored ones with only its
    // own box spoiled.
    driver->closeTopForm();
  }
  // Letters in a number box never reach the form: the page is told and keeps what was typed.
  Open();
  ASSERT_TRUE(driver->type("edtPort", "abc"));
  // Typing succeeds because it changes only the page; the click carries the text to the server,
  // and there the whole event is turned down.
  EXPECT_FALSE(driver->click("btnOk"));
  EXPECT_NE(driver->lastRejection().find("not a whole number"), std::string::npos) << driver->lastRejection();
  EXPECT_EQ(Stored().Mail.Port, 2525);
  EXPECT_TRUE(FormShown());

  // An Arabic session is told in Arabic.
  StartSession(true);
  Open();
  ASSERT_TRUE(driver->type("edtPort", "70000"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(LastBox(), "يجب أن تكون قيمة \"المنفذ\" بين 0 - 65535.");
}

TEST_P(GeneralOptionsTest, NoPasswordEverReachesTheBrowser) {
  StoreSample();
  // The sealed form is searched for as well: a password must not reach the page even in that
  // shape.
  const std::string sealed = RawValue(211);
  ASSERT_EQ(sealed.rfind("sealed:v1:", 0), 0u);
  for (bool arabic : {false, true}) {
    StartSession(arabic);
    std::string seen;
    // Adds the last response and the full state of each open form to the text seen so far. It has
    // to be called after every step, because the next response replaces the last one and a leak in
    // between would go unnoticed.
    auto look = [&] {
      seen += driver->lastResponse().dump();
      for (const auto& id : driver->formIds())
        if (const auto* f = driver->form(id)) seen += f->dump();
    };
    Open();
    look();
    ASSERT_TRUE(FormShown());
    // The password boxes are empty and say a value is stored.
    for (const char* box : {"edtPassword", "txtPassword", "txtSP_PASSWORD", "Password"}) {
      EXPECT_EQ(driver->text(box), "") << box;
      EXPECT_FALSE(driver->prop(box, "placeholder").asString().empty()) << box;
    }
    ASSERT_TRUE(driver->type("txtPassword", "Typed-Secret-77"));
    look();
    ASSERT_TRUE(driver->type("edtPort", "70000"));
    ASSERT_TRUE(driver->click("btnOk"));  // refused: the typed password is not echoed
    look();
    LastBox();
    // With a valid port the same form is now accepted, so the password typed earlier is stored.
    // The second language then starts with it as a loaded value, not only as a typed one.
    ASSERT_TRUE(driver->type("edtPort", "25"));
    ASSERT_TRUE(driver->click("btnOk"));
    look();
    Open();  // again, now with the typed password stored
    look();
    for (const std::string& secret :
         {kMailSecret, kWaseelSecret, kSharePointSecret, kSmsSecret, std::string("Typed-Secret-77"), sealed})
      EXPECT_EQ(seen.find(secret), std::string::npos) << secret;
    driver->closeTopForm();
  }
  EXPECT_EQ(Stored().SMSPassword, "Typed-Secret-77");
  // The log is checked too, since a refused save or an error could have written the typed text
  // there.
  EXPECT_EQ(coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG").find("Typed-Secret-77"), std::string::npos);
}

// A fresh database has no sender address and no mail password: nothing reads as "0" or as "saved". A stored
// password is removed on purpose with its clear box (an empty box keeps it), and rows still holding the
// old default "0" read as not set.
TEST_P(GeneralOptionsTest, MailSenderStartsNotSetAndItsPasswordCanBeCleared) {
  StartSession(false);
  Open();
  EXPECT_EQ(driver->text("edTUniForm"), "");
  EXPECT_EQ(driver->prop("edtPassword", "placeholder").asString(), "(not set)");
  // With no password stored there is nothing to clear, so the box cannot be ticked.
  EXPECT_FALSE(driver->enabled("cClearMailPassword"));
  driver->closeTopForm();

  // Stored behind the back of the running session. The next opening must show it, which proves
  // that the form reads the rows and not the session's older copy.
  StoreSample();
  Open();
  EXPECT_EQ(driver->prop("edtPassword", "placeholder").asString(), "(saved; leave empty to keep it)");
  ASSERT_TRUE(driver->check("cAllowMailSender", true));
  ASSERT_TRUE(driver->check("cClearMailPassword", true));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Stored().Mail.SenderPassword, "");
  // Clearing leaves an empty value, not a sealed empty text, so the password reads as not set
  // afterwards.
  EXPECT_EQ(RawValue(254), "");
  EXPECT_EQ(Stored().SMSPassword, kSmsSecret) << "the other passwords stay";
  driver->run([] { EXPECT_EQ(core::UniMainModule()->SetupData.Mail.SenderPassword, ""); });
  Open();
  EXPECT_EQ(driver->prop("edtPassword", "placeholder").asString(), "(not set)");
  // The tick is an order for one save only; if it stayed, the next Ok would wipe a newly typed
  // password.
  EXPECT_FALSE(driver->prop("cClearMailPassword", "checked").asBool());

  // Written directly, without sealing, to imitate such old rows: 253 is read back as the sender
  // address and 254 as its password.
  conn().Execute("UPDATE Settings SET Setting_value = '0' WHERE Setting_id IN (253, 254) AND User_ID = 0");
  EXPECT_EQ(Stored().Mail.SenderAdress, "");
  EXPECT_EQ(Stored().Mail.SenderPassword, "");
}

TEST_P(GeneralOptionsTest, OnlyAUserWithTheOpenRightGetsTheScreen) {
  const std::string refusedEn = "You have no premission to do this task";
  const std::string refusedAr = "ليس لديك الصلاحية لتنفيذ هذا الامر";
  // The first of the four flags is the right to open. This entry has only that one and the next
  // has all but that one, so together they show that it alone decides. The third has every right,
  // but on another screen, which must not count.
  core::TzSecUsersFormPreviliges open{"Options_Edit", "", "", true, false, false, false};
  core::TzSecUsersFormPreviliges noOpen{"Options_Edit", "", "", false, true, true, true};
  core::TzSecUsersFormPreviliges other{"Front_Desk", "", "", true, true, true, true};
  // The first case keeps group 1 with user 0: belonging to the administrators' group is no help
  // when nobody is logged in.
  struct Case {
    const char* who;
    int userId, groupId;
    std::vector<core::TzSecUsersFormPreviliges> rights;
    bool opens;
  } cases[] = {
      {"nobody logged in", 0, 1, {}, false},
      {"an administrator", 2, 1, {}, true},
      {"a cashier with the right", 11, 10, {open}, true},
      {"a cashier with every other right of the screen", 11, 10, {noOpen, other}, false},
      {"a cashier with no stored right", 11, 10, {}, false},
  };
  for (bool arabic : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.who) + (arabic ? " (Arabic)" : ""));
      StartSession(arabic, c.userId, c.groupId, c.rights);
      Open();
      EXPECT_EQ(FormShown(), c.opens);
      // An allowed opening must bring no box at all, which LastBox reports as an empty string; a
      // refused one must speak the session's language.
      EXPECT_EQ(LastBox(), c.opens ? "" : arabic ? refusedAr : refusedEn);
    }
  }

  // A right taken away while the form is open: Ok is refused and nothing is stored.
  StartSession(false, 11, 10, {open});
  Open();
  ASSERT_TRUE(driver->type("FirmName", "Should not be stored"));
  // The rights are emptied inside the running session, after the check at opening has passed, so
  // only a fresh check at Ok can refuse.
  driver->run([] { core::UniMainModule()->ScreenRights.clear(); });
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(LastBox(), refusedEn);
  // Only the typed name is ruled out, because this test stores no sample and so does not fix what
  // the name was before.
  EXPECT_NE(Stored().FirmInfo.FirmName, "Should not be stored");
}

TEST_P(GeneralOptionsTest, TheConnectionTestSaysItIsNotAvailable) {
  StartSession(false);
  Open();
  // Switched on first, because the SharePoint panel stays disabled while this box is not ticked.
  ASSERT_TRUE(driver->check("chAllowSharePoint", true));
  ASSERT_TRUE(driver->type("txtSP_PASSWORD", "Sp typed"));
  ASSERT_TRUE(driver->click("btnTestConn")) << driver->lastRejection();
  EXPECT_EQ(LastBox(), "Testing the SharePoint connection is not available on this system.");
  EXPECT_NE(Stored().SP_PASSWORD, "Sp typed") << "the test button stores nothing";
}

// Each test above runs once per engine, so the statements written here must be valid for both.
SORVALDI_INSTANTIATE_BOTH_ENGINES(GeneralOptionsTest);

}  // namespace
