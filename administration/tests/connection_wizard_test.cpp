// The connection wizard through the web layer's in-process driver: who reaches it (the server machine, the
// one-time setup token, an administrator once a database is connected), the pages, name checks, uploads
// (only SQLite databases are taken), and new databases made through it on both engines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "administration/administration_start.h"
#include "administration/connection_wizard_access.h"
#include "administration/database_name.h"
#include "administration/select_new_connection_form.h"
#include "administration/tovin_ado_connection.h"
#include "core/named_commands.h"
#include "core/screen_rights.h"
#include "core/start_form.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "platform/db/connection.h"
#include "platform/web/test_driver.h"
#include "tests/support/connection_test_support.h"

namespace {

using admin::TSelectNewConnectionForm;

// Each test gets its own application folder, so the ini files and databases it writes cannot reach
// another test. The folder is declared before the driver kept in first, and members are destroyed
// in reverse order, so that browser is gone before the folder is.
class ConnectionWizard : public ::testing::Test {
 protected:
  ConnectionWizard() {
    config.programFolder = folder.dir();
    config.sessionFilesRoot = folder.dir() / "temp";
    core::ConfigureSessions(config);
  }

  // A browser's first page: the session connects (the main form's show handler does this).
  std::unique_ptr<web::TestDriver> Browser(const std::string& address) {
    // A browser opened after Local() is built from the first driver, not from config. Tests that
    // never call Local() get each browser straight from config.
    auto d = first ? std::make_unique<web::TestDriver>(*first) : std::make_unique<web::TestDriver>(config);
    d->startSession(address);
    d->run([] { admin::ConnectSessionDatabase(); });
    return d;
  }
  // Created at the first call and then kept, so all calls within one test act on the same session.
  // Whatever the session should find at its start, such as a configured database, must be set up
  // before the first call.
  web::TestDriver& Local() {
    if (!first) first = Browser("127.0.0.1");
    return *first;
  }
  // Gives the text of the newest message, or the empty text when there was none, so a missing
  // message fails as an ordinary comparison.
  std::string LastBox(web::TestDriver& d) const { return d.boxes().empty() ? "" : d.boxes().back().text; }
  bool Connected(web::TestDriver& d) {
    bool connected = false;
    d.run([&] { connected = core::UniMainModule()->Conn.Connected(); });
    return connected;
  }
  int Step(web::TestDriver& d) {
    // The wizard's pages seen in these tests are 0 to 4: 0 asks for the setup token, 1 for the
    // engine, 2 for the PostgreSQL server, 3 for its database and 4 for the SQLite choices. The
    // starting value -1 is none of them.
    int step = -1;
    d.run([&] { step = d.session().get<TSelectNewConnectionForm>().Step; });
    return step;
  }
  std::string DataFolder() const { return folder.dataFolder(); }

