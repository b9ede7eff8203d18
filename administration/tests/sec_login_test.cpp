#include "administration/sec_login.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>

#include "administration/password_hash.h"
#include "administration/user_details.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "platform/web/edit.h"
#include "platform/web/protocol.h"
#include "platform/web/test_driver.h"
#include "tests/support/test_directory.h"
#include "tests/support/user_screens_fixture.h"

namespace {

using admin::TSecLogin;

class LoginFormTest : public admintest::UserScreensTest {
 protected:
  // Opens the login form as the main form does; the modal result lands in result.
  void OpenLogin() {
    result = 0;
    driver->run([&] { admin::ShowSecLogin([this](int r) { result = r; }); });
  }
  void Attempt(const std::string& name, const std::string& password, bool directory = false) {
    driver->check("chbConnectCurrentUser", directory);
    driver->type("XUserName", name);
    driver->type("XPassword", password);
    driver->click("btnOk");
    // No answer to the browser ever carries a password or a stored hash.
    std::string answer = driver->lastResponse().dump();
    if (!password.empty()) {
      EXPECT_EQ(answer.find(password), std::string::npos) << answer;
    }
    EXPECT_EQ(answer.find("$argon2id$"), std::string::npos) << answer;
  }
  int AttemptsLeft() {
    int n = 0;
    driver->run([&] { n = driver->session().get<TSecLogin>().AttemptsLeft(); });
    return n;
  }

