/*
 * Drives the mail and SMS sender form through a web test session and checks what it finds, shows,
 * sends and logs. SetUp starts the fake mail server before the session, because StartSession
 * copies its port into the session's settings and then seeds members whose end dates are counted
 * from today. A test then opens the form, works its controls through the driver and reads the
 * outcome from the form's grid source, the fake servers or the log file. TearDown closes the
 * session's connection before the database fixture is taken down. The day count and the SMTP
 * function are also tested directly, with no session.
 */
#include "administration/mail_sender_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "administration/mail_sender_smtp.h"
#include "administration/register_mail_sender.h"
#include "administration/sms_sending.h"
#include "administration/tests/fake_http_gateway.h"
#include "administration/tests/fake_smtp_server.h"
#include "core/log_file.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/int_date.h"
#include "platform/web/edit.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database_test.h"

namespace {

// Given both to the fake mail server and to the session's settings, so the stored login is
// accepted. The tests also search the browser response and the log for it.
const std::string kSenderMailSecret = "Mail-Secret-4711";

// Takes a copy, so the caller's vector keeps its order. The grid's row order is not part of what
// the tests promise, so most lists are compared sorted.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Turns a receiver edit's text into a sorted list: "0502,0501" gives {"0501", "0502"}. Empty text
// gives an empty list, and a comma at the very end adds no item, but two commas in a row would
// give an empty one.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) out.push_back(item);
  return Sorted(out);
}

