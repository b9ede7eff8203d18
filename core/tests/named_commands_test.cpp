/*
 * Runs the program's commands by name through CallProc and checks the lookup, the rights check and
 * the message that follows. A command is found in the list of named commands, refused if the user
 * lacks its right, and otherwise passed to its opener or answered with a message that the screen
 * is not available. The calls are made inside d.run, because user, rights and language belong to
 * the current session.
 */
#include "core/named_commands.h"

#include <gtest/gtest.h>

#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

class NamedCommandsTest : public testing::Test {
 protected:
  // The opener registered in one test refers to a local counter of that test, so it must not
  // remain for the next.
  void TearDown() override { UnregisterOpener("ListDetalLab"); }
  coretest::AppFolder app;
  // Declared after app because it is built from the folder's configuration.
  web::TestDriver d{app.config()};
};

TEST_F(NamedCommandsTest, TheProgramsTwelveInOrder) {
  const char* expected[] = {
      "OpenGeneralSettings",   "ListNormalClasses", "CompanyClaimForm",  "CashBook",
      "CashTransfer",          "PrintRep436",       "ListDetalLab",      "ListDetalTechnical",
      "LoadTeethTransactions", "TeethList",         "ListDiagnosisCode", "SendWaseelRequest"};
  const auto& commands = NamedCommands();
  // The list may be longer, since RegisterProc adds to it, as another test here does. Only the
  // first twelve and their order are fixed.
  ASSERT_GE(commands.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(commands[i].Proc_Name, expected[i]);
}

TEST_F(NamedCommandsTest, RunByNameIgnoringCaseFirstMatchWins) {
  int opened = 0;
  RegisterOpener("ListDetalLab", ServiceCheck::None, "", [&] { ++opened; });
  int first = 0, second = 0;
  // The two names differ only in case and so count as the same command. The one registered first
  // must run, and the second must not replace it.
  RegisterProc("Core3Probe", ServiceCheck::None, "", [&] { ++first; });
  RegisterProc("CORE3PROBE", ServiceCheck::None, "", [&] { ++second; });
  d.startSession();
  d.run([] {
    // The dental laboratories keep their declared right whoever provides them.
    auto* m = UniMainModule();
    m->UserInfo.User_id = 9;
    m->UserInfo.Parent_ID = 3;
    // The Open right for this key is needed even though the opener above was registered without a
    // check: the command carries its own.
    m->ScreenRights = {{"Dental_Lab_list", "", "", true, false, false, false}};
    CallProc("listdetallab");
    CallProc("core3probe");
  });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(d.boxes().empty());
}

TEST_F(NamedCommandsTest, AnUnregisteredNameIsReportedAndTheEventGoesOn) {
  d.startSession();
  bool after = false;
  d.run([&] {
    CallProc("NoSuchCommand");
    // Reached only if the unknown name is reported by a message and does not throw out of the
    // event.
    after = true;
  });
  EXPECT_TRUE(after);
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The specified procedure [NoSuchCommand] not registered.");
}

TEST_F(NamedCommandsTest, UnbuiltScreensCheckTheirRightThenSaySo) {
  d.startSession();
  // Nobody logged in: a command with a rights check refuses, one without says the screen is not built.
  d.run([] { CallProc("TeethList"); });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "You do not have permission to do this task");
  d.answer(web::mrOk);
  d.run([] { CallProc("CashTransfer"); });  // silent refusal
  EXPECT_TRUE(d.boxes().empty());
  // A screen whose own opener names no right is refused too.
  d.run([] { CallProc("ListDetalTechnical"); });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "You do not have permission to do this task");
  d.answer(web::mrOk);

  d.run([] {
    auto* m = UniMainModule();
    m->UserInfo.User_id = 9;
    m->UserInfo.Parent_ID = 3;
    // With this right the same command that was refused above passes the check and gets as far as
    // the message about the screen.
    m->ScreenRights = {{"Dental_Technical", "", "", true, false, false, false}};
    CallProc("ListDetalTechnical");
  });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "The screen \"Dental Labs Technicals\" is not available yet in this version.");
  d.answer(web::mrOk);

  d.run([] {
    auto* m = UniMainModule();
    m->ScreenRights = {{"Teeth_List", "", "", true, false, false, false}};
    // Switches the running session to Arabic in both places that hold the language, the module and
    // the web session, so no restart is needed for the message to follow.
    m->IsArabic = true;
    web::CurrentSession().setArabic(true);
    CallProc("TeethList");
  });
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "الشاشة «الأسنان» غير متاحة بعد في هذا الإصدار من البرنامج.");
}

}  // namespace
}  // namespace core
