// A browser session (through the web layer's in-process driver) on a fresh SQLite clinic database with an
// administrators' group (1) and a cashiers' group (10) and a few users, for the form tests of the login
// and the users-and-groups screens. Every user's password is "Sesame 1"; "layla@clinic" is a directory
// user without one.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "administration/password_hash.h"
#include "core/mm_connection_settings.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database.h"
#include "tests/support/test_directory.h"

namespace admintest {

class UserScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<web::TestDriver>(app.config());
    // Each test has its own client address: the login throttle belongs to the whole process.
    static int client = 0;
    address = "10.9.0." + std::to_string(++client);
    driver->startSession(address);
    const std::string hash = admin::HashPassword("Sesame 1");
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = {db::Engine::SQLite, app.dataFolder() + "clinic.db", true};
      testdb::CopyPreparedSqlite(testdb::ClinicDatabase(), m->Conn.ConnectionParams.target);
      m->Conn.Open();
      // Saved as an installation saves it: the login refuses to go on without a saved connection.
      core::TMMConnectionSettings saved;
      saved.InitConn();
      saved.DatabaseName = "clinic";
      saved.Description = "clinic";
      saved.EngineType = core::etSQLite;
      saved.DataPath = app.dataFolder();
      ASSERT_TRUE(saved.SaveDBSettings(core::DatabaseIniFile()));
      lib::WriteIni("Connection", "DataSource", saved.DatabaseName);
      auto add = [&](int id, int parent, const std::string& name, const std::string& pass, int features) {
        ASSERT_TRUE(
            m->Conn.Exec("INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) "
                         "VALUES (?, ?, ?, ?, ?)",
                         db::Row{id, parent, name, pass, features}))
            << m->Conn.ErrorMessage;
      };
      add(1, 0, "Administrators", "", 63);
      add(2, 1, "Layla", hash, 63);
      add(3, 1, "Omar", hash, 63);
      add(4, 1, "Sami", hash, 63);
      add(5, 1, "layla@clinic", "", 63);
      add(10, 0, "Cashiers", "", 4);
      add(11, 10, "Huda", hash, 4);
      add(12, 10, "Ali", hash, 4);
      ASSERT_TRUE(
          m->Conn.Exec("INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES "
                       "(11, 1, 'Front_Desk', 1), (11, 2, 'Cust_New', 3)"));
    });
  }
  void TearDown() override {
    driver->run([] { core::UniMainModule()->Conn.Close(); });
    driver.reset();
  }

  // The text of the newest box; every box is then answered with its last button (OK, or No to a question).
  std::string LastBox() {
    auto boxes = driver->boxes();
    std::string text = boxes.empty() ? "" : boxes.back().text;
    for (const auto& b : boxes) driver->answer(b.buttons.empty() ? web::mrOk : b.buttons.back());
    return text;
  }
  core::TzSecUserInfo User() {
    core::TzSecUserInfo u;
    driver->run([&] { u = core::UniMainModule()->UserInfo; });
    return u;
  }
  // Rows of a query on the session's database, as text, for before/after comparisons.
  std::string Dump(const std::string& sql) {
    std::string out;
    driver->run([&] {
      for (const auto& row : core::UniMainModule()->Conn.Database().Query(sql).rows) {
        for (const auto& v : row) out += (v.IsNull() ? "<null>" : v.AsText()) + "|";
        out += "\n";
      }
    });
    return out;
  }

  // The test directory in the program's ini file, its service password in a private file.
  void ConfigureDirectory() {
    const auto& s = testdir::TestDirectory::Get().settings();
    std::string ini = app.path() + "Sorvaldinet.ini";
    std::string secret = app.path() + "directory.pw";
    std::ofstream(secret) << s.servicePassword;
    chmod(secret.c_str(), 0600);
    lib::WriteIniValue(ini, "Directory", "Uri", s.uri);
    lib::WriteIniValue(ini, "Directory", "BaseDn", s.baseDn);
    lib::WriteIniValue(ini, "Directory", "Domain", s.domain);
    lib::WriteIniValue(ini, "Directory", "ServiceDn", s.serviceDn);
    lib::WriteIniValue(ini, "Directory", "ServicePasswordFile", secret);
    lib::WriteIniValue(ini, "Directory", "LockedFilter", s.lockedFilter);
  }
  coretest::AppFolder app;
  std::unique_ptr<web::TestDriver> driver;
  std::string address;
};

}  // namespace admintest