// A logged-in session on a clinic database of each engine with four members, a fake mail server and a fake
// SMS gateway on loopback ports.
class MailSenderTest : public admintest::ClinicDatabaseTest {
 protected:
  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    // A skipped test has neither driver nor mail server, which is why TearDown checks the driver
    // before using it.
    if (IsSkipped()) return;
    admin::RegisterMailSender();
    // The second name is the one that StartSession puts into the SMS domain. It is set again for
    // each test because one test empties the list.
    admin::SetSmsGatewaySelectors({"gw-one", "gw-two.example"});
    smtp = std::make_unique<admintest::FakeSmtpServer>(kSenderMailSecret);
    gateway.answer(200, "0");
    StartSession();
  }
  void TearDown() override {
    // The main module belongs to the session, so its connection has to be closed inside run() and
    // before the driver is destroyed.
    if (driver) driver->run([] { core::UniMainModule()->Conn.Close(); });
    driver.reset();
    // The two openers are withdrawn so that they do not outlast the test that registered them.
    core::Withdraw(core::OpenMailSender);
    core::Withdraw(core::RunAutomaticMail);
    ClinicDatabaseTest::TearDown();
  }

  // Tests call this a second time to get another group or expire day. The old session is closed
  // and the tables are seeded afresh, but the fake servers stay, so their counts of mails and
  // requests carry on across sessions.
  void StartSession(int groupId = 1, int expireDay = 10) {
    if (driver) {
      driver->run([] { core::UniMainModule()->Conn.Close(); });
      driver.reset();
    }
    driver = std::make_unique<web::TestDriver>(app.config());
    driver->startSession();
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = groupId;
      m->UserInfo.User_name = "tester";
      core::TAppSetupDataRec& s = m->SetupData;
      s.AllowMailSender = true;
      s.SMSAllow = true;
      // The host part leads the request to the loopback gateway, while the path holds the name
      // that has to match one of the gateway selectors.
      s.SMSDomainName = gateway.host() + "/gw-two.example";
      s.SMSUserName = "clinic";
      s.SMSPassword = "Sms-Secret";
      s.SMSSenderName = "Clinic";
      s.Mail.Host = "127.0.0.1";
      s.Mail.Port = smtp->port();
      s.Mail.SenderAdress = "clinic@example.test";
      s.Mail.SenderPassword = kSenderMailSecret;
      s.Mail.CC = "cc@example.test";
      s.Mail.BCC = "bcc@example.test";
      s.Mail.ExpireDay = expireDay;
      int time = 0;
      // Has to run before Seed, which reckons the start and end dates from today. The time of day
      // is not used.
      core::GetNowDateTime(today, time);
    });
    Seed();
  }

  // Agr rows point to a member and a membership type, so they are deleted first and inserted last.
  void Seed() {
    Conn.Exec("DELETE FROM Agr");
    Conn.Exec("DELETE FROM Cust");
    Conn.Exec("DELETE FROM Join_types");
    // Type 3 is inactive and must not show up among the types the form offers.
    ASSERT_TRUE(
        Conn.Exec("INSERT INTO Join_types (Join_id, Name_a, Name_e, Is_active) VALUES "
                  "(1, 'ذهبية', 'Gold', 1), (2, 'فضية', 'Silver', 1), (3, 'قديمة', 'Old', 0)"));
    // The blanks around Huda's name and address check that the form trims them. Omar has no
    // address and Sami no mobile number, so the mail and SMS receivers differ.
    ASSERT_TRUE(
        Conn.Exec("INSERT INTO Cust (Cust_id, Cust_name, Mobile, Email) VALUES "
                  "(101, ' Huda ', '0501', ' huda@example.test '), (102, 'Omar', '0502', ''), "
                  "(103, 'Sami', '', 'sami@example.test'), (104, 'Later', '0504', 'later@example.test')"));
    // The end day is an offset from today, which keeps the expected results the same on whatever
    // day the tests run.
    auto agr = [&](int id, int cust, int join, int endOffset) {
      ASSERT_TRUE(Conn.Exec(
          "INSERT INTO Agr (Agr_id, Cust_id, Join_id, Date_start, Date_end) VALUES (?, ?, ?, ?, ?)",
          db::Row{id, cust, join, lib::IntDateAddDays(today, -300), lib::IntDateAddDays(today, endOffset)}));
    };
    // With 10 expire days, offsets 3, 0 and 10 fall in the period. Offset 40 lies beyond it and -5
    // has already passed, so member 101 is found once although he has two memberships.
    agr(1, 101, 1, 3);
    agr(2, 102, 2, 0);
    agr(3, 103, 1, 10);
    agr(4, 104, 1, 40);
    agr(5, 101, 1, -5);
  }

  void Open() {
    driver->run([] { core::OpenMailSender(); });
  }
  admin::TMailSender& Form() { return driver->session().get<admin::TMailSender>(); }
  // Looks for the form by its caption, which must match exactly, including the blank at its end.
  bool FormShown() {
    for (const auto& id : driver->formIds())
      if (driver->formCaption(id) == "(Mail - SMS) Sender ") return true;
    return false;
  }
  // Column values of the rows found, in row order.
  std::vector<std::string> Column(const std::string& field) {
    std::vector<std::string> out;
    driver->run([&] {
      web::MemoryGridSource& cds = Form().CDS();
      // The field must be the exact name of a column, since the scan for its index ends only at a
      // match.
      int f = 0;
      while (cds.fieldName(f) != field) ++f;
      for (int r = 0; r < cds.rowCount(); ++r) out.push_back(cds.row(r)[f]);
    });
    return out;
  }
  // Returns the text of the newest message box, or an empty text if there is none. It answers all
  // open boxes, each with its last button or with OK if it has no buttons, so that none is left
  // open for the next step.
  std::string LastBox() {
    auto boxes = driver->boxes();
    std::string text = boxes.empty() ? "" : boxes.back().text;
    for (const auto& b : boxes) driver->answer(b.buttons.empty() ? web::mrOk : b.buttons.back());
    return text;
  }
  // Reads the edit object of the form inside the session, whereas driver->text asks the driver.
  std::string ServerText(const std::string& edit) {
    std::string text;
    driver->run([&] { text = Form().findAs<web::Edit>(edit)->Text(); });
    return text;
  }
  // Reads the log file from its start, so lines from earlier steps of the same test are included.
  // A file that cannot be opened gives an empty text.
  std::string Log() {
    std::ifstream in(core::LogFileName(app.dataFolder()));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Declared before the driver, which is built from its configuration, so it is destroyed after
  // it.
  coretest::AppFolder app;
  std::unique_ptr<web::TestDriver> driver;
  std::unique_ptr<admintest::FakeSmtpServer> smtp;
  admintest::FakeHttpGateway gateway;
  int today = 0;
};