  coretest::AppFolder folder;
  web::WebConfig config;
  std::unique_ptr<web::TestDriver> first;
};

// Makes a real database file at the path and returns its content for an upload. The connection
// lives in an inner block so that it is closed, and the file complete, before the bytes are read;
// binary mode keeps them unchanged.
std::string SqliteFileBytes(const std::string& path) {
  {
    auto c = db::Connection::Open({db::Engine::SQLite, path, true});
    c->Execute("CREATE TABLE t (a INTEGER)");
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The session starts from an empty folder, so it stays unconnected, and the wizard opens by itself
// on the engine page because the address is loopback.
TEST_F(ConnectionWizard, OpensOnTheServerMachineWhenNoDatabaseExists) {
  auto& d = Local();
  EXPECT_FALSE(Connected(d));
  EXPECT_EQ(d.formCaption(), "New Connection");
  EXPECT_EQ(Step(d), 1);
  EXPECT_TRUE(d.visible("rgEngine"));
  EXPECT_FALSE(d.enabled("btnPrev"));
  EXPECT_FALSE(d.visible("btnFinish"));
  // Choosing SQLite goes straight to its page, where Finish replaces Next.
  ASSERT_TRUE(d.choose("rgEngine", 1));
  ASSERT_TRUE(d.click("btnNext"));
  EXPECT_EQ(Step(d), 4);
  EXPECT_FALSE(d.visible("btnNext"));
  EXPECT_TRUE(d.visible("btnFinish"));
  EXPECT_TRUE(d.enabled("btnPrev"));
}

// A wrong token leaves the browser on page 0 and does not use up the issued one, which is accepted
// straight afterwards. That success then spends it for all sessions, as the third browser shows.
TEST_F(ConnectionWizard, AClientElsewhereNeedsTheOneTimeSetupToken) {
  const std::string token = admin::IssueSetupToken();
  auto remote = Browser("10.1.2.3");
  EXPECT_EQ(Step(*remote), 0);
  EXPECT_TRUE(remote->visible("edtSetupToken"));
  EXPECT_FALSE(remote->visible("tsEngine"));

  ASSERT_TRUE(remote->type("edtSetupToken", "not-the-token"));
  ASSERT_TRUE(remote->click("btnNext"));
  EXPECT_EQ(LastBox(*remote), "The setup token is not correct.");
  remote->answer(web::mrOk);
  EXPECT_EQ(Step(*remote), 0);

  ASSERT_TRUE(remote->type("edtSetupToken", token));
  ASSERT_TRUE(remote->click("btnNext"));
  EXPECT_EQ(Step(*remote), 1);

  // Spent: another browser cannot use it again.
  auto other = Browser("192.168.7.9");
  ASSERT_TRUE(other->type("edtSetupToken", token));
  ASSERT_TRUE(other->click("btnNext"));
  EXPECT_EQ(Step(*other), 0);
  EXPECT_EQ(LastBox(*other), "The setup token is not correct.");
  // The remote browser without a token cannot press past the token page with a crafted event either.
  EXPECT_FALSE(other->click("btnFinish"));
}

// Finish is pressed first with an empty description, which must be refused while the page stays
// open for another try.
TEST_F(ConnectionWizard, CreatesAnSQLiteDatabaseAndTheNextSessionUsesIt) {
  auto& d = Local();
  ASSERT_TRUE(d.choose("rgEngine", 1));
  ASSERT_TRUE(d.click("btnNext"));
  ASSERT_TRUE(d.click("btnFinish"));
  EXPECT_EQ(LastBox(d), "Please Fill The Database Description.");
  d.answer(web::mrOk);
  ASSERT_TRUE(d.type("edtDescription", "Main clinic"));
  ASSERT_TRUE(d.type("edtNewName", "My Clinic;[x]"));
  // The blank, the semicolon and the two brackets are dropped while typing, so "My Clinic;[x]"
  // becomes "MyClinicx", and this shortened name is the one used for the file and both ini
  // entries.
  EXPECT_EQ(d.text("edtNewName"), "MyClinicx") << "the name box drops what a name may not hold";
  ASSERT_TRUE(d.click("btnFinish"));
  EXPECT_EQ(LastBox(d), "The database is ready. The program starts again to use it.");
  EXPECT_TRUE(std::filesystem::exists(DataFolder() + "MyClinicx.db"));
  // Two files work together here: Sorvaldinet.ini holds the name of the database in use, and that
  // name is the section in Database.ini where its details stand.
  EXPECT_EQ(lib::ReadIniValue(folder.path() + "Sorvaldinet.ini", "Connection", "DataSource", ""),
            "MyClinicx");
  EXPECT_EQ(lib::ReadIniValue(DataFolder() + "Database.ini", "MyClinicx", "Description", ""), "Main clinic");
  d.answer(web::mrOk);
  EXPECT_TRUE(d.restarted());

  // A new session is needed to see the result, because a session connects when it starts.
  auto next = Browser("127.0.0.1");
  EXPECT_TRUE(Connected(*next));
}

// Once connected, the administrators' group reaches the wizard (through the main form's named command);
// a user of another group holding every flag, "edit permissions" included, does not.
TEST_F(ConnectionWizard, OnceADatabaseIsConnectedOnlyAnAdministratorReachesIt) {
  // The database must exist before the browser starts, or the session would open the wizard
  // instead of connecting. The named command used below likewise has to be registered before
  // CallProc.
  ASSERT_TRUE(admin::EnsureDefaultDatabase(folder.path()).created);
  admin::RegisterAdministration();
  auto d = Browser("127.0.0.1");
  ASSERT_TRUE(Connected(*d));
  // Fills in the session's user directly, without a login page. Both groups get the same rights
  // value, so the group is the only difference between the refusal and the success.
  auto logIn = [&](int32_t parent) {
    d->run([&] {
      core::TzSecUserInfo& u = core::UniMainModule()->UserInfo;
      u.User_id = 7;
      u.Parent_ID = parent;
      core::UnpackUserRights(63, u);
    });
  };
  logIn(5);
  d->run([] { core::CallProc("OpenConnectionWizard"); });
  EXPECT_EQ(LastBox(*d), "Only an administrator can change the database connection.");
  EXPECT_NE(d->formCaption(), "New Connection");
  d->answer(web::mrOk);

  logIn(core::kAdministratorsGroupId);
  d->run([] { core::CallProc("OpenConnectionWizard"); });
  EXPECT_EQ(d->formCaption(), "New Connection");
  // Losing the right while the wizard is open stops it at the next step.
  logIn(5);
  // The right is checked again at the step itself, not just when the wizard opens, so the page
  // must stay at 1.
  ASSERT_TRUE(d->click("btnNext"));
  EXPECT_EQ(LastBox(*d), "Only an administrator can change the database connection.");
  EXPECT_EQ(Step(*d), 1);
  // No token is needed or taken once a database is configured.
  EXPECT_FALSE(admin::UseSetupToken("")) << "nothing was issued";
}

// A configured database that cannot be reached: a plain error, and the wizard is offered to nobody, not
// to the server machine and not with a setup token issued earlier.
TEST_F(ConnectionWizard, AConfiguredDatabaseThatFailsOffersNoWizard) {
  const std::string token = admin::IssueSetupToken();
  ASSERT_TRUE(admin::EnsureDefaultDatabase(folder.path()).created);
  // Only the folder entry is changed, to one that does not exist. The database therefore still
  // counts as configured but cannot be opened, which is the state this test is about.
  lib::WriteIniValue(DataFolder() + "Database.ini", "Sorvaldi", "DataPath", folder.path() + "gone/");
  for (const char* address : {"127.0.0.1", "10.1.2.3"}) {
    auto d = Browser(address);
    EXPECT_FALSE(Connected(*d)) << address;
    EXPECT_EQ(LastBox(*d), "Error in Datbase Connecttion.") << address;
    EXPECT_EQ(d->boxes().size(), 1u) << "no question follows: " << address;
    EXPECT_NE(d->formCaption(), "New Connection") << address;
    // Asks for the wizard directly, without a button or a question before it; the refusal must
    // therefore lie in CreateNewConn and not only in the pages that lead to it.
    d->run([&] { d->session().get<admin::TTovinAdoConnection>().CreateNewConn(); });
    EXPECT_NE(d->formCaption(), "New Connection") << address;
  }
  // Being configured depends on the settings, not on a working connection. If a failed connection
  // cleared it, the wizard would open on the next visit.
  EXPECT_TRUE(admin::DatabaseConfigured());
}

TEST_F(ConnectionWizard, AnUploadedFileMustBeAnSQLiteDatabase) {
  auto& d = Local();
  ASSERT_TRUE(d.choose("rgEngine", 1));
  ASSERT_TRUE(d.click("btnNext"));
  ASSERT_TRUE(d.choose("rgSQLiteChoice", TSelectNewConnectionForm::scExisting));
  // An SQLite file starts with "SQLite format 3" and a zero byte, 16 bytes in all. Here the first
  // 15 match and the 16th is "b", so a check of the readable text alone would let the file
  // through.
  ASSERT_TRUE(d.upload("upExisting", std::string("SQLite format 3") + "but not really", "clinic.db"));
  EXPECT_EQ(LastBox(d), "The file is not an SQLite database.");
  EXPECT_EQ(d.text("edtExistingFile"), "");
  d.answer(web::mrOk);
  ASSERT_TRUE(d.upload("upExisting", "\x89PNG\r\n\x1a\n....", "clinic.db"));
  EXPECT_EQ(LastBox(d), "The file is not an SQLite database.");
  d.answer(web::mrOk);

  // A genuine database, sent under a name with folder parts in it. The file must end up in the
  // data folder under a name the program makes, whatever the browser called it.
  ASSERT_TRUE(d.upload("upExisting", SqliteFileBytes(folder.path() + "old.db"), "../../etc/clinic.db"));
  EXPECT_EQ(d.text("edtExistingFile"), "../../etc/clinic.db") << "the browser's name is shown, not used";
  ASSERT_TRUE(d.type("edtDescription", "Old clinic"));
  ASSERT_TRUE(d.click("btnFinish"));
  EXPECT_EQ(LastBox(d), "The database is ready. The program starts again to use it.");
  const std::string name =
      lib::ReadIniValue(folder.path() + "Sorvaldinet.ini", "Connection", "DataSource", "");
  // No name was typed, so the wizard made one itself. The random part is unknown to the test,
  // which is why the name is read back from the ini file and checked by its beginning and by the
  // general name rule.
  ASSERT_TRUE(name.starts_with("Org___")) << name;
  EXPECT_TRUE(admin::IsValidDatabaseName(name));
  EXPECT_TRUE(std::filesystem::exists(DataFolder() + name + ".db"));
  EXPECT_EQ(lib::ReadIniValue(DataFolder() + "Database.ini", name, "DataPath", ""), DataFolder());
  EXPECT_TRUE(std::filesystem::is_empty(DataFolder() + "Temp")) << "nothing is left in the upload folder";
}

// The old file lists its users in sec_Users, and the password that counts is that of user -1. The
// extra table Old_Stuff has no place in the new schema and is there to bring up the report about
// tables left behind.
TEST_F(ConnectionWizard, MigratesAnUploadedDatabaseOnlyForItsAdministrator) {
  const std::string old = folder.path() + "older.db";
  {
    auto c = db::Connection::Open({db::Engine::SQLite, old, true});
    c->Execute("CREATE TABLE sec_Users (User_id INTEGER, User_name TEXT, User_pass TEXT)");
    c->Execute("INSERT INTO sec_Users VALUES (-1, 'sys', 'old-pw'), (4, 'sara', 'x')");
    c->Execute("CREATE TABLE Old_Stuff (a INTEGER)");
  }
  std::ifstream in(old, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();

  auto& d = Local();
  ASSERT_TRUE(d.choose("rgEngine", 1));
  ASSERT_TRUE(d.click("btnNext"));
  ASSERT_TRUE(d.choose("rgSQLiteChoice", TSelectNewConnectionForm::scMigrate));
  // The file is uploaded once for two attempts: after the wrong password only the password is
  // typed again, so a refusal must keep the upload and the other fields.
  ASSERT_TRUE(d.upload("upMigrate", bytes.str(), "older.db"));
  ASSERT_TRUE(d.type("edtDescription", "Migrated"));
  ASSERT_TRUE(d.type("edtMigrateNewName", "Migrated"));
  ASSERT_TRUE(d.type("edtMigratePassword", "guess"));
  ASSERT_TRUE(d.click("btnFinish"));
  EXPECT_EQ(LastBox(d), "Invalid Admin Password.");
  // The password has to be checked before anything is created, or a refused attempt would leave a
  // database that blocks the same name later.
  EXPECT_FALSE(std::filesystem::exists(DataFolder() + "Migrated.db"));
  d.answer(web::mrOk);

  ASSERT_TRUE(d.type("edtMigratePassword", "old-pw"));
  ASSERT_TRUE(d.click("btnFinish"));
  auto boxes = d.boxes();
  // Two messages are expected, the report on tables not carried over and then the final one. The
  // assertion protects the index size() - 2, which would wrap around with fewer boxes.
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_NE(boxes[boxes.size() - 2].text.find("Table Old_Stuff was not carried"), std::string::npos)
      << boxes[boxes.size() - 2].text;
  EXPECT_EQ(LastBox(d), "The database is ready. The program starts again to use it.");
  EXPECT_TRUE(std::filesystem::exists(DataFolder() + "Migrated.db"));
  EXPECT_TRUE(std::filesystem::is_empty(DataFolder() + "Temp")) << "the uploaded copy is removed";
}

// Names are limited to letters, digits and a few signs, and to 63 characters, which is also
// PostgreSQL's limit for an identifier in bytes; a longer name would be cut there. A dot is
// refused too, since the program adds ".db" itself.
TEST_F(ConnectionWizard, NameChecks) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {{"Clinic_2024", true},
                        {"A-(b)", true},
                        {"", false},
                        {"a b", false},
                        {"a;b", false},
                        {"a\"b", false},
                        {"x.db", false},
                        {"../x", false},
                        {"عيادة", false},
                        {std::string(63, 'a'), true},
                        {std::string(64, 'a'), false}};
  for (const Case& c : cases) EXPECT_EQ(admin::IsValidDatabaseName(c.name), c.valid) << c.name;
  // Inside a quoted PostgreSQL identifier a double quote is written twice, so the three characters
  // a"b become a""b between the outer quotes.
  EXPECT_EQ(admin::QuotePgIdentifier("a\"b"), "\"a\"\"b\"");
  for (const char* loopback : {"127.0.0.1", "127.9.9.9", "::1", "::ffff:127.0.0.1"}) {
    EXPECT_TRUE(admin::IsLoopbackAddress(loopback)) << loopback;
  }
  for (const char* remote : {"10.0.0.1", "128.0.0.1", "::2", "1270.0.0.1x", ""}) {
    EXPECT_FALSE(admin::IsLoopbackAddress(remote)) << remote;
  }
}

// The engine choice is left untouched, and Next then leads to the server page instead of the
// SQLite one.
TEST_F(ConnectionWizard, CreatesAPostgreSQLDatabase) {
  ADMIN_REQUIRE_PG(pg);
  auto& d = Local();
  ASSERT_TRUE(d.click("btnNext"));
  EXPECT_EQ(Step(d), 2);
  // The ending .invalid is reserved and never resolves, so the attempt fails on any network. The
  // wizard answers with its message about user name and password and stays on the page.
  ASSERT_TRUE(d.type("edtServerName", "no-such-host.invalid"));
  ASSERT_TRUE(d.choose("rgAuthentication", 1));
  ASSERT_TRUE(d.type("edtUserName", pg.user));
  ASSERT_TRUE(d.click("btnNext"));
  EXPECT_EQ(LastBox(d), "Invalid user name or password");
  EXPECT_EQ(Step(d), 2);
  d.answer(web::mrOk);

  ASSERT_TRUE(d.type("edtServerName", pg.server));
  ASSERT_TRUE(d.click("btnNext"));
  ASSERT_EQ(Step(d), 3) << LastBox(d);
  // A random name keeps the test from meeting a database left on the server by an earlier or
  // parallel run.
  const std::string name = admintest::RandomDbName("Wizard");
  ASSERT_TRUE(d.type("edtSQLDescription", "Main"));
  ASSERT_TRUE(d.type("edtSQLNewName", name));
  ASSERT_TRUE(d.click("btnFinish"));
  EXPECT_EQ(LastBox(d), "The database is ready. The program starts again to use it.");
  EXPECT_EQ(lib::ReadIniValue(DataFolder() + "Database.ini", name, "Engine", ""), "2");
  d.answer(web::mrOk);

  auto next = Browser("127.0.0.1");
  EXPECT_TRUE(Connected(*next));
  // PostgreSQL refuses to drop a database that still has sessions on it, so the browser's
  // connection is closed before the cleaner removes the database.
  next->run([] { core::UniMainModule()->Conn.Close(); });
  admin::TTovinAdoConnection cleaner;
  EXPECT_TRUE(cleaner.DropSQLDB(name, false, pg.server, pg.user, ""));
}

}  // namespace
