/*
 * Drives the user log screen through a test session and checks who may open it, who may clear it
 * and which rows remain. Each test signs in by writing rights straight into the session's main
 * module, opens the log of user 11, then clicks buttons by name. Work on session objects goes
 * through driver->run, and results come back in captured locals.
 */
#include "administration/user_log.h"

#include <gtest/gtest.h>

#include "core/ask_for_range_form.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "platform/web/db_grid.h"
#include "platform/web/test_driver.h"
#include "tests/support/user_screens_fixture.h"

namespace {

class UserLogTest : public admintest::UserScreensTest {
 protected:
  void SetUp() override {
    UserScreensTest::SetUp();
    // User 11 and user 12 share the day 20260102, so a clear that ignored the user would also lose
    // 'other'.
    driver->run([] {
      ASSERT_TRUE(core::UniMainModule()->Conn.Exec(
          "INSERT INTO secLog (Log_date, Log_time, User_id, Sec_ID, OP_Remarks) VALUES "
          "(20260101, 800, 11, 0, 'first'), (20260102, 800, 11, 0, 'second'), (20260102, 900, 12, 0, "
          "'other')"));
    });
  }
  // A cashier (not an administrator) with the given group rights and "User_Log" rights.
  void LogInAs(int features, bool canOpenLog, bool canDeleteLog) {
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      // Emptied first, so no right from an earlier call survives into the next case.
      m->UserInfo = {};
      m->UserInfo.User_id = 12;
      m->UserInfo.Parent_ID = 10;
      core::UnpackUserRights(features, m->UserInfo);
      m->ScreenRights = {{"User_Log", "", "", canOpenLog, false, false, canDeleteLog}};
    });
  }
  int Rows() {
    int n = -1;
    driver->run([&] { n = driver->session().get<admin::TUserLog>().G->source()->rowCount(); });
    return n;
  }
  bool Shown() {
    bool shown = false;
    driver->run([&] {
      auto* f = driver->session().find<admin::TUserLog>();
      shown = f && f->Showing();
    });
    return shown;
  }
};

TEST_F(UserLogTest, OpeningNeedsTheViewRightAndTheScreenRight) {
  // Bit 32 is the view right: 31 has every lower bit but not that one, and the last case has the
  // bit but no right on the screen.
  struct Case {
    int features;
    bool canOpen;
    bool shown;
  } cases[] = {{32, true, true}, {31, true, false}, {32, false, false}};
  for (const auto& c : cases) {
    LogInAs(c.features, c.canOpen, false);
    driver->run([] { admin::OpenUserLog(11); });
    EXPECT_EQ(Shown(), c.shown) << c.features << " " << c.canOpen;
    while (driver->formIds().size() > 0 && Shown()) driver->closeTopForm();
  }
}

TEST_F(UserLogTest, ClearingNeedsTheDeleteRightAndRefreshesTheGrid) {
  LogInAs(32, true, false);
  driver->run([] { admin::OpenUserLog(11); });
  driver->click("btnSearch");
  EXPECT_EQ(Rows(), 2);
  driver->click("btnClearLog");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  driver->closeTopForm();

  LogInAs(32, true, true);
  driver->run([] { admin::OpenUserLog(11); });
  driver->click("btnSearch");
  driver->click("btnClearLog");
  driver->run([] {
    // The range prompt: both days of the user's rows.
    auto* range = web::CurrentSession().find<core::TAskForRangeF>();
    ASSERT_TRUE(range);
    range->FromDate = 20260101;
    range->ToDate = 20260102;
  });
  driver->click("btnOk");
  EXPECT_EQ(Rows(), 0) << "the grid shows what is left";
  // User 12's row lies inside the cleared range and still stays.
  EXPECT_EQ(Dump("SELECT OP_Remarks FROM secLog"), "other|\n");
}

}  // namespace