// Dates are whole numbers in the form yyyymmdd, so plain subtraction would be wrong: 20260301 -
// 20260228 is 73, yet the days are 1 apart. The 2024 case passes over 29 February and gives 2,
// reversed dates give a negative count, and a zero date gives 0.
TEST(MailSenderDays, WholeDaysBetweenDates) {
  EXPECT_EQ(admin::TMailSender::DaysBetween(20260101, 20260115), 14);
  EXPECT_EQ(admin::TMailSender::DaysBetween(20260228, 20260301), 1);
  EXPECT_EQ(admin::TMailSender::DaysBetween(20240228, 20240301), 2);
  EXPECT_EQ(admin::TMailSender::DaysBetween(20260115, 20260101), -14);
  EXPECT_EQ(admin::TMailSender::DaysBetween(0, 20260101), 0);
}

TEST_P(MailSenderTest, SearchFindsTheMembershipsEndingInThePeriod) {
  Open();
  ASSERT_TRUE(FormShown());
  EXPECT_EQ(driver->text("ExpireDay"), "10");
  EXPECT_TRUE(driver->visible("tsEmail"));
  EXPECT_TRUE(driver->visible("tsSMS"));
  ASSERT_TRUE(driver->click("btn_Ok"));
  // Both ends of the period count: member 102 ends today and member 103 on the tenth day.
  EXPECT_EQ(Sorted(Column("Cust_id")), (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(Sorted(Column("CustName")), (std::vector<std::string>{"Huda", "Omar", "Sami"}));
  EXPECT_EQ(Sorted(Column("Email")),
            (std::vector<std::string>{"", "huda@example.test", "sami@example.test"}));
  // Sorted as text, which puts "10" before "3".
  EXPECT_EQ(Sorted(Column("ExpireDayNo")), (std::vector<std::string>{"0", "10", "3"}));
  EXPECT_EQ(Sorted(Column("Checked")), (std::vector<std::string>{"", "", ""}));

  // A member-number range: "0" is refused and the list is kept; a good range narrows the list.
  ASSERT_TRUE(driver->check("cMemberNo", true));
  EXPECT_TRUE(driver->visible("MemberNoFrom"));
  ASSERT_TRUE(driver->type("MemberNoFrom", "0"));
  ASSERT_TRUE(driver->type("MemberNoTo", "102"));
  ASSERT_TRUE(driver->click("btn_Ok"));
  EXPECT_EQ(LastBox(), "Incorrect Memebership numbers range.");
  EXPECT_EQ(Column("Cust_id").size(), 3u);
  ASSERT_TRUE(driver->type("MemberNoFrom", "102"));
  ASSERT_TRUE(driver->type("MemberNoTo", "104"));
  ASSERT_TRUE(driver->click("btn_Ok"));
  // The number range works together with the period: member 104 is within 102 to 104 but ends only
  // in 40 days.
  EXPECT_EQ(Sorted(Column("Cust_id")), (std::vector<std::string>{"102", "103"}));
  // Unticked again so that the next search is not limited by the member numbers as well.
  ASSERT_TRUE(driver->check("cMemberNo", false));

  // A membership type must be chosen once the box is ticked; only active types are offered.
  ASSERT_TRUE(driver->check("cJoin", true));
  ASSERT_TRUE(driver->click("btn_Ok"));
  EXPECT_EQ(LastBox(), "Incorrect Memebership type");
  const web::Json items = driver->prop("xJoin_id", "items");
  ASSERT_EQ(items.size(), 2u);
  // Each item starts with its type's id and a colon. The position of type 1 is looked up this way,
  // so the test does not depend on the order of the list.
  int gold = items.at(0).asString().rfind("1:", 0) == 0 ? 0 : 1;
  ASSERT_TRUE(driver->choose("xJoin_id", gold));
  ASSERT_TRUE(driver->click("btn_Ok"));
  // Member 104 has type 1 too but ends after the period.
  EXPECT_EQ(Sorted(Column("Cust_id")), (std::vector<std::string>{"101", "103"}));
  ASSERT_TRUE(driver->check("cJoin", false));

  // The operator compares the end day with today + Expire Day.
  ASSERT_TRUE(driver->choose("cbbOperator", 1));  // "="
  ASSERT_TRUE(driver->click("btn_Ok"));
  // Only member 103 ends exactly on today + 10.
  EXPECT_EQ(Column("Cust_id"), (std::vector<std::string>{"103"}));

  // No date: refused.
  ASSERT_TRUE(driver->type("XFrom", ""));
  ASSERT_TRUE(driver->click("btn_Ok"));
  EXPECT_EQ(LastBox(), "Incorrect date range.");
}

TEST_P(MailSenderTest, ZeroExpireDaysLooksAtTodayOnly) {
  // Replaces the session that SetUp started, this time with 0 expire days in the settings.
  StartSession(1, 0);
  Open();
  EXPECT_EQ(driver->text("ExpireDay"), "0");
  ASSERT_TRUE(driver->click("btn_Ok"));
  EXPECT_EQ(Column("Cust_id"), (std::vector<std::string>{"102"}));

  // Choosing the period's last day tells the number of days ahead.
  ASSERT_TRUE(driver->type("XFrom", "01/01/2026"));
  ASSERT_TRUE(driver->type("XTo", "15/01/2026"));
  // Typing the last day recalculates the edit: from 1 to 15 January is 14 days.
  EXPECT_EQ(ServerText("ExpireDay"), "14");
}

TEST_P(MailSenderTest, TicksAndReceivers) {
  Open();
  ASSERT_TRUE(driver->click("btn_Ok"));
  std::vector<std::string> ids = Column("Cust_id");
  // The rows are found by member number because the grid's order is not fixed.
  int huda = static_cast<int>(std::find(ids.begin(), ids.end(), "101") - ids.begin());
  int omar = static_cast<int>(std::find(ids.begin(), ids.end(), "102") - ids.begin());
  // A double click (or a key the grid passes on) ticks a row, a second one unticks it.
  ASSERT_TRUE(driver->dblClick("G", huda));
  EXPECT_EQ(Column("Checked")[huda], "1");
  ASSERT_TRUE(driver->pressKey("G", "Enter", huda));
  EXPECT_EQ(Column("Checked")[huda], "");
  ASSERT_TRUE(driver->dblClick("G", huda));
  ASSERT_TRUE(driver->dblClick("G", omar));
  ASSERT_TRUE(driver->click("btnAddToSms"));
  // Only the mobile numbers of the two ticked rows are taken over.
  EXPECT_EQ(SplitList(ServerText("SMSTo")), (std::vector<std::string>{"0501", "0502"}));

  ASSERT_TRUE(driver->click("btnSelectAll"));
  EXPECT_EQ(Column("Checked"), (std::vector<std::string>{"1", "1", "1"}));
  ASSERT_TRUE(driver->click("btnAddToReciver"));
  // All three rows are ticked, but Omar has no address and so adds no receiver.
  EXPECT_EQ(SplitList(ServerText("MTo")),
            (std::vector<std::string>{"huda@example.test", "sami@example.test"}));
  ASSERT_TRUE(driver->click("btnDeselectALl"));
  EXPECT_EQ(Column("Checked"), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(ServerText("MTo"), "");
  EXPECT_EQ(ServerText("SMSTo").empty(), false);  // the SMS receivers stay
}

TEST_P(MailSenderTest, SendEmailWithoutTicksWritesToEveryListedAddress) {
  Open();
  // The stored password never reaches the browser.
  EXPECT_EQ(driver->text("edtPassword"), "");
  EXPECT_EQ(driver->lastResponse().dump().find(kSenderMailSecret), std::string::npos);
  ASSERT_TRUE(driver->click("btn_Ok"));
  ASSERT_TRUE(driver->type("edtSubject", "Renewal ملاحظة"));
  // With no row ticked, the mail goes to all listed members who have an address.
  ASSERT_TRUE(driver->click("btnSendMail"));
  EXPECT_TRUE(driver->boxes().empty());
  std::vector<admintest::ReceivedMail> mails = smtp->mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].User, "clinic@example.test");
  EXPECT_EQ(mails[0].Password, kSenderMailSecret);
  // These are the receivers named to the server, not the headers: two members, the copy and the
  // blind copy. That makes the 4 that the status label reports below.
  EXPECT_EQ(Sorted(mails[0].Recipients),
            (std::vector<std::string>{"<bcc@example.test>", "<cc@example.test>", "<huda@example.test>",
                                      "<sami@example.test>"}));
  // The subject contains Arabic letters, which a plain mail header cannot carry, so it has to
  // arrive as an encoded word.
  EXPECT_NE(mails[0].Data.find("Subject: =?UTF-8?"), std::string::npos) << mails[0].Data;
  EXPECT_EQ(mails[0].Data.find("bcc@example.test"), std::string::npos)
      << "a blind copy is not in the headers";
  EXPECT_NE(mails[0].Data.find("Your Memebership will expire soon"), std::string::npos);
  EXPECT_EQ(driver->caption("lblStatus"), "Mail sent to 4 receiver(s).");

  // A typed password replaces the stored one; the server's refusal is shown, and logged without it.
  ASSERT_TRUE(driver->type("edtPassword", "Typed-Wrong-99"));
  ASSERT_TRUE(driver->click("btnSendMail"));
  std::string box = LastBox();
  EXPECT_NE(box.find("refused"), std::string::npos) << box;
  // The refused mail is not counted by the server, and the status label keeps the text of the last
  // success.
  EXPECT_EQ(smtp->mails().size(), 1u);
  EXPECT_EQ(driver->caption("lblStatus"), "Mail sent to 4 receiver(s).");
  EXPECT_EQ(Log().find("Typed-Wrong-99"), std::string::npos);
  EXPECT_EQ(Log().find(kSenderMailSecret), std::string::npos);

  // No password set: the mail goes without a login.
  driver->run([] { core::UniMainModule()->SetupData.Mail.SenderPassword = ""; });
  // The edit still holds the wrong password from the step above, and a typed password wins over
  // the stored one, so it has to be emptied as well.
  ASSERT_TRUE(driver->type("edtPassword", ""));
  ASSERT_TRUE(driver->click("btnSendMail"));
  ASSERT_EQ(smtp->mails().size(), 2u);
  EXPECT_EQ(smtp->mails()[1].User, "");
}

TEST_P(MailSenderTest, SendSmsNeedsTickedRowsOrTypedNumbers) {
  Open();
  ASSERT_TRUE(driver->click("btn_Ok"));
  ASSERT_TRUE(driver->click("btn2"));
  // Unlike the mail button, which falls back to the listed addresses, this one sends nothing when
  // no row is ticked and no number is typed, and it shows no box.
  EXPECT_TRUE(gateway.requests().empty());
  EXPECT_TRUE(driver->boxes().empty());

  ASSERT_TRUE(driver->type("SMSTo", "0555"));
  ASSERT_TRUE(driver->type("mmoMessage", "Dear member & friend"));
  ASSERT_TRUE(driver->click("btn2"));
  std::vector<std::string> requests = gateway.requests();
  ASSERT_EQ(requests.size(), 1u);
  // Blanks become + and the ampersand becomes %26. Left as it is, the ampersand would end the
  // message parameter in the middle of the text.
  EXPECT_NE(requests[0].find("&mobile=0555&unicode=E&message=Dear+member+%26+friend&sender=Clinic"),
            std::string::npos)
      << requests[0];
  EXPECT_TRUE(driver->boxes().empty());
  EXPECT_NE(Log().find("Message sent Success"), std::string::npos);
  EXPECT_EQ(Log().find("Sms-Secret"), std::string::npos);
}

TEST_P(MailSenderTest, TheGatewaySelectorsComeFromTheIniFileWhenNotSet) {
  // An empty list makes the form take the gateway selectors from the ini file.
  admin::SetSmsGatewaySelectors({});
  Open();
  ASSERT_TRUE(driver->type("SMSTo", "0555"));
  ASSERT_TRUE(driver->click("btn2"));
  // The ini file has no selector yet, so nothing matches the SMS domain and no request leaves.
  EXPECT_TRUE(gateway.requests().empty());
  driver->run([] { lib::WriteIni("SMS", "Gateway2Domain", "GW-TWO.example"); });
  // The form that is already open picks up the new ini value, so it is looked up when sending. The
  // capitals in it show that the comparison ignores letter case.
  ASSERT_TRUE(driver->click("btn2"));
  EXPECT_EQ(gateway.requests().size(), 1u);
}

TEST_P(MailSenderTest, TheDailyRunSendsOnceAndOnlyForAnAllowedUser) {
  // The form is not opened first: the daily run itself opens it, searches, ticks the rows and
  // sends.
  driver->run([] { core::RunAutomaticMail(); });
  std::vector<admintest::ReceivedMail> mails = smtp->mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(Sorted(mails[0].Recipients),
            (std::vector<std::string>{"<bcc@example.test>", "<cc@example.test>", "<huda@example.test>",
                                      "<sami@example.test>"}));
  EXPECT_TRUE(FormShown());
  EXPECT_EQ(Column("Checked"), (std::vector<std::string>{"1", "1", "1"}));

  // Opening the screen by hand afterwards sends nothing by itself.
  Open();
  EXPECT_EQ(smtp->mails().size(), 1u);

  // A user of a group without the screen's right: neither the daily run nor the opener does anything.
  StartSession(10);
  driver->run([] { core::RunAutomaticMail(); });
  Open();
  EXPECT_FALSE(FormShown());
  // The mail server outlives the session change, so the count still includes the first run's mail
  // and must stay at 1.
  EXPECT_EQ(smtp->mails().size(), 1u);
}

TEST_P(MailSenderTest, TheDailyRunWithTheMailServerDownShowsNoForm) {
  // Port 1 stands for a server that cannot be reached. The log line checked below names this host
  // and port.
  driver->run([] { core::UniMainModule()->SetupData.Mail.Port = 1; });
  driver->run([] { core::RunAutomaticMail(); });
  EXPECT_FALSE(FormShown());
  EXPECT_NE(Log().find("Mail sender: Mail server 127.0.0.1:1"), std::string::npos) << Log();
  // Answers a box that the failure may have left open before the session ends.
  LastBox();
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(MailSenderTest);

TEST(MailSmtp, TypedTextCannotAddHeadersOrReceivers) {
  admintest::FakeSmtpServer smtp("pw");
  admin::MailSendArgs args;
  args.Host = "127.0.0.1";
  args.Port = smtp.port();
  args.From = "clinic@example.test";
  args.Password = "pw";
  // Mixes semicolon, blank and commas, with empty items at the end. Only the two real addresses
  // may count as receivers.
  args.To = "a@example.test; b@example.test,,";
  args.Subject = "Hello\r\nBcc: evil@example.test";
  args.Body = "Body";
  EXPECT_EQ(admin::SendMailThroughSmtp(args), "Mail sent to 2 receiver(s).");
  ASSERT_EQ(smtp.mails().size(), 1u);
  EXPECT_EQ(smtp.mails()[0].Recipients, (std::vector<std::string>{"<a@example.test>", "<b@example.test>"}));
  // The line break before the name matters: the typed words may remain inside the subject, but
  // they must not start a header line of their own.
  EXPECT_EQ(smtp.mails()[0].Data.find("\nBcc:"), std::string::npos) << smtp.mails()[0].Data;

  // A line break within an address, an address without an at sign and an empty receiver list each
  // throw, and the count below shows that no mail was delivered.
  for (std::string to : {"a@example.test\r\nRCPT TO:<x@example.test>", "no-address", ""}) {
    args.To = to;
    EXPECT_THROW(admin::SendMailThroughSmtp(args), admin::MailSendError) << to;
  }
  EXPECT_EQ(smtp.mails().size(), 1u);
}

}  // namespace