  int result = 0;
};

TEST_F(LoginFormTest, RightPasswordLogsInWithTheStoredRights) {
  OpenLogin();
  const std::string idBefore = driver->session().id();
  const std::string tokenBefore = driver->session().token();
  Attempt("HUDA", "Sesame 1");
  EXPECT_EQ(result, web::mrOk);
  // The id and the event token known before the login reach nothing after it.
  EXPECT_NE(driver->session().id(), idBefore);
  EXPECT_NE(driver->session().token(), tokenBefore);
  web::Json stale = web::Json::object();
  stale["v"] = web::kProtocolVersion;
  stale["token"] = tokenBefore;
  stale["event"] = "timer";
  {
    std::lock_guard lock(driver->session().mutex());
    EXPECT_EQ(driver->session().handleEvent(stale).get("reason").asString(), "bad token");
  }
  EXPECT_EQ(User().User_id, 11);
  EXPECT_EQ(User().User_name, "Huda");
  std::vector<core::TzSecUsersFormPreviliges> rights;
  driver->run([&] { rights = core::UniMainModule()->ScreenRights; });
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_EQ(rights[1].ScreenKey, "Cust_New");
  EXPECT_TRUE(rights[1].CanAdd);
  EXPECT_FALSE(rights[1].CanEdit);
  EXPECT_NE(coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG").find("Login: Emp ID: HUDA"),
            std::string::npos);
}

TEST_F(LoginFormTest, LoginsRefusalsAndLogOffsGoToTheUserLog) {
  OpenLogin();
  Attempt("Ali", "wrong one");
  LastBox();
  Attempt("Ali", "Sesame 1");
  ASSERT_EQ(result, web::mrOk);
  std::string db = app.dataFolder() + "clinic.db";
  driver->manager().end(driver->session().id());  // the log off button restarts the session
  lib::Tx11AdoConnection other;
  other.ConnectionParams = {db::Engine::SQLite, db, false};
  other.Open();
  // Events of one minute may share a row (the table's key is day, minute and user): all three are there.
  db::Result r = other.Database().Query("SELECT User_id, OP_Remarks FROM secLog");
  std::string remarks;
  for (const auto& row : r.rows) {
    EXPECT_EQ(row[0].AsInt(), 12);
    remarks += row[1].AsText() + "\n";
  }
  for (const char* event :
       {"Log in Failed of User Name :Ali", "Log in  success of User Name :Ali", "Log off of User Name :Ali"})
    EXPECT_NE(remarks.find(event), std::string::npos) << event << " in " << remarks;
  EXPECT_EQ(remarks.find("Sesame"), std::string::npos);
}

// A database that refuses the attempt's count (write-protected) is named to the user as such, where the login
// used to say the server was busy.
TEST_F(LoginFormTest, ADatabaseThatCannotBeWrittenIsNamed) {
  OpenLogin();
  driver->run([] { core::UniMainModule()->Conn.Database().Execute("PRAGMA query_only = 1"); });
  Attempt("Huda", "Sesame 1");
  EXPECT_EQ(
      LastBox(),
      "The database cannot be written at the moment, so no login can be checked. Please tell the system "
      "administrator.");
  EXPECT_EQ(User().User_id, 0);
  EXPECT_EQ(AttemptsLeft(), 3);
}

// The initial administrator password (the documented one, or the site's own in [Setup] InitialAdminPassword)
// is published: a login with it asks for a new password, and nobody is logged in, nor the login form closed,
// until one is saved. The new one may not be empty, must be typed twice alike and may not be the initial one.
TEST_F(LoginFormTest, TheInitialPasswordAsksForANewOneBeforeAnyScreen) {
  lib::WriteIni("Setup", "InitialAdminPassword", "Site first 1");
  for (const char* initial : {"qorvx", "Site first 1"}) {
    SCOPED_TRACE(initial);
    driver->run([&] {
      core::UniMainModule()->Conn.Exec("UPDATE secUsers SET User_pass = ? WHERE User_id = 2",
                                       db::Row{admin::HashPassword(initial)});
      core::UniMainModule()->UserInfo = core::TzSecUserInfo{};
    });
    OpenLogin();
    Attempt("Layla", initial);
    EXPECT_EQ(driver->formCaption(), "New password");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(User().User_id, 0);
    const std::pair<const char*, const char*> refused[] = {
        {"", "Password is empty"},
        {"qorvx", "Choose a password other than the initial administrator password."},
        {"Site first 1", "Choose a password other than the initial administrator password."}};
    for (const auto& [typed, message] : refused) {
      driver->type("xNewPass", typed);
      driver->type("xConfirm", typed);
      driver->click("btnSave");
      EXPECT_EQ(LastBox(), message) << typed;
    }
    driver->type("xNewPass", "Layla own 7");
    driver->type("xConfirm", "Layla own 8");
    driver->click("btnSave");
    EXPECT_EQ(LastBox(), "Password not the same");
    EXPECT_EQ(User().User_id, 0) << "still nobody logged in";
    driver->type("xNewPass", "Layla own 7");
    driver->type("xConfirm", "Layla own 7");
    driver->click("btnSave");
    EXPECT_EQ(result, web::mrOk);
    EXPECT_EQ(User().User_id, 2);
    EXPECT_EQ(driver->lastResponse().dump().find("Layla own 7"), std::string::npos);
    std::string stored;
    driver->run([&] {
      stored = core::UniMainModule()->Conn.DLookup("secUsers", "User_pass", "User_id = 2").AsText();
    });
    EXPECT_TRUE(admin::VerifyPasswordHash(stored, "Layla own 7"));
    EXPECT_FALSE(admin::VerifyPasswordHash(stored, initial));
  }
  // The next login with the new password goes straight on; Cancel on the new password's form leaves nobody
  // logged in.
  driver->run([] { core::UniMainModule()->UserInfo = core::TzSecUserInfo{}; });
  OpenLogin();
  Attempt("Layla", "Layla own 7");
  EXPECT_EQ(result, web::mrOk);
  driver->run([] {
    core::UniMainModule()->Conn.Exec("UPDATE secUsers SET User_pass = ? WHERE User_id = 3",
                                     db::Row{admin::HashPassword("qorvx")});
    core::UniMainModule()->UserInfo = core::TzSecUserInfo{};
  });
  OpenLogin();
  Attempt("Omar", "qorvx");
  driver->click("btnCancel");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(User().User_id, 0);
  EXPECT_NE(Dump("SELECT OP_Remarks FROM secLog").find("Password changed of User Name :Layla"),
            std::string::npos);
}

TEST_F(LoginFormTest, EmptyPasswordIsRefusedWithoutCountingAnAttempt) {
  OpenLogin();
  Attempt("Omar", "");
  EXPECT_EQ(LastBox(), "Invalid Password");
  EXPECT_EQ(AttemptsLeft(), 3);
  EXPECT_EQ(User().User_id, 0);
}

TEST_F(LoginFormTest, ThirdRefusalClosesTheFormAndTheServerThenThrottles) {
  OpenLogin();
  Attempt("Sami", "sesame 1");
  EXPECT_EQ(LastBox(), "Incorrect user name or password.");
  Attempt("Administrators", "Group pass 9");  // a group never logs in
  EXPECT_EQ(LastBox(), "Incorrect user name or password.");
  EXPECT_EQ(AttemptsLeft(), 1);
  Attempt("Sami", "Sesame 2");
  LastBox();
  EXPECT_EQ(result, web::mrCancel);

  // Reopening the form does not start afresh: after three failures the account is held back, even with
  // the right password.
  OpenLogin();
  Attempt("Sami", "wrong");
  LastBox();
  Attempt("sami", "Sesame 1");
  EXPECT_EQ(LastBox().rfind("Too many failed attempts. Please try again in ", 0), 0u);
  EXPECT_EQ(User().User_id, 0);
}

// Every attempt that does not log in is a line of its own in the log file, held-back ones too; an
// administrator sees the held account on its details screen and lifts the lock.
TEST_F(LoginFormTest, HeldLoginsAreLoggedAndAnAdministratorLiftsTheLock) {
  OpenLogin();
  for (int i = 0; i < 3; ++i) {
    Attempt("Sami", "wrong " + std::to_string(i));
    LastBox();
  }
  OpenLogin();
  Attempt("Sami", "Sesame 1");
  EXPECT_EQ(LastBox().rfind("Too many failed attempts.", 0), 0u);
  const std::string log = coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG");
  size_t refused = 0;
  for (size_t at = log.find("Login refused: user name \"Sami\" from " + address); at != std::string::npos;
       at = log.find("Login refused: user name \"Sami\" from " + address, at + 1))
    ++refused;
  EXPECT_EQ(refused, 3u) << log;
  EXPECT_NE(log.find("Login held back (too many attempts): user name \"Sami\" from " + address),
            std::string::npos)
      << log;

  Attempt("Layla", "Sesame 1");
  ASSERT_EQ(result, web::mrOk);
  driver->run([] { admin::OpenUserDetails(4, 1, 0); });
  EXPECT_TRUE(driver->visible("pnlLoginLock"));
  EXPECT_NE(driver->caption("lblLoginLock").find("after 3 attempts"), std::string::npos)
      << driver->caption("lblLoginLock");
  ASSERT_TRUE(driver->click("btnLiftLock"));
  EXPECT_FALSE(driver->visible("pnlLoginLock"));
  EXPECT_EQ(Dump("SELECT Attempt_key FROM LoginAttempts WHERE Attempt_key LIKE 'user:%'"), "");
  EXPECT_NE(coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG")
                .find("Login lock lifted: user name \"Sami\" by Layla"),
            std::string::npos);
}

TEST_F(LoginFormTest, DirectoryOnlyUserCannotLogInByPassword) {
  OpenLogin();
  Attempt("layla@clinic", "anything");
  EXPECT_EQ(LastBox(), "Incorrect user name or password.");
  EXPECT_EQ(User().User_id, 0);
}

TEST_F(LoginFormTest, DirectoryAccountLogsInAsItsImportedUser) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  const auto& t = testdir::TestDirectory::Get();
  ConfigureDirectory();

  OpenLogin();
  Attempt("layla", "", true);  // refused before any bind
  EXPECT_EQ(LastBox(), "You are not valid to log in this domain ");
  Attempt("layla", t.password("layla"), true);
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(User().User_id, 5);
  EXPECT_EQ(User().User_name, "layla@clinic");
}

TEST_F(LoginFormTest, DirectoryAccountWithoutImportedUserIsRefused) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  const auto& t = testdir::TestDirectory::Get();
  ConfigureDirectory();

  OpenLogin();
  Attempt("omar", t.password("omar"), true);  // disabled in the directory
  EXPECT_EQ(LastBox(), "You are not valid to log in this domain ");
  Attempt("a*b)c", t.password("a*b)c"), true);  // a valid account, but never imported
  EXPECT_EQ(LastBox(), "Incorrect user name or password.");
  EXPECT_EQ(User().User_id, 0);
}

}  // namespace
