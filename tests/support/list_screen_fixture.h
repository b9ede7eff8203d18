// A browser session (the web layer's in-process driver) on a fresh clinic database, once per engine, for
// the form tests of the screens over the clinic's tables (master data, patient care, accounts, billing). The
// session starts logged in as an administrator; a test narrows the rights with LoginWithRights or logs out
// with LogOut.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/security_records.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database.h"
#include "tests/support/test_database.h"

namespace masterdatatest {

// One screen's rights for LoginWithRights.
struct Rights {
  bool open = true, add = true, edit = true, del = true;
};

class ListScreenTest : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped()) return;
    driver = std::make_unique<web::TestDriver>(app.config());
    driver->startSession();
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = 1;  // the administrators' group
    });
  }
  void TearDown() override {
    if (driver) {
      driver->run([] { core::UniMainModule()->Conn.Close(); });
      driver.reset();
    }
    BothEngines::TearDown();
  }

  // A user of the cashiers' group holding only the given rights of one screen.
  void LoginWithRights(const std::string& screenKey, Rights r) {
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->UserInfo.User_id = 11;
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights = {{screenKey, "", "", r.open, r.add, r.edit, r.del}};
    });
  }
  void LogOut() {
    driver->run([] { core::UniMainModule()->UserInfo = core::TzSecUserInfo{}; });
  }

  void Exec(const std::string& sql) { conn().Execute(sql); }
  // The first column of the first row as text ("" when there is none).
  std::string Scalar(const std::string& sql) {
    auto rows = conn().Query(sql).rows;
    return rows.empty() || rows[0].empty() || rows[0][0].IsNull() ? "" : rows[0][0].AsText();
  }
  // The text of the newest box; every box is then answered with its last button (OK, or No to a question).
  std::string LastBox() {
    auto boxes = driver->boxes();
    std::string text = boxes.empty() ? "" : boxes.back().text;
    for (const auto& b : boxes) driver->answer(b.buttons.empty() ? web::mrOk : b.buttons.back());
    return text;
  }
  // Runs an opener as the main form's menu would.
  void RunOpener(void (*opener)()) { driver->run(opener); }

  coretest::AppFolder app;
  std::unique_ptr<web::TestDriver> driver;
};

}  // namespace masterdatatest
